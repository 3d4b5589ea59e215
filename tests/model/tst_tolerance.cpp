// The circuit of seven separate parts and the tolerance analysis: the
// general response against FilterResponse, its fo, B, A against the
// response itself, the Monte Carlo against analytic answers and a sorted
// sample, and the worst case against all corners visited here.
#include "filter.h"
#include "parts.h"
#include "tolerance.h"

#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

using namespace vorquel;

namespace {

bool near(double a, double b, double relative)
{
    return std::fabs(a - b) <= relative * std::fabs(b);
}

// The default design as the verification fields hold it.
constexpr double R = 10000, C = 1.1254e-8, RA = 10000, RB = 29293;

ToleranceSettings settingsFor(Parts nominal, Tolerances t, std::uint64_t runs)
{
    ToleranceSettings s;
    s.nominal = nominal;
    s.tolerance = t;
    s.runs = runs;
    return s;
}

// Nearest-rank percentile of a sample.
double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const auto rank = std::max<std::size_t>(1, std::size_t(std::ceil(p * double(v.size()) - 1e-9)));
    return v[rank - 1];
}

// |H| at f found by bisection on FilterResponse for the -3 dB points.
double edge(double lo, double hi, double level, double C_, double R_, double K, bool rising)
{
    for (int i = 0; i < 200; ++i) {
        const double mid = std::sqrt(lo * hi);
        double m = 0, p = 0;
        FilterResponse(mid, C_, R_, K, m, p);
        ((m < level) == rising ? lo : hi) = mid;
    }
    return std::sqrt(lo * hi);
}

bool sameSummary(const Summary& a, const Summary& b)
{
    return a.mean == b.mean && a.sd == b.sd && a.min == b.min && a.max == b.max && a.p5 == b.p5 && a.p95 == b.p95;
}

} // namespace

class TestTolerance : public QObject {
    Q_OBJECT

private slots:
    void equalPartsGiveFilterResponse_data()
    {
        QTest::addColumn<double>("K");
        for (double K : {1.0, 2.0, 3.0, 3.9293, 3.99, 5.0})
            QTest::newRow(qPrintable(QStringLiteral("K %1").arg(K))) << K;
    }
    void equalPartsGiveFilterResponse()
    {
        QFETCH(double, K);
        const Parts p = EqualParts(R, C, RA, RA * (K - 1));
        for (double f = 3; f < 3e6; f *= 1.41) {
            double m = 0, phase = 0;
            FilterResponse(f, C, R, 1 + (RA * (K - 1)) / RA, m, phase);
            const std::complex<double> h = Response(p, f);
            QVERIFY2(near(std::abs(h), m, 1e-11), qPrintable(QString::number(f)));
            // FilterResponse folds its phase into -90 .. 90 with the one-argument arctangent.
            const double folded = std::atan(h.imag() / h.real()) * 180 / Pi;
            QVERIFY2(std::fabs(folded - phase) < 1e-8, qPrintable(QString::number(f)));
        }
    }

    // fo where the phase crosses 0, B between the -3 dB points, A at fo,
    // found on FilterResponse for the equal circuit.
    void analyseAgainstTheResponse_data()
    {
        QTest::addColumn<double>("K");
        for (double K : {1.0, 2.0, 3.0, 3.9293})
            QTest::newRow(qPrintable(QStringLiteral("K %1").arg(K))) << K;
    }
    void analyseAgainstTheResponse()
    {
        QFETCH(double, K);
        const Performance p = Analyse(EqualParts(R, C, RA, RA * (K - 1)));
        const Performance q = Analyse(R, C, RA, RA * (K - 1));
        QVERIFY(near(p.fo, q.fo, 1e-12) && near(p.B, q.B, 1e-12) && near(p.Q, q.Q, 1e-12));
        QVERIFY(std::fabs(p.A - q.A) < 1e-12);
        const Parts fromCircuit = EqualParts(Circuit{R, C, RA, RA * (K - 1)});
        QVERIFY(fromCircuit.R1 == R && fromCircuit.R3 == R && fromCircuit.C2 == C && fromCircuit.RA == RA);

        double peak = 0, phase = 0;
        FilterResponse(p.fo, C, R, K, peak, phase);
        QVERIFY(std::fabs(phase) < 1e-6);
        QVERIFY(std::fabs(20 * std::log10(peak) - p.A) < 1e-9);
        const double low = edge(p.fo / 1000, p.fo, peak / std::sqrt(2.0), C, R, K, true);
        const double high = edge(p.fo, p.fo * 1000, peak / std::sqrt(2.0), C, R, K, false);
        QVERIFY2(near(high - low, p.B, 1e-9), qPrintable(QStringLiteral("%1 %2").arg(high - low).arg(p.B)));
    }

