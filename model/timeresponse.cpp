#include "timeresponse.h"

#include "bode.h"
#include "filter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vorquel {

namespace {

using Complex = std::complex<double>;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr Complex J(0, 1);
constexpr double MaxPhase = 1e12;

// phi1(x) = (e^x - 1) / x, by its series 1 + x/2! + x^2/3! + ... near 0 and
// with e^x - 1 = expm1(a) cos b - 2 sin^2(b/2) + j e^a sin b elsewhere.
Complex phi1(Complex x)
{
    if (std::abs(x) < 0.5) {
        Complex sum = 1;
        for (int k = 18; k >= 2; --k)
            sum = 1.0 + x * sum / double(k);
        return sum;
    }
    const double a = x.real(), b = x.imag();
    const double half = std::sin(b / 2);
    const Complex em1(std::expm1(a) * std::cos(b) - 2 * half * half, std::exp(a) * std::sin(b));
    return em1 / x;
}

bool validSettings(const TimeSettings& s, bool samples)
{
    if (samples && !(s.span > 0 && std::isfinite(s.span) && s.points >= 2 && s.points <= MaxTimePoints))
        return false;
    if (s.input != TimeInput::Burst)
        return true;
    return s.frequency > 0 && std::isfinite(s.frequency) && s.cycles >= 1 && s.cycles <= MaxCycles;
}

// y(t) = (n1 / d_n) [p_1 .. p_n] g(., t), for up to three poles.
class Evaluator {
public:
    Evaluator(const Transfer& h, const PoleZero& pz, const TimeSettings& s)
        : m_poles(pz.poles), m_gain(h.n1 / h.d.back()), m_input(s.input)
    {
        if (m_input == TimeInput::Burst) {
            m_w = 2 * Pi * s.frequency;
            // Whole periods of the sine as written, so that it ends at a zero.
            m_T = 2 * std::numbers::pi * s.cycles / m_w;
            // After the burst each pole's term is p e^(p (t - T)) g_T(p): g_T once.
            for (std::size_t i = 0; i < m_poles.size(); ++i)
                m_afterBurst[i] = m_poles[i] * burstIntegral(m_poles[i], m_T);
        }
    }

    double at(double t) const
    {
        std::array<Complex, 3> values{};
        const bool after = m_input == TimeInput::Burst && t > m_T;
        for (std::size_t i = 0; i < m_poles.size(); ++i)
            values[i] = after ? std::exp(m_poles[i] * (t - m_T)) * m_afterBurst[i] : kernel(m_poles[i], t);
        const unsigned all = (1u << m_poles.size()) - 1;
        return (m_gain * divided(all, t, values)).real();
    }

private:
    Complex kernel(Complex z, double t) const
    {
        switch (m_input) {
        case TimeInput::Step:
            return std::exp(z * t);
        case TimeInput::Impulse:
            return z * std::exp(z * t);
        case TimeInput::Burst:
            break;
        }
        const Complex sine = burstIntegral(z, std::min(t, m_T));
        return t <= m_T ? z * sine : z * std::exp(z * (t - m_T)) * sine;
    }

    // int_0^u e^(z(u - v)) sin(w v) dv.
    Complex burstIntegral(Complex z, double u) const
    {
        const Complex up = std::polar(1.0, m_w * u);
        return u / (2.0 * J) * (up * phi1((z - J * m_w) * u) - std::conj(up) * phi1((z + J * m_w) * u));
    }

