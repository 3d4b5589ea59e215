// Between the Monte Carlo's driver (montecarlo.cpp) and its envelope kernels:
// montecarlo_simd.cpp, compiled once per instruction set and chosen at run
// time, and the portable form here in montecarlo_kernel.cpp, the reference
// the SIMD form is held to.
//
// A block holds the stable runs of a stretch of runs, compacted, as the
// three coefficients of parts.h's ScaledAnalysis: at x = (w / w0)^2 of the
// nominal w0, |Vo/Vi|^2 = x / D with D = (q - p x)^2 + r x. The kernels
// sweep every run of a block over a group of frequencies and either keep
// the extremes of D or count each D in its frequency's RelativeBins
// (binned.h). Both compute D with the same operations in the same order, so
// a run's D at a frequency is the same in both.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorquel {

// p, q and r may be read up to MaxLanes - 1 elements past the last run.
inline constexpr std::size_t MaxLanes = 16;
struct RunBlock {
    const double* p;
    const double* q;
    const double* r;
    std::size_t runs;
};

// One RelativeBins per frequency, as arrays: bin of D = min(max(bits(D) >>
// shift, base) - base, last), counted at counts[offset + bin]. Counts are
// 16 bits, to keep a frequency's bins in the nearest cache; the caller
// carries the high bit of every count out before a block could make one
// pass 65535.
struct FrequencyBins {
    const std::uint64_t* shift;
    const std::uint64_t* base;
    const std::uint64_t* last;
    const std::uint64_t* offset;
    std::uint16_t* counts;
};

// For frequencies 0 .. points - 1 of x: dMin[i] = min(dMin[i], D_i) and
// dMax[i] = max(dMax[i], D_i) over the block's runs.
void EnvelopeExtremesSimd(const RunBlock& block, const double* x, std::size_t points, double* dMin, double* dMax);
void EnvelopeExtremesPortable(const RunBlock& block, const double* x, std::size_t points, double* dMin,
                              double* dMax);

// For frequencies 0 .. points - 1 of x and of the bins (the pointers of
// `bins` start at the first frequency): one count per run and frequency.
void EnvelopeCountSimd(const RunBlock& block, const double* x, std::size_t points, const FrequencyBins& bins);
void EnvelopeCountPortable(const RunBlock& block, const double* x, std::size_t points, const FrequencyBins& bins);

} // namespace vorquel
