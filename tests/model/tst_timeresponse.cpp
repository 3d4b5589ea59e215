// Poles, group delay, root locus and time responses against what is known
// from outside the code: the roots of the denominator found here by
// Durand-Kerner iteration on the nodal analysis written out again, the
// closed forms of a second-order band-pass (underdamped, overdamped and
// critically damped, and the resonance of poles on the axis), the peak and
// settling of those closed forms worked out by hand (and by bisection on
// them), a numerical derivative of the phase of parts.h's Response, and
// Routh-Hurwitz at the locus crossing. ngspice's transient analysis is in
// tst_spicetime.cpp.
#include "amplifier.h"
#include "filter.h"
#include "poles.h"
#include "timeresponse.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <numbers>

using namespace vorquel;
using Complex = std::complex<double>;

namespace {

constexpr double R = 10000, C = 1.1254e-8, RA = 10000;
const double inf = HUGE_VAL;

Parts equalParts(double K)
{
    return EqualParts(R, C, RA, RA * (K - 1));
}

// The denominator from the nodal equations at n1 and n2 with the stage
// K(s) = K / (1 + K/A0 + s K / (2 pi GBW)), cleared of its fraction;
// lowest power first, s in rad/s.
std::vector<double> nodalDenominator(const Parts& p, double gbw, double a0)
{
    const double G1 = 1 / p.R1, G2 = 1 / p.R2, G3 = 1 / p.R3, K = 1 + p.RB / p.RA;
    const double m0 = 1 + K / a0, mu = std::isinf(gbw) ? 0 : K / (2 * Pi * gbw);
    const double e2 = p.C1 * p.C2, e1 = p.C2 * (G1 + G2 + G3) + p.C1 * G2, e0 = G2 * (G1 + G3);
    std::vector<double> d{m0 * e0, m0 * e1 + mu * e0 - K * G3 * p.C2, m0 * e2 + mu * e1, mu * e2};
    if (d.back() == 0)
        d.pop_back();
    return d;
}

// Durand-Kerner (Weierstrass) iteration on the monic polynomial in x = s/w.
std::vector<Complex> durandKerner(const std::vector<double>& d)
{
    const double w = std::sqrt(d[0] / d[2]);
    const std::size_t n = d.size() - 1;
    std::vector<Complex> monic(n + 1);
    for (std::size_t k = 0; k <= n; ++k)
        monic[k] = d[k] * std::pow(w, double(k)) / (d[n] * std::pow(w, double(n)));
    const auto value = [&](Complex x) {
        Complex v = 0;
        for (std::size_t k = n + 1; k-- > 0;)
            v = v * x + monic[k];
        return v;
    };
    std::vector<Complex> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = std::pow(Complex(0.4, 0.9), double(i));
    for (int iteration = 0; iteration < 2000; ++iteration)
        for (std::size_t i = 0; i < n; ++i) {
            Complex q = 1;
            for (std::size_t k = 0; k < n; ++k)
                if (k != i)
                    q *= x[i] - x[k];
            x[i] -= value(x[i]) / q;
        }
    for (Complex& root : x)
        root *= w;
    return x;
}

// The second-order band-pass g s / (s^2 + 2 sigma s + w0^2), from its
// modes: wd = sqrt(w0^2 - sigma^2), complex when overdamped.
struct SecondOrder {
    double g, sigma, w0;

