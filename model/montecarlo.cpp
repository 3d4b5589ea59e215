// MonteCarlo(): two passes over the runs, in chunks of Chunk runs handed to
// the workers. Each chunk is drawn once per pass into a block: its stable
// runs' fo, B, gain, Q and the three coefficients of |Vo/Vi|^2 (parts.h's
// ScaledAnalysis, at the nominal w0), compacted. The first pass keeps the
// ordered sums and exact extremes of the quantities, the extremes of D at
// every frequency of the envelope, and the runs that would still oscillate
// with each part exact. The second bins the same values between those
// extremes (binned.h's RelativeBins). The bins are shared: the quantities'
// are one group, the envelope's one group per GroupPoints frequencies, each
// behind its own lock; a worker takes the free groups first, so two workers
// rarely wait for each other, and counts add up the same in any order.
#include "tolerance.h"

#include "binned.h"
#include "cores.h"
#include "filter.h"
#include "montecarlo_kernel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace vorquel {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint64_t Chunk = 1024;    // runs per ordered partial sum
constexpr std::uint64_t TaskChunks = 8;  // chunks per task and per block
constexpr std::size_t GroupPoints = 16;   // envelope frequencies behind one lock
constexpr std::size_t EnvelopeGroups = EnvelopePoints / GroupPoints;
constexpr std::size_t QuantityBins = 1 << 17;
constexpr std::size_t EnvelopeBins = 8192;
static_assert(EnvelopePoints % GroupPoints == 0);

// With QuantityBins bins a quantity spanning up to 128 binades (a ratio of
// 3E+38 between its extremes) gets bins of shift 42 or less: its percentiles
// within 2^-11 (0.05 %) of the runs' own. A binade of D is ln 2 of ln D and
// 2^(52 - s) bins, each of a relative width up to 2^(s - 52): the smallest
// shift that keeps a frequency within EnvelopeBins leaves at least
// EnvelopeBins / 2 bins, so the bound 2^(s - 53) is at most
// (ln max - ln min) / (EnvelopeBins / 2) of ln D, never more than the half
// bin of 2048 logarithmic bins over the same range of D.
static_assert(QuantityBins >= 128 << 10 && EnvelopeBins >= 2 * 2 * 2048);

enum Quantity { Fo, Bw, Gain, Quality, Quantities };

// Sums of (x - shift) / scale, shifted and scaled to the nominal so that
// the sum of squares keeps its digits and stays within range, and the
// extremes of x.
struct Moments {
    double sum = 0, sumSquares = 0, min = HUGE_VAL, max = -HUGE_VAL;
    void add(double x, double shift, double scale)
    {
        const double d = (x - shift) / scale;
        sum += d;
        sumSquares += d * d;
        min = std::fmin(min, x);
        max = std::fmax(max, x);
    }
    void merge(const Moments& o)
    {
        sum += o.sum;
        sumSquares += o.sumSquares;
        min = std::fmin(min, o.min);
        max = std::fmax(max, o.max);
    }
};

// What pass 1 keeps of a chunk; A's moments stand where the gain's bins do.
struct ChunkSums {
    std::uint64_t stable = 0, accepted = 0;
    std::array<Moments, Quantities> q;
    std::array<std::uint64_t, PartCount> unstableWith{};
};

// One worker's block and its extremes of D.
struct Scratch {
    std::vector<double> p, q, r;
    std::array<std::vector<double>, Quantities> v;
    std::vector<double> dMin, dMax;
    void clear()
    {
        for (auto* a : {&p, &q, &r, &v[0], &v[1], &v[2], &v[3]})
            a->clear();
    }
    // The runs [from, from + count); the arrays reach MaxLanes past the last.
    RunBlock block(std::size_t from, std::size_t count)
    {
        for (auto* a : {&p, &q, &r})
            a->resize(std::max(a->size(), from + count + MaxLanes), 1.0);
        return {p.data() + from, q.data() + from, r.data() + from, count};
    }
};

// Runs task(i, worker) for i = 0 .. tasks - 1 on up to `threads` threads;
// false when cancelled.
template <class Task>
bool parallel(std::size_t tasks, unsigned threads, RunControl* control, Task task)
{
    std::atomic<std::size_t> next{0};
    const auto work = [&](unsigned worker) {
        for (;;) {
            if (control && control->cancel.load(std::memory_order_relaxed))
                return;
            const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= tasks)
                return;
            task(i, worker);
        }
    };
    const unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(tasks)));
    std::vector<std::thread> pool;
    for (unsigned w = 1; w < n; ++w)
        pool.emplace_back(work, w);
    work(0);
    for (std::thread& t : pool)
        t.join();
    return !(control && control->cancel.load());
}

