/*
 * Integrates the output noise power of seven sources over a frequency band, working on x = ln f.
 * IntegratedNoise checks its input, takes starting panels from panelEdges and makes one pass over
 * their ends and middles for a rough total; that total sets the error a panel may keep while
 * Simpson::panel refines it. One Simpson object must serve the whole integral, since it holds the
 * count of evaluations left.
 */
#include "noise.h"

#include "filter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace vorquel {

namespace {

using Complex = std::complex<double>;

bool usableParts(const Parts& p)
{
    // Written as !(x > 0) so that a NaN is refused too. RB may be 0, which makes the stage gain K
    // exactly 1.
    for (double x : {p.R1, p.R2, p.R3, p.C1, p.C2, p.RA})
        if (!(x > 0) || !std::isfinite(x))
            return false;
    return p.RB >= 0 && std::isfinite(p.RB);
}

NoisePowers plus(NoisePowers a, const NoisePowers& b, double scale = 1)
{
    for (std::size_t i = 0; i < NoiseSourceCount; ++i)
        a.of[i] += scale * b.of[i];
    return a;
}

// The densities on x = ln f, times df/dx = f.
NoisePowers onLogAxis(const Parts& p, const OpAmp& amplifier, double temperature, double x)
{
    const double f = std::exp(x);
    NoisePowers d = OutputNoiseDensity(p, amplifier, temperature, f);
    for (double& v : d.of)
        v *= f;
    return d;
}

// Adaptive Simpson on [a, b] with the ends and the middle already known;
// `budget` bounds the evaluations of the whole integral.
class Simpson {
public:
    Simpson(const Parts& p, const OpAmp& amplifier, double temperature)
        : m_p(p), m_amplifier(amplifier), m_temperature(temperature)
    {
    }

    NoisePowers at(double x)
    {
        // Running out stops nothing here: panel() tests the count after its own two evaluations,
        // so panels still waiting can overrun it.
        --m_budget;
        return onLogAxis(m_p, m_amplifier, m_temperature, x);
    }

    NoisePowers panel(double a, double b, const NoisePowers& fa, const NoisePowers& fm, const NoisePowers& fb,
                      double eps, int depth)
    {
        const double m = (a + b) / 2;
        const double l = (a + m) / 2, r = (m + b) / 2;
        const NoisePowers fl = at(l), fr = at(r);
        const NoisePowers whole = rule(a, b, fa, fm, fb);
        const NoisePowers left = rule(a, m, fa, fl, fm);
        const NoisePowers right = rule(m, b, fm, fr, fb);
        const NoisePowers both = plus(left, right);
        const double error = both.total() - whole.total();
        // Halving a panel cuts Simpson's error about 16 times, so both - whole is about 15 times
        // the error left in both. If the exact value is 100, whole = 116 and both = 101 give 101 +
        // (101 - 116) / 15 = 100. A spent depth or budget accepts the value at that point, which
        // also ends the recursion when error is NaN.
        if (depth <= 0 || m_budget <= 0 || std::fabs(error) <= 15 * eps)
            return plus(both, plus(both, whole, -1), 1.0 / 15);
        return plus(panel(a, m, fa, fl, fm, eps / 2, depth - 1), panel(m, b, fm, fr, fb, eps / 2, depth - 1));
    }

