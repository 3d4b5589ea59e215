// A trimming plan: one resistor of the circuit built as a fixed resistor
// from a standard series in series with a trimmer, set on each board so that
// the chosen figure (B, or fo) comes back to its target.
//
// For each candidate part the plan sizes the pair on the boards of a Monte
// Carlo run (the same draws as MonteCarlo() in tolerance.h, through
// DrawParts()): the smallest trimmer of the 1-2-5 sequence, and the fixed
// value that centres it, whose range reaches the exact setting of at least
// TrimCoverage % of the stable boards, the trimmer's own tolerance counted.
// Each board is then trimmed to its best setting on the trimmer's grid and
// accepted against the targets. The tolerance window and the command line
// show the candidates best first; the bill of materials (export/bom.h) lists
// the chosen pair.
#pragma once

#include "partid.h"
#include "series.h"
#include "tolerance.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vorquel {

enum class TrimTarget { B, Fo };

struct TrimSettings {
    TrimTarget target = TrimTarget::B;
    double foTarget = 0;          // hertz: the centre of the acceptance window
    double BTarget = 0;           // hertz
    double resolution = 0.5;      // per cent of the trimmer's travel, one step of its setting
    double trimmerTolerance = 20; // per cent
    ESeries fixedSeries = ESeries::E24;
};

// The share of the stable boards a trimmer's range must reach, per cent.
inline constexpr double TrimCoverage = 99.7;
// Trimmers: 100 ohm .. 1 Mohm in the 1-2-5 sequence.
inline constexpr std::array<double, 13> TrimmerValues{100, 200, 500, 1e3, 2e3, 5e3, 1e4,
                                                      2e4, 5e4, 1e5, 2e5, 5e5, 1e6};

struct TrimCandidate {
    Part part = Part::RB;
    double fixed = 0;   // ohm, from the fixed series
    double trimmer = 0; // ohm, nominal
    double range = 0;   // 100 trimmer / nominal part, per cent
    double rangeLow = 0, rangeHigh = 0; // the part's reach, per cent from its nominal
    bool sized = false;      // the range reaches TrimCoverage % of the stable boards
    double yield = 0;        // per cent of all runs, accepted after trimming
    double unreachable = 0;  // per cent of the stable boards whose exact setting is out of range
    double stabilised = 0;   // per cent of the oscillating boards for which some setting is stable
    double otherSensitivity = 0; // S^fo_x for a B trim, S^B_x for an fo trim, at the nominal
    double ASensitivity = 0;     // dA / d ln x, dB, at the nominal
    double otherShift = 0;       // the median |change| the trim makes to the other figure, per cent
};

struct TrimPlan {
    bool complete = false; // false: cancelled
    std::uint64_t runs = 0, stableRuns = 0;
    double yieldUntrimmed = 0; // per cent of all runs, against the same targets
    double oscillating = 0;    // per cent of all runs
    std::vector<TrimCandidate> candidates; // best first: yield, then unreachable, then the smaller trimmer
};

// The trimmer's own deviation on board `run`, a fraction (+0.13 is 13 %
// above its value), drawn as the parts are, from a generator of its own.
double TrimmerDeviation(const ToleranceSettings& settings, double trimmerTolerance, std::uint64_t run);

// The value of `part` that puts the target figure exactly on targetHz with
// the other parts as drawn; NaN where no positive value does (or the part
// does not move that figure).
double ExactTrimValue(const Parts& drawn, Part part, TrimTarget target, double targetHz);

// The board with `part` made of the fixed resistor, off by the part's own
// drawn deviation (drawn / nominal), and the trimmer of deviation tau at
// setting s in [0, 1]:  x = fixed (x_drawn / x_nominal) + s trimmer (1 + tau).
Parts TrimmedParts(const Parts& drawn, const Parts& nominal, Part part, double fixed, double trimmer,
                   double tau, double setting);

// The parts that move the target: R1, R2, R3, RA, RB for B (those with a
// non-zero sensitivity), R1, R2, R3 for fo.
std::vector<Part> TrimCandidates(const Parts& nominal, TrimTarget target);

// The plan over settings.runs boards; control as for MonteCarlo().
TrimPlan PlanTrim(const ToleranceSettings& settings, const TrimSettings& trim, RunControl* control = nullptr);

} // namespace vorquel
