/*
 * Turns the filter's response into plot curves and figures read off them. SweepTrace joins the
 * two: BodeSweep samples magnitude and phase, while the markers come from a closed form or from a
 * search on the response. That search runs outward: PeakFrequency finds where the slope changes
 * sign, then halfPowerPoint steps away from the peak on either side. Both MinimumGbw overloads
 * repeat such a search for each trial GBW. A missing figure travels as NaN, and since comparisons
 * with NaN are false, it fails the tolerance tests without a separate check.
 */
#include "bode.h"

#include "filter.h"
#include "roots.h"

#include <algorithm>
#include <cmath>

namespace vorquel {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Turn = 360;

using Complex = std::complex<double>;

// The response as K u / D(u), u = j w R C, D from ResponseDenominator: its
// slope on a logarithmic axis and its squared magnitude.
class Band {
public:
    Band(double R, double C, double K, const Amplifier& amplifier)
        : m_tau(R * C), m_K(K), m_d(ResponseDenominator(R, C, K, amplifier))
    {
    }

    // d ln|G| / d ln f = Re(u G'(u) / G(u)) = 1 - Re(u D'(u) / D(u))
    double slope(double f) const
    {
        const Complex u(0, 2 * Pi * f * m_tau);
        Complex derivative;
        const Complex d = EvaluatePolynomial(m_d, u, derivative);
        return 1 - (u * derivative / d).real();
    }

    double power(double f) const
    {
        const Complex u(0, 2 * Pi * f * m_tau);
        Complex unused;
        return std::norm(m_K * u / EvaluatePolynomial(m_d, u, unused));
    }

private:
    double m_tau;
    double m_K;
    std::vector<double> m_d;
};

// Bisection on log f between lo and hi, where inside(lo) != inside(hi),
// down to 1e-13 relative.
template <typename Inside>
double bisect(double lo, double hi, Inside inside)
{
    // lo may be the larger frequency, as when halfPowerPoint looks above the peak, so the ends are
    // told apart by what inside gives at hi, and the size tests use fabs, fmin and fmax.
    const bool atHi = inside(hi);
    for (int i = 0; i < 200 && std::fabs(hi - lo) > 1e-13 * std::fabs(hi); ++i) {
        const double mid = std::sqrt(lo * hi);
        // Rounding can put the mean on an end once the two are neighbouring doubles; the interval
        // would then stop shrinking.
        if (mid <= std::fmin(lo, hi) || mid >= std::fmax(lo, hi))
            break;
        (inside(mid) == atHi ? hi : lo) = mid;
    }
    return std::sqrt(lo * hi);
}

// From fo, a factor 2 at a time (up or down), to a frequency where the
// power is below `level`; then bisection back to the crossing.
double halfPowerPoint(const Band& band, double fo, double level, double factor)
{
    double near = fo;
    double far = fo * factor;
    // With fo = 1000 and factor 2 this tries 2000, then 4000; if 4000 is the first below the
    // level, the crossing lies between 2000 and 4000.
    for (int i = 0; i < 200 && band.power(far) >= level; ++i) {
        near = far;
        far *= factor;
    }
    // Negated so that a NaN power, which also ends the loop, gives NaN, just like a level not
    // reached in 200 steps.
    if (!(band.power(far) < level))
        return NaN;
    return bisect(far, near, [&](double f) { return band.power(f) >= level; });
}

// The smallest GBW at which good(GBW) holds, assuming it holds from there
// up: from 1e12 fo down a decade at a time, then bisection on log GBW to
// 1e-10 relative. NaN when it fails at 1e12 fo.
template <typename Good>
double smallestGbw(double fo, Good good)
{
    if (!std::isfinite(fo) || !(fo > 0))
        return NaN;
    double hi = fo * 1e12;
    if (!good(hi))
        return NaN;
    // hi stays at 1e12 fo while lo descends, so the bisection starts from the whole span between
    // them.
    double lo = hi;
    for (int i = 0; i < 30 && good(lo); ++i)
        lo /= 10;
    if (good(lo))
        return lo;
    for (int i = 0; i < 200 && hi - lo > 1e-10 * hi; ++i) {
        // The geometric mean halves the span in decades: between 10 fo and 1e12 fo it tries about
        // 3.2e6 fo. hi only moves to values where good held, so the result returned has itself
        // passed.
        const double mid = std::sqrt(lo * hi);
        (good(mid) ? hi : lo) = mid;
    }
    return hi;
}

} // namespace