    void unequalStability()
    {
        // a1 = C2 (G1 + (1 - K) G3 + G2) + C1 G2: a smaller feedback R3 needs a
        // smaller K to oscillate.
        Parts p = EqualParts(R, C, RA, 2.5 * RA);
        QVERIFY(Analyse(p).stable);
        p.R3 = R / 3; // a1 = C G (1 - 4.5 + 1 + 1) < 0
        QVERIFY(!Analyse(p).stable);
        QVERIFY(std::isnan(Analyse(p).B) && std::isnan(Analyse(p).A) && std::isnan(Analyse(p).Q));
    }

    void zeroTolerances()
    {
        const Parts nominal = EqualParts(R, C, RA, RB);
        ToleranceSettings s = settingsFor(nominal, {0, 0, 0, 0}, 3000);
        const ToleranceResult r = MonteCarlo(s);
        QVERIFY(r.complete);
        const Performance n = Analyse(nominal);
        QCOMPARE(r.stableRuns, std::uint64_t(3000));
        QCOMPARE(r.yield, 100.0);
        QCOMPARE(r.unstableShare, 0.0);
        for (auto [summary, value] : {std::pair{r.fo, n.fo}, {r.B, n.B}, {r.A, n.A}, {r.Q, n.Q}}) {
            QCOMPARE(summary.sd, 0.0);
            for (double x : {summary.mean, summary.min, summary.max, summary.p5, summary.p95})
                QVERIFY(x == value);
        }
        for (int i = 0; i < EnvelopePoints; i += 37)
            for (const std::vector<double>* curve : {&r.envelope.min, &r.envelope.p5, &r.envelope.median,
                                                     &r.envelope.p95, &r.envelope.max})
                QVERIFY(near((*curve)[i], r.envelope.nominal[i], 1e-12));
        std::uint64_t counted = 0;
        for (std::uint64_t c : r.foHistogram.counts)
            counted += c;
        QCOMPARE(counted, std::uint64_t(3000));

        const WorstCase w = WorstCorners(nominal, {0, 0, 0, 0});
        QVERIFY(!w.anyUnstable);
        QVERIFY(w.foMin == n.fo && w.foMax == n.fo && w.BMin == n.B && w.BMax == n.B && w.AMin == n.A && w.AMax == n.A);
    }

