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
#include <cstdlib>
#include <memory>
#include <vector>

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

// The counts of every frequency's bins, one array, 16 bits each: before a
// frequency's next block could take one past 65535 (its runs since the last
// carry past 32767), every count of 32768 or more gives 32768 to a list of
// that frequency, so each stays below 32768 + 32767. Memory starts as zero
// pages: only the bins a run reaches take any. Frequencies are prepared
// and counted by one thread at a time each.
class EnvelopeCounts {
public:
    // offsets[i]: where frequency i's bins start; sizes[i]: how many.
    EnvelopeCounts(std::vector<std::uint64_t> offsets, std::vector<std::uint64_t> sizes);
    bool valid() const { return m_counts != nullptr; }
    std::uint16_t* data() { return m_counts.get(); }
    // Before `runs` (at most 32767) more runs are counted at frequency i.
    void prepare(std::size_t i, std::uint32_t runs);
    // Frequency i's counts in full.
    std::vector<std::uint32_t> whole(std::size_t i) const;

    static constexpr std::uint32_t MaxRuns = 32767;

private:
    struct Free {
        void operator()(std::uint16_t* p) const { std::free(p); }
    };
    std::vector<std::uint64_t> m_offsets, m_sizes;
    std::unique_ptr<std::uint16_t[], Free> m_counts;
    std::vector<std::uint32_t> m_since;
    std::vector<std::vector<std::uint32_t>> m_carried; // bins, once per 32768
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
