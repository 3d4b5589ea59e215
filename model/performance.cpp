/*
 * Gives the centre frequency, Q, bandwidth and centre gain in decibels for equal resistors and
 * equal capacitors.
 */
#include "performance.h"

#include "filter.h"

#include <cmath>
#include <limits>

namespace vorquel {

Performance Analyse(double R, double C, double RA, double RB)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    Performance p;
    p.fo = CentreFrequency(R, C);
    const double K = 1 + RB / RA;
    p.stable = StableGain(K);
    if (!p.stable) {
        p.B = p.Q = p.A = NaN;
        return p;
    }
    // K = 3 gives Q = 1.414, B = fo / 1.414 and A = 9.54 dB.
    const double sqrt2 = std::sqrt(2.0);
    p.Q = sqrt2 / (4 - K);
    p.B = p.fo * (4 - K) / sqrt2;
    p.A = 20 * std::log10(K / (4 - K));
    return p;
}

} // namespace vorquel
