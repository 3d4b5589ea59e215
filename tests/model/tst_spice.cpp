// FilterResponse against ngspice: the real circuit as a netlist, simulated
// in batch AC analysis, for a table of amplifier gains K over fo/100 ..
// 100 fo, the centre and both -3 dB points; the response of seven
// separate parts (parts.h) for random unequal circuits; then the
// real-amplifier response against the same circuit with a one-pole op-amp.
//
// The amplifier is a voltage-controlled source of open-loop gain 1e8 with
// RB and RA around it. Its closed-loop gain falls short of K by about
// K^2 / 1e8, which moves 4 - K, and with it the peak, by up to 2e-5
// relative at K = 3.99; a gain of 1e9 or more costs ngspice's own solve
// more than it gains. The formulas' Pi = 3.141592654 moves frequencies by
// only 1.3e-10. Hence: magnitude within 1e-4 relative, phase within 0.002
// degrees.
#include "amplifier.h"
#include "filter.h"
#include "ngspicebatch.h"
#include "parts.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <random>

using namespace vorquel;

namespace {

constexpr double OpenLoopGain = 1e8;
constexpr double MagnitudeTolerance = 1e-4; // relative
constexpr double PhaseTolerance = 0.002;    // degrees

struct Point {
    double f, magnitude, phaseDegrees;
};

QString number(double x)
{
    return QString::number(x, 'g', 17);
}

// The netlist of the circuit with these parts, analysed at every frequency
// of an AC decade sweep and at each of the extra frequencies.
// The op-amp between n2 (+), inv (-) and out.
QString idealOpAmp()
{
    return "E1 out 0 n2 inv " + number(OpenLoopGain) + "\n";
}

// A(s) = A0 / (1 + s A0 / (2 pi GBW)): a gain A0 into a 1 ohm, A0 / (2 pi GBW)
// farad low-pass, buffered.
QString onePoleOpAmp(double gbw, double a0)
{
    return "E1 ea 0 n2 inv " + number(a0) + "\n" + "Rp ea eb 1\n" + "Cp eb 0 " + number(a0 / (2 * M_PI * gbw))
           + "\n" + "E2 out 0 eb 0 1\n";
}

QString netlist(const Parts& p, double fo, const QList<double>& extra, const QString& out,
                const QString& opAmp = idealOpAmp())
{
    QString n;
    n += "* Vorquel band-pass with positive feedback\n";
    n += "Vin in 0 DC 0 AC 1\n";
    n += "R1 in n1 " + number(p.R1) + "\n";
    n += "C1 n1 0 " + number(p.C1) + "\n";
    n += "C2 n1 n2 " + number(p.C2) + "\n";
    n += "R2 n2 0 " + number(p.R2) + "\n";
    n += "R3 out n1 " + number(p.R3) + "\n";
    // RB = 0 (K = 1) is a wire: a 0 V source.
    n += p.RB == 0 ? "VRB out inv 0\n" : "RB out inv " + number(p.RB) + "\n";
    n += "RA inv 0 " + number(p.RA) + "\n";
    n += opAmp;
    n += ".control\nset wr_singlescale\nset appendwrite\noption numdgt=15\n";
    n += "ac dec 20 " + number(fo / 100) + " " + number(fo * 100) + "\n";
    n += "wrdata " + out + " vm(out) vp(out)\n";
    for (double f : extra) {
        n += "ac lin 1 " + number(f) + " " + number(f) + "\n";
        n += "wrdata " + out + " vm(out) vp(out)\n";
    }
    n += "quit\n.endc\n.end\n";
    return n;
}

QList<Point> simulate(const QString& circuit, const QString& out)
{
    const auto data = testing::runNgspiceBatch(circuit.toStdString(), out);
    if (!data)
        return {};
    QList<Point> points;
    for (const QByteArray& line : data->split('\n')) {
        const QList<QByteArray> cols = line.simplified().split(' ');
        bool ok = false;
        const double f = cols.value(0).toDouble(&ok);
        if (!ok || cols.size() < 3)
            continue;
        points.append({f, cols[1].toDouble(), cols[2].toDouble() * 180 / M_PI});
    }
    return points;
}

} // namespace

