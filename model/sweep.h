// The graph's sweep: the response at the frequencies step, 2·step, 3·step ...
// exactly as the accumulated f = f + step gives them, computed in SIMD lanes
// and, for long sweeps, on several cores.
//
// The graph command calls SweepResponse once per draw. The loop that adds
// step and calls FilterResponse stays here as SweepResponseScalar, the
// reference the fast path is held to: the same frequencies bit for bit, the
// same magnitudes, phases within a few units in the last place (the SIMD
// arctangent is not the library's), and NaN or infinity exactly where the
// reference gives them. FrequencyRuns is what lets the fast path find the
// frequency of any sample without adding up all those before it.
#pragma once

#include "columns.h"

#include <cstddef>
#include <vector>

namespace vorquel {

// A stretch of the accumulated frequencies f(i) = f(i - 1) + step, f(-1) = 0:
// for the samples i from first up to the next run's first,
// f(i) = base + (i - first)·delta, exactly.
struct FrequencyRun {
    std::size_t first;
    double base;
    double delta;
};

// The runs that rebuild f(0) .. f(count - 1); step must be positive.
// Within a power-of-two range of f every value is a multiple of that range's
// unit in the last place, and once one addition has landed inside the range
// each further addition adds the same whole number of units. A range thus
// gives at most two runs: its first value, then an arithmetic sequence.
std::vector<FrequencyRun> FrequencyRuns(double step, std::size_t count);

// Samples 0 .. last of the sweep: sample i is the response at f(i). Both
// vectors end up with `size` elements (size > last); those after `last` are
// zero. Storage of the right size is reused as it is.
void SweepResponseScalar(double step, double C, double R, double K, std::size_t last, std::size_t size,
                         std::vector<double>& gain, std::vector<double>& phase);
void SweepResponse(double step, double C, double R, double K, std::size_t last, std::size_t size,
                   std::vector<double>& gain, std::vector<double>& phase);
// The same, and on the way what a plot keeps of the two curves, samples
// 0 .. last split into columns by `columns`, and the largest magnitude of
// samples 0 .. compared − 1 (columns.h).
void SweepResponse(double step, double C, double R, double K, std::size_t last, std::size_t size,
                   std::vector<double>& gain, std::vector<double>& phase, const ColumnSplit& columns,
                   std::size_t compared, KeptSamples& kept);

// The graph command's sweep for a view of spanFactor (1: 0 .. 2 fo, 10:
// 0 .. 20 fo) with N points a span (0 < N <= MaxGraphPoints, fractions
// allowed): the step spanFactor fo / N and the last sample floor(2N + 1).
// Its CSV export and vorquel-cli's sweep write samples 0 .. last.
inline constexpr double MaxGraphPoints = 1'000'000;
struct GraphSamples {
    double step;
    std::size_t last;
};
GraphSamples GraphSweep(double fo, int spanFactor, double N);

// Below this many samples the sweep stays on the calling thread: handing the
// work out costs more than it saves.
inline constexpr std::size_t ParallelSweepSamples = 50'000;

} // namespace vorquel