    static NoisePowers rule(double a, double b, const NoisePowers& fa, const NoisePowers& fm, const NoisePowers& fb)
    {
        NoisePowers s;
        for (std::size_t i = 0; i < NoiseSourceCount; ++i)
            s.of[i] = (b - a) / 6 * (fa.of[i] + 4 * fm.of[i] + fb.of[i]);
        return s;
    }

private:
    const Parts& m_p;
    const OpAmp& m_amplifier;
    double m_temperature;
    long m_budget = 400000;
};

// Panel edges on ln f: at least ten a decade, and the peak with its band
// around it so that a narrow peak is never stepped over.
std::vector<double> panelEdges(const Parts& p, double f1, double f2)
{
    const double a = std::log(f1), b = std::log(f2);
    // 20 Hz to 15 kHz is 2.88 decades, so 29 panels; a band under 0.4 decades still gets 4.
    const int count = static_cast<int>(std::clamp(std::ceil((b - a) / std::log(10.0) * 10), 4.0, 10000.0));
    std::vector<double> edges;
    for (int i = 0; i <= count; ++i)
        edges.push_back(i == count ? b : a + (b - a) * i / count);
    // The peak is located with the ideal amplifier. If that circuit is unstable, B is NaN and the
    // even grid stands alone, though the real amplifier may still make the circuit stable.
    const Performance ideal = Analyse(p);
    if (ideal.stable && std::isfinite(ideal.fo) && std::isfinite(ideal.B))
        for (double k : {-3.0, -1.0, -0.5, -0.25, 0.0, 0.25, 0.5, 1.0, 3.0}) {
            // For Q = 0.5, B is 2 fo and k = -3 gives -5 fo; the test against f1, above 0, keeps
            // such values from the logarithm.
            const double f = ideal.fo + k * ideal.B;
            if (f > f1 && f < f2)
                edges.push_back(std::log(f));
        }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

} // namespace

double NoisePowers::total() const
{
    double sum = 0;
    for (double v : of)
        sum += v;
    return sum;
}

NoisePowers OutputNoiseDensity(const Parts& p, const OpAmp& amplifier, double temperature, double f)
{
    const double K = 1 + p.RB / p.RA;
    const double G1 = 1 / p.R1, G2 = 1 / p.R2, G3 = 1 / p.R3;
    const double w = 2 * Pi * f;
    const Complex k = StageGain(K, amplifier.response(), f);
    const Complex d0 = GroundedDenominator(p, f);
    const Complex c2s(0, w * p.C2);
    const Complex den = d0 - k * c2s * G3;
    const Complex y1(G1 + G3, w * (p.C1 + p.C2));
    const double t1 = std::norm(k * c2s / den);
    const double t2 = std::norm(k * y1 / den);
    const double te = std::norm(k * d0 / den);
    const double fourKT = 4 * Boltzmann * temperature;
    const double sum = p.RA + p.RB;
    const double rp = p.RA * p.RB / sum;

    NoisePowers out;
    out[NoiseSource::R1] = fourKT * G1 * t1;
    out[NoiseSource::R3] = fourKT * G3 * t1;
    out[NoiseSource::R2] = fourKT * G2 * t2;
    // RA's current noise 4kT / RA times Rp^2, rearranged. In this form RB's line divides by the
    // sum and not by RB, so RB = 0 gives 0 and not NaN.
    out[NoiseSource::RA] = fourKT * p.RA * (p.RB / sum) * (p.RB / sum) * te;
    out[NoiseSource::RB] = fourKT * p.RB * (p.RA / sum) * (p.RA / sum) * te;
    out[NoiseSource::En] = amplifier.en * amplifier.en * te;
    out[NoiseSource::In] = amplifier.in * amplifier.in * (t2 + rp * rp * te);
    return out;
}

double InputReferredDensity(const Parts& p, const OpAmp& amplifier, double temperature, double f)
{
    // The total is a power density, so its root is divided by |H|. H vanishes at f = 0, so f must
    // be above 0.
    return std::sqrt(OutputNoiseDensity(p, amplifier, temperature, f).total()) /
           std::abs(Response(p, amplifier.response(), f));
}

double BandNoise::rms() const
{
    return std::sqrt(total);
}

double BandNoise::share(NoiseSource s) const
{
    return total > 0 ? power[s] / total : 0;
}

BandNoise IntegratedNoise(const Parts& p, const OpAmp& amplifier, double temperature, double f1, double f2)
{
    BandNoise out;
    out.f1 = f1;
    out.f2 = f2;
    // Parts go first: IsStable also returns false for bad parts, which would then be reported as
    // Unstable.
    if (!usableParts(p))
        out.status = NoiseStatus::BadParts;
    else if (!IsStable(p, amplifier.response()))
        out.status = NoiseStatus::Unstable;
    else if (!(f1 > 0) || !(f2 > f1) || !std::isfinite(f2))
        out.status = NoiseStatus::BadBand;
    else if (!(temperature >= 0) || !std::isfinite(temperature))
        out.status = NoiseStatus::BadTemperature;
    if (out.status != NoiseStatus::Ok)
        return out;

    Simpson simpson(p, amplifier, temperature);
    const std::vector<double> edges = panelEdges(p, f1, f2);
    std::vector<NoisePowers> ends, middles;
    for (double x : edges)
        ends.push_back(simpson.at(x));
    double estimate = 0;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        middles.push_back(simpson.at((edges[i] + edges[i + 1]) / 2));
        estimate += Simpson::rule(edges[i], edges[i + 1], ends[i], middles[i], ends[i + 1]).total();
    }
    // An absolute error for one panel, from 1e-11 of the rough total. A noiseless band gives eps =
    // 0, and its panels are accepted at once because their error is 0 too.
    const double eps = 1e-11 * std::fabs(estimate) / static_cast<double>(edges.size());
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
        out.power = plus(out.power, simpson.panel(edges[i], edges[i + 1], ends[i], middles[i], ends[i + 1], eps, 30));
    out.total = out.power.total();
    return out;
}

} // namespace vorquel
