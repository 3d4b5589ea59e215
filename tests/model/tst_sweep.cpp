// The fast sweep against the accumulated sum and the scalar reference loop:
// frequencies bit for bit, magnitudes bit for bit, phases within 4 units in
// the last place, NaN and infinity in the same places; on every instruction
// set this machine has, on one thread and on several.
#include "filter.h"
#include "sweep.h"

#include <hwy/targets.h>
#include <tbb/global_control.h>

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

using namespace vorquel;

namespace {

// f(i) = f(i - 1) + step from f(-1) = 0, as the graph command adds it up.
std::vector<double> accumulated(double step, std::size_t count)
{
    std::vector<double> f(count);
    double x = 0;
    for (double& v : f)
        v = x = x + step;
    return f;
}

// Distance in representable doubles; both finite.
std::uint64_t ulps(double a, double b)
{
    const auto key = [](double x) {
        const auto bits = std::bit_cast<std::int64_t>(x);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t ka = key(a), kb = key(b);
    return ka > kb ? std::uint64_t(ka) - std::uint64_t(kb) : std::uint64_t(kb) - std::uint64_t(ka);
}

QString kind(double x)
{
    return std::isnan(x) ? QStringLiteral("NaN") : std::isinf(x) ? QStringLiteral("inf") : QStringLiteral("finite");
}

// The largest phase difference seen, for the log.
std::uint64_t worstPhaseUlps = 0;

// Compares the fast sweep with the reference sample by sample.
bool sameSweep(double step, double C, double R, double K, std::size_t last, std::size_t size, QString& why)
{
    std::vector<double> gain, phase, refGain, refPhase;
    SweepResponse(step, C, R, K, last, size, gain, phase);
    SweepResponseScalar(step, C, R, K, last, size, refGain, refPhase);
    if (gain.size() != size || phase.size() != size || refGain.size() != size) {
        why = QStringLiteral("size %1, expected %2").arg(gain.size()).arg(size);
        return false;
    }
    for (std::size_t i = 0; i < size; ++i) {
        const auto where = [&](const char* what, double got, double want) {
            why = QStringLiteral("sample %1 %2: %3, reference %4").arg(i).arg(what).arg(got, 0, 'g', 17).arg(want, 0, 'g', 17);
            return false;
        };
        if (std::bit_cast<std::uint64_t>(gain[i]) != std::bit_cast<std::uint64_t>(refGain[i])
            && !(std::isnan(gain[i]) && std::isnan(refGain[i])))
            return where("magnitude", gain[i], refGain[i]);
        if (kind(phase[i]) != kind(refPhase[i]))
            return where("phase kind", phase[i], refPhase[i]);
        if (std::isfinite(phase[i])) {
            const std::uint64_t d = ulps(phase[i], refPhase[i]);
            worstPhaseUlps = std::max(worstPhaseUlps, d);
            if (d > 4)
                return where("phase", phase[i], refPhase[i]);
        }
    }
    return true;
}

// A capacitance that puts the pole exactly on sample `index` of a sweep of
// step 1 with R = 1: 2 - C²(R²(f²·4Pi²)) == 0 there, so with K = 4 both parts
// of the denominator vanish. Found by walking C through its neighbours.
double capacitanceOnThePole(std::size_t& index)
{
    for (index = 999; index < 1100; ++index) {
        const double f = double(index + 1);
        double C = std::sqrt(2 / ((f * f) * (4 * (Pi * Pi))));
        for (int n = 0; n < 8; ++n, C = std::nextafter(C, 1.0)) {
            for (double c : {C, std::nextafter(C, 0.0), std::nextafter(std::nextafter(C, 0.0), 0.0)})
                if (2 - (c * c) * (1 * ((f * f) * (4 * (Pi * Pi)))) == 0)
                    return c;
        }
    }
    return 0;
}

// What a plot keeps of a curve, sample by sample: per column of the plot
// the first, lowest, highest and last finite sample, in index order; a
// non-finite sample ends the stretch.
std::vector<std::size_t> keptOneByOne(const std::vector<double>& v, std::size_t count,
                                      const std::function<double(std::size_t)>& x, double width)
{
    std::vector<std::size_t> kept;
    const auto keep = [&](std::size_t i) {
        if (kept.empty() || kept.back() != i)
            kept.push_back(i);
    };
    bool open = false;
    double column = 0;
    std::size_t first = 0, low = 0, high = 0, last = 0;
    const auto close = [&] {
        if (!open)
            return;
        keep(first);
        keep(std::min(low, high));
        keep(std::max(low, high));
        keep(last);
        open = false;
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(v[i])) {
            close();
            if (!kept.empty())
                keep(CurveBreak);
            continue;
        }
        const double c = std::floor(x(i) / width);
        if (open && c == column) {
            if (v[i] < v[low])
                low = i;
            if (v[i] > v[high])
                high = i;
            last = i;
            continue;
        }
        close();
        open = true;
        column = c;
        first = low = high = last = i;
    }
    close();
    if (!kept.empty() && kept.back() == CurveBreak)
        kept.pop_back();
    return kept;
}

// The graph's Gmax: from sample 0, each sample not below the largest so
// far becomes it, over the first `count` samples.
double largestOneByOne(const std::vector<double>& v, std::size_t count)
{
    double best = v[0];
    for (std::size_t i = 0; i < count; ++i)
        if (v[i] >= best)
            best = v[i];
    return best;
}

bool sameLargest(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

} // namespace

class TestSweep : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString names;
        for (int64_t target : hwy::SupportedAndGeneratedTargets())
            names += QLatin1Char(' ') + QLatin1String(hwy::TargetName(target));
        qInfo("instruction sets:%s", qPrintable(names));
    }

    void frequencyRunsRebuildTheAccumulatedSum_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("count");
        const double fo = CentreFrequency(10000, 1.1254e-8); // the default design's circuit
        QTest::newRow("2000/3") << 2000.0 / 3 << 2'000'002;
        QTest::newRow("default design, 2fo view, N 1000") << fo / 1000 << 2002;
        QTest::newRow("default design, 20fo view, N 1000") << 10 * fo / 1000 << 2002;
        QTest::newRow("default design, 2fo view, N 1e6") << fo / 1e6 << 2'000'002;
        QTest::newRow("default design, 20fo view, N 2.5") << 10 * fo / 2.5 << 7;
        QTest::newRow("0.1") << 0.1 << 2'000'002;
        QTest::newRow("1") << 1.0 << 2'000'002;
        QTest::newRow("last bit set: 1 + 2^-52") << 1 + std::ldexp(1.0, -52) << 2'000'002;
        QTest::newRow("halves of the unit: 3 * 2^-60") << 3 * std::ldexp(1.0, -60) << 2'000'002;
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << 100'000;
        QTest::newRow("subnormal 1e-310") << 1e-310 << 100'000;
        QTest::newRow("overflows to inf: 1e307") << 1e307 << 100;
        // A spread of mantissas and exponents from a fixed generator.
        std::uint64_t state = 0x9E3779B97F4A7C15u;
        for (int n = 0; n < 24; ++n) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            const double mantissa = 1 + double(state >> 11) * std::ldexp(1.0, -53);
            const int exponent = int(state % 40) - 20;
            const double step = std::ldexp(mantissa, exponent);
            QTest::newRow(qPrintable(QStringLiteral("generated %1").arg(step, 0, 'g', 17))) << step << 300'000;
        }
    }
    void frequencyRunsRebuildTheAccumulatedSum()
    {
        QFETCH(double, step);
        QFETCH(int, count);
        const std::vector<double> expected = accumulated(step, std::size_t(count));
        const std::vector<FrequencyRun> runs = FrequencyRuns(step, std::size_t(count));
        QVERIFY(!runs.empty());
        QCOMPARE(runs.front().first, std::size_t(0));
        std::size_t run = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            while (run + 1 < runs.size() && runs[run + 1].first <= i)
                ++run;
            const double f = runs[run].base + double(i - runs[run].first) * runs[run].delta;
            if (std::bit_cast<std::uint64_t>(f) != std::bit_cast<std::uint64_t>(expected[i]))
                QFAIL(qPrintable(QStringLiteral("sample %1: %2, accumulated %3")
                                     .arg(i)
                                     .arg(f, 0, 'g', 17)
                                     .arg(expected[i], 0, 'g', 17)));
        }
        // At most two runs for each power-of-two range the sum passes through.
        int first = 0, lastExp = 0;
        std::frexp(expected.front(), &first);
        std::frexp(std::isfinite(expected.back()) ? expected.back() : std::numeric_limits<double>::max(), &lastExp);
        QVERIFY2(runs.size() <= std::size_t(2 * (lastExp - first + 1) + 1), qPrintable(QString::number(runs.size())));
    }

    void sweepMatchesTheReference_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("N");
        for (double K : {1.0, 3.9293, 4.0, 4.5})
            for (double span : {1.0, 10.0})
                for (double N : {1.0, 2.5, 1000.0, 30'000.0})
                    QTest::newRow(qPrintable(QStringLiteral("K %1, %2fo view, N %3").arg(K).arg(2 * span).arg(N)))
                        << K << span << N;
    }
    void sweepMatchesTheReference()
    {
        QFETCH(double, K);
        QFETCH(double, span);
        QFETCH(double, N);
        const double R = 10000, C = 1.1254e-8;
        const double step = span * CentreFrequency(R, C) / N;
        const auto last = std::size_t(std::floor(2 * N + 1));
        for (int64_t target : hwy::SupportedAndGeneratedTargets()) {
            hwy::SetSupportedTargetsForTest(target);
            QString why;
            const bool same = sameSweep(step, C, R, K, last, last + 2, why);
            hwy::SetSupportedTargetsForTest(0);
            QVERIFY2(same, qPrintable(QStringLiteral("%1: %2").arg(hwy::TargetName(target), why)));
        }
    }

    // Long sweeps are split over threads: one thread and several give the
    // same bits.
    void threadsChangeNothing_data()
    {
        QTest::addColumn<int>("threads");
        QTest::newRow("1 thread") << 1;
        QTest::newRow("2 threads") << 2;
        QTest::newRow("8 threads") << 8;
    }
    void threadsChangeNothing()
    {
        QFETCH(int, threads);
        const double R = 10000, C = 1.1254e-8, K = 3.9293, N = 200'000;
        const double step = 10 * CentreFrequency(R, C) / N;
        const auto last = std::size_t(2 * N + 1);
        QVERIFY(last > ParallelSweepSamples);
        std::vector<double> gain, phase;
        {
            tbb::global_control limit(tbb::global_control::max_allowed_parallelism, std::size_t(threads));
            SweepResponse(step, C, R, K, last, last + 1, gain, phase);
        }
        QString why;
        QVERIFY2(sameSweep(step, C, R, K, last, last + 1, why), qPrintable(why));
        std::vector<double> again, againPhase;
        SweepResponse(step, C, R, K, last, last + 1, again, againPhase);
        QVERIFY(std::memcmp(gain.data(), again.data(), gain.size() * sizeof(double)) == 0);
        QVERIFY(std::memcmp(phase.data(), againPhase.data(), phase.size() * sizeof(double)) == 0);
    }

    // K = 4 with the pole exactly on a sample: 0/0 there, ±90° beside it.
    void poleOnASample()
    {
        std::size_t index = 0;
        const double C = capacitanceOnThePole(index);
        QVERIFY2(C != 0, "no capacitance puts the pole on a sample");
        std::vector<double> gain, phase;
        SweepResponseScalar(1, C, 1, 4, 2001, 2002, gain, phase);
        QVERIFY(std::isnan(gain[index]) && std::isnan(phase[index]));
        QCOMPARE(std::fabs(phase[index - 1]), 90.0 * M_PI / Pi);
        for (int64_t target : hwy::SupportedAndGeneratedTargets()) {
            hwy::SetSupportedTargetsForTest(target);
            QString why;
            const bool same = sameSweep(1, C, 1, 4, 2001, 2002, why);
            hwy::SetSupportedTargetsForTest(0);
            QVERIFY2(same, qPrintable(QStringLiteral("%1: %2").arg(hwy::TargetName(target), why)));
        }
    }

    // Circuits at the ends of the double range: overflow and underflow give
    // the reference's NaN, infinity and zero.
    void extremeCircuits_data()
    {
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("R");
        QTest::addColumn<double>("K");
        QTest::newRow("huge R C") << 1e200 << 1e200 << 3.0;
        QTest::newRow("tiny R C") << 1e-200 << 1e-200 << 3.0;
        QTest::newRow("K 0") << 1.1254e-8 << 10000.0 << 0.0;
        QTest::newRow("huge K") << 1.1254e-8 << 10000.0 << 1e308;
        QTest::newRow("negative K") << 1.1254e-8 << 10000.0 << -1e5;
    }
    void extremeCircuits()
    {
        QFETCH(double, C);
        QFETCH(double, R);
        QFETCH(double, K);
        for (double step : {1e-300, 1.0, 1e150, 1e300}) {
            QString why;
            QVERIFY2(sameSweep(step, C, R, K, 1001, 1002, why), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(why)));
        }
    }

    // The arrays keep their storage between sweeps of one size, and every
    // sample past the last is zero.
    void storageIsReused()
    {
        std::vector<double> gain, phase;
        SweepResponse(1, 1.1254e-8, 10000, 3, 5000, 5002, gain, phase);
        const double* g = gain.data();
        const double* p = phase.data();
        SweepResponse(2, 1.1254e-8, 10000, 3, 5000, 5002, gain, phase);
        QCOMPARE(gain.data(), g);
        QCOMPARE(phase.data(), p);
        QCOMPARE(gain[5001], 0.0);
        QCOMPARE(phase[5001], 0.0);
        // A somewhat smaller sweep keeps the storage too; a much smaller one
        // gives it back.
        SweepResponse(1, 1.1254e-8, 10000, 3, 3000, 3002, gain, phase);
        QCOMPARE(gain.size(), std::size_t(3002));
        QVERIFY(gain.capacity() >= 5002);
        SweepResponse(1, 1.1254e-8, 10000, 3, 100, 102, gain, phase);
        QVERIFY(gain.capacity() < 5002);
        gain.assign(10, 7.0);
        SweepResponse(1, 1.1254e-8, 10000, 3, 4, 6, gain, phase);
        QCOMPARE(gain.size(), std::size_t(6));
        QCOMPARE(gain[5], 0.0);
    }

    // The columns worked out inside the sweep are those of the samples
    // taken one by one; with one thread or several.
    void columnsMatchOneByOne_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("N");
        QTest::addColumn<int>("shift"); // samples drawn this many steps to the right
        QTest::addColumn<double>("C");
        const double C = 1.1254e-8;
        QTest::newRow("defaults, 2fo, N 1000") << 3.9293 << 1.0 << 1000.0 << 0 << C;
        QTest::newRow("defaults, 20fo, N 1000") << 3.9293 << 10.0 << 1000.0 << 0 << C;
        QTest::newRow("defaults, 2fo, N 2.5") << 3.9293 << 1.0 << 2.5 << 0 << C;
        QTest::newRow("defaults, 2fo, N 1") << 3.9293 << 1.0 << 1.0 << 0 << C;
        QTest::newRow("defaults, 2fo, N 300000, threads") << 3.9293 << 1.0 << 300'000.0 << 0 << C;
        QTest::newRow("K 4.5, 20fo, N 100000, threads") << 4.5 << 10.0 << 100'000.0 << 0 << C;
        QTest::newRow("K 1, 2fo, N 100000, one step right") << 1.0 << 1.0 << 100'000.0 << 1 << C;
        // The graph's peak falls on a column's edge; half a column on, it lies inside one.
        QTest::newRow("defaults, 2fo, N 300000, peak inside a column") << 3.9293 << 1.0 << 300'000.0 << 27 << C;
        QTest::newRow("K 0: phase all NaN, magnitude all 0") << 0.0 << 1.0 << 40'000.0 << 0 << C;
        QTest::newRow("K 4 on the pole, N 60000") << 4.0 << 1.0 << 60'000.0 << 0 << -1.0;
        QTest::newRow("huge C: all NaN") << 3.0 << 1.0 << 1000.0 << 0 << 1e300;
    }
    void columnsMatchOneByOne()
    {
        QFETCH(double, K);
        QFETCH(double, span);
        QFETCH(double, N);
        QFETCH(int, shift);
        QFETCH(double, C);
        double R = 10000;
        double step = span * CentreFrequency(R, C) / N;
        if (C < 0) {
            // The pole exactly on a sample: step 1 with R = 1.
            std::size_t index = 0;
            C = capacitanceOnThePole(index);
            R = 1;
            step = 1;
        }
        const auto last = std::size_t(std::floor(2 * N + 1));
        const double xstep = 5490 / N;
        // Sample i at 120 + (i + shift)·xstep twips, in one-twip columns.
        const ColumnSplit split{-double(shift), 120, xstep, 1.0};
        const auto x = [&](std::size_t i) { return double(float(120 + (double(i) + shift) * xstep)); };
        QCOMPARE(split.x(last), x(last));
        for (int threads : {1, 2, 8}) {
            tbb::global_control limit(tbb::global_control::max_allowed_parallelism, std::size_t(threads));
            std::vector<double> gain, phase;
            KeptSamples kept;
            SweepResponse(step, C, R, K, last, last + 1, gain, phase, split, last, kept);
            std::vector<double> refGain, refPhase;
            SweepResponse(step, C, R, K, last, last + 1, refGain, refPhase);
            QVERIFY(std::memcmp(gain.data(), refGain.data(), gain.size() * sizeof(double)) == 0);
            QVERIFY(std::memcmp(phase.data(), refPhase.data(), phase.size() * sizeof(double)) == 0);
            QVERIFY(sameLargest(kept.gainLargest, largestOneByOne(refGain, last)));
            QCOMPARE(kept.gain, keptOneByOne(gain, last + 1, x, split.width));
            QCOMPARE(kept.phase, keptOneByOne(phase, last + 1, x, split.width));
            if (N >= 100'000)
                QVERIFY(kept.gain.size() < 5 * 11000);
        }
    }

    void cleanupTestCase() { qInfo("largest phase difference: %llu ulp", (unsigned long long)worstPhaseUlps); }
};

QTEST_GUILESS_MAIN(TestSweep)
#include "tst_sweep.moc"