void advance(RunControl* control, std::uint64_t units)
{
    if (control)
        control->done.fetch_add(units, std::memory_order_relaxed);
}

double scaleOf(double nominal)
{
    return std::isfinite(nominal) && nominal != 0 ? std::fabs(nominal) : 1;
}

// Mean and sample standard deviation from the moments; NaN where they do
// not exist.
void summariseMoments(Summary& s, const Moments& m, std::uint64_t n, double shift, double scale)
{
    s = {NaN, NaN, NaN, NaN, NaN, NaN, NaN};
    if (n == 0)
        return;
    s.mean = shift + scale * (m.sum / double(n));
    if (n > 1) {
        // Rounding can leave the variance a hair below 0; NaN stays NaN.
        const double v = (m.sumSquares - m.sum * (m.sum / double(n))) / double(n - 1);
        s.sd = scale * std::sqrt(v < 0 ? 0 : v);
    }
    s.min = m.min;
    s.max = m.max;
}

// Bins over the runs' extremes and the acceptance window, never empty.
BinnedValues histogramBins(double min, double max, double centre, double window)
{
    double low = std::fmin(min, centre * (1 - window / 100));
    double high = std::fmax(max, centre * (1 + window / 100));
    if (!std::isfinite(low) || !std::isfinite(high))
        low = high = std::isfinite(centre) ? centre : 0;
    if (!(high > low)) {
        const double pad = std::fabs(low) * 0.01 + 1e-300;
        low -= pad;
        high += pad;
    }
    return BinnedValues(low, high, HistogramBins);
}

Histogram toHistogram(const BinnedValues& bins)
{
    Histogram h{bins.low(), bins.high(), {}};
    for (std::size_t i = 0; i < bins.size(); ++i)
        h.counts.push_back(bins.count(i));
    return h;
}

double toleranceOf(const Tolerances& t, int part)
{
    const double of[PartCount] = {t.R, t.R, t.R, t.C, t.C, t.RA, t.RB};
    return of[part];
}

} // namespace

