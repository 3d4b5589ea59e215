// The formulas of Vorquel's one circuit: a second-order active band-pass
// filter with positive feedback (three equal resistors R, two equal
// capacitors C, an amplifier of gain K = 1 + RB/RA).
//
// Plain arithmetic on doubles, SI units: hertz, ohm, farad, decibel, degrees.
// Nothing here reads a window or shows a message. The design, verification
// and graph commands take their numbers from the fields, call these
// functions and format what comes back; a result that cannot be computed
// (a zero divisor, an overflow) comes back as a non-finite double, which the
// number formats show as a word. A built circuit and its response by value
// are in circuit.h, the resistor suggestion in ladder.h.
#pragma once

#include "circuit.h"

#include <cstddef>
#include <vector>

namespace vorquel {

// Every formula uses this ten-digit value wherever pi stands.
inline constexpr double Pi = 3.141592654;
// The design formulas use this literal for the square root of two.
inline constexpr double Sqrt2Design = 1.4142136;

enum class DesignStatus { Ok, BandTooWide };

struct Design {
    DesignStatus status = DesignStatus::Ok;
    double C = 0;   // capacitance, farad
    double D = 0;   // RB/RA = K - 1
    double A = 0;   // gain at fo, dB
    double RB = 0;  // ohm
};

// Designs the filter for centre frequency fo, bandwidth B, resistor R and
// RA. BandTooWide (D < 0) comes with C and D filled in only. C is NaN
// when 2 Pi fo R is beyond the double range.
Design DesignFilter(double fo, double B, double R, double RA);

// The same, with the status returned and the design written to `out`.
inline DesignStatus DesignFilter(double fo, double B, double R, double RA, Design& out)
{
    out = DesignFilter(fo, B, R, RA);
    return out.status;
}

// x + jy = (a + jb) / (c + jd). Where c^2 + d^2 overflows or underflows
// while c and d are finite and not both 0, the division is scaled by the
// larger of |c| and |d| instead; everywhere else it is the plain formula.
void DivideComplex(double a, double b, double c, double d, double& x, double& y);

// |Vo/Vi| and the phase of Vo/Vi in degrees at frequency f. Where the
// division had to be scaled, or x^2 + y^2 itself leaves the range of normal
// doubles (SquareOutOfRange), the magnitude is std::hypot(x, y), right to
// the last digit; everywhere else it is sqrt(x^2 + y^2).
void FilterResponse(double f, double C, double R, double K, double& magnitude, double& phase);

// x^2 + y^2 underflows below the normal doubles or overflows while x and y
// are finite: sqrt(x^2 + y^2) would lose digits or all of them.
bool SquareOutOfRange(double x, double y);

// fo = sqrt(2) / (2 Pi R C), with sqrt(2) at full precision.
double CentreFrequency(double R, double C);

// The frequencies of the graph's sweep, samples 0 .. last: f_0 = step and
// f_(i+1) = f_i + step, accumulated, not (i + 1) * step (sweep.h).
std::vector<double> SweepFrequencies(double step, std::size_t last);

} // namespace vorquel