    // The divided difference over the poles in `mask`. Poles within 1/(2t)
    // of their centre c: (1/2 pi j) closed integral of g(z) / prod (z - p_i)
    // on the circle |z - c| = 2/t, by the trapezoidal rule (g varies by e^2
    // on it and the poles lie within a quarter of its radius, so 32 points
    // give the sum to rounding). Otherwise the recurrence on the two poles
    // farthest apart, whose difference is then at least 1/t.
    Complex divided(unsigned mask, double t, const std::array<Complex, 3>& values) const
    {
        int count = 0, only = 0;
        Complex centre = 0;
        for (std::size_t i = 0; i < m_poles.size(); ++i)
            if (mask & (1u << i)) {
                centre += m_poles[i];
                only = int(i);
                ++count;
            }
        if (count == 1)
            return values[std::size_t(only)];
        centre /= double(count);
        double spread = 0;
        for (std::size_t i = 0; i < m_poles.size(); ++i)
            if (mask & (1u << i))
                spread = std::max(spread, std::abs(m_poles[i] - centre));
        if (spread * t <= 0.5) {
            constexpr int Points = 32;
            double radius = t > 0 ? 2 / t : 4 * spread + std::abs(centre);
            radius = std::max(radius, 4 * spread);
            Complex sum = 0;
            for (int k = 0; k < Points; ++k) {
                // The nodes of the rule are the roots of unity, with the true pi.
                const Complex offset = std::polar(radius, 2 * std::numbers::pi * k / Points);
                const Complex z = centre + offset;
                Complex product = 1;
                for (std::size_t i = 0; i < m_poles.size(); ++i)
                    if (mask & (1u << i))
                        product *= z - m_poles[i];
                sum += kernel(z, t) * offset / product;
            }
            return sum / double(Points);
        }
        std::size_t a = 0, b = 0;
        double far = -1;
        for (std::size_t i = 0; i < m_poles.size(); ++i)
            for (std::size_t k = i + 1; k < m_poles.size(); ++k)
                if ((mask & (1u << i)) && (mask & (1u << k)) && std::abs(m_poles[i] - m_poles[k]) > far) {
                    far = std::abs(m_poles[i] - m_poles[k]);
                    a = i;
                    b = k;
                }
        return (divided(mask & ~(1u << b), t, values) - divided(mask & ~(1u << a), t, values))
               / (m_poles[a] - m_poles[b]);
    }

    std::vector<Complex> m_poles;
    double m_gain;
    TimeInput m_input;
    double m_w = 0, m_T = 0;
    std::array<Complex, 3> m_afterBurst{};
};

// The largest |y| on [a, b], golden section on a stretch where it has one
// hump.
double goldenPeak(const Evaluator& y, double a, double b)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
    double y1 = std::fabs(y.at(x1)), y2 = std::fabs(y.at(x2));
    for (int i = 0; i < 200 && b - a > 1e-13 * b; ++i) {
        if (y1 > y2) {
            b = x2;
            x2 = x1;
            y2 = y1;
            x1 = b - ratio * (b - a);
            y1 = std::fabs(y.at(x1));
        } else {
            a = x1;
            x1 = x2;
            y1 = y2;
            x2 = a + ratio * (b - a);
            y2 = std::fabs(y.at(x2));
        }
    }
    return (a + b) / 2;
}

// Where |y| falls through level between a (at or above) and b (below).
double crossing(const Evaluator& y, double a, double b, double level)
{
    for (int i = 0; i < 200 && b - a > 1e-14 * b; ++i) {
        const double mid = a + (b - a) / 2;
        (std::fabs(y.at(mid)) >= level ? a : b) = mid;
    }
    return a + (b - a) / 2;
}

} // namespace

double DefaultSpan(const PoleZero& pz, TimeInput input, double frequency, int cycles)
{
    if (!pz.valid || !(pz.w0 > 0))
        return NaN;
    const double fo = pz.w0 / (2 * Pi);
    if (!pz.stable)
        return pz.growthRate > 0 ? std::min(30 / pz.growthRate, 100 / fo) : 100 / fo;
    double span = std::max(10 * pz.Q / fo, 10 / -pz.growthRate);
    if (input == TimeInput::Burst && frequency > 0)
        span += cycles / frequency;
    return span;
}

double BurstFrequency(const Circuit& circuit, const Amplifier& amplifier)
{
    const bool ideal = std::isinf(amplifier.gbw) && std::isinf(amplifier.a0);
    if (!ideal) {
        const double peak = PeakFrequency(circuit.R, circuit.C, circuit.K(), amplifier);
        if (std::isfinite(peak) && peak > 0)
            return peak;
    }
    return PolesAndZeros(EqualParts(circuit), amplifier).w0 / (2 * Pi);
}

