/*
 * Evaluates D for each run of a block at each frequency, first to widen the extremes, then to
 * count runs into bins laid between them. EnvelopeCounts keeps the bins of all frequencies in one
 * array of 16-bit counters. Call prepare for a frequency before counting a block there; whole
 * gives the full counts back. Nothing here locks, so MonteCarlo holds a group's lock around both
 * steps.
 */
#include "montecarlo_kernel.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace vorquel {

// D = (q - p x)^2 + r x, each product and sum rounded on its own (the model
// is compiled without contracted multiply-adds).
static double Denominator(const RunBlock& b, std::size_t run, double x)
{
    const double t = b.q[run] - b.p[run] * x;
    return t * t + b.r[run] * x;
}

EnvelopeCounts::EnvelopeCounts(std::vector<std::uint64_t> offsets, std::vector<std::uint64_t> sizes)
    : m_offsets(std::move(offsets)), m_sizes(std::move(sizes)), m_since(m_offsets.size(), 0),
      m_carried(m_offsets.size())
{
    const std::uint64_t total = m_offsets.empty() ? 1 : m_offsets.back() + m_sizes.back();
    m_counts.reset(static_cast<std::uint16_t*>(std::calloc(std::max<std::uint64_t>(total, 1), sizeof(std::uint16_t))));
}

void EnvelopeCounts::prepare(std::size_t i, std::uint32_t runs)
{
    // Before the counters could overflow, each one at 32768 or more gives up that amount to the
    // carry list: 40000 stays as 7232 plus one entry, and whole adds 32768 per entry.
    if (m_since[i] + runs > MaxRuns) {
        std::uint16_t* c = m_counts.get() + m_offsets[i];
        for (std::uint64_t k = 0; k < m_sizes[i]; ++k)
            if (c[k] >= 32768) {
                c[k] -= 32768;
                m_carried[i].push_back(std::uint32_t(k));
            }
        m_since[i] = 0;
    }
    m_since[i] += runs;
}

std::vector<std::uint32_t> EnvelopeCounts::whole(std::size_t i) const
{
    const std::uint16_t* c = m_counts.get() + m_offsets[i];
    std::vector<std::uint32_t> out(c, c + m_sizes[i]);
    for (std::uint32_t k : m_carried[i])
        out[k] += 32768;
    return out;
}

void EnvelopeExtremesPortable(const RunBlock& b, const double* x, std::size_t points, double* dMin, double* dMax)
{
    for (std::size_t i = 0; i < points; ++i)
        for (std::size_t run = 0; run < b.runs; ++run) {
            const double d = Denominator(b, run, x[i]);
            // A NaN d compares false, so the old extreme stays.
            dMin[i] = std::min(dMin[i], d);
            dMax[i] = std::max(dMax[i], d);
        }
}

void EnvelopeCountPortable(const RunBlock& b, const double* x, std::size_t points, const FrequencyBins& bins)
{
    for (std::size_t i = 0; i < points; ++i)
        for (std::size_t run = 0; run < b.runs; ++run) {
            const std::uint64_t key = std::bit_cast<std::uint64_t>(Denominator(b, run, x[i])) >> bins.shift[i];
            // Raising key to base first keeps the unsigned subtraction from wrapping: with base
            // 100 and last 9, keys 97, 104 and 200 land in bins 0, 4 and 9.
            const std::uint64_t bin = std::min(std::max(key, bins.base[i]) - bins.base[i], bins.last[i]);
            ++bins.counts[bins.offset[i] + bin];
        }
}

} // namespace vorquel
