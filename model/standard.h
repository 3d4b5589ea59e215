// The designed circuit rebuilt from parts one can buy: each part rounded to
// its nearest standard value, and the best combination of standard values
// around the design, each analysed with performance.h and compared with the
// design's targets.
//
// The standard-values window shows three StandardRow: the ideal parts, the
// nearest and the best; it formats them and nothing else.
#pragma once

#include "performance.h"
#include "series.h"

namespace vorquel {

// What the design was asked for (fo, B typed) and gave (A).
struct Targets {
    double fo = 0; // hertz
    double B = 0;  // hertz
    double A = 0;  // dB
};

struct StandardRow {
    double R = 0, C = 0, RA = 0, RB = 0;
    Performance performance;
    double foError = 0; // (fo - target) / target, per cent
    double BError = 0;  // per cent
    double AError = 0;  // A - target, dB
};

// The row of these parts: their performance and errors against the targets.
StandardRow RateParts(double R, double C, double RA, double RB, const Targets& targets);

// Each part to its nearest standard value; an RB of 0 (K = 1) stays a wire.
StandardRow NearestParts(const StandardRow& ideal, const Targets& targets, ESeries resistors,
                         ESeries capacitors);

// The best of: R below or above the ideal; C below or above; RA every
// standard value from RA/2 to 2 RA; RB below or above RA D for each RA,
// D = RB/RA of the ideal. Best = the smallest max(|fo error|, |B error|),
// ties to the smaller |A error|, then to the lower RA. Unstable
// combinations never win; when all are unstable the nearest row is given.
StandardRow BestParts(const StandardRow& ideal, const Targets& targets, ESeries resistors,
                      ESeries capacitors);

// How far Q moves for a 1 % error in RB/RA, in per cent: (K - 1)/(4 - K).
double RatioSensitivity(double K);

} // namespace vorquel
