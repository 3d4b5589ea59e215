// The circuit of seven separate parts and the tolerance analysis: the
// general response against FilterResponse, its fo, B, A against the
// response itself, the Monte Carlo against analytic answers and a sorted
// sample, and the worst case against all corners visited here.
#include "binned.h"
#include "filter.h"
#include "montecarlo_kernel.h"
#include "parts.h"
#include "tolerance.h"

#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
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

bool same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameSummary(const Summary& a, const Summary& b)
{
    return same(a.mean, b.mean) && same(a.sd, b.sd) && same(a.min, b.min) && same(a.max, b.max) && same(a.p5, b.p5) &&
           same(a.p95, b.p95) && same(a.percentileBound, b.percentileBound);
}

// Within a relative bound of the expected value, and a little rounding.
bool within(double value, double expected, double bound, double rounding = 1e-12)
{
    return std::fabs(value - expected) <= (bound + rounding) * std::fabs(expected);
}

// The stable runs of a Monte Carlo, worked out here one by one from their
// parts: fo, B, A, Q, and |Vo/Vi| from the general response at a few of the
// envelope's frequencies.
struct Sample {
    std::vector<double> fo, B, A, Q;
    std::vector<std::vector<double>> m;
};

Sample sampleOf(const ToleranceSettings& s, const std::vector<double>& f)
{
    Sample out;
    out.m.resize(f.size());
    for (std::uint64_t run = 0; run < s.runs; ++run) {
        const Parts p = DrawParts(s, run);
        const Performance q = Analyse(p);
        if (!q.stable)
            continue;
        out.fo.push_back(q.fo);
        out.B.push_back(q.B);
        out.A.push_back(q.A);
        out.Q.push_back(q.Q);
        for (std::size_t k = 0; k < f.size(); ++k)
            out.m[k].push_back(std::abs(Response(p, f[k])));
    }
    return out;
}

