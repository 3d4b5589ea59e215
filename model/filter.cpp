#include "filter.h"

#include <cmath>

namespace vorquel {

Design DesignFilter(double fo, double B, double R, double RA)
{
    Design out;
    // C = sqrt2 / (2 Pi fo R),  D = 3 - sqrt2 B / fo
    out.C = Sqrt2Design / (2 * Pi * fo * R);
    out.D = 3 - Sqrt2Design * B / fo;
    if (out.D < 0) {
        out.status = DesignStatus::BandTooWide;
        return out;
    }

    // G0 = fo (1 + D) / (sqrt2 B),  A = 20 ln(G0) / ln(10)
    const double G0 = fo * (1 + out.D) / (Sqrt2Design * B);
    out.A = 20 * std::log(G0) / std::log(10.0);
    out.RB = RA * out.D;
    return out;
}

void DivideComplex(double a, double b, double c, double d, double& x, double& y)
{
    const double den = c * c + d * d;
    x = (c * a + d * b) / den;
    y = (c * b - d * a) / den;
}

void FilterResponse(double f, double C, double R, double K, double& magnitude, double& phase)
{
    // G(jw) = jK wRC / (2 - (wRC)^2 + j(4 - K) wRC),  w = 2 Pi f
    const double a = 0;
    const double b = C * (R * (f * (K * 2 * Pi)));
    const double c = 2 - (C * C) * ((R * R) * ((f * f) * (4 * (Pi * Pi))));
    const double d = (4 - K) * (C * (R * (f * (2 * Pi))));
    double x = 0;
    double y = 0;
    DivideComplex(a, b, c, d, x, y);
    magnitude = std::sqrt(x * x + y * y);
    phase = std::atan(y / x) * 180 / Pi;
}

double CentreFrequency(double R, double C)
{
    return std::sqrt(2.0) / (2 * Pi * R * C);
}

} // namespace vorquel
