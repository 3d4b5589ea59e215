// The filter formulas against the worked examples and the closed form of
// the transfer function, evaluated here with std::complex; the resistor
// ladder against its published table.
#include "circuit.h"
#include "filter.h"
#include "ladder.h"
#include "numtext.h"
#include "sweep.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <optional>

using namespace vorquel;

namespace {

bool near(double actual, double expected, double relative)
{
    return std::fabs(actual - expected) <= relative * std::fabs(expected);
}

// G(jw) = jK wRC / (2 - (wRC)^2 + j(4 - K) wRC)
std::complex<double> closedForm(double f, double C, double R, double K)
{
    const double wrc = 2 * Pi * f * R * C;
    return std::complex<double>(0, K * wrc) / std::complex<double>(2 - wrc * wrc, (4 - K) * wrc);
}

// The response by the same steps in long double, whose range holds every
// square and product the double steps overflow on.
void longDoubleResponse(double f, double C, double R, double K, long double& magnitude, long double& phase)
{
    const long double pi = Pi;
    const long double w = static_cast<long double>(C) * R * f * 2 * pi;
    const long double b = K * w;
    const long double c = 2 - w * w;
    const long double d = (4 - static_cast<long double>(K)) * w;
    const long double den = c * c + d * d;
    const long double x = d * b / den;
    const long double y = c * b / den;
    magnitude = std::sqrt(x * x + y * y);
    phase = std::atan(y / x) * 180 / pi;
}

// The plain steps of the response, written out: what the function gives
// wherever c^2 + d^2 stays in range.
void plainResponse(double f, double C, double R, double K, double& magnitude, double& phase)
{
    const double b = C * (R * (f * (K * 2 * Pi)));
    const double c = 2 - (C * C) * ((R * R) * ((f * f) * (4 * (Pi * Pi))));
    const double d = (4 - K) * (C * (R * (f * (2 * Pi))));
    const double den = c * c + d * d;
    const double x = (c * 0 + d * b) / den;
    const double y = (c * b - d * 0) / den;
    magnitude = std::sqrt(x * x + y * y);
    phase = std::atan(y / x) * 180 / Pi;
}

// Bit for bit, which QCOMPARE on doubles is not.
bool same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Within n representable doubles of each other (same sign, finite).
bool withinUlps(double a, double b, std::int64_t n)
{
    const auto d = std::bit_cast<std::int64_t>(a) - std::bit_cast<std::int64_t>(b);
    return (a < 0) == (b < 0) && d >= -n && d <= n;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<double>)

class TestModel : public QObject {
    Q_OBJECT

private slots:
    void designDefaults()
    {
        Design d;
        QCOMPARE(DesignFilter(2000, 100, 10000, 10000, d), DesignStatus::Ok);
        QVERIFY(near(d.C, 1.1253954e-8, 1e-7));
        QVERIFY(near(d.D, 2.92928932, 1e-8));
        QVERIFY(near(d.A, 34.89658, 1e-6));
        QVERIFY(near(d.RB, 29292.8932, 1e-8));
    }

    void designLimit_data()
    {
        QTest::addColumn<double>("B");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("B = 2.13 fo rejected") << 2.13 * 1000 << false;
        QTest::newRow("B = 2.2 fo rejected") << 2200.0 << false;
        QTest::newRow("B = 3 fo / 1.4142136 gives D = 0") << 3 * 1000 / 1.4142136 << true;
        QTest::newRow("B = 2.12 fo accepted") << 2120.0 << true;
    }
    void designLimit()
    {
        QFETCH(double, B);
        QFETCH(bool, accepted);
        Design d;
        const DesignStatus status = DesignFilter(1000, B, 10000, 10000, d);
        QCOMPARE(status == DesignStatus::Ok, accepted);
        if (accepted && B > 2120)
            QVERIFY(std::fabs(d.RB) < 1e-9 * 10000);
    }

    void divideComplex()
    {
        double x = 0, y = 0;
        DivideComplex(1, 2, 3, 4, x, y); // (1 + 2j) / (3 + 4j) = (11 + 2j) / 25
        QVERIFY(near(x, 0.44, 1e-15));
        QVERIFY(near(y, 0.08, 1e-15));
    }

