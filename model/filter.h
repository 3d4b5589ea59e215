// The formulas of Vorquel's one circuit: a second-order active band-pass
// filter with positive feedback (three equal resistors R, two equal
// capacitors C, an amplifier of gain K = 1 + RB/RA).
//
// Plain arithmetic on doubles, SI units: hertz, ohm, farad, decibel, degrees.
// Nothing here reads a window or shows a message. The design, verification
// and graph commands take their numbers from the fields, call these
// functions and format what comes back; a result that cannot be computed
// (a zero divisor, an overflow) comes back as a non-finite double, which the
// number formats show as a word.
#pragma once

#include <cstddef>
#include <vector>

namespace vorquel {

// Every formula uses this ten-digit value wherever pi stands.
inline constexpr double Pi = 3.141592654;
// The design formulas use this literal for the square root of two.
inline constexpr double Sqrt2Design = 1.4142136;

struct Design {
    double C = 0;   // capacitance, farad
    double D = 0;   // RB/RA = K - 1
    double A = 0;   // gain at fo, dB
    double RB = 0;  // ohm
};

enum class DesignStatus { Ok, BandTooWide };

// Designs the filter for centre frequency fo, bandwidth B, resistor R and
// RA. BandTooWide (D < 0) leaves `out` with C and D filled in only.
DesignStatus DesignFilter(double fo, double B, double R, double RA, Design& out);

// x + jy = (a + jb) / (c + jd)
void DivideComplex(double a, double b, double c, double d, double& x, double& y);

// |Vo/Vi| and the phase of Vo/Vi in degrees at frequency f.
void FilterResponse(double f, double C, double R, double K, double& magnitude, double& phase);

// fo = sqrt(2) / (2 Pi R C), with sqrt(2) at full precision.
double CentreFrequency(double R, double C);

} // namespace vorquel
