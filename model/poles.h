// The circuit's transfer function as a ratio of polynomials in s, its poles
// and its zero, the group delay and the root locus in K.
//
// With the ideal amplifier H(s) = n1 s / (a2 s^2 + a1 s + a0), parts.h's
// TransferPolynomial. With the one-pole op-amp of amplifier.h the stage
// K(s) = K / (m0 + mu s), m0 = 1 + K/A0, mu = K / (2 Pi GBW), takes K's
// place, and with D0(s) = a2 s^2 + (a1 + K G3 C2) s + a0 (the denominator
// without the feedback through R3)
//
//   H(s) = K G1 C2 s / (D0(s) (m0 + mu s) - K G3 C2 s),
//
// a cubic: for equal parts amplifier.h's ResponseDenominator in s instead of
// u = sRC. The roots come from roots.h. The time responses (timeresponse.h)
// are sums over these poles; the pole-zero view draws them with the locus,
// the Bode view the group delay.
//
// s in rad/s, frequencies in hertz with the program's Pi, times in seconds.
#pragma once

#include "amplifier.h"
#include "parts.h"

#include <complex>
#include <limits>
#include <vector>

namespace vorquel {

// H(s) = n1 s / (d[0] + d[1] s + d[2] s^2 + ...), lowest power first.
struct Transfer {
    bool valid = false; // false: the parts or the amplifier give no circuit
    double n1 = 0;
    std::vector<double> d;

    std::complex<double> at(std::complex<double> s) const;
};

// Valid when every part is positive and finite (RB may be 0) and the GBW
// and A0 are positive (infinite for the ideal amplifier).
Transfer CircuitTransfer(const Parts& p, const Amplifier& amplifier = IdealAmplifier);

struct PoleZero {
    bool valid = false;
    std::vector<std::complex<double>> poles; // rad/s, upper half-plane first
    std::vector<std::complex<double>> zeros; // rad/s: the one at s = 0
    // Of the filter's own pair (the complex pair, or the two poles nearest
    // the origin when all are real): w0^2 = p1 p2, Q = w0 / -(p1 + p2).
    // Q is negative for a growing pair, infinite on the axis.
    double w0 = std::numeric_limits<double>::quiet_NaN(); // rad/s
    double Q = std::numeric_limits<double>::quiet_NaN();
    // Every pole left of the imaginary axis by more than 1e-12 |p|, as
    // amplifier.h's IsStable: K = 4 from equal parts is on the axis.
    bool stable = false;
    double growthRate = std::numeric_limits<double>::quiet_NaN(); // 1/s, the largest real part
    // tau = 2Q / w0, the envelope's time constant; NaN unless stable.
    double tau() const { return stable ? 2 * Q / w0 : std::numeric_limits<double>::quiet_NaN(); }
};

PoleZero PolesAndZeros(const Transfer& h);
PoleZero PolesAndZeros(const Parts& p, const Amplifier& amplifier = IdealAmplifier);

// tau_g = -d phi / d omega = Re(D'(jw) / D(jw)) at f; the zero at s = 0
// adds a constant 90 degrees and no delay. Seconds.
double GroupDelay(const Transfer& h, double f);

// The largest group delay between low and high (hertz) and where it lies,
// to about 1e-10 relative in f; NaN when the largest lies on an end (a
// circuit of Q below 1/sqrt 3, whose delay is largest at DC).
struct DelayPeak {
    double f = std::numeric_limits<double>::quiet_NaN();
    double delay = std::numeric_limits<double>::quiet_NaN();
};
DelayPeak GroupDelayPeak(const Transfer& h, double low, double high);

// The poles as K = 1 + RB/RA goes from 1 to `to`, RB moving, the other
// parts as given; the first K where a pole reaches the imaginary axis, to
// about 1e-12 relative, and that pole's frequency there. For equal parts
// and the ideal amplifier the crossing is at K = 4, w = w0.
struct LocusPoint {
    double K;
    std::vector<std::complex<double>> poles;
};
struct RootLocus {
    std::vector<LocusPoint> points;
    double crossingK = std::numeric_limits<double>::quiet_NaN();
    double crossingW = std::numeric_limits<double>::quiet_NaN(); // rad/s, >= 0
};
// `to` 0: a little beyond the crossing, max(4.4, 1.1 crossingK).
RootLocus PoleLocus(const Parts& p, const Amplifier& amplifier = IdealAmplifier, double to = 0, int count = 401);

} // namespace vorquel