std::vector<double> ResponseAtTimes(const Transfer& h, const TimeSettings& settings, const std::vector<double>& t)
{
    const PoleZero pz = PolesAndZeros(h);
    if (!pz.valid || !validSettings(settings, false))
        return {};
    const Evaluator y(h, pz, settings);
    std::vector<double> out;
    out.reserve(t.size());
    for (double time : t)
        out.push_back(y.at(time));
    return out;
}

TimeResponse ComputeTimeResponse(const Transfer& h, const TimeSettings& settings)
{
    TimeResponse out;
    const PoleZero pz = PolesAndZeros(h);
    if (!pz.valid)
        return out;
    out.stable = pz.stable;
    out.growthRate = pz.growthRate;
    out.tau = pz.tau();
    if (!validSettings(settings, true)) {
        out.status = TimeResponse::InvalidSettings;
        return out;
    }
    // Phases beyond 10^12 radians lose their digits: such a span is refused.
    double largest = settings.input == TimeInput::Burst ? 2 * Pi * settings.frequency : 0;
    for (const Complex& pole : pz.poles)
        largest = std::max(largest, std::abs(pole));
    if (!(settings.span * largest <= MaxPhase)) {
        out.status = TimeResponse::InvalidSettings;
        return out;
    }
    const Evaluator y(h, pz, settings);
    const auto overflow = [&pz] {
        TimeResponse none;
        none.status = TimeResponse::Overflow;
        none.stable = pz.stable;
        none.growthRate = pz.growthRate;
        return none;
    };
    const double span = settings.span;
    out.t.resize(std::size_t(settings.points));
    out.vo.resize(out.t.size());
    for (std::size_t i = 0; i < out.t.size(); ++i) {
        out.t[i] = i + 1 == out.t.size() ? span : span * double(i) / double(out.t.size() - 1);
        out.vo[i] = y.at(out.t[i]);
        if (!std::isfinite(out.vo[i]))
            return overflow();
    }

    // The marks on a grid of at least 32 points a period of the pair and of
    // the burst's sine, and at least 4000 over the span, at most 4 10^5.
    double fastest = 0, ring = 0;
    for (const Complex& pole : pz.poles)
        if (std::abs(pole) <= std::max(pz.w0, pz.w0 / std::fabs(pz.Q)) * 1.000001) {
            fastest = std::max(fastest, std::abs(pole));
            ring = std::max(ring, std::fabs(pole.imag()));
        }
    if (settings.input == TimeInput::Burst)
        fastest = std::max(fastest, 2 * Pi * settings.frequency);
    const double step = std::min(2 * Pi / (32 * fastest), span / 4000);
    const std::size_t count = std::size_t(std::clamp(std::ceil(span / step), 4000.0, 4e5));
    std::vector<double> grid(count + 1), value(count + 1);
    std::size_t best = 0;
    for (std::size_t i = 0; i <= count; ++i) {
        grid[i] = i == count ? span : span * double(i) / double(count);
        value[i] = std::fabs(y.at(grid[i]));
        if (!std::isfinite(value[i]))
            return overflow();
        if (value[i] > value[best])
            best = i;
    }
    out.peakTime = goldenPeak(y, grid[best == 0 ? 0 : best - 1], grid[std::min(best + 1, count)]);
    // A refined peak no higher than the sample beyond rounding is the sample.
    if (!(std::fabs(y.at(out.peakTime)) > value[best] * (1 + 1e-14)))
        out.peakTime = grid[best];
    out.peak = y.at(out.peakTime);
    if (pz.stable && out.peak != 0) {
        for (auto [share, mark] : {std::pair{0.01, &out.settling1}, std::pair{0.001, &out.settling01}}) {
            const double level = share * std::fabs(out.peak);
            std::size_t last = count;
            while (last > 0 && value[last] < level)
                --last;
            // Settled only if the last period of the ring stays below.
            if (last < count && grid[last + 1] < span - (ring > 0 ? 2 * Pi / ring : 0))
                *mark = crossing(y, grid[last], grid[last + 1], level);
        }
    }
    out.status = TimeResponse::Ok;
    return out;
}

TimeResponse ComputeTimeResponse(const Parts& p, const Amplifier& amplifier, const TimeSettings& settings)
{
    return ComputeTimeResponse(CircuitTransfer(p, amplifier), settings);
}

} // namespace vorquel
