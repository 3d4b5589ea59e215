// The step, impulse and tone-burst responses against ngspice's transient
// analysis of the exported netlist (export/netlist.h): for each circuit
// of the table (real poles at K = 1, Q = 0.71, 20 and 141, and the real
// amplifier) every sample ngspice writes lies within 1e-4 of the peak of
// the model's response at that time.
//
// The netlist's ideal amplifier is a source of gain A = 1e6, so the model
// is asked for the same circuit: a stage of A0 = A and infinite GBW. The
// step rises over a thousandth of a period, and ngspice is compared with
// the model half that edge earlier (an error of the order of the squared
// edge); the impulse is a triangle of unit area that wide, and ngspice is
// compared with the model's impulse response convolved with it. The burst's
// sine is given to ngspice at f Pi / pi: ngspice's 2 pi f is then the
// model's 2 Pi f and its N / f the model's 2 pi N / w.
#include "filter.h"
#include "netlist.h"
#include "ngspicebatch.h"
#include "timeresponse.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using namespace vorquel;

Q_DECLARE_METATYPE(TimeInput)

class TestSpiceTime : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(testing::ngspiceInstalled(), testing::NgspiceMissing);
    }

    void agreesWithNgspice_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("gbw");
        QTest::addColumn<TimeInput>("input");
        const QStringList names{"step", "impulse", "burst"};
        struct Row {
            const char* name;
            double K, gbw;
        };
        for (const Row& row : {Row{"K 1, real poles", 1, HUGE_VAL}, Row{"K 2, Q 0.71", 2, HUGE_VAL},
                               Row{"K 3.9293, Q 20", 3.9293, HUGE_VAL}, Row{"K 3.99, Q 141", 3.99, HUGE_VAL},
                               Row{"real amplifier 100 kHz, K 3.9293", 3.9293, 1e5},
                               Row{"real amplifier 1 MHz, K 3.99", 3.99, 1e6}})
            for (int input = 0; input < 3; ++input)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(row.name, names[input])))
                    << row.K << row.gbw << TimeInput(input);
    }
    void agreesWithNgspice()
    {
        QFETCH(double, K);
        QFETCH(double, gbw);
        QFETCH(TimeInput, input);
        const Circuit circuit{10000, 1.1254e-8, 10000, 10000 * (K - 1)};
        NetlistOptions options;
        options.dataFile = "vorquel_tran.txt";
        const bool real = !std::isinf(gbw);
        const Amplifier amplifier = real ? Amplifier{gbw, 2e5} : Amplifier{HUGE_VAL, options.openLoopGain};
        const Parts parts = EqualParts(circuit);
        const PoleZero pz = PolesAndZeros(parts, amplifier);
        QVERIFY(pz.stable);

        TimeSettings settings;
        settings.input = input;
        settings.frequency = pz.w0 / (2 * Pi);
        const double period = 1 / settings.frequency;
        // Long enough to settle for low Q, at most 25 periods (20 with the
        // burst): ngspice's phase lag grows with the periods.
        const double span = std::min(DefaultSpan(pz, input, settings.frequency), 25 * period);
        const double edge = period / 1000;
        TransientAnalysis tran;
        tran.input = input;
        tran.span = input == TimeInput::Burst ? 20 * period : span;
        tran.maxStep = period / 2500;
        tran.edge = edge;
        tran.frequency = settings.frequency * Pi / std::numbers::pi;
        tran.cycles = settings.cycles;
        options.transient = tran;

        const auto data = testing::runNgspiceBatch(
            SpiceNetlist(circuit, settings.frequency, real ? std::optional(amplifier) : std::nullopt, options),
            QString::fromStdString(options.dataFile));
        QVERIFY(data);
        const std::vector<SpiceSample> wave = ReadSpiceWave(data->toStdString());
        QVERIFY(wave.size() > 1000);
        QVERIFY(std::fabs(wave.back().t - tran.span) < 1e-9 * tran.span);

        // The model at ngspice's times: the step half an edge earlier, the
        // impulse response convolved with the triangle (Simpson's rule, 8
        // panels a side), from two edges on.
        std::vector<double> t;
        std::vector<std::size_t> used;
        for (std::size_t i = 0; i < wave.size(); ++i)
            if (wave[i].t >= (input == TimeInput::Burst ? 0 : 2 * edge)) {
                t.push_back(wave[i].t);
                used.push_back(i);
            }
        std::vector<double> model;
        const Transfer h = CircuitTransfer(parts, amplifier);
        if (input == TimeInput::Step) {
            std::vector<double> shifted = t;
            for (double& time : shifted)
                time -= edge / 2;
            model = ResponseAtTimes(h, settings, shifted);
        } else if (input == TimeInput::Impulse) {
            constexpr int Panels = 16; // 8 a side: the kink at the apex is a node
            model.assign(t.size(), 0);
            for (int j = 0; j <= Panels; ++j) {
                const double u = edge * j / Panels;
                const double weight = (j == 0 || j == Panels ? 1 : j % 2 ? 4 : 2) * (edge / Panels) / 3;
                const double triangle = (2 / edge) * (1 - std::fabs(2 * u / edge - 1));
                std::vector<double> shifted = t;
                for (double& time : shifted)
                    time -= u;
                const std::vector<double> part = ResponseAtTimes(h, settings, shifted);
                for (std::size_t k = 0; k < t.size(); ++k)
                    model[k] += weight * triangle * part[k];
            }
        } else {
            model = ResponseAtTimes(h, settings, t);
        }
        QCOMPARE(model.size(), t.size());
        double peak = 0;
        for (double v : model)
            peak = std::max(peak, std::fabs(v));
        double worst = 0, worstTime = 0;
        for (std::size_t k = 0; k < model.size(); ++k) {
            const double difference = std::fabs(model[k] - wave[used[k]].v);
            if (difference > worst) {
                worst = difference;
                worstTime = t[k];
            }
        }
        QVERIFY2(worst <= 1e-4 * peak, qPrintable(QStringLiteral("%1 of the peak %2 at t = %3 periods")
                                                      .arg(worst / peak)
                                                      .arg(peak)
                                                      .arg(worstTime / period)));
        qInfo("%zu samples, largest difference %.2e of the peak at %g periods", model.size(), worst / peak, worstTime / period);
    }
};

QTEST_GUILESS_MAIN(TestSpiceTime)
#include "tst_spicetime.moc"
