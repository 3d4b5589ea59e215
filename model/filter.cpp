#include "filter.h"

#include <cmath>
#include <limits>

namespace vorquel {

namespace {

// c^2 + d^2 has overflowed or underflowed although c + jd is a finite
// number other than 0: the plain division cannot be trusted there.
bool denominatorOutOfRange(double c, double d, double den)
{
    return (!std::isfinite(den) || den == 0) && std::isfinite(c) && std::isfinite(d) && (c != 0 || d != 0);
}

} // namespace

bool SquareOutOfRange(double x, double y)
{
    const double squared = x * x + y * y;
    return squared < std::numeric_limits<double>::min() || (std::isinf(squared) && std::isfinite(x) && std::isfinite(y));
}

Design DesignFilter(double fo, double B, double R, double RA)
{
    Design out;
    // C = sqrt2 / (2 Pi fo R),  D = 3 - sqrt2 B / fo
    // A product 2 Pi fo R beyond the double range leaves no C to give.
    const double wR = 2 * Pi * fo * R;
    out.C = std::isfinite(wR) ? Sqrt2Design / wR : std::numeric_limits<double>::quiet_NaN();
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
    if (denominatorOutOfRange(c, d, den)) {
        // Scaled by the larger part of the denominator:
        // |c| >= |d|: r = d/c, x = (a + b r) / (c + d r), y = (b - a r) / (c + d r)
        if (std::fabs(c) >= std::fabs(d)) {
            const double r = d / c;
            const double t = c + d * r;
            x = (a + b * r) / t;
            y = (b - a * r) / t;
        } else {
            const double r = c / d;
            const double t = c * r + d;
            x = (a * r + b) / t;
            y = (b * r - a) / t;
        }
        return;
    }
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
    magnitude = denominatorOutOfRange(c, d, c * c + d * d) || SquareOutOfRange(x, y) ? std::hypot(x, y)
                                                                                   : std::sqrt(x * x + y * y);
    phase = std::atan(y / x) * 180 / Pi;
}

double CentreFrequency(double R, double C)
{
    return std::sqrt(2.0) / (2 * Pi * R * C);
}

std::vector<double> SweepFrequencies(double step, std::size_t last)
{
    std::vector<double> frequencies(last + 1);
    double f = 0;
    for (double& sample : frequencies) {
        f = f + step;
        sample = f;
    }
    return frequencies;
}

} // namespace vorquel
