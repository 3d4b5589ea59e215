// Tolerance analysis of the real circuit: how the seven parts, each off by
// up to its tolerance on its own, spread fo, B, A and Q, how many circuits
// land inside an acceptance window and how many oscillate.
//
// MonteCarlo() draws every part of every run independently from a generator
// seeded with the seed and the run's index, so the same settings give the
// same result on any number of threads. It keeps no per-run values: sums go
// through fixed chunks of runs merged in order, percentiles come from fine
// bins between the exact extremes of a first pass (binned.h states the
// error). WorstCase() visits the 128 corners. The tolerance window runs
// MonteCarlo() on a worker thread and watches the RunControl.
#pragma once

#include "parts.h"
#include "performance.h"

#include <atomic>
#include <cstdint>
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
    double foWindow = 5;  // acceptance: fo within +-foWindow % of the nominal fo
    double BWindow = 10;  // and B within +-BWindow % of the nominal B
    unsigned threads = 0; // 0: every core
};

// Mean, sample standard deviation, extremes and the 5th and 95th
// percentiles (binned) of one quantity over the stable runs.
struct Summary {
    double mean = 0, sd = 0, min = 0, max = 0, p5 = 0, p95 = 0;
};

// Equal bins from low to high.
struct Histogram {
    double low = 0, high = 0;
    std::vector<std::uint64_t> counts;
};

// |Vo/Vi| over the stable runs at EnvelopePoints frequencies
// f_i = 2 fo (i + 1) / EnvelopePoints of the nominal fo.
struct Envelope {
    std::vector<double> f, nominal, min, p5, median, p95, max;
};

struct ToleranceResult {
    bool complete = false; // false: cancelled, the rest is not to be shown
    std::uint64_t runs = 0, stableRuns = 0, acceptedRuns = 0;
    double unstableShare = 0; // per cent of all runs
    double yield = 0;         // per cent of all runs, stable and inside the window
    Performance nominal;
    Summary fo, B, A, Q;
    Histogram foHistogram, BHistogram; // over the runs and the acceptance window
    Envelope envelope;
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

ToleranceResult MonteCarlo(const ToleranceSettings& settings, RunControl* control = nullptr);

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
