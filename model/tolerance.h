// Tolerance analysis of the real circuit: how the seven parts, each off by
// up to its tolerance on its own, spread fo, B, A and Q, how many circuits
// land inside an acceptance window and how many oscillate.
//
// MonteCarlo() draws every part of every run independently from a generator
// seeded with the seed and the run's index, so the same settings give the
// same result on any number of threads. It keeps no per-run values: sums go
// through fixed chunks of runs merged in order, percentiles come from bins
// between the exact extremes of a first pass, each with its error bound
// (binned.h). On the way it counts, for each part with a tolerance, how many
// runs would still oscillate with that part exact: what drives the
// oscillation. WorstCase() visits the 128 corners. The tolerance window runs
// MonteCarlo() on a worker thread and watches the RunControl.
#pragma once

#include "parts.h"
#include "performance.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace vorquel {

enum class Spread {
    Uniform,  // uniform in +-tolerance
    Gaussian, // sigma = tolerance / 3, cut at +-tolerance
};

struct Tolerances {
    double R = 1;  // per cent, each of R1, R2, R3
    double C = 5;  // per cent, each of C1, C2
    double RA = 1; // per cent
    double RB = 1; // per cent
};

inline constexpr std::uint64_t MaxRuns = 1000000;
inline constexpr int EnvelopePoints = 400;
inline constexpr int HistogramBins = 40;

struct ToleranceSettings {
    Parts nominal;
    Tolerances tolerance;
    Spread spread = Spread::Uniform;
    std::uint64_t runs = 10000;
    std::uint64_t seed = 1;
    double foWindow = 5;  // acceptance: fo within +-foWindow % of the window's fo
    double BWindow = 10;  // and B within +-BWindow % of its B
    // The design's targets, on which the window is centred when both are
    // given; NaN: the circuit comes from no design, and the window is
    // centred on the nominal circuit's own fo and B.
    double targetFo = std::numeric_limits<double>::quiet_NaN();
    double targetB = std::numeric_limits<double>::quiet_NaN();
    unsigned threads = 0; // 0: every core
};

// Mean, sample standard deviation, extremes and the 5th and 95th
// nearest-rank percentiles (binned) of one quantity over the stable runs.
// NaN where the figure does not exist (sd of a single run, anything of no
// run). p5 and p95 are within percentileBound of the runs' own: relative to
// the value for fo, B and Q, in dB for A.
struct Summary {
    double mean = 0, sd = 0, min = 0, max = 0, p5 = 0, p95 = 0;
    double percentileBound = 0;
};

// Equal bins from low to high.
struct Histogram {
    double low = 0, high = 0;
    std::vector<std::uint64_t> counts;
};

// |Vo/Vi| over the stable runs at EnvelopePoints frequencies
// f_i = 2 fo (i + 1) / EnvelopePoints of the nominal fo. min and max are
// exact; p5, median and p95 (nearest rank) are within bound[i] of the runs'
// own, relative.
struct Envelope {
    std::vector<double> f, nominal, min, p5, median, p95, max, bound;
};

// The seven parts, as parts.h names them.
enum class Part { R1, R2, R3, C1, C2, RA, RB };
inline constexpr int PartCount = 7;
std::string_view PartName(Part part); // "R1" ...

// The same runs with one part exact: the per cent of all runs that still
// oscillate.
struct OscillationCause {
    Part part;
    double unstableShare = 0;
};

struct ToleranceResult {
    bool complete = false; // false: cancelled, the rest is not to be shown
    std::uint64_t runs = 0, stableRuns = 0, acceptedRuns = 0;
    double unstableShare = 0; // per cent of all runs
    double yield = 0;         // per cent of all runs, stable and inside the window
    Performance nominal;
    // The centre of the acceptance window, and whether it is the design's
    // targets (else the nominal circuit's own fo and B).
    double windowFo = 0, windowB = 0;
    bool windowOnTargets = false;
    Summary fo, B, A, Q;
    Histogram foHistogram, BHistogram; // over the runs and the acceptance window
    Envelope envelope;
    // Every part with a tolerance, the one whose exactness removes the
    // most oscillators first (ties in the parts' order); empty when no run
    // oscillates.
    std::vector<OscillationCause> causes;
};

// Shared between the worker and whoever watches it: cancel is read between
// blocks of a few hundred runs; done / total is the share of work finished.
struct RunControl {
    std::atomic<bool> cancel{false};
    std::atomic<std::uint64_t> done{0};
    std::atomic<std::uint64_t> total{0};
};

// The parts of run `run`, drawn from its own generator.
Parts DrawParts(const ToleranceSettings& settings, std::uint64_t run);

// How the envelope is worked out: blocks of runs through the SIMD kernel of
// the best instruction set the machine has (chosen at run time), the same
// blocks through the kernel's portable form, or one run at a time through
// the portable form. Everything but the envelope is the same code in all
// three; the envelope's extremes and percentiles may differ by the rounding
// of a fused multiply-add, its percentiles by one bin.
enum class MonteCarloPath { Simd, Block, Scalar };

ToleranceResult MonteCarlo(const ToleranceSettings& settings, RunControl* control = nullptr,
                           MonteCarloPath path = MonteCarloPath::Simd);

struct WorstCase {
    double foMin = 0, foMax = 0; // over all corners
    double BMin = 0, BMax = 0;   // hertz
    double AMin = 0, AMax = 0;   // dB
    bool anyUnstable = false;
};

// Every part at nominal (1 - t) and nominal (1 + t): 2^7 corners, exact.
// fo and B move one way in each part whatever the others are, so their
// extremes over the whole box lie on corners; so does A's on a box of
// stable circuits. When some corners oscillate and others do not, the box
// holds circuits on the edge: BMin is 0 and AMax infinite.
WorstCase WorstCorners(const Parts& nominal, const Tolerances& tolerance);

} // namespace vorquel
