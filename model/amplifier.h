// The filter with a real operational amplifier: one pole, finite gain.
//
// The op-amp's open-loop gain is A(s) = A0 / (1 + s A0 / (2 Pi GBW)); RB and
// RA around it make the non-inverting stage K(s) = A(s) / (1 + A(s) / K),
// which takes K's place in the filter's response, numerator and denominator.
// An infinite GBW and A0 give back the ideal stage K(s) = K and with it the
// numbers of FilterResponse (filter.h). The Bode view (bode.h) sweeps these
// functions and finds its markers on them; the stability test reads the
// signs of the coefficients of the response's denominator, a cubic in s.
//
// Frequencies in hertz, s in rad/s, every 2 pi written with Pi.
#pragma once

#include <complex>
#include <limits>
#include <vector>

namespace vorquel {

struct Amplifier {
    double gbw; // gain-bandwidth product, Hz
    double a0;  // open-loop gain at DC
};

// The amplifier of the ideal formulas: K(s) = K at every frequency.
inline constexpr Amplifier IdealAmplifier{std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::infinity()};

// K(s) = K / (1 + K/A0 + s K / (2 Pi GBW)) at s = j 2 Pi f, the same as
// A(s) / (1 + A(s)/K) but finite for an infinite A0 or GBW.
std::complex<double> StageGain(double K, const Amplifier& amplifier, double f);

// Vo/Vi at frequency f with the three R, the two C and the stage K(s):
// G = K(s) u / (u^2 + (4 - K(s)) u + 2),  u = j 2 Pi f R C.
std::complex<double> AmplifierResponse(double f, double R, double C, double K, const Amplifier& amplifier);

// The denominator of G times (1 + K/A0 + s K/(2 Pi GBW)), as a polynomial in
// u = sRC, lowest power first: (u^2 + 4u + 2)(m0 + mu u) - K u with
// m0 = 1 + K/A0, mu = K / (2 Pi GBW R C). A cubic, a quadratic for an
// infinite GBW.
std::vector<double> ResponseDenominator(double R, double C, double K, const Amplifier& amplifier);

// The poles of G in rad/s.
std::vector<std::complex<double>> ResponsePoles(double R, double C, double K, const Amplifier& amplifier);

// Every pole strictly in the left half-plane (poles on the imaginary axis,
// an oscillator, count as unstable), by the signs of the denominator's
// coefficients (Routh-Hurwitz); the ideal amplifier is StableGain(K), the
// test of every window. False when the parts give no polynomial (R C not
// positive and finite, a non-finite K).
bool IsStable(double R, double C, double K, const Amplifier& amplifier);

} // namespace vorquel