    Complex wd() const { return std::sqrt(Complex(w0 * w0 - sigma * sigma)); }
    double step(double t) const { return (g * std::exp(-sigma * t) * std::sin(wd() * t) / wd()).real(); }
    double impulse(double t) const
    {
        const Complex d = wd();
        return (g * std::exp(-sigma * t) * (std::cos(d * t) - sigma * std::sin(d * t) / d)).real();
    }
    // The sine from rest: the steady state Im(H(jw) e^(jwt)) and the free
    // modes that start it with y(0) = y'(0) = 0; after T the free modes
    // from the value and slope reached at T.
    double burst(double t, double w, double T) const
    {
        const Complex H = g * Complex(0, w) / Complex(w0 * w0 - w * w, 2 * sigma * w);
        const Complex d = wd();
        const auto during = [&](double u, double& slope) {
            const double a = -H.imag();                          // -ss(0)
            const Complex b = (sigma * a - (H * Complex(0, w)).imag()) / d; // (sigma A - ss'(0)) / wd
            const Complex e = std::exp(-sigma * u);
            const Complex c = std::cos(d * u), s = std::sin(d * u);
            const Complex ejw = std::polar(1.0, w * u);
            slope = ((H * Complex(0, w) * ejw).imag() + (e * (-sigma * (a * c + b * s) + d * (-a * s + b * c))).real());
            return (H * ejw).imag() + (e * (a * c + b * s)).real();
        };
        double slope = 0;
        if (t <= T)
            return during(t, slope);
        const double y0 = during(T, slope);
        const double tau = t - T;
        return (std::exp(-sigma * tau) * (y0 * std::cos(d * tau) + (slope + sigma * y0) * std::sin(d * tau) / d)).real();
    }
};

SecondOrder equalPartsForm(double K)
{
    return {K / (R * C), (4 - K) / (2 * R * C), std::sqrt(2.0) / (R * C)};
}

double relativeTo(double a, double b, double scale)
{
    return std::fabs(a - b) / scale;
}

// Rows of circuits for the pole tests.
void circuitRows()
{
    QTest::addColumn<double>("K");
    QTest::addColumn<double>("gbw");
    QTest::addColumn<double>("a0");
    QTest::addColumn<bool>("unequal");
    QTest::newRow("K 1, real poles") << 1.0 << inf << inf << false;
    QTest::newRow("K 2") << 2.0 << inf << inf << false;
    QTest::newRow("K 3.9293, Q 20") << 3.9293 << inf << inf << false;
    QTest::newRow("K 3.99") << 3.99 << inf << inf << false;
    QTest::newRow("K 4.5, unstable") << 4.5 << inf << inf << false;
    QTest::newRow("unequal parts, K 3") << 3.0 << inf << inf << true;
    QTest::newRow("real amplifier 100 kHz, K 3.9293") << 3.9293 << 1e5 << 2e5 << false;
    QTest::newRow("real amplifier 1 MHz, K 3.9293") << 3.9293 << 1e6 << 2e5 << false;
    QTest::newRow("real amplifier 10 MHz, K 1") << 1.0 << 1e7 << 2e5 << false;
    QTest::newRow("real amplifier 1 MHz, infinite A0, unequal") << 3.0 << 1e6 << inf << true;
}

Parts rowParts(double K, bool unequal)
{
    if (!unequal)
        return equalParts(K);
    return {R * 0.8, R * 1.3, R * 1.1, C * 1.2, C * 0.9, RA, RA * (K - 1)};
}

} // namespace

