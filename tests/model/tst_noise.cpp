// The output noise of each source against ngspice's .noise analysis of the
// exported netlist (SpiceNetlist), several circuits and amplifiers, with
// and without the op-amp's own noise, equal parts and unequal ones; the integrated noise against a
// brute-force integral of the density; the refusals.
//
// The netlist's op-amp is a transconductance GA of 1 S from (n2 - ninv)
// into RP = A0 ohms || CP, buffered to vo. The op-amp's sources are added
// as equivalent noise resistors behind unit-gain buffers:
//   en: a resistor Ren = en^2 / 4kT alone on node ena, whose open-circuit
//       noise sqrt(4kT Ren) = en a second 1 S transconductance GEN senses
//       beside GA, as a voltage in series with the + input would be;
//   in: at each input a resistor Rin = 4kT / in^2 shorted by a 0 V source,
//       whose noise current sqrt(4kT / Rin) = in a current-controlled
//       current source of gain 1 puts into n2 (and into ninv).
// RP itself is a noisy resistor: its current sqrt(4kT / A0) into np, against
// GA's 1 S, is an en of sqrt(4kT / A0), added in quadrature to the op-amp's
// en on the model's side.
// ngspice's Boltzmann constant is CODATA 2014's, 1.38064852e-23; the model
// (the exact SI value) is run at T 1.38064852e-23 / 1.380649e-23 times
// ngspice's 300 K, which gives the same 4kT. What is left is the model's Pi
// (1.3e-10 in frequency) and ngspice's printed digits: 1e-6 relative holds.
#include "netlist.h"
#include "noise.h"
#include "ngspicebatch.h"

#include "bode.h"
#include "filter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace vorquel;

Q_DECLARE_METATYPE(NoiseStatus)

namespace {

constexpr double SpiceBoltzmann = 1.38064852e-23;
constexpr double SpiceTemperature = 300; // K: .options temp = 26.85 C
constexpr double ModelTemperature = SpiceTemperature * SpiceBoltzmann / Boltzmann;
constexpr double FourKT = 4 * SpiceBoltzmann * SpiceTemperature;
constexpr double Tolerance = 1e-6;

// ngspice's devices for each of the model's sources, in NoiseSource order;
// en is RENA with RP, in is RINP with RINM.
const char* const SpiceColumns[] = {"onoise_r1",   "onoise_r2",   "onoise_r3",   "onoise_ra", "onoise_rb",
                                    "onoise_rena", "onoise_rinp", "onoise_rinm", "onoise_rp"};

struct SpiceNoise {
    double f;
    double output, input;      // V/sqrt(Hz)
    double device[9];          // as SpiceColumns, V/sqrt(Hz)
};

QString number(double x)
{
    return QString::number(x, 'g', 17);
}

// The devices in the netlist: RB is a 0 V source at K = 1, and the op-amp's
// sources are left out when they are 0. ngspice refuses the whole wrdata
// for a vector it has not got.
QList<int> presentDevices(const Parts& p, double en, double in)
{
    QList<int> present;
    for (int d = 0; d < 9; ++d)
        if (!(d == 4 && p.RB == 0) && !(d == 5 && en == 0) && !((d == 6 || d == 7) && in == 0))
            present.append(d);
    return present;
}

// The exported netlist with each of the five R and C lines set to the
// part's own value, its AC sweep replaced by a noise analysis from V1 to vo
// over fo/100 .. 100 fo, with the op-amp's sources added.
QString noiseNetlist(const Parts& p, double fo, const Amplifier& amplifier, double en, double in)
{
    QString n = QString::fromStdString(SpiceNetlist(Circuit{p.R1, p.C1, p.RA, p.RB}, fo, amplifier));
    n.truncate(n.indexOf("\n.ac ") + 1);
    const std::pair<const char*, double> lines[] = {
        {"R1 vi n1 ", p.R1}, {"C1 n1 0 ", p.C1}, {"C2 n1 n2 ", p.C2}, {"R2 n2 0 ", p.R2}, {"R3 vo n1 ", p.R3}};
    for (const auto& [line, value] : lines) {
        const qsizetype at = n.indexOf("\n" + QString(line)) + 1 + qsizetype(qstrlen(line));
        n.replace(at, n.indexOf('\n', at) - at, number(value));
    }
    if (en > 0)
        n += "RENA ena 0 " + number(en * en / FourKT) + "\nGEN 0 np ena 0 1\n";
    if (in > 0) {
        const QString rin = number(FourKT / (in * in));
        n += "RINP inpa 0 " + rin + "\nVINP inpa 0 0\nFINP 0 n2 VINP 1\n";
        n += "RINM inma 0 " + rin + "\nVINM inma 0 0\nFINM 0 ninv VINM 1\n";
    }
    n += ".options temp=26.85\n";
    n += ".noise v(vo) V1 dec 20 " + number(fo / 100) + " " + number(fo * 100) + " 1\n";
    n += ".control\nset wr_singlescale\noption numdgt=15\nrun\nsetplot noise1\n";
    n += "wrdata noise.txt onoise_spectrum inoise_spectrum";
    for (int d : presentDevices(p, en, in))
        n += QStringLiteral(" ") + SpiceColumns[d];
    n += "\nquit\n.endc\n.end\n";
    return n;
}

// ngspice run on the netlist, its columns read back; an absent device is 0.
QList<SpiceNoise> simulate(const QString& netlist, const QList<int>& present)
{
    const auto data = testing::runNgspiceBatch(netlist.toStdString(), QStringLiteral("noise.txt"));
    if (!data)
        return {};
    QList<SpiceNoise> points;
    for (const QByteArray& line : data->split('\n')) {
        const QList<QByteArray> cols = line.simplified().split(' ');
        if (cols.size() != 3 + present.size())
            continue;
        SpiceNoise p{};
        p.f = cols[0].toDouble();
        p.output = cols[1].toDouble();
        p.input = cols[2].toDouble();
        for (int c = 0; c < present.size(); ++c)
            p.device[present[c]] = cols[3 + c].toDouble();
        points.append(p);
    }
    return points;
}

bool near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance * std::fabs(b);
}

