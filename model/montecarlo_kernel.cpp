#include "montecarlo_kernel.h"

#include <algorithm>
#include <bit>

namespace vorquel {

// D = (q - p x)^2 + r x, each product and sum rounded on its own (the model
// is compiled without contracted multiply-adds).
static double Denominator(const RunBlock& b, std::size_t run, double x)
{
    const double t = b.q[run] - b.p[run] * x;
    return t * t + b.r[run] * x;
}

void EnvelopeExtremesPortable(const RunBlock& b, const double* x, std::size_t points, double* dMin, double* dMax)
{
    for (std::size_t i = 0; i < points; ++i)
        for (std::size_t run = 0; run < b.runs; ++run) {
            const double d = Denominator(b, run, x[i]);
            dMin[i] = std::min(dMin[i], d);
            dMax[i] = std::max(dMax[i], d);
        }
}

void EnvelopeCountPortable(const RunBlock& b, const double* x, std::size_t points, const FrequencyBins& bins)
{
    for (std::size_t i = 0; i < points; ++i)
        for (std::size_t run = 0; run < b.runs; ++run) {
            const std::uint64_t key = std::bit_cast<std::uint64_t>(Denominator(b, run, x[i])) >> bins.shift[i];
            const std::uint64_t bin = std::min(std::max(key, bins.base[i]) - bins.base[i], bins.last[i]);
            ++bins.counts[bins.offset[i] + bin];
        }
}

} // namespace vorquel