class TestTimeResponse : public QObject {
    Q_OBJECT

private slots:
    void polesAreTheDenominatorsRoots_data() { circuitRows(); }
    void polesAreTheDenominatorsRoots()
    {
        QFETCH(double, K);
        QFETCH(double, gbw);
        QFETCH(double, a0);
        QFETCH(bool, unequal);
        const Parts p = rowParts(K, unequal);
        const PoleZero pz = PolesAndZeros(p, Amplifier{gbw, a0});
        QVERIFY(pz.valid);
        const std::vector<Complex> roots = durandKerner(nodalDenominator(p, gbw, a0));
        QCOMPARE(pz.poles.size(), roots.size());
        for (const Complex& root : roots) {
            double nearest = HUGE_VAL;
            for (const Complex& pole : pz.poles)
                nearest = std::min(nearest, std::abs(pole - root) / std::abs(root));
            QVERIFY2(nearest < 1e-10, qPrintable(QStringLiteral("root %1 %2j: nearest pole %3 off")
                                                     .arg(root.real())
                                                     .arg(root.imag())
                                                     .arg(nearest)));
        }
        QCOMPARE(pz.zeros.size(), std::size_t(1));
        QCOMPARE(pz.zeros[0], Complex(0));
        bool left = true;
        for (const Complex& root : roots)
            left = left && root.real() < 0;
        QCOMPARE(pz.stable, left);
        if (std::isinf(gbw) && !unequal) {
            // w0 = sqrt2 / RC, Q = sqrt2 / (4 - K), tau = 2Q / w0 = 2RC / (4 - K).
            QVERIFY(relativeTo(pz.w0, std::sqrt(2.0) / (R * C), pz.w0) < 1e-14);
            QVERIFY(relativeTo(pz.Q, std::sqrt(2.0) / (4 - K), std::fabs(pz.Q)) < 1e-9);
            if (K < 4)
                QVERIFY(relativeTo(pz.tau(), 2 * R * C / (4 - K), pz.tau()) < 1e-9);
            else
                QVERIFY(std::isnan(pz.tau()));
        }
    }