ToleranceResult MonteCarlo(const ToleranceSettings& settings, RunControl* control, MonteCarloPath path)
{
    const std::uint64_t runs = std::min(settings.runs, MaxRuns);
    const unsigned threads = settings.threads ? settings.threads : UsableCores();
    const std::uint64_t chunks = (runs + Chunk - 1) / Chunk;
    const std::uint64_t tasks = (chunks + TaskChunks - 1) / TaskChunks;
    const std::size_t blockRuns = path == MonteCarloPath::Scalar ? 1 : TaskChunks * Chunk;
    const auto extremes = path == MonteCarloPath::Simd ? EnvelopeExtremesSimd : EnvelopeExtremesPortable;
    const auto count = path == MonteCarloPath::Simd ? EnvelopeCountSimd : EnvelopeCountPortable;
    if (control) {
        control->done = 0;
        control->total = 2 * runs;
    }

    ToleranceResult result;
    result.runs = runs;
    const Parts& nominalParts = settings.nominal;
    const double w0 = NaturalFrequency(nominalParts);
    const ScaledAnalysis nominal = AnalyseScaled(nominalParts, w0);
    result.nominal = nominal.performance;
    const std::array<double, Quantities> nominalValue{nominal.performance.fo, nominal.performance.B,
                                                      nominal.performance.A, nominal.performance.Q};
    std::array<double, Quantities> shift{}, scale{};
    for (int k = 0; k < Quantities; ++k) {
        shift[k] = std::isfinite(nominalValue[k]) ? nominalValue[k] : 0;
        scale[k] = scaleOf(nominalValue[k]);
    }
    result.windowOnTargets = settings.targetFo > 0 && settings.targetB > 0 && std::isfinite(settings.targetFo) &&
                             std::isfinite(settings.targetB);
    result.windowFo = result.windowOnTargets ? settings.targetFo : result.nominal.fo;
    result.windowB = result.windowOnTargets ? settings.targetB : result.nominal.B;
    const double foWindow = std::fabs(result.windowFo) * settings.foWindow / 100;
    const double BWindow = std::fabs(result.windowB) * settings.BWindow / 100;

    // The envelope's frequencies f_i = 2 fo (i + 1) / n, at x_i = (f_i / fo)^2.
    Envelope& env = result.envelope;
    std::vector<double> x(EnvelopePoints);
    env.f.resize(EnvelopePoints);
    env.nominal.resize(EnvelopePoints);
    for (int i = 0; i < EnvelopePoints; ++i) {
        const double u = 2.0 * (i + 1) / EnvelopePoints;
        x[i] = u * u;
        env.f[i] = result.nominal.fo * u;
        const double t = nominal.q - nominal.p * x[i];
        env.nominal[i] = std::sqrt(x[i] / (t * t + nominal.r * x[i]));
    }
    for (auto* curve : {&env.min, &env.p5, &env.median, &env.p95, &env.max, &env.bound})
        curve->assign(EnvelopePoints, NaN);

    const unsigned workers = std::max(1u, std::min<unsigned>(threads, unsigned(std::max<std::uint64_t>(tasks, 1))));
    std::vector<Scratch> scratch(workers);
    for (Scratch& s : scratch) {
        s.dMin.assign(EnvelopePoints, HUGE_VAL);
        s.dMax.assign(EnvelopePoints, 0);
    }
    const auto taskRuns = [&](std::uint64_t t) {
        return std::pair{t * TaskChunks * Chunk, std::min(runs, (t + 1) * TaskChunks * Chunk)};
    };
    // For each part with a tolerance: the run oscillates with that part at
    // its nominal value. The run's quotients are formed once; each part
    // changes only those it is in, formed as StabilityCoefficient forms them.
    const auto countExactParts = [&](const Parts& p, std::array<std::uint64_t, PartCount>& unstable) {
        const double K = 1 + p.RB / p.RA, r12 = p.R1 / p.R2, r13 = p.R1 / p.R3, c12 = p.C1 / p.C2;
        const auto oscillates = [](double k, double a, double b, double c) {
            return !(StabilityCoefficient(k, a, b, c) > 0);
        };
        bool with[PartCount];
        for (int k = 0; k < PartCount; ++k)
            with[k] = toleranceOf(settings.tolerance, k) != 0;
        if (with[0])
            unstable[0] += oscillates(K, nominalParts.R1 / p.R2, nominalParts.R1 / p.R3, c12);
        if (with[1])
            unstable[1] += oscillates(K, p.R1 / nominalParts.R2, r13, c12);
        if (with[2])
            unstable[2] += oscillates(K, r12, p.R1 / nominalParts.R3, c12);
        if (with[3])
            unstable[3] += oscillates(K, r12, r13, nominalParts.C1 / p.C2);
        if (with[4])
            unstable[4] += oscillates(K, r12, r13, p.C1 / nominalParts.C2);
        if (with[5])
            unstable[5] += oscillates(1 + p.RB / nominalParts.RA, r12, r13, c12);
        if (with[6])
            unstable[6] += oscillates(1 + nominalParts.RB / p.RA, r12, r13, c12);
    };
    // Draws the runs of task t into the worker's block; with sums (pass 1),
    // also each chunk's sums and the runs that oscillate with one part exact.
    const auto drawTask = [&](std::uint64_t t, Scratch& s, ChunkSums* taskSums) {
        s.clear();
        const auto [first, last] = taskRuns(t);
        for (std::uint64_t run = first; run < last; ++run) {
            ChunkSums* sums = taskSums ? taskSums + (run - first) / Chunk : nullptr;
            const Parts parts = DrawParts(settings, run);
            const ScaledAnalysis a = AnalyseScaled(parts, w0, sums != nullptr);
            const Performance& perf = a.performance;
            if (sums)
                countExactParts(parts, sums->unstableWith);
            if (!perf.stable)
                continue;
            s.p.push_back(a.p);
            s.q.push_back(a.q);
            s.r.push_back(a.r);
            const std::array<double, Quantities> v{perf.fo, perf.B, a.gain, perf.Q};
            for (int k = 0; k < Quantities; ++k)
                s.v[k].push_back(v[k]);
            if (!sums)
                continue;
            ++sums->stable;
            if (std::fabs(perf.fo - result.windowFo) <= foWindow && std::fabs(perf.B - result.windowB) <= BWindow)
                ++sums->accepted;
            const std::array<double, Quantities> m{perf.fo, perf.B, perf.A, perf.Q};
            for (int k = 0; k < Quantities; ++k)
                sums->q[k].add(m[k], shift[k], scale[k]);
        }
    };

    // Pass 1: ordered sums, exact extremes, extremes of D.
    std::vector<ChunkSums> sums(chunks);
    std::vector<std::array<double, 2>> gainRange(tasks, {HUGE_VAL, -HUGE_VAL});
    const bool pass1 = parallel(tasks, threads, control, [&](std::size_t t, unsigned worker) {
        Scratch& s = scratch[worker];
        drawTask(t, s, sums.data() + t * TaskChunks);
        for (double g : s.v[Gain]) {
            gainRange[t][0] = std::fmin(gainRange[t][0], g);
            gainRange[t][1] = std::fmax(gainRange[t][1], g);
        }
        const std::size_t stable = s.v[Fo].size();
        for (std::size_t from = 0; from < stable; from += blockRuns)
            extremes(s.block(from, std::min(blockRuns, stable - from)), x.data(), EnvelopePoints, s.dMin.data(),
                     s.dMax.data());
        advance(control, taskRuns(t).second - taskRuns(t).first);
    });
    if (!pass1)
        return result;

    ChunkSums total;
    double gainMin = HUGE_VAL, gainMax = -HUGE_VAL;
    for (std::uint64_t c = 0; c < chunks; ++c) {
        const ChunkSums& s = sums[c];
        total.stable += s.stable;
        total.accepted += s.accepted;
        for (int k = 0; k < Quantities; ++k)
            total.q[k].merge(s.q[k]);
        for (int k = 0; k < PartCount; ++k)
            total.unstableWith[k] += s.unstableWith[k];
    }
    for (const auto& [low, high] : gainRange) {
        gainMin = std::fmin(gainMin, low);
        gainMax = std::fmax(gainMax, high);
    }
    sums = {};
    std::vector<double> dMin(EnvelopePoints, HUGE_VAL), dMax(EnvelopePoints, 0);
    for (const Scratch& s : scratch)
        for (int i = 0; i < EnvelopePoints; ++i) {
            dMin[i] = std::fmin(dMin[i], s.dMin[i]);
            dMax[i] = std::fmax(dMax[i], s.dMax[i]);
        }

    // Pass 2: the bins, one lock per group.
    std::array<RelativeBins, Quantities> quantityBins;
    std::array<std::vector<std::uint32_t>, Quantities> quantityCounts;
    {
        const std::array<double, 2> range[Quantities] = {{total.q[Fo].min, total.q[Fo].max},
                                                         {total.q[Bw].min, total.q[Bw].max},
                                                         {gainMin, gainMax},
                                                         {total.q[Quality].min, total.q[Quality].max}};
        for (int k = 0; k < Quantities; ++k) {
            quantityBins[k] = RelativeBins(range[k][0], range[k][1], QuantityBins);
            quantityCounts[k].assign(quantityBins[k].size(), 0);
        }
    }
    BinnedValues foHistogram = histogramBins(total.q[Fo].min, total.q[Fo].max, result.windowFo, settings.foWindow);
    BinnedValues BHistogram = histogramBins(total.q[Bw].min, total.q[Bw].max, result.windowB, settings.BWindow);

    std::vector<RelativeBins> envelopeBins(EnvelopePoints);
    std::vector<std::uint64_t> binShift(EnvelopePoints), binBase(EnvelopePoints), binLast(EnvelopePoints),
        binOffset(EnvelopePoints), binCount(EnvelopePoints);
    std::uint64_t envelopeCounts = 0;
    for (int i = 0; i < EnvelopePoints; ++i) {
        envelopeBins[i] = RelativeBins(dMin[i], dMax[i], EnvelopeBins);
        binShift[i] = envelopeBins[i].shift();
        binBase[i] = envelopeBins[i].base();
        binLast[i] = envelopeBins[i].last();
        binOffset[i] = envelopeCounts;
        binCount[i] = envelopeBins[i].size();
        envelopeCounts += binCount[i];
    }
    EnvelopeCounts counts(binOffset, binCount);
    if (!counts.valid())
        return result;
    static_assert(TaskChunks * Chunk <= EnvelopeCounts::MaxRuns);

    constexpr std::size_t Groups = EnvelopeGroups + 1; // the quantities, then the envelope's groups
    std::unique_ptr<std::mutex[]> locks(new std::mutex[Groups]);
    const auto countGroup = [&](std::size_t g, Scratch& s) {
        if (g == 0) {
            for (int k = 0; k < Quantities; ++k)
                for (double v : s.v[k])
                    ++quantityCounts[k][quantityBins[k].binOf(v)];
            for (double v : s.v[Fo])
                foHistogram.add(v);
            for (double v : s.v[Bw])
                BHistogram.add(v);
            return;
        }
        const std::size_t at = (g - 1) * GroupPoints;
        const FrequencyBins bins{binShift.data() + at, binBase.data() + at, binLast.data() + at,
                                 binOffset.data() + at, counts.data()};
        const std::size_t stable = s.v[Fo].size();
        for (std::size_t i = at; i < at + GroupPoints; ++i)
            counts.prepare(i, std::uint32_t(stable));
        for (std::size_t from = 0; from < stable; from += blockRuns)
            count(s.block(from, std::min(blockRuns, stable - from)), x.data() + at, GroupPoints, bins);
    };
    const bool pass2 = parallel(tasks, threads, control, [&](std::size_t t, unsigned worker) {
        Scratch& s = scratch[worker];
        drawTask(t, s, nullptr);
        std::array<bool, Groups> done{};
        std::size_t left = Groups;
        const std::size_t start = (std::size_t(worker) * 7) % Groups;
        while (left > 0) {
            bool counted = false;
            for (std::size_t k = 0; k < Groups; ++k) {
                const std::size_t g = (start + k) % Groups;
                if (done[g] || !locks[g].try_lock())
                    continue;
                countGroup(g, s);
                locks[g].unlock();
                done[g] = counted = true;
                --left;
            }
            if (!counted) {
                // Every group left is taken: wait for the first.
                const std::size_t g = std::size_t(std::find(done.begin(), done.end(), false) - done.begin());
                const std::lock_guard<std::mutex> hold(locks[g]);
                countGroup(g, s);
                done[g] = true;
                --left;
            }
        }
        advance(control, taskRuns(t).second - taskRuns(t).first);
    });
    if (!pass2)
        return result;

    result.stableRuns = total.stable;
    result.acceptedRuns = total.accepted;
    result.unstableShare = runs ? 100.0 * double(runs - total.stable) / double(runs) : 0;
    result.yield = runs ? 100.0 * double(total.accepted) / double(runs) : 0;

    const std::uint64_t n = total.stable;
    Summary* summaries[Quantities] = {&result.fo, &result.B, &result.A, &result.Q};
    for (int k = 0; k < Quantities; ++k)
        summariseMoments(*summaries[k], total.q[k], n, shift[k], scale[k]);
    if (n > 0) {
        const std::array<std::uint64_t, 2> ranks{NearestRank(0.05, n), NearestRank(0.95, n)};
        for (int k = 0; k < Quantities; ++k) {
            const RelativeBins& b = quantityBins[k];
            const auto at = BinsOfRanks(quantityCounts[k].data(), quantityCounts[k].size(), ranks);
            Summary& s = *summaries[k];
            if (k == Gain) {
                // A = 20 log10 gain: a relative error e of the gain is at most
                // -20 log10(1 - e) dB.
                s.p5 = 20 * std::log10(b.value(at[0]));
                s.p95 = 20 * std::log10(b.value(at[1]));
                s.percentileBound = b.bound() < 1 ? -20 * std::log10(1 - b.bound()) : HUGE_VAL;
            } else {
                s.p5 = b.value(at[0]);
                s.p95 = b.value(at[1]);
                s.percentileBound = b.bound();
            }
        }
        // D falls as |H| rises: the p-quantile of |H| is D's of rank n + 1 - ceil(p n).
        const std::array<std::uint64_t, 3> dRanks{n + 1 - NearestRank(0.95, n), n + 1 - NearestRank(0.5, n),
                                                  n + 1 - NearestRank(0.05, n)};
        for (int i = 0; i < EnvelopePoints; ++i) {
            const RelativeBins& b = envelopeBins[i];
            const std::vector<std::uint32_t> whole = counts.whole(std::size_t(i));
            const auto at = BinsOfRanks(whole.data(), whole.size(), dRanks);
            env.min[i] = std::sqrt(x[i] / dMax[i]);
            env.max[i] = std::sqrt(x[i] / dMin[i]);
            env.p95[i] = std::sqrt(x[i] / b.value(at[0]));
            env.median[i] = std::sqrt(x[i] / b.value(at[1]));
            env.p5[i] = std::sqrt(x[i] / b.value(at[2]));
            // |H| = sqrt(x / D): a relative error e <= 1/2 of D is at most e in |H|.
            env.bound[i] = b.bound() <= 0.5 ? b.bound() : HUGE_VAL;
        }
    }
    result.foHistogram = toHistogram(foHistogram);
    result.BHistogram = toHistogram(BHistogram);

    if (n < runs) {
        for (int k = 0; k < PartCount; ++k)
            if (toleranceOf(settings.tolerance, k) != 0)
                result.causes.push_back({Part(k), 100.0 * double(total.unstableWith[k]) / double(runs)});
        std::stable_sort(result.causes.begin(), result.causes.end(),
                         [](const OscillationCause& a, const OscillationCause& b) {
                             return a.unstableShare < b.unstableShare;
                         });
    }
    result.complete = true;
    return result;
}

} // namespace vorquel