    void responseOfTheShownDesign()
    {
        // C and RB as the design's texts show them: 112.54E-10, 292.93E+02.
        double m = 0, p = 0;
        FilterResponse(2000, 1.1254e-8, 10000, 1 + 29293.0 / 10000, m, p);
        QVERIFY(near(m, 55.577, 1e-4));
        QVERIFY(near(p, -0.00938, 1e-2));
    }

    void responseMatchesClosedForm_data()
    {
        QTest::addColumn<double>("K");
        for (double K : {1.0, 2.0, 3.0, 3.9293, 3.99, 5.0})
            QTest::newRow(qPrintable(QStringLiteral("K %1").arg(K))) << K;
    }
    void responseMatchesClosedForm()
    {
        QFETCH(double, K);
        const double R = 10000, C = 1.1254e-8;
        for (double f = 2; f < 2e6; f *= 1.37) {
            double m = 0, p = 0;
            FilterResponse(f, C, R, K, m, p);
            const std::complex<double> g = closedForm(f, C, R, K);
            QVERIFY2(near(m, std::abs(g), 1e-12), qPrintable(QString::number(f)));
            // The one-argument arctangent folds the phase into -90 .. +90.
            double expected = std::arg(g) * 180 / Pi;
            if (expected > 90.0001)
                expected -= 180 * M_PI / Pi;
            if (expected < -90.0001)
                expected += 180 * M_PI / Pi;
            QVERIFY2(std::fabs(p - expected) < 1e-9, qPrintable(QString::number(f)));
        }
    }

    void phaseFallsThroughZeroAtTheCentre()
    {
        const double R = 10000, C = 1.1254e-8, K = 3.9293;
        const double fo = CentreFrequency(R, C);
        double previous = 91;
        for (double f = fo / 100; f < fo * 100; f *= 1.01) {
            double m = 0, p = 0;
            FilterResponse(f, C, R, K, m, p);
            QVERIFY(p < previous && p > -90 && p < 90);
            previous = p;
        }
        double m = 0, p = 0;
        FilterResponse(fo, C, R, K, m, p);
        QVERIFY(std::fabs(p) < 1e-4);
        // The magnitude peaks at the centre: K / (4 - K).
        QVERIFY(near(m, K / (4 - K), 1e-6));
    }

    void centreFrequency()
    {
        QVERIFY(near(CentreFrequency(10000, 1.1254e-8), 1999.9917, 1e-7));
    }

    void undefinedResponses()
    {
        double m = 0, p = 0;
        // K = 4 at the centre frequency: a pole on the frequency axis.
        const double R = 10000, C = 1.1254e-8;
        FilterResponse(std::sqrt(2.0) / (2 * Pi * R * C), C, R, 4, m, p);
        QVERIFY(!std::isfinite(m) || m > 1e12);
        // K = 0: numerator and denominator of the phase are both zero.
        FilterResponse(2000, C, R, 0, m, p);
        QVERIFY(std::isnan(p));
    }

    void designCapacitanceBeyondTheRange()
    {
        // 2 Pi fo R overflows at R 1E308: the true C (1.1254E-312) is not
        // the 0 the plain division would give.
        Design d;
        QCOMPARE(DesignFilter(2000, 100, 1e308, 10000, d), DesignStatus::Ok);
        QVERIFY(std::isnan(d.C));
        // Just inside the range C is the plain quotient.
        QCOMPARE(DesignFilter(1e300, 100, 1e7, 10000, d), DesignStatus::Ok);
        QVERIFY(near(d.C, 1.4142136 / (2 * 3.141592654 * 1e307), 1e-15));
    }