OpAmp opAmp(double gbw, double a0, double en, double in)
{
    OpAmp a = IdealOpAmp();
    a.gbw = gbw;
    a.a0 = a0;
    a.en = en;
    a.in = in;
    return a;
}

// Simpson's rule on 2 n panels uniform in ln f: the brute-force integral.
NoisePowers bruteIntegral(const Parts& p, const OpAmp& a, double f1, double f2, int n)
{
    NoisePowers sum;
    const double x1 = std::log(f1), h = (std::log(f2) - x1) / (2 * n);
    for (int i = 0; i <= 2 * n; ++i) {
        const double f = std::exp(x1 + i * h);
        const double w = (i == 0 || i == 2 * n) ? 1 : (i % 2 ? 4 : 2);
        const NoisePowers d = OutputNoiseDensity(p, a, DefaultNoiseTemperature, f);
        for (std::size_t s = 0; s < NoiseSourceCount; ++s)
            sum.of[s] += w * h / 3 * d.of[s] * f;
    }
    return sum;
}

} // namespace

class TestNoise : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(testing::ngspiceInstalled(), testing::NgspiceMissing);
    }

    void agreesWithNgspice_data()
    {
        QTest::addColumn<double>("R");
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("gbw");
        QTest::addColumn<double>("a0");
        QTest::addColumn<double>("en"); // V/sqrt(Hz)
        QTest::addColumn<double>("in"); // A/sqrt(Hz)
        QTest::addColumn<bool>("unequal");
        const double C = 1.1254e-8;
        QTest::newRow("default design, 1 MHz, resistors only") << 1e4 << C << 3.9293 << 1e6 << 2e5 << 0.0 << 0.0
                                                               << false;
        QTest::newRow("default design, bipolar noise") << 1e4 << C << 3.9293 << 1e6 << 2e5 << 20e-9 << 0.5e-12
                                                       << false;
        QTest::newRow("K 1, RB a wire, 100 kHz") << 1e4 << C << 1.0 << 1e5 << 2e5 << 10e-9 << 0.01e-12 << false;
        QTest::newRow("K 3, 50 kHz, 10 MHz, fast bipolar") << 1e4 << C / 25 << 3.0 << 1e7 << 1e5 << 4e-9 << 1.5e-12
                                                           << false;
        QTest::newRow("K 3.99, R 1k, infinite GBW, A0 1e6") << 1e3 << C * 10 << 3.99 << HUGE_VAL << 1e6 << 5e-9
                                                           << 2e-12 << false;
        QTest::newRow("K 2, R 100k, current noise only") << 1e5 << C / 10 << 2.0 << 1e6 << 2e5 << 0.0 << 10e-12
                                                         << false;
        QTest::newRow("K 3.5, 100 kHz GBW near its limit, resistors only")
            << 1e4 << C / 10 << 3.5 << 1e5 << 2e5 << 0.0 << 0.0 << false;
        QTest::newRow("unequal parts, K 3.5, bipolar noise") << 1e4 << C << 3.5 << 1e6 << 2e5 << 20e-9 << 0.5e-12
                                                             << true;
        QTest::newRow("unequal parts, K 2, resistors only") << 1e4 << C << 2.0 << 1e6 << 2e5 << 0.0 << 0.0 << true;
    }
    void agreesWithNgspice()
    {
        QFETCH(double, R);
        QFETCH(double, C);
        QFETCH(double, K);
        QFETCH(double, gbw);
        QFETCH(double, a0);
        QFETCH(double, en);
        QFETCH(double, in);
        QFETCH(bool, unequal);
        // Unequal: each R and C a part of its own, up to 20 % off.
        const Parts parts = unequal ? Parts{0.82 * R, 1.2 * R, 1.1 * R, 0.9 * C, 1.15 * C, 1e4, 1e4 * (K - 1)}
                                    : EqualParts(R, C, 1e4, 1e4 * (K - 1));
        const double fo = CentreFrequency(R, C);
        const Amplifier amplifier{gbw, a0};
        const QList<SpiceNoise> points =
            simulate(noiseNetlist(parts, fo, amplifier, en, in), presentDevices(parts, en, in));
        QCOMPARE(points.size(), 81);

        // RP's current as a second en, in quadrature.
        const OpAmp model = opAmp(gbw, a0, std::sqrt(en * en + FourKT / a0), in);
        double worst = 0;
        for (const SpiceNoise& point : points) {
            const NoisePowers d = OutputNoiseDensity(parts, model, ModelTemperature, point.f);
            const auto& s = point.device;
            const double spice[NoiseSourceCount] = {s[0], s[1], s[2], s[3], s[4], std::hypot(s[5], s[8]),
                                                    std::hypot(s[6], s[7])};
            for (std::size_t i = 0; i < NoiseSourceCount; ++i) {
                const double mine = std::sqrt(d.of[i]);
                // A source too small to count beside the others is compared
                // against the total instead.
                const double scale = std::max(spice[i], 1e-3 * point.output);
                const double difference = std::fabs(mine - spice[i]) / scale;
                worst = std::max(worst, difference);
                QVERIFY2(difference <= Tolerance,
                         qPrintable(QStringLiteral("f %1, %2: %3 vs ngspice %4")
                                        .arg(point.f)
                                        .arg(QString::fromUtf8(NoiseSourceNames[i].data(), NoiseSourceNames[i].size()))
                                        .arg(mine, 0, 'g', 12)
                                        .arg(spice[i], 0, 'g', 12)));
            }
            const double total = std::sqrt(d.total());
            QVERIFY2(near(total, point.output, Tolerance),
                     qPrintable(QStringLiteral("f %1: output %2 vs %3").arg(point.f).arg(total).arg(point.output)));
            const double input = InputReferredDensity(parts, model, ModelTemperature, point.f);
            QVERIFY2(near(input, point.input, Tolerance),
                     qPrintable(QStringLiteral("f %1: input %2 vs %3").arg(point.f).arg(input).arg(point.input)));
            worst = std::max({worst, std::fabs(total - point.output) / point.output,
                              std::fabs(input - point.input) / point.input});
        }
        qInfo("worst difference from ngspice %.2e relative", worst);
    }

    // Each source's power over the band against Simpson's rule on a million
    // panels, for the default band f1 .. f2 and for wide ones.
    void integratedAgainstBruteForce_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("gbw");
        QTest::addColumn<double>("bandLow");  // in fo, 0: the design's f1
        QTest::addColumn<double>("bandHigh"); // in fo, 0: the design's f2
        QTest::newRow("default design, f1 .. f2") << 3.9293 << 1e6 << 0.0 << 0.0;
        QTest::newRow("default design, fo/100 .. 100 fo") << 3.9293 << 1e6 << 0.01 << 100.0;
        QTest::newRow("K 3.99, Q 141, fo/10 .. 10 fo") << 3.99 << 1e7 << 0.1 << 10.0;
        QTest::newRow("K 1, 1 Hz .. 1 MHz over fo") << 1.0 << 1e6 << 1 / 2000.0 << 500.0;
        QTest::newRow("slow amplifier, up to 1000 fo") << 3.0 << 1e5 << 0.5 << 1000.0;
    }
    void integratedAgainstBruteForce()
    {
        QFETCH(double, K);
        QFETCH(double, gbw);
        QFETCH(double, bandLow);
        QFETCH(double, bandHigh);
        const double R = 1e4, C = 1.1254e-8;
        const Parts p = EqualParts(R, C, 1e4, 1e4 * (K - 1));
        const OpAmp a = opAmp(gbw, 2e5, 20e-9, 0.5e-12);
        const BandMarkers design = IdealMarkers(R, C, K);
        const double f1 = bandLow > 0 ? bandLow * design.fo : design.f1;
        const double f2 = bandHigh > 0 ? bandHigh * design.fo : design.f2;
        const BandNoise n = IntegratedNoise(p, a, DefaultNoiseTemperature, f1, f2);
        QCOMPARE(n.status, NoiseStatus::Ok);
        const NoisePowers brute = bruteIntegral(p, a, f1, f2, 500000);
        double shares = 0;
        for (std::size_t i = 0; i < NoiseSourceCount; ++i) {
            const auto source = static_cast<NoiseSource>(i);
            QVERIFY2(std::fabs(n.power[source] - brute[source]) <= 1e-8 * brute.total(),
                     qPrintable(QStringLiteral("%1: %2 vs %3").arg(i).arg(n.power[source]).arg(brute[source])));
            shares += n.share(source);
        }
        QVERIFY(near(n.total, brute.total(), 1e-8));
        QVERIFY(near(n.rms(), std::sqrt(brute.total()), 1e-8));
        QVERIFY(std::fabs(shares - 1) < 1e-12);
        qInfo("integrated %.6g uV rms over %.6g .. %.6g Hz", n.rms() * 1e6, f1, f2);
    }

    void refusals_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("R");
        QTest::addColumn<double>("f1");
        QTest::addColumn<double>("f2");
        QTest::addColumn<double>("temperature");
        QTest::addColumn<NoiseStatus>("status");
        QTest::newRow("K 4.05: an oscillator") << 4.05 << 1e4 << 100.0 << 1e4 << 300.0 << NoiseStatus::Unstable;
        QTest::newRow("K 4: on the edge") << 4.0 << 1e4 << 100.0 << 1e4 << 300.0 << NoiseStatus::Unstable;
        QTest::newRow("R 0") << 3.0 << 0.0 << 100.0 << 1e4 << 300.0 << NoiseStatus::BadParts;
        QTest::newRow("R infinite") << 3.0 << HUGE_VAL << 100.0 << 1e4 << 300.0 << NoiseStatus::BadParts;
        QTest::newRow("f1 0") << 3.0 << 1e4 << 0.0 << 1e4 << 300.0 << NoiseStatus::BadBand;
        QTest::newRow("f2 below f1") << 3.0 << 1e4 << 1e4 << 100.0 << 300.0 << NoiseStatus::BadBand;
        QTest::newRow("f2 infinite") << 3.0 << 1e4 << 100.0 << HUGE_VAL << 300.0 << NoiseStatus::BadBand;
        QTest::newRow("f1 NaN") << 3.0 << 1e4 << std::nan("") << 1e4 << 300.0 << NoiseStatus::BadBand;
        QTest::newRow("-1 K") << 3.0 << 1e4 << 100.0 << 1e4 << -1.0 << NoiseStatus::BadTemperature;
        QTest::newRow("0 K, noiseless op-amp: a band of no noise") << 3.0 << 1e4 << 100.0 << 1e4 << 0.0
                                                                  << NoiseStatus::Ok;
    }
    void refusals()
    {
        QFETCH(double, K);
        QFETCH(double, R);
        QFETCH(double, f1);
        QFETCH(double, f2);
        QFETCH(double, temperature);
        QFETCH(NoiseStatus, status);
        const BandNoise n = IntegratedNoise(EqualParts(R, 1.1254e-8, 1e4, 1e4 * (K - 1)), IdealOpAmp(),
                                            temperature, f1, f2);
        QCOMPARE(n.status, status);
        QCOMPARE(n.total, 0.0);
        for (std::size_t i = 0; i < NoiseSourceCount; ++i)
            QCOMPARE(n.share(static_cast<NoiseSource>(i)), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestNoise)
#include "tst_noise.moc"