double BandMarkers::gainDb() const
{
    return 20 * std::log10(peak);
}

BandMarkers IdealMarkers(double R, double C, double K)
{
    BandMarkers m;
    const double fo = CentreFrequency(R, C);
    // Written as !(K < 4) so that a NaN gain is turned away too; at K = 4 the divisions below
    // would be by zero.
    if (!(K < 4) || K == 0 || !std::isfinite(fo) || !(fo > 0))
        return m;
    // For K = 2, Q and half are both 0.7071 and root is 1.2247, so f1 = 0.518 fo, f2 = 1.932 fo
    // and peak = 1. The product f1 f2 is fo squared, and f2 - f1 is fo / Q.
    const double Q = std::sqrt(2.0) / (4 - K);
    const double half = 1 / (2 * Q);
    const double root = std::sqrt(1 + half * half);
    m.fo = fo;
    m.f1 = fo * (root - half);
    m.f2 = fo * (root + half);
    m.peak = std::fabs(K) / (4 - K);
    return m;
}

double PeakFrequency(double R, double C, double K, const Amplifier& amplifier)
{
    const double fo = CentreFrequency(R, C);
    // The formula yields a magnitude for an unstable circuit as well, so stability has to be
    // tested before the scan.
    if (K == 0 || !std::isfinite(fo) || !(fo > 0) || !IsStable(R, C, K, amplifier))
        return NaN;
    const Band band(R, C, K, amplifier);
    // The magnitude rises below the peak (slope > 0) and falls above it. A
    // real amplifier only pulls the peak down; the scan, ten steps a decade
    // from 1e-6 fo to 1e2 fo, keeps the highest of the rises that turn.
    const double step = std::pow(10.0, 0.1);
    double best = NaN;
    // Below any squared magnitude, so the first peak with a power that is not NaN is taken.
    double bestPower = -1;
    double previous = fo * 1e-6;
    bool rising = band.slope(previous) > 0;
    for (int i = 1; i <= 80; ++i) {
        // Computed from i each time, so rounding does not build up over the steps; i = 60 lands on
        // fo.
        const double f = fo * 1e-6 * std::pow(step, i);
        const bool risingHere = band.slope(f) > 0;
        if (rising && !risingHere) {
            // The slope is positive at previous and not at f, which is the change between the ends
            // that bisect requires.
            const double peak = bisect(previous, f, [&](double x) { return band.slope(x) > 0; });
            const double power = band.power(peak);
            if (power > bestPower) {
                best = peak;
                bestPower = power;
            }
        }
        rising = risingHere;
        previous = f;
    }
    return best;
}

BandMarkers FindMarkers(double R, double C, double K, const Amplifier& amplifier)
{
    BandMarkers m;
    const double fo = PeakFrequency(R, C, K, amplifier);
    if (!std::isfinite(fo))
        return m;
    const Band band(R, C, K, amplifier);
    const double power = band.power(fo);
    m.fo = fo;
    m.peak = std::sqrt(power);
    m.f1 = halfPowerPoint(band, fo, power / 2, 0.5);
    m.f2 = halfPowerPoint(band, fo, power / 2, 2.0);
    return m;
}

double MinimumGbw(double R, double C, double K, double a0, double error)
{
    const double fo = CentreFrequency(R, C);
    return smallestGbw(fo, [&](double gbw) {
        const double peak = PeakFrequency(R, C, K, Amplifier{gbw, a0});
        // With an error of 0.01 and fo = 1000 the peak must lie strictly between 990 and 1010. An
        // unstable circuit has a NaN peak and counts as failing.
        return std::fabs(peak - fo) < error * fo;
    });
}

bool WithinBand(double R, double C, double K, const Amplifier& amplifier, double foError, double qError)
{
    const BandMarkers ideal = IdealMarkers(R, C, K);
    const BandMarkers real = FindMarkers(R, C, K, amplifier);
    return std::fabs(real.fo - ideal.fo) < foError * ideal.fo &&
           std::fabs(real.quality() - ideal.quality()) < qError * ideal.quality();
}

double MinimumGbw(double R, double C, double K, double a0, double foError, double qError)
{
    return smallestGbw(CentreFrequency(R, C),
                       [&](double gbw) { return WithinBand(R, C, K, Amplifier{gbw, a0}, foError, qError); });
}

