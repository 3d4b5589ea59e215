// What a built circuit really does: centre frequency, bandwidth, quality
// factor and centre gain of the filter with three equal resistors R, two
// equal capacitors C and the amplifier K = 1 + RB/RA.
//
// The standard-values window analyses the designed, the rounded and the best
// standard parts with Analyse(); parts.h gives the same numbers for a
// circuit whose seven parts each have a value of their own.
#pragma once

namespace vorquel {

struct Performance {
    double fo = 0;       // centre frequency, hertz
    double B = 0;        // -3 dB bandwidth, hertz
    double Q = 0;        // quality factor fo / B
    double A = 0;        // gain at fo, dB
    bool stable = false; // false: the circuit oscillates and B, Q, A are NaN
};

// The one test of stability every window uses: the s-coefficient of the
// denominator u^2 + (4 - K) u + 2 (u = sRC) is positive. For parts of their
// own values parts.h reduces its s-coefficient to the same 4 - K when the
// parts are equal; the real amplifier's cubic (amplifier.h) is this test
// when GBW and A0 are infinite.
inline bool StableGain(double K) { return 4 - K > 0; }

// fo = sqrt2 / (2 Pi R C),  K = 1 + RB/RA,  Q = sqrt2 / (4 - K),
// B = fo (4 - K) / sqrt2,  A = 20 log10(K / (4 - K)),  stable by StableGain(K).
Performance Analyse(double R, double C, double RA, double RB);

} // namespace vorquel