    // Time responses of equal parts against the modes of the second-order
    // band-pass, over 1.5 times the default span, relative to the peak.
    void equalPartsAgainstClosedForm_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<int>("input");
        for (double K : {1.0, 1.17, 2.0, 3.9293, 3.999})
            for (int input : {0, 1, 2})
                QTest::newRow(qPrintable(QStringLiteral("K %1, %2").arg(K).arg(
                                  QStringList{"step", "impulse", "burst"}[input])))
                    << K << input;
    }
    void equalPartsAgainstClosedForm()
    {
        QFETCH(double, K);
        QFETCH(int, input);
        const Parts p = equalParts(K);
        const SecondOrder form = equalPartsForm(K);
        TimeSettings s;
        s.input = TimeInput(input);
        s.frequency = form.w0 / (2 * Pi);
        s.cycles = 10;
        const double w = 2 * Pi * s.frequency, T = 2 * M_PI * s.cycles / w;
        const double span = 1.5 * DefaultSpan(PolesAndZeros(p), s.input, s.frequency, s.cycles);
        std::vector<double> t;
        for (int i = 0; i <= 3000; ++i)
            t.push_back(span * i / 3000);
        const std::vector<double> y = ResponseAtTimes(CircuitTransfer(p), s, t);
        QCOMPARE(y.size(), t.size());
        std::vector<double> expected;
        double peak = 0;
        for (double time : t) {
            expected.push_back(input == 0 ? form.step(time) : input == 1 ? form.impulse(time) : form.burst(time, w, T));
            peak = std::max(peak, std::fabs(expected.back()));
        }
        double worst = 0;
        for (std::size_t i = 0; i < t.size(); ++i)
            worst = std::max(worst, relativeTo(y[i], expected[i], peak));
        QVERIFY2(worst < 1e-9, qPrintable(QStringLiteral("worst %1 of the peak").arg(worst)));
    }

    // A double pole: R2 = R/2 and K = 2 give a2 = C^2, a1 = 4CG, a0 = 4G^2,
    // s = -2/RC twice (up to rounding), and the step (2/RC) t e^(-2t/RC),
    // the impulse (2/RC)(1 - 2t/RC) e^(-2t/RC), at tiny and huge times too.
    void doublePole_data()
    {
        QTest::addColumn<int>("input");
        QTest::newRow("step") << 0;
        QTest::newRow("impulse") << 1;
    }
    void doublePole()
    {
        QFETCH(int, input);
        const Parts p{R, R / 2, R, C, C, RA, RA};
        const double sigma = 2 / (R * C), g = 2 / (R * C);
        TimeSettings s;
        s.input = TimeInput(input);
        std::vector<double> t{0, 1e-30, 1e-12 / sigma};
        for (int i = 1; i <= 400; ++i)
            t.push_back(i * 0.05 / sigma);
        t.push_back(700 / sigma);
        const std::vector<double> y = ResponseAtTimes(CircuitTransfer(p), s, t);
        QCOMPARE(y.size(), t.size());
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double x = sigma * t[i];
            const double expected = input == 0 ? g * t[i] * std::exp(-x) : g * (1 - x) * std::exp(-x);
            QVERIFY2(std::isfinite(y[i]) && relativeTo(y[i], expected, g * (input == 0 ? 1 / (sigma * M_E) : 1)) < 1e-10,
                     qPrintable(QStringLiteral("t %1: %2 vs %3").arg(t[i]).arg(y[i]).arg(expected)));
        }
    }

    // Poles on the axis (K = 4, and a1 rounded to 0 or not) driven at
    // their frequency: the burst grows as (g/2) t sin(w0 t) while it lasts
    // and rings on at (g/2) T after; the step rings as g sin(w0 t) / w0.
    void resonance()
    {
        const Parts p = equalParts(4);
        const SecondOrder form = equalPartsForm(4);
        const PoleZero pz = PolesAndZeros(p);
        QVERIFY(!pz.stable);
        QVERIFY(std::fabs(pz.growthRate) < 1e-9 * pz.w0);
        TimeSettings s;
        s.input = TimeInput::Burst;
        s.frequency = form.w0 / (2 * Pi);
        s.cycles = 10;
        const double T = 2 * M_PI * s.cycles / (2 * Pi * s.frequency);
        std::vector<double> t;
        for (int i = 0; i <= 2000; ++i)
            t.push_back(3 * T * i / 2000);
        const std::vector<double> y = ResponseAtTimes(CircuitTransfer(p), s, t);
        const double scale = form.g * T / 2;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double expected = form.g / 2 * std::min(t[i], T) * std::sin(form.w0 * t[i]);
            QVERIFY2(relativeTo(y[i], expected, scale) < 1e-8,
                     qPrintable(QStringLiteral("t %1: %2 vs %3").arg(t[i]).arg(y[i]).arg(expected)));
        }
        s.input = TimeInput::Step;
        const std::vector<double> step = ResponseAtTimes(CircuitTransfer(p), s, {1000 * T});
        QVERIFY(relativeTo(step[0], form.g * std::sin(form.w0 * 1000 * T) / form.w0, form.g / form.w0) < 1e-8);
    }

    // Peak and settling by hand. Underdamped step g e^(-sigma t) sin(wd t)/wd:
    // the peak at tan(wd t) = wd / sigma, the k-th hump after it lower by
    // e^(-k pi sigma / wd), so the last above eps of the peak is
    // k = floor(ln(1/eps) wd / (pi sigma)) and settling is where |y| falls
    // through eps after it. Critically damped step g t e^(-sigma t): the
    // peak at 1/sigma, settling where x e^(-x) = eps/e, x = sigma t > 1.
    void peakAndSettlingByHand_data()
    {
        QTest::addColumn<double>("K");
        QTest::newRow("Q 20") << 3.9293;
        QTest::newRow("Q 2") << 4 - std::sqrt(2.0) / 2;
        QTest::newRow("Q 0.5, a double pole") << 0.0;
    }
    void peakAndSettlingByHand()
    {
        QFETCH(double, K);
        const bool critical = K == 0;
        const Parts p = critical ? Parts{R, R / 2, R, C, C, RA, RA} : equalParts(K);
        const SecondOrder form = critical ? SecondOrder{2 / (R * C), 2 / (R * C), 2 / (R * C)} : equalPartsForm(K);
        const double sigma = form.sigma;
        const double wd = std::sqrt(std::max(0.0, form.w0 * form.w0 - sigma * sigma));
        const auto y = [&](double t) { return critical ? form.g * t * std::exp(-sigma * t) : form.step(t); };
        const double peakTime = critical ? 1 / sigma : std::atan(wd / sigma) / wd;
        const double peak = y(peakTime);
        const auto settling = [&](double eps) {
            double a = 0, b = 0;
            if (critical) {
                // x e^(-x) = eps / e by Newton from x = 1 - ln eps.
                double x = 1 - std::log(eps);
                for (int i = 0; i < 50; ++i)
                    x -= (x * std::exp(-x) - eps / M_E) / ((1 - x) * std::exp(-x));
                return x / sigma;
            }
            const double k = std::floor(std::log(1 / eps) * wd / (M_PI * sigma));
            a = peakTime + k * M_PI / wd;
            b = a + M_PI / wd;
            for (int i = 0; i < 200; ++i) {
                const double mid = (a + b) / 2;
                (std::fabs(y(mid)) >= eps * peak ? a : b) = mid;
            }
            return (a + b) / 2;
        };
        TimeSettings s;
        s.input = TimeInput::Step;
        s.span = critical ? 20 / sigma : 12 / sigma;
        const TimeResponse r = ComputeTimeResponse(p, IdealAmplifier, s);
        QCOMPARE(r.status, TimeResponse::Ok);
        QVERIFY(r.stable);
        QVERIFY2(relativeTo(r.peakTime, peakTime, peakTime) < 1e-6, qPrintable(QString::number(r.peakTime)));
        QVERIFY(relativeTo(r.peak, peak, peak) < 1e-10);
        QVERIFY2(relativeTo(r.settling1, settling(0.01), settling(0.01)) < 1e-9,
                 qPrintable(QStringLiteral("%1 vs %2").arg(r.settling1).arg(settling(0.01))));
        QVERIFY2(relativeTo(r.settling01, settling(0.001), settling(0.001)) < 1e-9,
                 qPrintable(QStringLiteral("%1 vs %2").arg(r.settling01).arg(settling(0.001))));
        // tau = 2Q / w0 = 1 / sigma.
        QVERIFY(relativeTo(r.tau, 1 / sigma, 1 / sigma) < 1e-9);
        QCOMPARE(r.t.size(), std::size_t(s.points));
        QCOMPARE(r.t.back(), s.span);
    }

    // A span too short to settle leaves the settling times out; an
    // unstable circuit grows at (K - 4) / 2RC with no settling, and its
    // default span keeps the output finite.
    void unsettledAndUnstable()
    {
        TimeSettings s;
        s.input = TimeInput::Step;
        s.span = 0.002;
        TimeResponse r = ComputeTimeResponse(equalParts(3.9293), IdealAmplifier, s);
        QCOMPARE(r.status, TimeResponse::Ok);
        QVERIFY(std::isnan(r.settling1) && std::isnan(r.settling01));

        const Parts p = equalParts(4.2);
        const PoleZero pz = PolesAndZeros(p);
        QVERIFY(!pz.stable);
        QVERIFY(relativeTo(pz.growthRate, 0.2 / (2 * R * C), pz.growthRate) < 1e-9);
        for (TimeInput input : {TimeInput::Step, TimeInput::Impulse, TimeInput::Burst}) {
            s.input = input;
            s.frequency = pz.w0 / (2 * Pi);
            s.span = DefaultSpan(pz, input, s.frequency);
            r = ComputeTimeResponse(p, IdealAmplifier, s);
            QCOMPARE(r.status, TimeResponse::Ok);
            QVERIFY(!r.stable);
            QVERIFY(std::isnan(r.settling1) && std::isnan(r.settling01) && std::isnan(r.tau));
            QVERIFY(std::fabs(r.peak) > 1e6);
        }
        s.span = 1e4;
        QCOMPARE(ComputeTimeResponse(p, IdealAmplifier, s).status, TimeResponse::Overflow);
    }

    void refusedSettings_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<int>("cycles");
        QTest::newRow("span 0") << 0.0 << 100 << 2000.0 << 10;
        QTest::newRow("span NaN") << std::nan("") << 100 << 2000.0 << 10;
        QTest::newRow("one point") << 0.01 << 1 << 2000.0 << 10;
        QTest::newRow("too many points") << 0.01 << MaxTimePoints + 1 << 2000.0 << 10;
        QTest::newRow("frequency 0") << 0.01 << 100 << 0.0 << 10;
        QTest::newRow("no cycles") << 0.01 << 100 << 2000.0 << 0;
        // w0 = 12566 rad/s: 10^12 radians take about 8E7 s.
        QTest::newRow("span of 1E8 s") << 1e8 << 100 << 2000.0 << 10;
        QTest::newRow("span of 1E308 s") << 1e308 << 100 << 2000.0 << 10;
    }
    void refusedSettings()
    {
        QFETCH(double, span);
        QFETCH(int, points);
        QFETCH(double, frequency);
        QFETCH(int, cycles);
        const TimeSettings s{TimeInput::Burst, span, points, frequency, cycles};
        const TimeResponse r = ComputeTimeResponse(equalParts(3), IdealAmplifier, s);
        QCOMPARE(r.status, TimeResponse::InvalidSettings);
        QVERIFY(r.t.empty());
        QCOMPARE(ComputeTimeResponse(Parts{}, IdealAmplifier, TimeSettings{TimeInput::Step, 1, 10}).status,
                 TimeResponse::InvalidCircuit);
    }

    // tau_g = -d phi / d omega against a central difference of the phase
    // of Response (parts.h), or of j w / D(jw) from the nodal denominator.
    void groupDelayIsMinusThePhaseSlope_data() { circuitRows(); }
    void groupDelayIsMinusThePhaseSlope()
    {
        QFETCH(double, K);
        QFETCH(double, gbw);
        QFETCH(double, a0);
        QFETCH(bool, unequal);
        const Parts p = rowParts(K, unequal);
        const Amplifier amplifier{gbw, a0};
        const Transfer h = CircuitTransfer(p, amplifier);
        const std::vector<double> d = nodalDenominator(p, gbw, a0);
        const auto phase = [&](double f) {
            if (std::isinf(gbw))
                return std::arg(Response(p, f));
            Complex value = 0;
            for (std::size_t k = d.size(); k-- > 0;)
                value = value * Complex(0, 2 * Pi * f) + d[k];
            return M_PI / 2 - std::arg(value);
        };
        const double fo = CentreFrequency(R, C);
        for (double f : {fo / 30, fo / 2, fo * 0.99, fo, fo * 1.01, 4 * fo}) {
            const double step = f * 1e-6;
            const double slope = std::remainder(phase(f + step) - phase(f - step), 2 * M_PI) / (2 * 2 * Pi * step);
            const double delay = GroupDelay(h, f);
            QVERIFY2(std::fabs(delay + slope) <= 1e-6 * std::fabs(slope) + 1e-12,
                     qPrintable(QStringLiteral("f %1: %2 vs %3").arg(f).arg(delay).arg(-slope)));
        }
    }

    // For g s / (s^2 + (w0/Q) s + w0^2): tau_g(w0) = 2Q / w0, and the
    // largest delay at w^2 = w0^2 (sqrt(4 - 1/Q^2) - 1) for Q above
    // 1/sqrt3, at DC below.
    void groupDelayPeak_data()
    {
        QTest::addColumn<double>("K");
        QTest::newRow("Q 0.47, largest at DC") << 1.0;
        QTest::newRow("Q 0.71") << 2.0;
        QTest::newRow("Q 20") << 3.9293;
        QTest::newRow("Q 1414") << 3.999;
    }
    void groupDelayPeak()
    {
        QFETCH(double, K);
        const Transfer h = CircuitTransfer(equalParts(K));
        const double w0 = std::sqrt(2.0) / (R * C), Q = std::sqrt(2.0) / (4 - K);
        const double fo = w0 / (2 * Pi);
        QVERIFY(relativeTo(GroupDelay(h, fo), 2 * Q / w0, 2 * Q / w0) < 1e-9);
        const DelayPeak peak = GroupDelayPeak(h, fo / 100, 100 * fo);
        if (Q < 1 / std::sqrt(3.0)) {
            QVERIFY(std::isnan(peak.f));
            return;
        }
        const double w = w0 * std::sqrt(std::sqrt(4 - 1 / (Q * Q)) - 1);
        QVERIFY2(relativeTo(peak.f, w / (2 * Pi), peak.f) < 1e-6,
                 qPrintable(QStringLiteral("%1 vs %2").arg(peak.f).arg(w / (2 * Pi))));
        QVERIFY(relativeTo(peak.delay, GroupDelay(h, w / (2 * Pi)), peak.delay) < 1e-10);
    }

    // The locus crosses the axis where a1 = 0: K = 1 + (C2 (G1 + G2) +
    // C1 G2) / (G3 C2), 4 for equal parts, at w0 = sqrt(a0 / a2); with the
    // real amplifier where the cubic's Hurwitz determinant d1 d2 - d0 d3
    // is 0, at w^2 = d1 / d3.
    void locusCrossing_data()
    {
        QTest::addColumn<bool>("unequal");
        QTest::addColumn<double>("gbw");
        QTest::newRow("equal parts") << false << inf;
        QTest::newRow("unequal parts") << true << inf;
        QTest::newRow("equal parts, real amplifier 1 MHz") << false << 1e6;
        QTest::newRow("equal parts, real amplifier 100 kHz") << false << 1e5;
    }
    void locusCrossing()
    {
        QFETCH(bool, unequal);
        QFETCH(double, gbw);
        const Parts p = rowParts(2, unequal);
        const double a0 = std::isinf(gbw) ? inf : 2e5;
        const RootLocus locus = PoleLocus(p, Amplifier{gbw, a0});
        QVERIFY(!locus.points.empty());
        QCOMPARE(locus.points.front().K, 1.0);
        QVERIFY(locus.points.back().K >= std::max(4.4, locus.crossingK));
        const double G1 = 1 / p.R1, G2 = 1 / p.R2, G3 = 1 / p.R3;
        if (std::isinf(gbw)) {
            const double K = 1 + (p.C2 * (G1 + G2) + p.C1 * G2) / (G3 * p.C2);
            if (!unequal)
                QCOMPARE(K, 4.0);
            QVERIFY2(std::fabs(locus.crossingK - K) < 1e-12 * K,
                     qPrintable(QStringLiteral("%1 vs %2").arg(locus.crossingK, 0, 'g', 17).arg(K, 0, 'g', 17)));
            QVERIFY(relativeTo(locus.crossingW, std::sqrt(G2 * (G1 + G3) / (p.C1 * p.C2)), locus.crossingW) < 1e-9);
            // K = 1: real poles for equal parts (Q = sqrt2 / 3 < 1/2).
            if (!unequal)
                QVERIFY(locus.points.front().poles[0].imag() == 0);
        } else {
            Parts at = p;
            at.RB = at.RA * (locus.crossingK - 1);
            const std::vector<double> d = nodalDenominator(at, gbw, a0);
            QVERIFY2(std::fabs(d[1] * d[2] - d[0] * d[3]) < 1e-9 * d[1] * d[2],
                     qPrintable(QString::number(locus.crossingK, 'g', 17)));
            QVERIFY(relativeTo(locus.crossingW, std::sqrt(d[1] / d[3]), locus.crossingW) < 1e-6);
        }
    }
};

QTEST_GUILESS_MAIN(TestTimeResponse)
#include "tst_timeresponse.moc"
