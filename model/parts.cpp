#include "parts.h"

#include "filter.h"
#include "roots.h"

#include <cmath>
#include <limits>

namespace vorquel {

Parts EqualParts(double R, double C, double RA, double RB)
{
    return {R, R, R, C, C, RA, RB};
}

Parts EqualParts(const Circuit& c)
{
    return EqualParts(c.R, c.C, c.RA, c.RB);
}

Polynomial TransferPolynomial(const Parts& p)
{
    const double G1 = 1 / p.R1, G2 = 1 / p.R2, G3 = 1 / p.R3;
    const double K = 1 + p.RB / p.RA;
    // a1 = C2 G3 [(G1 + G2)/G3 + C1 G2/(C2 G3) + 1 - K]: for equal parts the
    // bracket is exactly 4 - K, so its sign is StableGain's.
    const double scale = p.C2 * G3;
    const double damping = (G1 + G2) / G3 + (p.C1 * G2) / scale + 1 - K;
    return {K * G1 * p.C2, p.C1 * p.C2, scale * damping, G2 * (G1 + G3)};
}

std::complex<double> Response(const Parts& p, double f)
{
    const Polynomial h = TransferPolynomial(p);
    const double w = 2 * Pi * f;
    return std::complex<double>(0, h.n1 * w) / std::complex<double>(h.a0 - h.a2 * w * w, h.a1 * w);
}

std::complex<double> GroundedDenominator(const Parts& p, double f)
{
    const double G1 = 1 / p.R1, G2 = 1 / p.R2, G3 = 1 / p.R3;
    const double w = 2 * Pi * f;
    return {G2 * (G1 + G3) - p.C1 * p.C2 * w * w, (p.C2 * (G1 + G2 + G3) + p.C1 * G2) * w};
}

std::complex<double> Response(const Parts& p, const Amplifier& amplifier, double f)
{
    const std::complex<double> k = StageGain(1 + p.RB / p.RA, amplifier, f);
    const std::complex<double> c2s(0, 2 * Pi * f * p.C2);
    return k * c2s / p.R1 / (GroundedDenominator(p, f) - k * c2s / p.R3);
}

bool IsStable(const Parts& p, const Amplifier& amplifier)
{
    for (double x : {p.R1, p.R2, p.R3, p.C1, p.C2, p.RA})
        if (!(x > 0) || !std::isfinite(x))
            return false;
    if (!(p.RB >= 0) || !std::isfinite(p.RB))
        return false;
    const double G1 = 1 / p.R1, G2 = 1 / p.R2, G3 = 1 / p.R3;
    const double K = 1 + p.RB / p.RA;
    // s = w0 u with w0^2 = G2 (G1 + G3) / (C1 C2), everything over
    // G2 (G1 + G3): D0 = u^2 + b u + 1, the stage's factor m0 + mu w0 u.
    const double d0 = G2 * (G1 + G3);
    const double w0 = std::sqrt(d0 / (p.C1 * p.C2));
    const double b = (p.C2 * (G1 + G2 + G3) + p.C1 * G2) * w0 / d0;
    const double m0 = 1 + K / amplifier.a0;
    const double mu = K / (2 * Pi * amplifier.gbw) * w0;
    const double k = K * G3 * p.C2 * w0 / d0;
    return HurwitzStable({m0, b * m0 + mu - k, m0 + b * mu, mu});
}

Performance Analyse(const Parts& p)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const Polynomial h = TransferPolynomial(p);
    Performance out;
    const double w0 = std::sqrt(h.a0 / h.a2);
    out.fo = w0 / (2 * Pi);
    out.stable = h.a1 > 0;
    if (!out.stable) {
        out.B = out.Q = out.A = NaN;
        return out;
    }
    const double bandwidth = h.a1 / h.a2; // rad/s
    out.B = bandwidth / (2 * Pi);
    out.Q = w0 / bandwidth;
    out.A = 20 * std::log10(h.n1 / h.a1);
    return out;
}

} // namespace vorquel
