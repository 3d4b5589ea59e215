#include "parts.h"

#include "filter.h"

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
