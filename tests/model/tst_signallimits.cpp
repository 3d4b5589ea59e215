// The largest undistorted signal against hand-computed cases, each of the
// three limits made the smallest in turn, and the op-amp requirement: the
// GBW against markers found by brute force on the response, the slew rate
// and the noise figures against their definitions.
//
// The hand cases use the ideal response (infinite GBW and A0) with finite
// slew rate, rail margin and output current, so at fo = sqrt2 / (2 Pi R C):
//   |H(fo)| = K / (4 - K),
//   V(n1)/Vo = (1 + 1/(j sqrt2)) / K,
//   Y = 1/RL + 1/(RA + RB) + (1 - (1 - j/sqrt2) / K) / R3,
// and at any f, u = j 2 Pi f R C: H = K u / (u^2 + (4 - K) u + 2).
#include "signallimits.h"

#include "amplifier.h"
#include "bode.h"
#include "filter.h"
#include "noise.h"

#include <QtTest>

#include <cmath>
#include <complex>

using namespace vorquel;

Q_DECLARE_METATYPE(SignalLimit)

namespace {

constexpr double R = 1e4, C = 1.1254e-8, RA = 1e4;
constexpr double Inf = HUGE_VAL;

OpAmp figures(double slewVPerUs, double margin, double ioutMa)
{
    OpAmp a = IdealOpAmp();
    a.slewRate = slewVPerUs * 1e6;
    a.railMargin = margin;
    a.outputCurrent = ioutMa * 1e-3;
    return a;
}

// |H| and |Y| of the equal-parts circuit with the ideal amplifier, by hand.
double handGain(double K, double f)
{
    const std::complex<double> u(0, 2 * M_PI * f * R * C);
    return std::abs(K * u / (u * u + (4 - K) * u + 2.0));
}

double handAdmittance(double K, double load, double f)
{
    const std::complex<double> u(0, 2 * M_PI * f * R * C);
    const std::complex<double> n1 = (1.0 + 1.0 / u) / K; // V(n1) / Vo
    return std::abs(1 / load + 1 / (RA * K) + (1.0 - n1) / R);
}

bool near(double a, double b, double tolerance = 1e-9)
{
    return std::fabs(a - b) <= tolerance * std::fabs(b);
}

// fo and Q from |H|^2 sampled on a fine logarithmic grid around the ideal
// fo: the peak by a parabola through the best sample, the -3 dB points by
// linear interpolation between samples.
struct Brute {
    double fo, q;
};
Brute bruteMarkers(double K, const Amplifier& amplifier)
{
    const double fo = CentreFrequency(R, C);
    const int n = 400000;
    const double lo = std::log(fo / 4), step = std::log(16.0) / n;
    std::vector<double> p(n + 1);
    int best = 0;
    for (int i = 0; i <= n; ++i) {
        p[i] = std::norm(AmplifierResponse(std::exp(lo + i * step), R, C, K, amplifier));
        if (p[i] > p[best])
            best = i;
    }
    const double shift = 0.5 * (p[best - 1] - p[best + 1]) / (p[best - 1] - 2 * p[best] + p[best + 1]);
    const double peak = std::exp(lo + (best + shift) * step);
    const double half = std::norm(AmplifierResponse(peak, R, C, K, amplifier)) / 2;
    const auto crossing = [&](int from, int direction) {
        int i = from;
        while (p[i + direction] >= half)
            i += direction;
        const double t = (p[i] - half) / (p[i] - p[i + direction]);
        return std::exp(lo + (i + direction * t) * step);
    };
    return {peak, peak / (crossing(best, 1) - crossing(best, -1))};
}

} // namespace

