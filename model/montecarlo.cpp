// MonteCarlo(): two passes over the runs. The first finds the exact extremes
// and the ordered sums of fo, B, A and Q; the second draws every run again
// and bins the same values between those extremes. The envelope is split by
// frequency: each block of frequencies goes through all runs twice on one
// thread (extremes, then bins), so its bins have one owner.
#include "tolerance.h"

#include "binned.h"
#include "filter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <thread>

namespace vorquel {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint64_t Chunk = 1024; // runs per ordered partial sum
constexpr std::uint64_t Slice = 256;  // runs between looks at cancel in the envelope
constexpr int FrequencyBlock = 20;
constexpr int Blocks = EnvelopePoints / FrequencyBlock;
constexpr std::size_t QuantityBins = 4096;
constexpr std::size_t EnvelopeBins = 2048;
static_assert(EnvelopePoints % FrequencyBlock == 0);

enum Quantity { Fo, Bw, Gain, Quality, Quantities };

std::array<double, Quantities> valuesOf(const Performance& p)
{
    return {p.fo, p.B, p.A, p.Q};
}

// Sums of x - shift (shifted to the nominal, so that the sum of squares
// keeps its digits) and the extremes of x.
struct Moments {
    double sum = 0, sumSquares = 0, min = HUGE_VAL, max = -HUGE_VAL;
    void add(double x, double shift)
    {
        const double d = x - shift;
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

struct ChunkSums {
    std::uint64_t stable = 0, accepted = 0;
    std::array<Moments, Quantities> q;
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

bool cancelled(const RunControl* control)
{
    return control && control->cancel.load(std::memory_order_relaxed);
}

void advance(RunControl* control, std::uint64_t units)
{
    if (control)
        control->done.fetch_add(units, std::memory_order_relaxed);
}

Summary summarise(const Moments& m, std::uint64_t n, double shift, const BinnedValues& bins)
{
    if (n == 0)
        return {NaN, NaN, NaN, NaN, NaN, NaN};
    Summary s;
    s.mean = shift + m.sum / double(n);
    s.sd = n > 1 ? std::sqrt(std::max(0.0, (m.sumSquares - m.sum * m.sum / double(n)) / double(n - 1))) : 0;
    s.min = m.min;
    s.max = m.max;
    s.p5 = bins.percentile(0.05);
    s.p95 = bins.percentile(0.95);
    return s;
}

// Bins over the runs' extremes and the acceptance window, never empty.
BinnedValues histogramBins(double min, double max, double nominal, double window)
{
    double low = std::fmin(min, nominal * (1 - window / 100));
    double high = std::fmax(max, nominal * (1 + window / 100));
    if (!std::isfinite(low) || !std::isfinite(high))
        low = high = std::isfinite(nominal) ? nominal : 0;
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

// |H|^2 = n1^2 w^2 / ((a0 - a2 w^2)^2 + a1^2 w^2) for the stable runs of a slice.
struct SquaredResponse {
    double n1Squared, a2, a1Squared, a0;
    double at(double w2) const
    {
        const double re = a0 - a2 * w2;
        return n1Squared * w2 / (re * re + a1Squared * w2);
    }
};

} // namespace

ToleranceResult MonteCarlo(const ToleranceSettings& settings, RunControl* control)
{
    const std::uint64_t runs = std::min(settings.runs, MaxRuns);
    const unsigned threads = settings.threads ? settings.threads : std::max(1u, std::thread::hardware_concurrency());
    const std::uint64_t chunks = (runs + Chunk - 1) / Chunk;
    if (control) {
        control->done = 0;
        control->total = runs * (2 + 2 * Blocks);
    }

    ToleranceResult result;
    result.runs = runs;
    result.nominal = Analyse(settings.nominal);
    const std::array<double, Quantities> nominal = valuesOf(result.nominal);
    std::array<double, Quantities> shift{};
    for (int k = 0; k < Quantities; ++k)
        shift[k] = std::isfinite(nominal[k]) ? nominal[k] : 0;
    const double foWindow = std::fabs(result.nominal.fo) * settings.foWindow / 100;
    const double BWindow = std::fabs(result.nominal.B) * settings.BWindow / 100;
    const auto chunkRuns = [&](std::uint64_t c) {
        return std::pair{c * Chunk, std::min(runs, (c + 1) * Chunk)};
    };

    // Pass 1: ordered sums and exact extremes.
    std::vector<ChunkSums> sums(chunks);
    const bool pass1 = parallel(chunks, threads, control, [&](std::size_t c, unsigned) {
        ChunkSums& s = sums[c];
        const auto [first, last] = chunkRuns(c);
        for (std::uint64_t run = first; run < last; ++run) {
            const Performance p = Analyse(DrawParts(settings, run));
            if (!p.stable)
                continue;
            ++s.stable;
            if (std::fabs(p.fo - result.nominal.fo) <= foWindow && std::fabs(p.B - result.nominal.B) <= BWindow)
                ++s.accepted;
            const std::array<double, Quantities> v = valuesOf(p);
            for (int k = 0; k < Quantities; ++k)
                s.q[k].add(v[k], shift[k]);
        }
        advance(control, last - first);
    });
    if (!pass1)
        return result;

    ChunkSums total;
    for (const ChunkSums& s : sums) {
        total.stable += s.stable;
        total.accepted += s.accepted;
        for (int k = 0; k < Quantities; ++k)
            total.q[k].merge(s.q[k]);
    }
    sums = {};

    // Pass 2: bins. One set of quantity bins per worker, one per frequency.
    struct WorkerBins {
        std::array<BinnedValues, Quantities> quantity;
        BinnedValues foHistogram, BHistogram;
    };
    WorkerBins empty;
    for (int k = 0; k < Quantities; ++k)
        empty.quantity[k] = BinnedValues(total.q[k].min, total.q[k].max, QuantityBins);
    empty.foHistogram = histogramBins(total.q[Fo].min, total.q[Fo].max, result.nominal.fo, settings.foWindow);
    empty.BHistogram = histogramBins(total.q[Bw].min, total.q[Bw].max, result.nominal.B, settings.BWindow);
    std::vector<WorkerBins> workers(std::max(1u, std::min<unsigned>(threads, unsigned(chunks + Blocks))), empty);

    Envelope& env = result.envelope;
    std::vector<double> w2(EnvelopePoints);
    env.f.resize(EnvelopePoints);
    env.nominal.resize(EnvelopePoints);
    for (int i = 0; i < EnvelopePoints; ++i) {
        env.f[i] = 2 * result.nominal.fo * (i + 1) / EnvelopePoints;
        const double w = 2 * Pi * env.f[i];
        w2[i] = w * w;
        env.nominal[i] = std::abs(Response(settings.nominal, env.f[i]));
    }
    for (auto* curve : {&env.min, &env.p5, &env.median, &env.p95, &env.max})
        curve->assign(EnvelopePoints, NaN);

    const auto envelopeBlock = [&](int block) {
        const int first = block * FrequencyBlock;
        std::array<double, FrequencyBlock> low, high;
        low.fill(HUGE_VAL);
        high.fill(0);
        std::vector<BinnedValues> bins;
        std::vector<SquaredResponse> slice;
        slice.reserve(Slice);
        for (int pass = 0; pass < 2; ++pass) {
            for (std::uint64_t start = 0; start < runs; start += Slice) {
                if (cancelled(control))
                    return;
                const std::uint64_t end = std::min(runs, start + Slice);
                slice.clear();
                for (std::uint64_t run = start; run < end; ++run) {
                    const Polynomial h = TransferPolynomial(DrawParts(settings, run));
                    if (h.a1 > 0)
                        slice.push_back({h.n1 * h.n1, h.a2, h.a1 * h.a1, h.a0});
                }
                for (int j = 0; j < FrequencyBlock; ++j) {
                    const double w2j = w2[first + j];
                    if (pass == 0) {
                        double lo = low[j], hi = high[j];
                        for (const SquaredResponse& r : slice) {
                            const double m2 = r.at(w2j);
                            lo = std::min(lo, m2); // m2 is finite for a stable run
                            hi = std::max(hi, m2);
                        }
                        low[j] = lo;
                        high[j] = hi;
                    } else {
                        for (const SquaredResponse& r : slice)
                            bins[j].add(std::log(r.at(w2j)));
                    }
                }
                advance(control, end - start);
            }
            if (pass == 0)
                for (int j = 0; j < FrequencyBlock; ++j)
                    bins.emplace_back(std::log(low[j]), std::log(high[j]), EnvelopeBins);
        }
        if (total.stable == 0)
            return;
        // Bins hold log |H|^2: |H| = exp(x / 2).
        for (int j = 0; j < FrequencyBlock; ++j) {
            const int i = first + j;
            env.min[i] = std::sqrt(low[j]);
            env.max[i] = std::sqrt(high[j]);
            env.p5[i] = std::exp(bins[j].percentile(0.05) / 2);
            env.median[i] = std::exp(bins[j].percentile(0.5) / 2);
            env.p95[i] = std::exp(bins[j].percentile(0.95) / 2);
        }
    };

    const bool pass2 = parallel(Blocks + chunks, threads, control, [&](std::size_t task, unsigned worker) {
        if (task < std::size_t(Blocks)) {
            envelopeBlock(int(task));
            return;
        }
        WorkerBins& b = workers[worker];
        const auto [first, last] = chunkRuns(task - Blocks);
        for (std::uint64_t run = first; run < last; ++run) {
            const Performance p = Analyse(DrawParts(settings, run));
            if (!p.stable)
                continue;
            const std::array<double, Quantities> v = valuesOf(p);
            for (int k = 0; k < Quantities; ++k)
                b.quantity[k].add(v[k]);
            b.foHistogram.add(p.fo);
            b.BHistogram.add(p.B);
        }
        advance(control, last - first);
    });
    if (!pass2)
        return result;

    WorkerBins& merged = workers[0];
    for (std::size_t w = 1; w < workers.size(); ++w) {
        for (int k = 0; k < Quantities; ++k)
            merged.quantity[k].merge(workers[w].quantity[k]);
        merged.foHistogram.merge(workers[w].foHistogram);
        merged.BHistogram.merge(workers[w].BHistogram);
    }

    result.stableRuns = total.stable;
    result.acceptedRuns = total.accepted;
    result.unstableShare = runs ? 100.0 * double(runs - total.stable) / double(runs) : 0;
    result.yield = runs ? 100.0 * double(total.accepted) / double(runs) : 0;
    Summary* summaries[] = {&result.fo, &result.B, &result.A, &result.Q};
    for (int k = 0; k < Quantities; ++k)
        *summaries[k] = summarise(total.q[k], total.stable, shift[k], merged.quantity[k]);
    result.foHistogram = toHistogram(merged.foHistogram);
    result.BHistogram = toHistogram(merged.BHistogram);
    result.complete = true;
    return result;
}

} // namespace vorquel
