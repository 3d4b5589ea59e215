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

// What the search for the best row went through: the capacitors tried,
// the bounds on R and RA, and how many combinations were rated.
struct StandardSearch {
    double CLow = 0, CHigh = 0;   // the capacitors tried, farad
    int capacitors = 0;           // how many
    int capacitorsWithR = 0;      // of which some R lay within the bounds
    double RLow = 0, RHigh = 0;   // the bounds R had to lie in, ohm
    double RALow = 0, RAHigh = 0; // the RA tried, ohm
    int resistorsA = 0;           // how many RA
    long combinations = 0;        // rated
    long stable = 0;              // of which did not oscillate
};

struct BestSearch {
    StandardRow best;
    StandardSearch covered;
};

// The best standard row, over the combinations a designer would try:
//  - every standard C within a decade either side of the ideal C;
//  - for each C, the standard R on both sides of R_fo = sqrt2 / (2 Pi fo C),
//    the R that gives the target fo exactly, kept within R/3 .. 3 R of the
//    ideal R and 10 ohm .. 10 Mohm;
//  - every standard RA within RA/3 .. 3 RA of the ideal RA;
//  - the standard RB on both sides of RB_B = RA (3 - sqrt2 B / fo(R, C)),
//    the RB that gives the target B exactly with that R and C (from
//    B = fo (4 - K) / sqrt2); a wire (RB = 0) where RB_B <= 0;
//  - and the nearest row.
// Best = the smallest max(|fo error|, |B error|), then the smaller
// |A error|, then the lower RA (differences under 1e-9 count as ties).
// Unstable combinations never win; when all are unstable the nearest row is
// given.
BestSearch SearchBestParts(const StandardRow& ideal, const Targets& targets, ESeries resistors,
                           ESeries capacitors);
StandardRow BestParts(const StandardRow& ideal, const Targets& targets, ESeries resistors,
                      ESeries capacitors);

// How far Q moves for a 1 % error in RB/RA, in per cent: (K - 1)/(4 - K).
double RatioSensitivity(double K);

} // namespace vorquel