class TestSignalLimits : public QObject {
    Q_OBJECT

private slots:
    void eachLimitInTurn_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("fOverFo");
        QTest::addColumn<double>("slew");   // V/us
        QTest::addColumn<double>("margin"); // V
        QTest::addColumn<double>("iout");   // mA
        QTest::addColumn<double>("load");   // ohm
        QTest::addColumn<double>("supply"); // +- V
        QTest::addColumn<SignalLimit>("cause");
        QTest::newRow("K 3 at fo: the swing") << 3.0 << 1.0 << 10.0 << 1.5 << 20.0 << 1e4 << 12.0
                                              << SignalLimit::Swing;
        QTest::newRow("K 3 at fo: the slew rate") << 3.0 << 1.0 << 0.01 << 1.5 << 20.0 << 1e4 << 12.0
                                                  << SignalLimit::Slew;
        QTest::newRow("K 3 at fo: the current into 100 ohm") << 3.0 << 1.0 << 10.0 << 1.5 << 1.0 << 100.0 << 12.0
                                                             << SignalLimit::Current;
        QTest::newRow("K 3.9293 at 10 fo: the slew rate") << 3.9293 << 10.0 << 0.002 << 1.5 << 20.0 << 1e4 << 12.0
                                                          << SignalLimit::Slew;
        QTest::newRow("K 3.9293 at fo/10: the current, no load") << 3.9293 << 0.1 << 10.0 << 0.0 << 0.1 << Inf
                                                                 << 15.0 << SignalLimit::Current;
        QTest::newRow("K 2 at 3 fo: the swing of a 5 V supply") << 2.0 << 3.0 << 1.0 << 0.05 << 20.0 << 1e4 << 2.5
                                                                << SignalLimit::Swing;
    }
    void eachLimitInTurn()
    {
        QFETCH(double, K);
        QFETCH(double, fOverFo);
        QFETCH(double, slew);
        QFETCH(double, margin);
        QFETCH(double, iout);
        QFETCH(double, load);
        QFETCH(double, supply);
        QFETCH(SignalLimit, cause);
        const Parts p = EqualParts(R, C, RA, RA * (K - 1));
        const double f = fOverFo * CentreFrequency(R, C);
        const double h = handGain(K, f);
        const double swing = (supply - margin) / h;
        const double slewLimit = slew * 1e6 / (2 * M_PI * f * h);
        const double current = iout * 1e-3 / (handAdmittance(K, load, f) * h);

        const InputLimits limits = LargestInput(p, figures(slew, margin, iout), supply, load, f);
        QVERIFY2(near(limits.swing, swing), qPrintable(QStringLiteral("%1 vs %2").arg(limits.swing).arg(swing)));
        QVERIFY2(near(limits.slew, slewLimit), qPrintable(QStringLiteral("%1 vs %2").arg(limits.slew).arg(slewLimit)));
        QVERIFY2(near(limits.current, current),
                 qPrintable(QStringLiteral("%1 vs %2").arg(limits.current).arg(current)));
        QCOMPARE(limits.cause(), cause);
        QCOMPARE(limits.largest(), limits.of(cause));

        // Just inside and 20 % over the smallest limit.
        const SignalCheck inside = CheckSignal(p, figures(slew, margin, iout), supply, load, 0.999 * limits.largest(), f);
        QVERIFY(inside.within);
        QVERIFY(!inside.exceeded);
        QVERIFY(near(inside.output, 0.999 * limits.largest() * h));
        const SignalCheck over = CheckSignal(p, figures(slew, margin, iout), supply, load, 1.2 * limits.largest(), f);
        QVERIFY(!over.within);
        QCOMPARE(*over.exceeded, cause);
        QVERIFY(near(over.excess, 0.2, 1e-12));
    }

    // The default design: 100 mV in gives K / (4 - K) times that at fo.
    void defaultDesignAtFo()
    {
        const double K = 1 + 29293.0 / 10000;
        const Parts p = EqualParts(R, C, RA, 29293);
        const double fo = CentreFrequency(R, C);
        const SignalCheck check = CheckSignal(p, figures(0.5, 1.5, 20), DefaultSupply, DefaultLoad,
                                              DefaultInputAmplitude, fo);
        QVERIFY(near(check.output, 0.1 * K / (4 - K)));
        QVERIFY(std::fabs(check.output - 5.558) < 0.001);
        QVERIFY(check.within);
        // The ideal op-amp limits only by its swing: to the rails.
        const InputLimits ideal = LargestInput(p, IdealOpAmp(), 12, DefaultLoad, fo);
        QVERIFY(near(ideal.swing, 12 / (K / (4 - K))));
        QCOMPARE(ideal.slew, Inf);
        QCOMPARE(ideal.current, Inf);
        QCOMPARE(ideal.cause(), SignalLimit::Swing);
    }

    // A supply inside the rail margin leaves no swing at all.
    void supplyWithinTheMargin()
    {
        const Parts p = EqualParts(R, C, RA, 2 * RA);
        const SignalCheck check = CheckSignal(p, figures(1, 1.5, 20), 1.0, DefaultLoad, 0.1, CentreFrequency(R, C));
        QCOMPARE(check.limits.swing, 0.0);
        QVERIFY(!check.within);
        QCOMPARE(*check.exceeded, SignalLimit::Swing);
    }

    // The smallest GBW for fo within 1 % and Q within 5 %: just above it the
    // brute-force markers are inside both bounds, just below one of them is out.
    void requiredGbwAgainstBruteForce_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("a0");
        QTest::newRow("K 2") << 2.0 << 2e5;
        QTest::newRow("K 3") << 3.0 << 2e5;
        QTest::newRow("K 3.9293, the default design") << 3.9293 << 2e5;
        QTest::newRow("K 3.9293, A0 1e4") << 3.9293 << 1e4;
        // K / (1 + K/A0) = 3.885 gives Q 12.3 for 14.1 at any GBW.
        QTest::newRow("K 3.9, A0 1e3: no GBW keeps Q") << 3.9 << 1e3;
    }
    void requiredGbwAgainstBruteForce()
    {
        QFETCH(double, K);
        QFETCH(double, a0);
        OpAmp a = IdealOpAmp();
        a.a0 = a0;
        const Circuit circuit{R, C, RA, RA * (K - 1)};
        const double gbw = Requirement(circuit, a, 0.1, {1000, 3000, 300}).gbw;
        const double fo = CentreFrequency(R, C), q = std::sqrt(2.0) / (4 - K);
        const auto inside = [&](double g) {
            const Brute b = bruteMarkers(K, Amplifier{g, a0});
            return std::fabs(b.fo - fo) < 0.01 * fo && std::fabs(b.q - q) < 0.05 * q;
        };
        if (!inside(Inf)) {
            QVERIFY(std::isnan(gbw));
            return;
        }
        QVERIFY(inside(gbw * 1.001));
        QVERIFY(!inside(gbw / 1.001));
        // Both bounds ask at least as much as fo's alone.
        const double foOnly = MinimumGbw(R, C, K, a0);
        QVERIFY(foOnly <= gbw);
        qInfo("GBW >= %.6g Hz; for fo alone %.6g Hz", gbw, foOnly);
    }

    // SR = 2 Pi fo Vo; en and in each give as much output noise over the
    // band as the five resistors together.
    void requiredSlewRateAndNoise()
    {
        const double K = 3.9293;
        const Circuit circuit{R, C, RA, RA * (K - 1)};
        const double fo = CentreFrequency(R, C);
        const BandMarkers band = IdealMarkers(R, C, K);
        const NoiseBandSettings settings{band.f1, band.f2, 300};
        OpAmp a = IdealOpAmp();
        a.gbw = 1e7;
        a.a0 = 2e5;
        const OpAmpRequirement need = Requirement(circuit, a, 0.1, settings);
        const double vo = 0.1 * std::abs(AmplifierResponse(fo, R, C, K, a.response()));
        QVERIFY(near(need.slewRate, 2 * M_PI * fo * vo, 1e-8));
        const Parts p = EqualParts(circuit);
        a.en = need.en;
        BandNoise n = IntegratedNoise(p, a, 300, band.f1, band.f2);
        QVERIFY(near(n.share(NoiseSource::En), 0.5, 1e-9));
        a.en = 0;
        a.in = need.in;
        n = IntegratedNoise(p, a, 300, band.f1, band.f2);
        QVERIFY(near(n.share(NoiseSource::In), 0.5, 1e-9));
        qInfo("SR >= %.4g V/us, en <= %.4g nV/rtHz, in <= %.4g pA/rtHz", need.slewRate * 1e-6, need.en * 1e9,
              need.in * 1e12);
    }

    // Each figure of the check on its own: an op-amp that meets everything,
    // then one figure at a time made too small.
    void requirementCheck_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("failing");
        QTest::newRow("meets all") << "" << QStringList();
        QTest::newRow("GBW 100 kHz") << "gbw" << QStringList{"gbw"};
        // The slew rate limits the signal too.
        QTest::newRow("slew rate 0.01 V/us") << "slew" << QStringList{"slew", "signal"};
        QTest::newRow("en 1 uV/rtHz") << "en" << QStringList{"noise"};
        QTest::newRow("in 1 nA/rtHz") << "in" << QStringList{"noise"};
        QTest::newRow("supply 5.5 V at most") << "supply" << QStringList{"supply"};
        QTest::newRow("0.5 mA of output current") << "iout" << QStringList{"signal"};
    }
    void requirementCheck()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, failing);
        OpAmp a{"prova", 1e8, 2e5, 10e6, 1e-9, 1e-15, 1, 0.1, 5, 36};
        if (change == "gbw")
            a.gbw = 1e5;
        else if (change == "slew")
            a.slewRate = 0.01e6;
        else if (change == "en")
            a.en = 1e-6;
        else if (change == "in")
            a.in = 1e-9;
        else if (change == "supply")
            a.supplyMax = 5.5;
        else if (change == "iout")
            a.outputCurrent = 0.5e-3;
        const Circuit circuit{R, C, RA, 29293};
        const BandMarkers band = IdealMarkers(R, C, circuit.K());
        const RequirementCheck check = CheckRequirement(circuit, a, 12, DefaultLoad, 0.1, {band.f1, band.f2, 300});
        QCOMPARE(check.gbw, !failing.contains("gbw"));
        QCOMPARE(check.slewRate, !failing.contains("slew"));
        QCOMPARE(check.noise, !failing.contains("noise"));
        QCOMPARE(check.supply, !failing.contains("supply"));
        QCOMPARE(check.signal, !failing.contains("signal"));
        QCOMPARE(check.all(), failing.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSignalLimits)
#include "tst_signallimits.moc"