class TestSpice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(testing::ngspiceInstalled(), testing::NgspiceMissing);
    }

    void agreesWithNgspice_data()
    {
        QTest::addColumn<double>("K");
        QTest::newRow("K 1") << 1.0;
        QTest::newRow("K 2") << 2.0;
        QTest::newRow("K 3") << 3.0;
        QTest::newRow("K 3.9293, the default design") << 3.9293;
        QTest::newRow("K 3.99") << 3.99;
    }
    void agreesWithNgspice()
    {
        QFETCH(double, K);
        const double R = 10000, C = 1.1254e-8, RA = 10000, RB = RA * (K - 1);
        const double fo = CentreFrequency(R, C);
        // -3 dB points of a band-pass of quality Q around fo.
        const double Q = std::sqrt(2.0) / (4 - K);
        const double half = 1 / (2 * Q);
        const double root = std::sqrt(1 + half * half);
        const QList<double> extra{fo, fo * (root - half), fo * (root + half)};

        const QList<Point> points = simulate(netlist(EqualParts(R, C, RA, RB), fo, extra, "ac.txt"), "ac.txt");
        QCOMPARE(points.size(), 81 + 3);

        double worstMagnitude = 0, worstPhase = 0;
        for (const Point& p : points) {
            double m = 0, phase = 0;
            FilterResponse(p.f, C, R, 1 + RB / RA, m, phase);
            const double dm = std::fabs(m - p.magnitude) / p.magnitude;
            const double dp = std::fabs(phase - p.phaseDegrees);
            worstMagnitude = std::max(worstMagnitude, dm);
            worstPhase = std::max(worstPhase, dp);
            QVERIFY2(dm <= MagnitudeTolerance && dp <= PhaseTolerance,
                     qPrintable(QStringLiteral("f %1: |G| %2 vs %3, phase %4 vs %5")
                                    .arg(p.f)
                                    .arg(m)
                                    .arg(p.magnitude)
                                    .arg(phase)
                                    .arg(p.phaseDegrees)));
        }
        // The -3 dB points lie at 1/sqrt(2) of the centre and +-45 degrees.
        QVERIFY(std::fabs(points[82].magnitude / points[81].magnitude - M_SQRT1_2) < 1e-4);
        QVERIFY(std::fabs(points[82].phaseDegrees - 45) < 0.01);
        QVERIFY(std::fabs(points[83].phaseDegrees + 45) < 0.01);
        qInfo("K %g: worst magnitude difference %.2e relative, worst phase difference %.2e degrees", K,
              worstMagnitude, worstPhase);
    }

    // The one-pole model is exact for this netlist, so the two agree to
    // ngspice's own precision; the formulas' Pi moves frequencies by 1.3e-10.
    void realAmplifierAgreesWithNgspice_data()
    {
        QTest::addColumn<double>("gbw");
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("C");
        for (double gbw : {1e5, 1e6, 1e7})
            for (double K : {1.0, 3.0, 3.9293, 3.99})
                for (double C : {1.1254e-8, 1.1254e-8 / 25})
                    QTest::newRow(qPrintable(QStringLiteral("GBW %1, K %2, C %3").arg(gbw).arg(K).arg(C)))
                        << gbw << K << C;
    }
    void realAmplifierAgreesWithNgspice()
    {
        QFETCH(double, gbw);
        QFETCH(double, K);
        QFETCH(double, C);
        const double R = 10000, RA = 10000, RB = RA * (K - 1), a0 = 2e5;
        const double fo = CentreFrequency(R, C);
        const Amplifier amplifier{gbw, a0};

        const QList<Point> points =
            simulate(netlist(EqualParts(R, C, RA, RB), fo, {fo}, "real.txt", onePoleOpAmp(gbw, a0)), "real.txt");
        QCOMPARE(points.size(), 81 + 1);
        double worst = 0;
        for (const Point& p : points) {
            const std::complex<double> spice = std::polar(p.magnitude, p.phaseDegrees * M_PI / 180);
            const std::complex<double> model = AmplifierResponse(p.f, R, C, 1 + RB / RA, amplifier);
            const double difference = std::abs(model - spice) / std::abs(spice);
            worst = std::max(worst, difference);
            QVERIFY2(difference <= 1e-6, qPrintable(QStringLiteral("f %1: %2 %3j vs %4 %5j")
                                                        .arg(p.f)
                                                        .arg(model.real())
                                                        .arg(model.imag())
                                                        .arg(spice.real())
                                                        .arg(spice.imag())));
        }
        qInfo("worst difference %.2e relative", worst);
    }

    // Seven separate parts, each up to 40 % off a base circuit, some of
    // them unstable (ngspice's AC analysis is the same algebra either way).
    // Magnitude within 1e-4 relative as above; the full phase of Response
    // within 0.002 degrees, modulo 360.
    void unequalPartsAgreeWithNgspice_data()
    {
        QTest::addColumn<int>("circuit");
        for (int i = 0; i < 6; ++i)
            QTest::newRow(qPrintable(QStringLiteral("random circuit %1").arg(i))) << i;
    }
    void unequalPartsAgreeWithNgspice()
    {
        QFETCH(int, circuit);
        std::mt19937_64 random(1000 + circuit);
        std::uniform_real_distribution<double> off(0.6, 1.4);
        std::uniform_real_distribution<double> gain(1.0, 3.8);
        const double R = 10000, C = 1.1254e-8, RA = 10000;
        const double R1 = R * off(random), R3 = R * off(random), R2 = R * off(random);
        const Parts p{R1, R2, R3, C * off(random), C * off(random), RA * off(random), RA * (gain(random) - 1)};
        const double fo = Analyse(p).fo;
        const QList<Point> points = simulate(netlist(p, fo, {fo}, "ac.txt"), "ac.txt");
        QCOMPARE(points.size(), 81 + 1);
        for (const Point& point : points) {
            const std::complex<double> h = Response(p, point.f);
            const double dm = std::fabs(std::abs(h) - point.magnitude) / point.magnitude;
            const double phase = std::arg(h) * 180 / M_PI;
            const double dp = std::fabs(std::remainder(phase - point.phaseDegrees, 360.0));
            QVERIFY2(dm <= MagnitudeTolerance && dp <= PhaseTolerance,
                     qPrintable(QStringLiteral("f %1: |H| %2 vs %3, phase %4 vs %5 (stable %6)")
                                    .arg(point.f)
                                    .arg(std::abs(h))
                                    .arg(point.magnitude)
                                    .arg(phase)
                                    .arg(point.phaseDegrees)
                                    .arg(Analyse(p).stable)));
        }
    }
};

QTEST_GUILESS_MAIN(TestSpice)
#include "tst_spice.moc"
