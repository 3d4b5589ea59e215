/*
 * Works out the filter's response, stability and performance from seven separate part values. The
 * Response functions evaluate H at one frequency from products of conductances and capacitances,
 * while AnalyseScaled keeps to ratios and time constants and Analyse calls it at the circuit's own
 * w0. IsStable alone checks the parts; the other functions take them as given.
 */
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
    // No K here, unlike a1 in TransferPolynomial: with a real amplifier the gain is complex and
    // varies with f, so the caller subtracts its term.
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
    // Multiplying out (u^2 + b u + 1)(m0 + mu u) - k u gives the coefficients below, constant
    // first. An infinite gain makes m0 = 1 and an infinite GBW makes mu = 0, which leaves a
    // quadratic. For equal parts its middle coefficient b - k is then (4 - K) / sqrt(2).
    const double m0 = 1 + K / amplifier.a0;
    const double mu = K / (2 * Pi * amplifier.gbw) * w0;
    const double k = K * G3 * p.C2 * w0 / d0;
    return HurwitzStable({m0, b * m0 + mu - k, m0 + b * mu, mu});
}

double NaturalFrequency(const Parts& p)
{
    return std::sqrt(1 + p.R1 / p.R3) * (1 / (std::sqrt(p.R1) * std::sqrt(p.C1))) *
           (1 / (std::sqrt(p.R2) * std::sqrt(p.C2)));
}

double StabilityCoefficient(double K, double r12, double r13, double c12)
{
    // With every ratio 1 this is 1 + (1 - K) + 1 + 1 = 4 - K.
    return 1 + (1 - K) * r13 + r12 + c12 * r12;
}

double StabilityCoefficient(const Parts& p)
{
    return StabilityCoefficient(1 + p.RB / p.RA, p.R1 / p.R2, p.R1 / p.R3, p.C1 / p.C2);
}

ScaledAnalysis AnalyseScaled(const Parts& p, double wRef, bool decibels)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const double K = 1 + p.RB / p.RA;
    const double r13 = p.R1 / p.R3, r12 = p.R1 / p.R2;
    const double t1 = p.R1 * wRef * p.C1, t2 = p.R2 * wRef * p.C2; // R C wRef
    const double s = StabilityCoefficient(p);
    ScaledAnalysis out;
    // w0 / wRef = sqrt((1 + R1/R3) / (t1 t2)),  B / wRef = (s - (C1/C2) R1/R2) / t1 + 1 / t2.
    const double w0 = std::sqrt((1 + r13) / t1 / t2);
    Performance& perf = out.performance;
    perf.fo = wRef * w0 / (2 * Pi);
    perf.stable = s > 0;
    out.p = t1 / K;
    out.q = (1 + r13) / (K * t2);
    // Squaring loses the sign of s, so r cannot tell a stable circuit from an unstable one;
    // perf.stable must be asked.
    const double m = s / K;
    out.r = m * m;
    // fo, p, q and r are already set and hold for an unstable circuit too; only the figures that
    // need s > 0 become NaN.
    if (!perf.stable) {
        perf.B = perf.Q = perf.A = out.gain = NaN;
        return out;
    }
    // The term (C1/C2)(R1/R2) / t1 equals 1 / t2, so it is added in that form. Equal parts give (4
    // - K) / t1.
    const double bandwidth = (1 + (1 - K) * r13 + r12) / t1 + 1 / t2;
    perf.B = wRef * bandwidth / (2 * Pi);
    perf.Q = w0 / bandwidth;
    out.gain = std::fabs(K) / s;
    perf.A = decibels ? 20 * std::log10(out.gain) : NaN;
    return out;
}

Performance Analyse(const Parts& p)
{
    // At this reference the scaled w0 is 1 up to rounding, which keeps the time constants in
    // range.
    return AnalyseScaled(p, NaturalFrequency(p)).performance;
}

} // namespace vorquel
