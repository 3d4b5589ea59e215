// The sensitivities of the seven-part circuit against central finite
// differences of its own analysis and against the closed forms of the
// equal-part circuit; the variance shares and the first-order spread
// against the Monte Carlo's standard deviations at small tolerances.
#include "filter.h"
#include "parts.h"
#include "sensitivity.h"
#include "tolerance.h"

#include <QtTest>

#include <cmath>

using namespace vorquel;

Q_DECLARE_METATYPE(vorquel::Parts)
Q_DECLARE_METATYPE(vorquel::Spread)

namespace {

// The default design: fo 2000 Hz, B 100 Hz, R = RA = 10 k.
Parts defaultParts()
{
    Design d;
    DesignFilter(2000, 100, 10000, 10000, d);
    return EqualParts(10000, d.C, 10000, d.RB);
}

// d ln y / d ln x by central differences in ln x, step h.
template <class Figure>
double centralDifference(const Parts& p, Part id, Figure figure, double h)
{
    Parts up = p, down = p;
    up.*PartMember(id) *= std::exp(h);
    down.*PartMember(id) *= std::exp(-h);
    return (figure(Analyse(up)) - figure(Analyse(down))) / (2 * h);
}

bool close(double a, double b, double relative, double absolute)
{
    return std::fabs(a - b) <= std::fmax(relative * std::fabs(b), absolute);
}

} // namespace

class TestSensitivity : public QObject {
    Q_OBJECT

private slots:
    void againstFiniteDifferences_data()
    {
        QTest::addColumn<Parts>("parts");
        QTest::newRow("default design") << defaultParts();
        QTest::newRow("unequal, K 2.5") << Parts{4700, 12e3, 8200, 22e-9, 15e-9, 10e3, 15e3};
        QTest::newRow("unequal, near the edge") << Parts{10e3, 9.1e3, 11e3, 10e-9, 12e-9, 3.3e3, 9.9e3};
        QTest::newRow("K 1, a wire for RB") << Parts{1e3, 2.2e3, 3.3e3, 1e-6, 0.47e-6, 1e3, 0};
        QTest::newRow("tiny parts") << Parts{12, 15, 18, 1e-12, 2.2e-12, 100, 150};
    }
    void againstFiniteDifferences()
    {
        QFETCH(Parts, parts);
        const Sensitivities s = Sensitivity(parts);
        QVERIFY(s.stable);
        const Performance p = Analyse(parts);
        for (Part id : AllParts) {
            if (id == Part::RB && parts.RB == 0)
                continue; // ln RB is not defined for a wire
            const double h = 1e-6;
            const double fo = centralDifference(parts, id, [](const Performance& q) { return std::log(q.fo); }, h);
            const double B = centralDifference(parts, id, [](const Performance& q) { return std::log(q.B); }, h);
            const double Q = centralDifference(parts, id, [](const Performance& q) { return std::log(q.Q); }, h);
            const double A = centralDifference(parts, id, [](const Performance& q) { return q.A; }, h);
            const QByteArray name(PartName(id).data(), qsizetype(PartName(id).size()));
            // Relative 1e-6; a sensitivity that is 0 comes out of the
            // difference as rounding, under 1e-8 next to the figure's others.
            QVERIFY2(close(s[id].fo, fo, 1e-6, 1e-8), name + " fo " + QByteArray::number(s[id].fo - fo));
            QVERIFY2(close(s[id].B, B, 1e-6, 1e-8), name + " B " + QByteArray::number(s[id].B - B));
            QVERIFY2(close(s[id].Q, Q, 1e-6, 1e-8), name + " Q " + QByteArray::number(s[id].Q - Q));
            QVERIFY2(close(s[id].A, A, 1e-6, 1e-7), name + " A " + QByteArray::number(s[id].A - A));
        }
        Q_UNUSED(p);
    }