// A setting of the tolerance window as a table row: circuit, tolerances,
// spread, runs.
struct Case {
    Parts nominal;
    Tolerances tolerance;
    Spread spread;
    std::uint64_t runs;
};

} // namespace

Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(vorquel::Parts)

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

    // The bins against sorted samples whose tails span many decades: every
    // percentile within the bound the bins state, and that bound within
    // 2^-11 (0.05 %) while the sample spans no more than 128 binades.
    void relativeBinsAgainstSortedSamples_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("Pareto, alpha 0.3: 1 .. 1E+20") << 0;
        QTest::newRow("log-normal, sigma 10") << 1;
        QTest::newRow("narrow: 1 +- 1E-12") << 2;
        QTest::newRow("two values") << 3;
        QTest::newRow("1E-300 .. 1E+300") << 4;
    }
    void relativeBinsAgainstSortedSamples()
    {
        QFETCH(int, kind);
        std::mt19937_64 g(7);
        std::uniform_real_distribution<double> unit(0, 1);
        std::normal_distribution<double> normal(0, 10);
        std::vector<double> v(20001);
        for (double& x : v) {
            const double u = 1 - unit(g); // (0, 1]
            x = kind == 0   ? std::pow(u, -1 / 0.3)
                : kind == 1 ? std::exp(normal(g))
                : kind == 2 ? 1 + 1e-12 * (2 * u - 1)
                : kind == 3 ? (u < 0.5 ? 3.0 : 7.0)
                            : std::pow(10.0, 600 * u - 300);
        }
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        const RelativeBins bins(*lo, *hi, 1 << 17);
        std::vector<std::uint32_t> counts(bins.size());
        for (double x : v)
            ++counts[bins.binOf(x)];
        if (kind != 4)
            QVERIFY2(bins.bound() <= std::ldexp(1.0, -11), qPrintable(QString::number(bins.bound())));
        const std::array<std::uint64_t, 5> ranks{1, NearestRank(0.05, v.size()), NearestRank(0.5, v.size()),
                                                 NearestRank(0.95, v.size()), v.size()};
        const auto at = BinsOfRanks(counts.data(), counts.size(), ranks);
        std::sort(v.begin(), v.end());
        for (std::size_t k = 0; k < ranks.size(); ++k) {
            const double exact = v[ranks[k] - 1];
            QVERIFY2(within(bins.value(at[k]), exact, bins.bound(), 0),
                     qPrintable(QStringLiteral("rank %1: %2 against %3").arg(ranks[k]).arg(bins.value(at[k])).arg(exact)));
        }
        QVERIFY(bins.value(at[0]) >= v.front() && bins.value(at[4]) <= v.back());
    }

    // Values beyond the histogram's ends, infinities and NaN among them, go
    // to the end bins; a bin index is never converted from a value out of
    // the range of size_t (undefined, and reported by the sanitizer build).
    void equalBinsAtTheEnds_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("bin");
        const double inf = HUGE_VAL, NaN = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("+inf") << 0.0 << 1.0 << inf << 39;
        QTest::newRow("-inf") << 0.0 << 1.0 << -inf << 0;
        QTest::newRow("NaN") << 0.0 << 1.0 << NaN << 0;
        QTest::newRow("1E+300 over 0 .. 1") << 0.0 << 1.0 << 1e300 << 39;
        QTest::newRow("1E+30 over a range of 1E-300") << 0.0 << 1e-300 << 1e30 << 39;
        QTest::newRow("a range beyond the doubles") << -1e308 << 1e308 << 1e308 << 39;
        QTest::newRow("the top end itself") << 0.0 << 1.0 << 1.0 << 39;
        QTest::newRow("inside") << 0.0 << 1.0 << 0.5 << 20;
    }
    void equalBinsAtTheEnds()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(double, x);
        QFETCH(int, bin);
        const BinnedValues bins(low, high, 40);
        QCOMPARE(int(bins.binOf(x)), bin);
    }

    // The envelope's 16-bit counts, by both kernels, past 65535 in a bin:
    // runs whose D is 1 (p = r = 0, q = 1) and 10^6 (q = 1000) in blocks of
    // 8192, counted in full.
    void envelopeCountsPastSixteenBits_data()
    {
        QTest::addColumn<bool>("simd");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("SIMD, 200000 and 70001") << true << 200000 << 70001;
        QTest::newRow("portable, 200000 and 70001") << false << 200000 << 70001;
        QTest::newRow("SIMD, 65535 and 65536") << true << 65535 << 65536;
        QTest::newRow("SIMD, 0 and 131072") << true << 0 << 131072;
    }
    void envelopeCountsPastSixteenBits()
    {
        QFETCH(bool, simd);
        QFETCH(int, low);
        QFETCH(int, high);
        const RelativeBins bins(1, 1e6, 8192);
        const std::uint64_t shift = bins.shift(), base = bins.base(), last = bins.last(), offset = 0;
        EnvelopeCounts counts({0}, {bins.size()});
        QVERIFY(counts.valid());
        const FrequencyBins f{&shift, &base, &last, &offset, counts.data()};
        const double x = 1;
        std::vector<double> p(8192 + MaxLanes, 0), q(8192 + MaxLanes), r(8192 + MaxLanes, 0);
        for (int left = low + high; left > 0;) {
            const int n = std::min(left, 8192);
            for (int k = 0; k < n; ++k)
                q[k] = left - k > high ? 1 : 1000;
            counts.prepare(0, std::uint32_t(n));
            (simd ? EnvelopeCountSimd : EnvelopeCountPortable)({p.data(), q.data(), r.data(), std::size_t(n)}, &x, 1, f);
            left -= n;
        }
        const std::vector<std::uint32_t> whole = counts.whole(0);
        QCOMPARE(whole[bins.binOf(1)], std::uint32_t(low));
        QCOMPARE(whole[bins.binOf(1e6)], std::uint32_t(high));
    }

    // Every percentile against the nearest-rank value of the same runs,
    // sorted here: within its stated bound, which is 0.1 % or better for fo,
    // B and Q (0.01 dB for A), and for the envelope no wider than the half
    // bin of 2048 logarithmic bins over the frequency's range. The default
    // design at 1, 5, 1, 1 % has runs on the edge of oscillation, Q up to
    // 10^6 and more.
    void percentilesAgainstSortedRuns_data()
    {
        QTest::addColumn<Case>("c");
        const Parts standard = EqualParts(R, C, RA, RB);
        QTest::newRow("default, 1 5 1 1 %, uniform") << Case{standard, {1, 5, 1, 1}, Spread::Uniform, 100000};
        QTest::newRow("default, 1 5 1 1 %, gaussian") << Case{standard, {1, 5, 1, 1}, Spread::Gaussian, 40000};
        QTest::newRow("K 3.6, 5 5 2 2 %") << Case{EqualParts(R, C, RA, 2.6 * RA), {5, 5, 2, 2}, Spread::Uniform, 20000};
        QTest::newRow("K 2, 20 % everywhere")
            << Case{EqualParts(R, C, RA, RA), {20, 20, 20, 20}, Spread::Uniform, 20000};
        // A handful of doubles, each bin more than 65536 runs.
        QTest::newRow("RB at 2E-14 %, 300000 runs")
            << Case{standard, {0, 0, 0, 2e-14}, Spread::Uniform, 300000};
        QTest::newRow("unequal parts, 2 10 0 5 %")
            << Case{{8.2e3, 12e3, 10e3, 10e-9, 15e-9, 10e3, 24e3}, {2, 10, 0, 5}, Spread::Gaussian, 20000};
    }
    void percentilesAgainstSortedRuns()
    {
        QFETCH(Case, c);
        ToleranceSettings s = settingsFor(c.nominal, c.tolerance, c.runs);
        s.spread = c.spread;
        const ToleranceResult r = MonteCarlo(s);
        QVERIFY(r.complete);
        const int at[] = {0, 99, 190, 199, 210, 399};
        std::vector<double> f;
        for (int i : at)
            f.push_back(r.envelope.f[i]);
        const Sample sample = sampleOf(s, f);
        QCOMPARE(std::uint64_t(sample.fo.size()), r.stableRuns);
        struct Row {
            const char* name;
            const std::vector<double>* values;
            const Summary* summary;
        };
        for (const Row& q : {Row{"fo", &sample.fo, &r.fo}, Row{"B", &sample.B, &r.B}, Row{"Q", &sample.Q, &r.Q}}) {
            QVERIFY2(q.summary->percentileBound <= 1e-3, q.name);
            for (auto [p, value] : {std::pair{0.05, q.summary->p5}, {0.95, q.summary->p95}}) {
                const double exact = percentile(*q.values, p);
                QVERIFY2(within(value, exact, q.summary->percentileBound),
                         qPrintable(QStringLiteral("%1 at %2: %3 against %4").arg(q.name).arg(p).arg(value).arg(exact)));
            }
        }
        QVERIFY(r.A.percentileBound <= 0.01);
        for (auto [p, value] : {std::pair{0.05, r.A.p5}, {0.95, r.A.p95}})
            QVERIFY2(std::fabs(value - percentile(sample.A, p)) <= r.A.percentileBound + 1e-9,
                     qPrintable(QStringLiteral("A at %1: %2 against %3").arg(p).arg(value).arg(percentile(sample.A, p))));
        for (std::size_t k = 0; k < f.size(); ++k) {
            const int i = at[k];
            const std::vector<double>& m = sample.m[k];
            const double lo = *std::min_element(m.begin(), m.end());
            const double hi = *std::max_element(m.begin(), m.end());
            // The general response's expanded denominator loses about Q ulps
            // next to fo; the runs at the extremes may have Q of 10^6.
            QVERIFY2(within(r.envelope.min[i], lo, 0, 1e-8) && within(r.envelope.max[i], hi, 0, 1e-8),
                     qPrintable(QStringLiteral("f %1: %2 .. %3 against %4 .. %5")
                                    .arg(f[k])
                                    .arg(r.envelope.min[i])
                                    .arg(r.envelope.max[i])
                                    .arg(lo)
                                    .arg(hi)));
            QVERIFY2(r.envelope.bound[i] <= (std::log(hi) - std::log(lo)) / 2048 + 1e-15,
                     qPrintable(QStringLiteral("f %1: bound %2").arg(f[k]).arg(r.envelope.bound[i])));
            for (auto [p, curve] : {std::pair{0.05, &Envelope::p5}, {0.5, &Envelope::median}, {0.95, &Envelope::p95}}) {
                const double exact = percentile(m, p);
                QVERIFY2(within((r.envelope.*curve)[i], exact, r.envelope.bound[i], 1e-10),
                         qPrintable(QStringLiteral("f %1, p %2: %3 against %4")
                                        .arg(f[k])
                                        .arg(p)
                                        .arg((r.envelope.*curve)[i])
                                        .arg(exact)));
            }
        }
    }

    // The SIMD kernel, the same blocks in portable code and one run at a
    // time, on 1, 2 and 4 threads: every count the same, the envelope within
    // the bounds the two results state.
    void pathsAgree_data()
    {
        QTest::addColumn<Case>("c");
        QTest::addColumn<int>("threads");
        const Parts standard = EqualParts(R, C, RA, RB);
        for (int threads : {1, 2, 4}) {
            const QString t = QStringLiteral(", %1 threads").arg(threads);
            QTest::newRow(qPrintable("default, uniform" + t))
                << Case{standard, {1, 5, 1, 1}, Spread::Uniform, 9000} << threads;
            QTest::newRow(qPrintable("default, gaussian" + t))
                << Case{standard, {1, 5, 1, 1}, Spread::Gaussian, 9000} << threads;
            QTest::newRow(qPrintable("on the edge, RB 2.98 RA, uniform" + t))
                << Case{EqualParts(R, C, RA, 2.98 * RA), {1, 2, 1, 1}, Spread::Uniform, 9000} << threads;
        }
    }
    void pathsAgree()
    {
        QFETCH(Case, c);
        QFETCH(int, threads);
        ToleranceSettings s = settingsFor(c.nominal, c.tolerance, c.runs);
        s.spread = c.spread;
        s.threads = 1;
        const ToleranceResult reference = MonteCarlo(s, nullptr, MonteCarloPath::Simd);
        QVERIFY(reference.complete && reference.stableRuns < reference.runs && reference.stableRuns > 0);
        s.threads = unsigned(threads);
        for (MonteCarloPath path : {MonteCarloPath::Simd, MonteCarloPath::Block, MonteCarloPath::Scalar}) {
            const ToleranceResult r = MonteCarlo(s, nullptr, path);
            const QByteArray name = QByteArray::number(int(path));
            QVERIFY2(r.complete, name);
            QCOMPARE(r.stableRuns, reference.stableRuns);
            QCOMPARE(r.acceptedRuns, reference.acceptedRuns);
            QVERIFY2(sameSummary(r.fo, reference.fo) && sameSummary(r.B, reference.B) &&
                         sameSummary(r.A, reference.A) && sameSummary(r.Q, reference.Q),
                     name);
            QVERIFY(r.foHistogram.counts == reference.foHistogram.counts);
            QVERIFY(r.BHistogram.counts == reference.BHistogram.counts);
            QCOMPARE(r.causes.size(), reference.causes.size());
            for (std::size_t k = 0; k < r.causes.size(); ++k)
                QVERIFY(r.causes[k].part == reference.causes[k].part &&
                        r.causes[k].unstableShare == reference.causes[k].unstableShare);
            const Envelope& e = r.envelope;
            const Envelope& o = reference.envelope;
            for (int i = 0; i < EnvelopePoints; ++i) {
                // A fused multiply-add moves D by about Q ulps next to fo.
                QVERIFY2(within(e.min[i], o.min[i], 0, 1e-8) && within(e.max[i], o.max[i], 0, 1e-8),
                         qPrintable(QStringLiteral("path %1, f %2").arg(int(path)).arg(e.f[i])));
                for (auto curve : {&Envelope::p5, &Envelope::median, &Envelope::p95})
                    QVERIFY2(within((e.*curve)[i], (o.*curve)[i], e.bound[i] + o.bound[i], 1e-13),
                             qPrintable(QStringLiteral("path %1, f %2").arg(int(path)).arg(e.f[i])));
            }
        }
    }

    // The acceptance window: on the design's fo and B when given, else on
    // the nominal circuit's own; the yield against a count made here over
    // the same runs. The standard parts' row of the default design (E96 R,
    // E24 C) has its fo 2.3 % off the design's 2000 Hz.
    void yieldAgainstItsWindow_data()
    {
        QTest::addColumn<Parts>("nominal");
        QTest::addColumn<double>("targetFo");
        QTest::addColumn<double>("targetB");
        const Parts rounded = EqualParts(10000, 11e-9, 10000, 29400);
        const double NaN = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("standard parts, on the design's 2000 Hz, 100 Hz") << rounded << 2000.0 << 100.0;
        QTest::newRow("standard parts, no design: on their own nominal") << rounded << NaN << NaN;
        QTest::newRow("a target missing: on the nominal") << rounded << 2000.0 << NaN;
        QTest::newRow("designed parts, on the design") << EqualParts(R, C, RA, RB) << 2000.0 << 100.0;
    }
    void yieldAgainstItsWindow()
    {
        QFETCH(Parts, nominal);
        QFETCH(double, targetFo);
        QFETCH(double, targetB);
        ToleranceSettings s = settingsFor(nominal, {1, 5, 1, 1}, 20000);
        s.targetFo = targetFo;
        s.targetB = targetB;
        const ToleranceResult r = MonteCarlo(s);
        const bool onTargets = std::isfinite(targetFo) && std::isfinite(targetB);
        QCOMPARE(r.windowOnTargets, onTargets);
        const Performance n = Analyse(nominal);
        const double fo = onTargets ? targetFo : n.fo, B = onTargets ? targetB : n.B;
        QCOMPARE(r.windowFo, fo);
        QCOMPARE(r.windowB, B);
        std::uint64_t accepted = 0;
        for (std::uint64_t run = 0; run < s.runs; ++run) {
            const Performance p = Analyse(DrawParts(s, run));
            accepted += p.stable && std::fabs(p.fo - fo) <= 0.05 * fo && std::fabs(p.B - B) <= 0.1 * B;
        }
        QCOMPARE(r.acceptedRuns, accepted);
        QCOMPARE(r.yield, 100.0 * double(accepted) / double(s.runs));
        // The histograms reach over the whole window.
        QVERIFY(r.foHistogram.low <= 0.95 * fo && r.foHistogram.high >= 1.05 * fo);
        QVERIFY(r.BHistogram.low <= 0.9 * B && r.BHistogram.high >= 1.1 * B);
    }

    // What drives the oscillation: the share of the same runs that still
    // oscillate with one part exact, counted here by putting that part
    // back to its nominal value in each run; the parts with the largest
    // effect first, and never a part without tolerance. With RA and RB
    // exact, the default design oscillates through the mismatch of C1 and
    // C2 (and the resistors), never through RA and RB.
    void oscillationCauses_data()
    {
        QTest::addColumn<Case>("c");
        const Parts standard = EqualParts(R, C, RA, RB);
        QTest::newRow("default, 1 5 1 1 %") << Case{standard, {1, 5, 1, 1}, Spread::Uniform, 20000};
        QTest::newRow("default, RA and RB exact") << Case{standard, {1, 5, 0, 0}, Spread::Uniform, 20000};
        QTest::newRow("only RB, gaussian") << Case{EqualParts(R, C, RA, 2.9 * RA), {0, 0, 0, 10}, Spread::Gaussian, 20000};
        QTest::newRow("stable everywhere") << Case{EqualParts(R, C, RA, RA), {1, 5, 1, 1}, Spread::Uniform, 5000};
    }
    void oscillationCauses()
    {
        QFETCH(Case, c);
        ToleranceSettings s = settingsFor(c.nominal, c.tolerance, c.runs);
        s.spread = c.spread;
        const ToleranceResult r = MonteCarlo(s);
        const double tolerance[PartCount] = {c.tolerance.R, c.tolerance.R, c.tolerance.R, c.tolerance.C,
                                             c.tolerance.C, c.tolerance.RA, c.tolerance.RB};
        double Parts::*member[PartCount] = {&Parts::R1, &Parts::R2, &Parts::R3, &Parts::C1,
                                            &Parts::C2, &Parts::RA, &Parts::RB};
        std::array<std::uint64_t, PartCount> unstable{};
        for (std::uint64_t run = 0; run < s.runs; ++run) {
            const Parts drawn = DrawParts(s, run);
            for (int k = 0; k < PartCount; ++k) {
                Parts p = drawn;
                p.*member[k] = c.nominal.*member[k];
                unstable[k] += !Analyse(p).stable;
            }
        }
        if (r.stableRuns == r.runs) {
            QVERIFY(r.causes.empty());
            return;
        }
        std::vector<int> expected;
        for (int k = 0; k < PartCount; ++k)
            if (tolerance[k] > 0)
                expected.push_back(k);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return unstable[a] < unstable[b]; });
        QCOMPARE(r.causes.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            QCOMPARE(int(r.causes[k].part), expected[k]);
            QCOMPARE(r.causes[k].unstableShare, 100.0 * double(unstable[expected[k]]) / double(s.runs));
            QVERIFY(r.causes[k].unstableShare <= r.unstableShare || tolerance[expected[k]] > 0);
        }
        QCOMPARE(PartName(Part::R3), std::string_view("R3"));
        if (c.tolerance.RA == 0 && c.tolerance.RB == 0)
            QVERIFY(r.causes.front().part == Part::C1 || r.causes.front().part == Part::C2);
    }

    // Circuits at the ends of the double range: fo near 2E+307 Hz (R =
    // 1E-300), 2E+295 Hz (C = 1E-300), 2E+299 Hz (R = C = 1E-150) and 2E-297
    // Hz (R = C = 1E+150). Against the closed forms of the equal circuit
    // (fo = sqrt2 / (2 pi R C), Q = sqrt2 / (4 - K), A = 20 log10(K / (4 -
    // K))) scaled from the default design's run, which is the same circuit
    // in other units: every figure defined and finite, the same relative
    // spread.
    void extremeCircuits_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("c");
        QTest::newRow("R 1E-300") << 1e-300 << C;
        QTest::newRow("C 1E-300") << R << 1e-300;
        QTest::newRow("R = C = 1E-150") << 1e-150 << 1e-150;
        QTest::newRow("R = C = 1E+150") << 1e150 << 1e150;
    }
    void extremeCircuits()
    {
        QFETCH(double, r);
        QFETCH(double, c);
        const ToleranceResult unit = MonteCarlo(settingsFor(EqualParts(R, C, RA, RB), {1, 5, 1, 1}, 3000));
        const ToleranceResult x = MonteCarlo(settingsFor(EqualParts(r, c, RA, RB), {1, 5, 1, 1}, 3000));
        QVERIFY(x.complete);
        const double K = 1 + RB / RA;
        const double fo = std::sqrt(2.0) / (2 * Pi * r * c), scale = fo / unit.nominal.fo;
        QVERIFY2(near(x.nominal.fo, fo, 1e-12), qPrintable(QString::number(x.nominal.fo)));
        QVERIFY(near(x.nominal.Q, std::sqrt(2.0) / (4 - K), 1e-12));
        QVERIFY(std::fabs(x.nominal.A - 20 * std::log10(K / (4 - K))) < 1e-9);
        QCOMPARE(x.stableRuns, unit.stableRuns);
        QCOMPARE(x.acceptedRuns, unit.acceptedRuns);
        for (auto [a, b] : {std::pair{&x.fo, &unit.fo}, {&x.B, &unit.B}}) {
            for (double v : {a->mean, a->sd, a->min, a->max, a->p5, a->p95})
                QVERIFY(std::isfinite(v));
            QVERIFY(near(a->mean, b->mean * scale, 1e-9) && near(a->sd, b->sd * scale, 1e-6));
            QVERIFY(near(a->p5, b->p5 * scale, 2 * b->percentileBound + 1e-9));
        }
        QVERIFY(near(x.Q.mean, unit.Q.mean, 1e-9) && std::fabs(x.A.mean - unit.A.mean) < 1e-9);
        for (int i = 0; i < EnvelopePoints; i += 57) {
            QVERIFY(near(x.envelope.f[i], unit.envelope.f[i] * scale, 1e-12));
            for (auto curve : {&Envelope::nominal, &Envelope::min, &Envelope::median, &Envelope::max})
                QVERIFY(near((x.envelope.*curve)[i], (unit.envelope.*curve)[i], 1e-9));
        }
    }

    // A figure that does not exist is NaN, never 0: the deviation of one
    // run, anything of no stable run. With negative K the circuit is stable
    // and its centre gain |K| / (4 - K): K = -2 gives -9.54 dB.
    void undefinedStatistics()
    {
        const ToleranceResult one = MonteCarlo(settingsFor(EqualParts(R, C, RA, RB), {1, 5, 1, 1}, 1));
        QCOMPARE(one.stableRuns, std::uint64_t(1));
        for (const Summary* q : {&one.fo, &one.B, &one.A, &one.Q}) {
            QVERIFY(std::isnan(q->sd));
            QVERIFY(std::isfinite(q->mean) && q->mean == q->min && q->min == q->p5 && q->p5 == q->p95);
        }
        // Only RB varies, 50 %, around K = 3.9: every run with RB above
        // 3.0 RA oscillates; seed 3's first run does.
        ToleranceSettings s = settingsFor(EqualParts(R, C, RA, 2.9 * RA), {0, 0, 0, 50}, 1);
        for (s.seed = 1; Analyse(DrawParts(s, 0)).stable; ++s.seed)
            ;
        const ToleranceResult none = MonteCarlo(s);
        QVERIFY(none.complete);
        QCOMPARE(none.stableRuns, std::uint64_t(0));
        QCOMPARE(none.unstableShare, 100.0);
        for (const Summary* q : {&none.fo, &none.B, &none.A, &none.Q})
            for (double v : {q->mean, q->sd, q->min, q->max, q->p5, q->p95})
                QVERIFY(std::isnan(v));
        for (int i = 0; i < EnvelopePoints; i += 57)
            QVERIFY(std::isnan(none.envelope.median[i]) && std::isfinite(none.envelope.nominal[i]));

        const ToleranceResult negative = MonteCarlo(settingsFor(EqualParts(R, C, RA, -3 * RA), {0, 0, 0, 0}, 10));
        QCOMPARE(negative.stableRuns, std::uint64_t(10));
        QVERIFY(std::fabs(negative.A.mean - 20 * std::log10(2.0 / 6)) < 1e-12);
        QVERIFY(std::fabs(negative.nominal.A - 20 * std::log10(2.0 / 6)) < 1e-12);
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
