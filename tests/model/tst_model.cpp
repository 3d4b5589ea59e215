// The filter formulas against the worked examples and the closed form of
// the transfer function, evaluated here with std::complex.
#include "filter.h"
#include "sweep.h"

#include <QtTest>

#include <cmath>
#include <complex>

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

} // namespace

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
