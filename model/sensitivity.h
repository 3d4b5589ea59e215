// How each of the seven parts moves fo, B, Q and A: the relative
// sensitivities S^y_x = d ln y / d ln x, worked out from the coefficients of
// H(s) (parts.h), and each part's share of the spread of fo, B and Q under
// the tolerance settings, with the first-order standard deviations they
// imply.
//
// The tolerance window shows these beside the Monte Carlo's own standard
// deviations (tolerance.h), so the user sees where first order holds; the
// trimming plan (trim.h) takes its candidates' effect on the other figure
// from here.
#pragma once

#include "partid.h"
#include "tolerance.h"

#include <array>

namespace vorquel {

struct PartSensitivity {
    double fo = 0; // S^fo_x
    double B = 0;  // S^B_x
    double Q = 0;  // S^Q_x
    double A = 0;  // dA / d ln x, dB
};

// B, Q and A sensitivities are NaN when the circuit oscillates (a1 <= 0);
// fo's is defined whatever a1.
struct Sensitivities {
    bool stable = false;
    std::array<PartSensitivity, PartCount> parts{};
    const PartSensitivity& operator[](Part id) const { return parts[static_cast<int>(id)]; }
};

Sensitivities Sensitivity(const Parts& p);

// The standard deviation of ln x for a part of tolerance t per cent:
// t / sqrt3 uniform, t / 3 gaussian (as a fraction, not per cent).
double RelativeSigma(double tolerancePercent, Spread spread);

// The tolerance of each part, per cent.
double PartTolerance(const Tolerances& t, Part id);

// share_x = S_x^2 s_x^2 / sum S^2 s^2 (fractions of 1; all 0 when nothing
// varies), sigma(y) = y sqrt(sum S^2 s^2) to first order.
struct VarianceShares {
    std::array<double, PartCount> fo{}, B{}, Q{};
    double sigmaFo = 0; // hertz
    double sigmaB = 0;  // hertz, NaN when the circuit oscillates
    double sigmaQ = 0;  // NaN when the circuit oscillates
};

VarianceShares FirstOrderSpread(const Parts& p, const Tolerances& tolerance, Spread spread);

} // namespace vorquel
