/*
 * Turns part values and an op-amp model into the coefficients of H(s), then reads poles, w0, Q,
 * group delay and the locus in K from them. CircuitTransfer builds the denominator, poles() finds
 * its roots on a scaled variable, and the other functions work from those two results. A Transfer
 * that is not valid passes through as an empty pole list or NaN, so callers test the result
 * instead of catching errors. The functions share no state; each locus point rebuilds the circuit
 * with a new RB.
 */
#include "poles.h"

#include "bode.h"
#include "filter.h"
#include "roots.h"

#include <algorithm>
#include <cmath>

namespace vorquel {

namespace {

using Complex = std::complex<double>;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool usableParts(const Parts& p)
{
    // The test is written as a negated "good" condition because comparisons with NaN are false, so
    // a NaN part is refused as well.
    for (double x : {p.R1, p.R2, p.R3, p.C1, p.C2, p.RA})
        if (!(x > 0 && std::isfinite(x)))
            return false;
    return p.RB >= 0 && std::isfinite(p.RB);
}

bool usableAmplifier(const Amplifier& a)
{
    // Infinity passes on purpose: K / a0 and mu then become 0, which is the ideal amplifier.
    return a.gbw > 0 && a.a0 > 0;
}

// Every pole strictly left of the axis, as amplifier.h's IsStable has it:
// a real part within rounding of zero (K = 4 from equal parts) is a pole on
// the axis.
bool leftOfAxis(const std::vector<std::complex<double>>& poles)
{
    for (const auto& pole : poles)
        if (!(pole.real() < -1e-12 * std::abs(pole)))
            return false;
    // An empty list comes from a circuit without a valid transfer, which must not count as stable.
    return !poles.empty();
}

Parts withGain(Parts p, double K)
{
    // Inverts K = 1 + RB/RA. A K below 1 would make RB negative, which usableParts refuses.
    p.RB = p.RA * (K - 1);
    return p;
}

} // namespace

Complex Transfer::at(Complex s) const
{
    Complex unused;
    return n1 * s / EvaluatePolynomial(d, s, unused);
}

Transfer CircuitTransfer(const Parts& p, const Amplifier& amplifier)
{
    Transfer h;
    if (!usableParts(p) || !usableAmplifier(amplifier))
        return h;
    const Polynomial q = TransferPolynomial(p);
    const double K = 1 + p.RB / p.RA;
    const double G1 = 1 / p.R1, G2 = 1 / p.R2, G3 = 1 / p.R3;
    const double m0 = 1 + K / amplifier.a0;
    const double mu = K / (2 * Pi * amplifier.gbw);
    const double feedback = K * G3 * p.C2;
    const double b1 = p.C2 * (G1 + G3 + G2) + p.C1 * G2; // a1 + K G3 C2
    h.n1 = q.n1;
    // The product D0(s)(m0 + mu s) - K G3 C2 s, by powers of s. q.a1 already has the feedback
    // subtracted, so m0 (a1 + feedback) - feedback becomes m0 a1 + (m0 - 1) feedback, and with m0
    // = 1 the feedback term vanishes exactly.
    h.d = {m0 * q.a0, m0 * q.a1 + (m0 - 1) * feedback + mu * q.a0, m0 * q.a2 + mu * b1, mu * q.a2};
    // With infinite GBW mu is 0 and the cubic term is exactly zero. Dropping it leaves three
    // coefficients, and PolesAndZeros takes its quadratic branch on that size.
    while (h.d.back() == 0)
        h.d.pop_back();
    for (double c : h.d)
        if (!std::isfinite(c))
            return {};
    // poles() divides by d[2], so at least three coefficients must remain.
    h.valid = h.d.size() >= 3 && std::isfinite(h.n1);
    return h;
}

namespace {

// The roots of D, upper half-plane first, then by real part.
std::vector<Complex> poles(const Transfer& h)
{
    if (!h.valid)
        return {};
    // Roots of D(ws x) / d0 in x, so that the coefficients are near 1.
    const double ws = std::sqrt(h.d[0] / h.d[2]);
    // Since ws^2 = d0 / d2, the constant and the square coefficient both scale to 1, and for a
    // quadratic the middle one is 1/Q.
    std::vector<double> scaled(h.d.size());
    double power = 1;
    for (std::size_t k = 0; k < h.d.size(); ++k, power *= ws)
        scaled[k] = h.d[k] * power / h.d[0];
    std::vector<Complex> roots = PolynomialRoots(scaled);
    for (Complex& root : roots)
        root *= ws;
    // A complex pair of a cubic thus lands at the two ends with the real root between them, which
    // the code below and PolesAndZeros rely on.
    std::sort(roots.begin(), roots.end(), [](Complex a, Complex b) {
        return a.imag() != b.imag() ? a.imag() > b.imag() : a.real() > b.real();
    });
    // The pair of a cubic is polished one root at a time: make it conjugate.
    if (roots.size() >= 2 && roots.front().imag() > 0 && roots.back().imag() < 0) {
        const Complex mean = (roots.front() + std::conj(roots.back())) / 2.0;
        roots.front() = mean;
        roots.back() = std::conj(mean);
    }
    return roots;
}

} // namespace

PoleZero PolesAndZeros(const Transfer& h)
{
    PoleZero out;
    out.poles = poles(h);
    if (out.poles.empty())
        return out;
    out.zeros = {Complex(0)};
    out.valid = true;
    out.stable = leftOfAxis(out.poles);
    out.growthRate = -std::numeric_limits<double>::infinity();
    for (const Complex& pole : out.poles)
        out.growthRate = std::max(out.growthRate, pole.real());

    if (h.d.size() == 3) {
        // The quadratic's own figures, without the roots' rounding.
        out.w0 = std::sqrt(h.d[0] / h.d[2]);
        // For equal parts in u = sRC with K = 3 the denominator is u^2 + u + 2, so w0 = sqrt2 and
        // Q = sqrt2 * 1 / 1 = 1.414.
        out.Q = out.w0 * h.d[2] / h.d[1];
        return out;
    }
    Complex p1, p2;
    if (out.poles.front().imag() > 0) {
        p1 = out.poles.front();
        p2 = out.poles.back();
    } else {
        // All poles are real here, so the amplifier's fast pole is set aside by taking the two of
        // smallest modulus.
        std::vector<Complex> byModulus = out.poles;
        std::sort(byModulus.begin(), byModulus.end(), [](Complex a, Complex b) { return std::abs(a) < std::abs(b); });
        p1 = byModulus[0];
        p2 = byModulus[1];
    }
    out.w0 = std::sqrt(std::abs(p1 * p2));
    // The sum of a decaying pair is negative, hence the minus sign: poles -1 +- 3i give w0 = sqrt
    // 10 = 3.162 and Q = 3.162 / 2 = 1.58.
    out.Q = out.w0 / -(p1 + p2).real();
    return out;
}

PoleZero PolesAndZeros(const Parts& p, const Amplifier& amplifier)
{
    return PolesAndZeros(CircuitTransfer(p, amplifier));
}

double GroupDelay(const Transfer& h, double f)
{
    if (!h.valid)
        return NaN;
    Complex derivative;
    const Complex d = EvaluatePolynomial(h.d, Complex(0, 2 * Pi * f), derivative);
    // The phase of H falls as arg D(jw) rises, and the derivative of arg D(jw) in w is Im(j D'/D),
    // which equals Re(D'/D).
    return (derivative / d).real();
}

DelayPeak GroupDelayPeak(const Transfer& h, double low, double high)
{
    DelayPeak peak;
    if (!h.valid || !(low > 0 && high > low && std::isfinite(high)))
        return peak;
    const std::vector<double> f = LogFrequencies(low, high, 401);
    std::size_t best = 0;
    double bestDelay = -std::numeric_limits<double>::infinity();
    // A NaN delay fails the comparison and is skipped; if all are NaN, best stays 0 and the
    // function returns NaN.
    for (std::size_t i = 0; i < f.size(); ++i)
        if (const double delay = GroupDelay(h, f[i]); delay > bestDelay) {
            bestDelay = delay;
            best = i;
        }
    // The search below needs a sample on each side of the best one, and a maximum at an end is not
    // enclosed.
    if (best == 0 || best + 1 == f.size())
        return peak;
    // Golden section on log f between the neighbours of the best sample.
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    const auto delayAt = [&h](double x) { return GroupDelay(h, std::exp(x)); };
    double a = std::log(f[best - 1]), b = std::log(f[best + 1]);
    // Because ratio^2 = 1 - ratio, one inner point can be reused after each cut. On [0, 1] the
    // points are 0.382 and 0.618; if b moves to 0.618, the old 0.382 is the new x2 and just x1 =
    // 0.236 needs evaluating.
    double x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
    double y1 = delayAt(x1), y2 = delayAt(x2);
    // The width is in ln f, so this limit is a relative one in f.
    while (b - a > 1e-11) {
        if (y1 > y2) {
            b = x2;
            x2 = x1;
            y2 = y1;
            x1 = b - ratio * (b - a);
            y1 = delayAt(x1);
        } else {
            a = x1;
            x1 = x2;
            y1 = y2;
            x2 = a + ratio * (b - a);
            y2 = delayAt(x2);
        }
    }
    peak.f = std::exp((a + b) / 2);
    peak.delay = GroupDelay(h, peak.f);
    return peak;
}

RootLocus PoleLocus(const Parts& p, const Amplifier& amplifier, double to, int count)
{
    RootLocus locus;
    // On or right of the axis, without the rounding margin of `stable`, so
    // that the crossing is where the real part changes sign.
    const auto unstable = [&](double K) {
        for (const Complex& pole : poles(CircuitTransfer(withGain(p, K), amplifier)))
            if (pole.real() >= 0)
                return true;
        return false;
    };
    // The bisection needs a stable lower end, so a circuit already unstable at K = 1 gets an empty
    // locus.
    if (!CircuitTransfer(p, amplifier).valid || unstable(1))
        return locus;
    // The first unstable K on a scan up to 100, then bisection to the edge.
    double lo = 1, hi = NaN;
    // Steps of one per cent keep lo on the stable side and hi on the unstable one. For equal parts
    // and the ideal amplifier, where the edge is 4, the scan stops with lo = 3.987 and hi = 4.027.
    for (double K = 1.01; K <= 100; K *= 1.01) {
        if (unstable(K)) {
            hi = K;
            break;
        }
        lo = K;
    }
    if (!std::isnan(hi)) {
        for (int i = 0; i < 200 && hi - lo > 1e-15 * hi; ++i) {
            const double mid = lo + (hi - lo) / 2;
            (unstable(mid) ? hi : lo) = mid;
        }
        locus.crossingK = lo + (hi - lo) / 2;
        const PoleZero at = PolesAndZeros(withGain(p, locus.crossingK), amplifier);
        // At the edge the pole on the axis is the rightmost one; either member of a pair may be
        // picked, so its frequency is taken without sign.
        const auto rightmost = std::max_element(at.poles.begin(), at.poles.end(),
                                                [](Complex a, Complex b) { return a.real() < b.real(); });
        if (rightmost != at.poles.end())
            locus.crossingW = std::fabs(rightmost->imag());
    }
    if (!(to > 1 && std::isfinite(to)))
        to = std::isnan(locus.crossingK) ? 4.4 : std::max(4.4, 1.1 * locus.crossingK);
    // At least two points, since the step below divides by count - 1.
    count = std::clamp(count, 2, 100000);
    locus.points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const double K = 1 + (to - 1) * i / (count - 1);
        locus.points.push_back({K, PolesAndZeros(withGain(p, K), amplifier).poles});
    }
    return locus;
}

} // namespace vorquel