std::vector<double> LogFrequencies(double low, double high, std::size_t count)
{
    std::vector<double> f(count);
    if (count == 0)
        return f;
    const double from = std::log(low);
    const double span = std::log(high) - from;
    for (std::size_t i = 0; i < count; ++i)
        f[i] = std::exp(from + span * static_cast<double>(i) / static_cast<double>(count > 1 ? count - 1 : 1));
    // exp(log(x)) may round away from x, so the ends are set to the exact values asked for.
    f.front() = low;
    if (count > 1)
        f.back() = high;
    return f;
}

BodeCurve BodeSweep(const std::vector<double>& f, double R, double C, double K, const Amplifier& amplifier)
{
    BodeCurve curve;
    curve.f = f;
    curve.db.resize(f.size());
    curve.phase.resize(f.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        const Complex g = AmplifierResponse(f[i], R, C, K, amplifier);
        curve.db[i] = Decibel(g);
        curve.phase[i] = PhaseDegrees(g);
    }
    UnwrapDegrees(curve.phase);
    return curve;
}

double Decibel(std::complex<double> g)
{
    return 20 * std::log10(std::abs(g));
}

double PhaseDegrees(std::complex<double> g)
{
    return std::arg(g) * 180 / Pi;
}

void UnwrapDegrees(std::vector<double>& phase)
{
    // Each phase is compared with its already unwrapped neighbour, so turns carry forward: 170,
    // -170, -150 becomes 170, 190, 210.
    for (std::size_t i = 1; i < phase.size(); ++i)
        phase[i] = NearestTurn(phase[i], phase[i - 1]);
}

double NearestTurn(double phase, double reference)
{
    // After a non-finite phase the next one is left as it is, and unwrapping starts afresh from
    // there.
    if (!std::isfinite(phase) || !std::isfinite(reference))
        return phase;
    return phase - Turn * std::round((phase - reference) / Turn);
}

Deviation LargestDeviation(const std::vector<double>& f, const std::vector<double>& magnitude,
                           const std::vector<double>& phaseDegrees, double R, double C, double K,
                           const Amplifier& amplifier)
{
    Deviation worst;
    const std::size_t n = std::min({f.size(), magnitude.size(), phaseDegrees.size()});
    for (std::size_t i = 0; i < n; ++i) {
        if (!(f[i] > 0 && std::isfinite(f[i]) && magnitude[i] > 0 && std::isfinite(magnitude[i])
              && std::isfinite(phaseDegrees[i])))
            continue;
        const std::complex<double> g = AmplifierResponse(f[i], R, C, K, amplifier);
        const double modelDb = Decibel(g);
        if (!std::isfinite(modelDb))
            continue;
        const double db = std::fabs(20 * std::log10(magnitude[i]) - modelDb);
        // The model's phase is first moved to the turn nearest the measured one: 179 against -179
        // compares with 181 and differs by 2 degrees, not 358.
        const double degrees = std::fabs(phaseDegrees[i] - NearestTurn(PhaseDegrees(g), phaseDegrees[i]));
        if (!std::isfinite(db) || !std::isfinite(degrees))
            continue;
        // The first point replaces the initial NaN, which std::max would otherwise keep, since NaN
        // < db is false.
        worst.db = worst.compared == 0 ? db : std::max(worst.db, db);
        worst.degrees = worst.compared == 0 ? degrees : std::max(worst.degrees, degrees);
        ++worst.compared;
    }
    return worst;
}

std::vector<double> BodeViewFrequencies(double fo)
{
    const double half = std::pow(10.0, BodeViewDecades / 2);
    return LogFrequencies(fo / half, fo * half, BodeViewPoints);
}

BodeTrace SweepTrace(const Circuit& circuit, const Amplifier& amplifier, const std::vector<double>& f)
{
    BodeTrace trace;
    const double K = circuit.K();
    trace.curve = BodeSweep(f, circuit.R, circuit.C, K, amplifier);
    trace.stable = IsStable(circuit.R, circuit.C, K, amplifier);
    // Both limits must be infinite for the closed form; one finite value is enough to need the
    // search.
    const bool ideal = std::isinf(amplifier.gbw) && std::isinf(amplifier.a0);
    trace.markers = ideal ? IdealMarkers(circuit.R, circuit.C, K) : FindMarkers(circuit.R, circuit.C, K, amplifier);
    return trace;
}

} // namespace vorquel
