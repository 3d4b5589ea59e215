// The circuit with each part on its own value, as real parts are: the
// tolerance analysis draws these, the worst case visits their corners.
//
// Parts as the schematic places them, named as the exported netlist names
// them: R1 from Vi to node n1, C1 from n1 to ground, C2 from n1 to the
// + input (node n2), R2 from n2 to ground, R3 from the output Vo back to n1
// (the upper R), RB from Vo to the - input and RA from there to ground; the
// amplifier Vo = K V(n2) with K = 1 + RB/RA. Nodal analysis, with G = 1/R:
//
//   H(s) = K G1 C2 s / (C1 C2 s^2 + [C2 (G1 + (1 - K) G3 + G2) + C1 G2] s + G2 (G1 + G3))
//
// With all R equal and both C equal this is FilterResponse's G(jw), and
// Analyse(Parts) gives performance.h's numbers.
//
// With the real amplifier of amplifier.h the stage K(s) = StageGain takes
// K's place; solving n1 and n2 for Vo (Vo = A(s) (V(n2) - V(-)),
// V(-) = Vo / K):
//
//   H(s) = K(s) G1 C2 s / (D0(s) - K(s) G3 C2 s),
//   D0(s) = (C2 s + G2)(G1 + G3 + (C1 + C2) s) - C2^2 s^2
//         = C1 C2 s^2 + [C2 (G1 + G2 + G3) + C1 G2] s + G2 (G1 + G3),
//
// the ideal H above for K(s) = K. noise.h and signallimits.h start from
// the same nodal equations.
#pragma once

#include "amplifier.h"
#include "circuit.h"
#include "performance.h"

#include <complex>

namespace vorquel {

struct Parts {
    double R1 = 0, R2 = 0, R3 = 0; // ohm
    double C1 = 0, C2 = 0;         // farad
    double RA = 0, RB = 0;         // ohm
};

// The circuit of the formulas: R1 = R2 = R3 = R, C1 = C2 = C.
Parts EqualParts(double R, double C, double RA, double RB);
Parts EqualParts(const Circuit& circuit);

// The denominator's coefficients a2 s^2 + a1 s + a0, the numerator n1 s.
struct Polynomial {
    double n1, a2, a1, a0;
};
Polynomial TransferPolynomial(const Parts& p);

// H(j 2 Pi f).
std::complex<double> Response(const Parts& p, double f);

// D0(j 2 Pi f) above.
std::complex<double> GroundedDenominator(const Parts& p, double f);

// H(j 2 Pi f) with the real amplifier; Response(p, f) for IdealAmplifier.
std::complex<double> Response(const Parts& p, const Amplifier& amplifier, double f);

// Every pole of H with this amplifier strictly in the left half-plane: the
// roots of D0(s) (1 + K/A0 + s K / (2 Pi GBW)) - K G3 C2 s, a cubic, a
// quadratic for an infinite GBW. False when the parts are not all positive
// and finite (RB may be 0).
bool IsStable(const Parts& p, const Amplifier& amplifier);

// w0^2 = a0 / a2,  B = a1 / a2 (rad/s),  Q = w0 / B,  centre gain |n1| / a1;
// stable only while a1 > 0, which for equal parts is StableGain(K) (the
// s-coefficient below is then 4 - K exactly). Frequencies in hertz with the
// program's Pi. Worked out as AnalyseScaled() does, at the circuit's own
// w0, so that no step overflows or underflows for parts anywhere in the
// double range (R = 1E-300 gives fo near 2E+307 Hz).
Performance Analyse(const Parts& p);

// w0 = sqrt(1 + R1/R3) / (sqrt(R1 C1) sqrt(R2 C2)), rad/s, each square
// root taken of one part: R C alone can fall below the normal doubles.
double NaturalFrequency(const Parts& p);

// s = 1 + (1 - K) R1/R3 + R1/R2 + (C1/C2) (R1/R2): the s-coefficient a1
// over G1 C2 > 0, with no step that can overflow. The circuit is stable
// while s > 0; Analyse() and the tolerance analysis decide by it.
double StabilityCoefficient(const Parts& p);
// The same from K = 1 + RB/RA, R1/R2, R1/R3 and C1/C2, each formed as a
// quotient of the two parts: the tolerance analysis forms those of a run
// once and tries each part back at its nominal value.
double StabilityCoefficient(double K, double r12, double r13, double c12);

// The circuit in units of a reference angular frequency wRef (rad/s). With
// u = w / wRef and x = u^2,
//   |H(j w)|^2 = x / D(x),   D(x) = (q - p x)^2 + r x,
//   p = R1 C1 wRef / K,   q = (1 + R1/R3) / (K R2 C2 wRef),   r = (a1 / n1)^2,
//   a1 / n1 = s / K,   s = 1 + (1 - K) R1/R3 + R1/R2 + (C1/C2) (R1/R2),
// s being the s-coefficient a1 over G1 C2 > 0, so stable while s > 0. D
// stays factored: expanded, it loses about Q^2 of its precision near fo.
// Every step is a ratio of parts or a time constant (R wRef) C, so nothing
// overflows while wRef is within a few decades of the circuit's w0.
struct ScaledAnalysis {
    Performance performance;
    double gain = 0;        // |n1| / a1, the centre gain as a ratio (A = 20 log10 gain)
    double p = 0, q = 0, r = 0;
};
// Without decibels, performance.A is left NaN (gain stays): a logarithm
// less for whoever needs only the ratio.
ScaledAnalysis AnalyseScaled(const Parts& parts, double wRef, bool decibels = true);

} // namespace vorquel