    void divisionBeyondTheSquareRange_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("d");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // j / (1E-170 (1 + j)) = (1 + j) 5E169
        QTest::newRow("c^2 + d^2 underflows") << 0.0 << 1.0 << 1e-170 << 1e-170 << 5e169 << 5e169;
        // (1 + j) 1E300 / ((1 + j) 1E300) = 1
        QTest::newRow("c^2 + d^2 overflows") << 1e300 << 1e300 << 1e300 << 1e300 << 1.0 << 0.0;
        // (2 + 3j) 1E200 / (1E200 j) = 3 - 2j
        QTest::newRow("|d| larger, overflows") << 2e200 << 3e200 << 0.0 << 1e200 << 3.0 << -2.0;
    }
    void divisionBeyondTheSquareRange()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(double, d);
        QFETCH(double, x);
        QFETCH(double, y);
        double gx = 0, gy = 0;
        DivideComplex(a, b, c, d, gx, gy);
        QVERIFY2(std::fabs(gx - x) <= 1e-15 * std::max(std::fabs(x), std::fabs(y)), qPrintable(QString::number(gx)));
        QVERIFY2(std::fabs(gy - y) <= 1e-15 * std::max(std::fabs(x), std::fabs(y)), qPrintable(QString::number(gy)));
    }

    void responseBeyondTheSquareRange_data()
    {
        QTest::addColumn<double>("f");
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("R");
        QTest::addColumn<double>("K");
        QTest::addColumn<bool>("inRange"); // c^2 + d^2 is a finite double
        const double C = 1.1254e-8, R = 10000;
        // At fo, d = (4 - K) 1.4142: d^2 passes the largest double near K = 9.48E153.
        QTest::newRow("K 9E153: d^2 just in range") << 2000.0 << C << R << 9e153 << true;
        QTest::newRow("K 1E154: d^2 just beyond") << 2000.0 << C << R << 1e154 << false;
        QTest::newRow("RA 1E-150: |Vo/Vi| = 1") << 2000.0 << C << R << 1 + 29293 / 1e-150 << false;
        QTest::newRow("C = R = 1E40, f 1") << 1.0 << 1e40 << 1e40 << 1 + 29293.0 / 10000 << false;
        QTest::newRow("C = R = 1E38, f 1: c^2 in range") << 1.0 << 1e38 << 1e38 << 1 + 29293.0 / 10000 << true;
        QTest::newRow("the design at fo") << 2000.0 << C << R << 1 + 29293.0 / 10000 << true;
        QTest::newRow("K 5 far above fo") << 2e6 << C << R << 5.0 << true;
    }
    void responseBeyondTheSquareRange()
    {
        QFETCH(double, f);
        QFETCH(double, C);
        QFETCH(double, R);
        QFETCH(double, K);
        QFETCH(bool, inRange);
        double m = 0, p = 0;
        FilterResponse(f, C, R, K, m, p);
        long double lm = 0, lp = 0;
        longDoubleResponse(f, C, R, K, lm, lp);
        QVERIFY2(std::isfinite(m) && std::isfinite(p), qPrintable(QString::number(m)));
        QVERIFY2(std::fabs(m - lm) <= 1e-12L * lm, qPrintable(QString::number(m, 'g', 17)));
        QVERIFY2(std::fabs(p - lp) <= 1e-9L, qPrintable(QString::number(p, 'g', 17)));
        // In range, the plain steps' own result, bit for bit.
        double pm = 0, pp = 0;
        plainResponse(f, C, R, K, pm, pp);
        if (inRange)
            QVERIFY(same(m, pm) && same(p, pp));
        else
            QVERIFY(!std::isfinite(pm) || pm == 0 || !std::isfinite(pp));
    }

    // |Vo/Vi| below 1E-154: x^2 + y^2 underflows while c^2 + d^2 does not.
    // Every digit the "00.00E+00" label shows must be right.
    void magnitudeBelowTheSquareRange_data()
    {
        QTest::addColumn<double>("f");
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("R");
        QTest::addColumn<QString>("shown");
        QTest::newRow("R 1E-158, C 1E-8, f 2000") << 2000.0 << 1e-8 << 1e-158 << "24.69E-163";
        QTest::newRow("R 1E-160") << 2000.0 << 1e-8 << 1e-160 << "24.69E-165";
        QTest::newRow("the default circuit at f 1E-160") << 1e-160 << 1.1254e-8 << 10000.0 << "13.89E-164";
        QTest::newRow("the default circuit at f 1E-300") << 1e-300 << 1.1254e-8 << 10000.0 << "13.89E-304";
        QTest::newRow("just below the square range") << 1e-148 << 1.1254e-8 << 10000.0 << "13.89E-152";
        QTest::newRow("in the square range") << 1e-100 << 1.1254e-8 << 10000.0 << "13.89E-104";
    }
    void magnitudeBelowTheSquareRange()
    {
        QFETCH(double, f);
        QFETCH(double, C);
        QFETCH(double, R);
        QFETCH(QString, shown);
        const double K = 1 + 29293.0 / 10000;
        double m = 0, p = 0;
        FilterResponse(f, C, R, K, m, p);
        long double lm = 0, lp = 0;
        longDoubleResponse(f, C, R, K, lm, lp);
        QVERIFY2(std::fabs(m - lm) <= 1e-12L * lm, qPrintable(QString::number(m, 'g', 17)));
        QCOMPARE(QString::fromStdString(NumberFormat(m, "00.00E+00", ".")), shown);
        QCOMPARE(QString::fromStdString(NumberFormat(ResponseAt({R, C, 10000, 29293}, f).magnitude, "00.00E+00", ".")),
                 shown);
        // The sweep, in SIMD lanes, gives the function's numbers there.
        std::vector<double> gain, phase;
        SweepResponse(f, C, R, K, 63, 64, gain, phase);
        double at = f;
        for (std::size_t i = 0; i < 64; at += f, ++i) {
            double mi = 0, pi = 0;
            FilterResponse(at, C, R, K, mi, pi);
            QVERIFY2(same(gain[i], mi), qPrintable(QString::number(i)));
        }
    }

    void responseWithANonFiniteDenominatorIsUnchanged()
    {
        // C = R = 1E200: c is -inf itself, nothing to scale.
        double m = 0, p = 0, pm = 0, pp = 0;
        FilterResponse(1, 1e200, 1e200, 3, m, p);
        plainResponse(1, 1e200, 1e200, 3, pm, pp);
        QVERIFY(std::isnan(m) == std::isnan(pm) && (std::isnan(m) || same(m, pm)));
        QVERIFY(std::isnan(p) == std::isnan(pp) && (std::isnan(p) || same(p, pp)));
    }

    void designByValue()
    {
        const Design d = DesignFilter(2000, 100, 10000, 10000);
        QCOMPARE(d.status, DesignStatus::Ok);
        QVERIFY(near(d.C, 1.1253954e-8, 1e-7));
        QVERIFY(near(d.A, 34.89658, 1e-6));
        QVERIFY(near(d.RB, 29292.8932, 1e-8));
        // Too wide a band: C and D = 3 - 1.4142136 * 2200 / 1000 only.
        const Design wide = DesignFilter(1000, 2200, 10000, 10000);
        QCOMPARE(wide.status, DesignStatus::BandTooWide);
        QVERIFY(near(wide.C, 1.4142136 / (2 * 3.141592654 * 1000 * 10000), 1e-15));
        QVERIFY(near(wide.D, -0.11127, 1e-4));
        QCOMPARE(wide.RB, 0.0);
    }

    void circuitGain_data()
    {
        QTest::addColumn<double>("RA");
        QTest::addColumn<double>("RB");
        QTest::addColumn<double>("K");
        QTest::newRow("shown design: 1 + 29293 / 10000") << 10000.0 << 29293.0 << 3.9293;
        QTest::newRow("RB 0: unity gain") << 4700.0 << 0.0 << 1.0;
        QTest::newRow("RB = 3 RA: K = 4") << 1000.0 << 3000.0 << 4.0;
        QTest::newRow("negative RB = -RA: K = 0") << 1000.0 << -1000.0 << 0.0;
    }
    void circuitGain()
    {
        QFETCH(double, RA);
        QFETCH(double, RB);
        QFETCH(double, K);
        const Circuit circuit{10000, 1.1254e-8, RA, RB};
        QVERIFY(near(circuit.K(), K, 1e-15) || (K == 0 && circuit.K() == 0));
    }

    void responseAtTheShownDesign()
    {
        // The worked example: C 112.54E-10 and RB 292.93E+02 as shown.
        const Circuit circuit{10000, 1.1254e-8, 10000, 29293};
        const MagnitudePhase r = ResponseAt(circuit, 2000);
        QVERIFY(near(r.magnitude, 55.577, 1e-4));
        QVERIFY(near(r.phase, -0.00938, 1e-2));
        // The same numbers as FilterResponse, to the bit, everywhere.
        for (double f = 2; f < 2e6; f *= 1.37) {
            double m = 0, p = 0;
            FilterResponse(f, circuit.C, circuit.R, 1 + 29293.0 / 10000, m, p);
            const MagnitudePhase at = ResponseAt(circuit, f);
            QVERIFY2(same(at.magnitude, m) && same(at.phase, p), qPrintable(QString::number(f)));
            QVERIFY(near(at.magnitude, std::abs(closedForm(f, circuit.C, circuit.R, circuit.K())), 1e-12));
        }
    }

    void suggestedResistor_data()
    {
        QTest::addColumn<double>("fo");
        QTest::addColumn<std::optional<double>>("R");
        const std::optional<double> none;
        QTest::newRow("0.5: no step") << 0.5 << none;
        QTest::newRow("0.1: no step") << 0.1 << none;
        QTest::newRow("0: no step") << 0.0 << none;
        QTest::newRow("negative: no step") << -3.0 << none;
        QTest::newRow("NaN: no step") << std::nan("") << none;
        QTest::newRow("0.51") << 0.51 << std::optional(200000.0);
        QTest::newRow("5 upper bound included") << 5.0 << std::optional(200000.0);
        QTest::newRow("5.01") << 5.01 << std::optional(150000.0);
        QTest::newRow("50") << 50.0 << std::optional(150000.0);
        QTest::newRow("500") << 500.0 << std::optional(100000.0);
        QTest::newRow("500.001") << 500.001 << std::optional(10000.0);
        QTest::newRow("2000") << 2000.0 << std::optional(10000.0);
        QTest::newRow("5000.5") << 5000.5 << std::optional(7500.0);
        QTest::newRow("50000") << 50000.0 << std::optional(7500.0);
        QTest::newRow("100000") << 100000.0 << std::optional(5000.0);
        QTest::newRow("100000.1") << 100000.1 << std::optional(2500.0);
        QTest::newRow("infinite") << HUGE_VAL << std::optional(2500.0);
    }
    void suggestedResistor()
    {
        QFETCH(double, fo);
        QFETCH(std::optional<double>, R);
        QCOMPARE(SuggestedResistor(fo), R);
    }

    // The sweep accumulates f = f + step; a step that is not exact in binary
    // makes that differ from (i + 1) * step, and the samples must follow the
    // accumulation bit for bit.
    void sweepFollowsTheAccumulatedFrequency_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("last");
        QTest::newRow("step 2000/3") << 2000.0 / 3 << 2001;
        QTest::newRow("step 0.1") << 0.1 << 2001;
        QTest::newRow("default 2fo view: 2 Fo / 1000") << 2 * (std::sqrt(2.0) / (2 * Pi * 10000 * 1.1254e-8)) / 1000
                                                         << 2001;
        QTest::newRow("20fo view, N 2.5: 10 Fo / 2.5") << 10 * (std::sqrt(2.0) / (2 * Pi * 10000 * 1.1254e-8)) / 2.5
                                                         << 6;
    }
    void sweepFollowsTheAccumulatedFrequency()
    {
        QFETCH(double, step);
        QFETCH(int, last);
        const double C = 1.1254e-8, R = 10000, K = 3.9293;
        std::vector<double> gain, phase;
        const auto n = static_cast<std::size_t>(last);
        SweepResponse(step, C, R, K, n, n + 1, gain, phase);
        QCOMPARE(gain.size(), n + 1);
        const std::vector<double> frequencies = SweepFrequencies(step, n);
        QCOMPARE(frequencies.size(), n + 1);
        double f = 0;
        int productDiffers = 0; // samples a sweep at (i + 1) * step would get wrong
        for (std::size_t i = 0; i <= n; ++i) {
            f = f + step;
            double m = 0, p = 0;
            FilterResponse(f, C, R, K, m, p);
            // The magnitude bit for bit; the phase's arctangent in SIMD lanes
            // is within a few units in the last place of the library's.
            QVERIFY2(same(gain[i], m) && withinUlps(phase[i], p, 4), qPrintable(QStringLiteral("sample %1").arg(i)));
            QVERIFY2(same(frequencies[i], f), qPrintable(QStringLiteral("frequency %1").arg(i)));
            double mp = 0, pp = 0;
            FilterResponse(static_cast<double>(i + 1) * step, C, R, K, mp, pp);
            productDiffers += !same(mp, m);
        }
        // The row tells the two ways apart.
        if (last > 100)
            QVERIFY(productDiffers > 0);
    }

    void sweepStartsOneStepAboveZero()
    {
        std::vector<double> gain, phase;
        SweepResponse(1000, 1.1254e-8, 10000, 3, 3, 4, gain, phase);
        QCOMPARE(gain.size(), std::size_t(4));
        for (std::size_t i = 0; i < 4; ++i) {
            double m = 0, p = 0;
            FilterResponse(1000.0 * double(i + 1), 1.1254e-8, 10000, 3, m, p);
            QCOMPARE(gain[i], m);
            QCOMPARE(phase[i], p);
        }
    }
};

QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