    // Only RB varies: K >= 4 when RB (1 + t u) >= 3 RA, u the deviation.
    void unstableShareOfRB_data()
    {
        QTest::addColumn<int>("spread");
        QTest::addColumn<double>("expected");
        // u0 = (3 RA / RB - 1) / t with RB = 2.9 RA, t = 10 %.
        const double u0 = (3 / 2.9 - 1) / 0.1;
        QTest::newRow("uniform: (1 - u0) / 2") << int(Spread::Uniform) << (1 - u0) / 2;
        // sigma = t / 3, cut at 3 sigma: (Phi(3) - Phi(3 u0)) / (2 Phi(3) - 1).
        const auto Phi = [](double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); };
        QTest::newRow("gaussian, cut") << int(Spread::Gaussian) << (Phi(3) - Phi(3 * u0)) / (2 * Phi(3) - 1);
    }
    void unstableShareOfRB()
    {
        QFETCH(int, spread);
        QFETCH(double, expected);
        const std::uint64_t n = 40000;
        ToleranceSettings s = settingsFor(EqualParts(R, C, RA, 2.9 * RA), {0, 0, 0, 10}, n);
        s.spread = Spread(spread);
        const ToleranceResult r = MonteCarlo(s);
        const double share = r.unstableShare / 100;
        const double sigma = std::sqrt(expected * (1 - expected) / double(n));
        QVERIFY2(std::fabs(share - expected) < 4 * sigma,
                 qPrintable(QStringLiteral("%1 against %2 +- %3").arg(share).arg(expected).arg(sigma)));
        QCOMPARE(r.stableRuns + std::uint64_t(std::llround(share * double(n))), n);
    }

    // Only the capacitors vary, uniformly by 20 %, K = 2: fo ~ 1/sqrt((1 +
    // 0.2 u1)(1 + 0.2 u2)) is within 5 % while the product lies in
    // [1/1.05^2, 1/0.95^2]; B = (G/C1 + G/C2)/(2 pi) moves by 25 % at most,
    // inside a 50 % window. The probability is integrated here over u1.
    void yieldOfTheCapacitors()
    {
        const std::uint64_t n = 40000;
        ToleranceSettings s = settingsFor(EqualParts(R, C, RA, RA), {0, 20, 0, 0}, n);
        s.BWindow = 50;
        const ToleranceResult r = MonteCarlo(s);
        const double lo = 1 / (1.05 * 1.05), hi = 1 / (0.95 * 0.95);
        double inside = 0;
        const int grid = 2000;
        for (int i = 0; i < grid; ++i) {
            const double a = 1 + 0.2 * (2 * (i + 0.5) / grid - 1);
            const double u2lo = std::clamp((lo / a - 1) / 0.2, -1.0, 1.0);
            const double u2hi = std::clamp((hi / a - 1) / 0.2, -1.0, 1.0);
            inside += (u2hi - u2lo) / 2;
        }
        const double expected = inside / grid;
        const double sigma = std::sqrt(expected * (1 - expected) / double(n));
        QVERIFY2(std::fabs(r.yield / 100 - expected) < 4 * sigma,
                 qPrintable(QStringLiteral("%1 against %2").arg(r.yield / 100).arg(expected)));
        QCOMPARE(r.unstableShare, 0.0);
    }

    // The extremes over the corners, here by brute force on the closed
    // form of H(s); and no Monte Carlo run lies outside them.
    void worstCaseAgainstCorners()
    {
        const Parts n{10e3, 8.2e3, 12e3, 10e-9, 12e-9, 10e3, 25e3};
        const Tolerances t{2, 5, 1, 1};
        const WorstCase w = WorstCorners(n, t);
        double foMin = HUGE_VAL, foMax = 0, BMin = HUGE_VAL, BMax = 0, AMin = HUGE_VAL, AMax = -HUGE_VAL;
        bool unstable = false;
        const double tol[7] = {t.R, t.R, t.R, t.C, t.C, t.RA, t.RB};
        const double nom[7] = {n.R1, n.R2, n.R3, n.C1, n.C2, n.RA, n.RB};
        for (int corner = 0; corner < 128; ++corner) {
            double v[7];
            for (int k = 0; k < 7; ++k)
                v[k] = nom[k] * (1 + ((corner >> k) & 1 ? 1 : -1) * tol[k] / 100);
            const double G1 = 1 / v[0], G2 = 1 / v[1], G3 = 1 / v[2], C1 = v[3], C2 = v[4];
            const double K = 1 + v[6] / v[5];
            const double s1 = C2 * (G1 + (1 - K) * G3 + G2) + C1 * G2;
            const double fo = std::sqrt(G2 * (G1 + G3) / (C1 * C2)) / (2 * M_PI);
            foMin = std::min(foMin, fo);
            foMax = std::max(foMax, fo);
            if (s1 <= 0) {
                unstable = true;
                continue;
            }
            const double B = s1 / (C1 * C2) / (2 * M_PI), A = 20 * std::log10(K * G1 * C2 / s1);
            BMin = std::min(BMin, B);
            BMax = std::max(BMax, B);
            AMin = std::min(AMin, A);
            AMax = std::max(AMax, A);
        }
        QCOMPARE(w.anyUnstable, unstable);
        QVERIFY(near(w.foMin, foMin, 1e-9) && near(w.foMax, foMax, 1e-9));
        QVERIFY(near(w.BMin, BMin, 1e-9) && near(w.BMax, BMax, 1e-9));
        QVERIFY(std::fabs(w.AMin - AMin) < 1e-9 && std::fabs(w.AMax - AMax) < 1e-9);

        const ToleranceResult r = MonteCarlo(settingsFor(n, t, 5000));
        QVERIFY(r.fo.min >= w.foMin && r.fo.max <= w.foMax);
        QVERIFY(r.B.min >= w.BMin && r.B.max <= w.BMax);
        QVERIFY(r.A.min >= w.AMin && r.A.max <= w.AMax);
    }

    // The default design at 1, 5, 1, 1 %: the box holds circuits on the
    // edge of oscillation, where B reaches 0 and A grows without bound.
    void worstCaseFindsTheOscillator()
    {
        const WorstCase w = WorstCorners(EqualParts(R, C, RA, RB), {1, 5, 1, 1});
        QVERIFY(w.anyUnstable);
        QCOMPARE(w.BMin, 0.0);
        QVERIFY(std::isinf(w.AMax));
        const ToleranceResult r = MonteCarlo(settingsFor(EqualParts(R, C, RA, RB), {1, 5, 1, 1}, 5000));
        QVERIFY(r.stableRuns < r.runs);
        QVERIFY(r.fo.min >= w.foMin && r.fo.max <= w.foMax);
        QVERIFY(r.B.max <= w.BMax && r.A.min >= w.AMin);
        QVERIFY(!WorstCorners(EqualParts(R, C, RA, RA), {1, 5, 1, 1}).anyUnstable);
    }

    void sameResultOnAnyThreads()
    {
        ToleranceSettings s = settingsFor(EqualParts(R, C, RA, 2.8 * RA), {1, 5, 1, 1}, 7777);
        s.spread = Spread::Gaussian;
        s.seed = 42;
        s.threads = 1;
        const ToleranceResult one = MonteCarlo(s);
        s.threads = 4;
        const ToleranceResult four = MonteCarlo(s);
        QVERIFY(one.complete && four.complete);
        QCOMPARE(one.stableRuns, four.stableRuns);
        QCOMPARE(one.acceptedRuns, four.acceptedRuns);
        QVERIFY(sameSummary(one.fo, four.fo) && sameSummary(one.B, four.B) && sameSummary(one.A, four.A)
                && sameSummary(one.Q, four.Q));
        QVERIFY(one.foHistogram.counts == four.foHistogram.counts);
        QVERIFY(one.BHistogram.counts == four.BHistogram.counts);
        for (auto curve : {&Envelope::min, &Envelope::p5, &Envelope::median, &Envelope::p95, &Envelope::max})
            QVERIFY(one.envelope.*curve == four.envelope.*curve);
        s.seed = 43;
        QVERIFY(!sameSummary(MonteCarlo(s).fo, one.fo));
    }

    // The binned percentiles against the sorted sample, within the bound
    // binned.h states: half a bin of the quantity; for the envelope's log
    // |H|^2 bins, (ln max - ln min) / 2048 in ln |H|.
    void percentilesWithinTheirBound()
    {
        ToleranceSettings s = settingsFor(EqualParts(R, C, RA, 2.6 * RA), {5, 5, 2, 2}, 6000);
        const ToleranceResult r = MonteCarlo(s);
        std::vector<double> fo, B, A, Q;
        std::vector<std::vector<double>> m(4);
        const int at[4] = {0, 150, 199, 399};
        for (std::uint64_t run = 0; run < s.runs; ++run) {
            const Parts p = DrawParts(s, run);
            const Performance q = Analyse(p);
            if (!q.stable)
                continue;
            fo.push_back(q.fo);
            B.push_back(q.B);
            A.push_back(q.A);
            Q.push_back(q.Q);
            for (int k = 0; k < 4; ++k)
                m[k].push_back(std::abs(Response(p, r.envelope.f[at[k]])));
        }
        QCOMPARE(std::uint64_t(fo.size()), r.stableRuns);
        for (auto [sample, summary] : {std::pair{&fo, r.fo}, {&B, r.B}, {&A, r.A}, {&Q, r.Q}}) {
            const double lo = *std::min_element(sample->begin(), sample->end());
            const double hi = *std::max_element(sample->begin(), sample->end());
            QCOMPARE(summary.min, lo);
            QCOMPARE(summary.max, hi);
            const double bound = (hi - lo) / (2 * 4096) * (1 + 1e-9);
            QVERIFY(std::fabs(summary.p5 - percentile(*sample, 0.05)) <= bound);
            QVERIFY(std::fabs(summary.p95 - percentile(*sample, 0.95)) <= bound);
            double mean = 0;
            for (double x : *sample)
                mean += x;
            mean /= double(sample->size());
            double ss = 0;
            for (double x : *sample)
                ss += (x - mean) * (x - mean);
            QVERIFY(near(summary.mean, mean, 1e-12));
            QVERIFY(near(summary.sd, std::sqrt(ss / double(sample->size() - 1)), 1e-9));
        }
        for (int k = 0; k < 4; ++k) {
            const int i = at[k];
            const double lo = *std::min_element(m[k].begin(), m[k].end());
            const double hi = *std::max_element(m[k].begin(), m[k].end());
            QVERIFY(near(r.envelope.min[i], lo, 1e-12) && near(r.envelope.max[i], hi, 1e-12));
            const double bound = (std::log(hi) - std::log(lo)) / 2048 + 1e-12;
            for (auto [p, curve] : {std::pair{0.05, &Envelope::p5}, {0.5, &Envelope::median}, {0.95, &Envelope::p95}})
                QVERIFY2(std::fabs(std::log((r.envelope.*curve)[i]) - std::log(percentile(m[k], p))) <= bound,
                         qPrintable(QStringLiteral("f %1, p %2").arg(r.envelope.f[i]).arg(p)));
        }
    }

    void cancelLeavesNoResult()
    {
        ToleranceSettings s = settingsFor(EqualParts(R, C, RA, RB), {1, 5, 1, 1}, MaxRuns);
        s.threads = 2;
        RunControl control;
        ToleranceResult r;
        r.complete = true;
        std::thread worker([&] { r = MonteCarlo(s, &control); });
        while (control.done.load() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        control.cancel = true;
        worker.join();
        QVERIFY(!r.complete);
        QVERIFY(control.done.load() < control.total.load());
    }

    void progressReachesTheTotal()
    {
        RunControl control;
        const ToleranceResult r = MonteCarlo(settingsFor(EqualParts(R, C, RA, RB), {1, 5, 1, 1}, 1500), &control);
        QVERIFY(r.complete);
        QCOMPARE(control.done.load(), control.total.load());
    }
};

QTEST_GUILESS_MAIN(TestTolerance)
#include "tst_tolerance.moc"