    // Equal parts: S^Q_RB = -S^Q_RA = (K - 1)/(4 - K); S^fo = -1/4 for R1
    // and R3, -1/2 for R2, C1 and C2, 0 for RA and RB.
    void closedFormsForEqualParts_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("SQRB");
        QTest::newRow("default design, 41.4") << 1 + defaultParts().RB / 10000 << 41.4;
        QTest::newRow("K 2") << 2.0 << 0.5;
        QTest::newRow("K 3.5") << 3.5 << 5.0;
    }
    void closedFormsForEqualParts()
    {
        QFETCH(double, K);
        QFETCH(double, SQRB);
        const Sensitivities s = Sensitivity(EqualParts(6800, 4.7e-9, 10000, 10000 * (K - 1)));
        QVERIFY(close(s[Part::RB].Q, (K - 1) / (4 - K), 1e-12, 0));
        QVERIFY(close(s[Part::RA].Q, -(K - 1) / (4 - K), 1e-12, 0));
        QVERIFY(std::fabs(s[Part::RB].Q - SQRB) < 0.05);
        const double fo[] = {-0.25, -0.5, -0.25, -0.5, -0.5, 0, 0};
        for (Part id : AllParts)
            QVERIFY2(std::fabs(s[id].fo - fo[int(id)]) < 1e-14, PartName(id).data());
        // B = fo (4 - K)/sqrt2 with fo free of K: S^B_RB = -(K - 1)/(4 - K).
        QVERIFY(close(s[Part::RB].B, -(K - 1) / (4 - K), 1e-12, 0));
        // A = 20 log10(K/(4 - K)): dA/d ln RB = (20/ln 10) (K - 1) (1/K + 1/(4 - K)).
        QVERIFY(close(s[Part::RB].A, 20 / std::log(10.0) * (K - 1) * (1 / K + 1 / (4 - K)), 1e-12, 0));
    }

    void oscillatorKeepsOnlyFo()
    {
        const Sensitivities s = Sensitivity(EqualParts(10e3, 12e-9, 10e3, 30e3));
        QVERIFY(!s.stable);
        QCOMPARE(s[Part::R2].fo, -0.5);
        QVERIFY(std::isnan(s[Part::RB].Q) && std::isnan(s[Part::RB].B) && std::isnan(s[Part::RB].A));
    }

    // Shares sum to 1, and at 0.1 % the first-order sigma is within 5 % of
    // the Monte Carlo's.
    void spreadAgainstMonteCarlo_data()
    {
        QTest::addColumn<Parts>("parts");
        QTest::addColumn<Spread>("spread");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("default design, uniform") << defaultParts() << Spread::Uniform << 0.1;
        QTest::newRow("default design, gaussian") << defaultParts() << Spread::Gaussian << 0.1;
        QTest::newRow("unequal, uniform") << Parts{4700, 12e3, 8200, 22e-9, 15e-9, 10e3, 15e3} << Spread::Uniform
                                          << 0.1;
    }
    void spreadAgainstMonteCarlo()
    {
        QFETCH(Parts, parts);
        QFETCH(Spread, spread);
        QFETCH(double, tolerance);
        const Tolerances t{tolerance, tolerance, tolerance, tolerance};
        const VarianceShares v = FirstOrderSpread(parts, t, spread);
        for (const auto* shares : {&v.fo, &v.B, &v.Q}) {
            double sum = 0;
            for (double share : *shares) {
                QVERIFY(share >= 0);
                sum += share;
            }
            QVERIFY(std::fabs(sum - 1) < 1e-12);
        }
        ToleranceSettings s;
        s.nominal = parts;
        s.tolerance = t;
        s.spread = spread;
        s.runs = 100000;
        s.seed = 7;
        const ToleranceResult mc = MonteCarlo(s);
        QVERIFY(mc.complete);
        QVERIFY2(close(v.sigmaFo, mc.fo.sd, 0.05, 0), qPrintable(QStringLiteral("%1 %2").arg(v.sigmaFo).arg(mc.fo.sd)));
        QVERIFY2(close(v.sigmaB, mc.B.sd, 0.05, 0), qPrintable(QStringLiteral("%1 %2").arg(v.sigmaB).arg(mc.B.sd)));
    }

    // The default design at 1/5/1/1 %, with the equal-part closed forms:
    // fo's spread comes from the capacitors; B's from the capacitors' mismatch
    // and RB/RA, with S^B = -1/(4-K), -2/(4-K), (K-1)/(4-K) for R1, R2, R3,
    // 1/(4-K) - 1 and -1/(4-K) for C1 and C2, +-(K-1)/(4-K) for RA and RB.
    void sharesOfTheDefaultDesign()
    {
        const VarianceShares v = FirstOrderSpread(defaultParts(), Tolerances{}, Spread::Uniform);
        const auto share = [](const std::array<double, PartCount>& a, Part id) { return a[int(id)]; };
        // fo: (1/2)^2 25 for each C against (1/4)^2, (1/2)^2, (1/4)^2 for the R.
        const double cs = 0.25 * 25, rs = (0.0625 + 0.25 + 0.0625) * 1;
        QVERIFY(close(share(v.fo, Part::C1), cs / (2 * cs + rs), 1e-12, 0));
        QCOMPARE(share(v.fo, Part::RA), 0.0);
        const double K = 1 + defaultParts().RB / 10000, m = 4 - K;
        const double rB = (1 + 4 + (K - 1) * (K - 1)) / (m * m), cB = ((1 - m) * (1 - m) + 1) / (m * m) * 25;
        const double gB = 2 * (K - 1) * (K - 1) / (m * m);
        QVERIFY(close(share(v.B, Part::RB), gB / 2 / (rB + cB + gB), 1e-9, 0));
        QCOMPARE(FirstOrderSpread(defaultParts(), Tolerances{0, 0, 0, 0}, Spread::Uniform).B[0], 0.0);
    }
};

QTEST_GUILESS_MAIN(TestSensitivity)
#include "tst_sensitivity.moc"
