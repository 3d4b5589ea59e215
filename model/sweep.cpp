#include "sweep.h"

#include "filter.h"
#include "sweep_kernel.h"

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <cmath>

namespace vorquel {

namespace {

// The power of two just above the range that holds x > 0: x < BinadeTop(x).
double BinadeTop(double x)
{
    int exponent = 0;
    std::frexp(x, &exponent);
    return std::ldexp(1.0, exponent);
}

// How many of base + j·delta, j = 0, 1, ..., at most `limit`, stay below top;
// base < top. The products are exact while the sums stay below top, and
// rounding keeps the order, so the comparisons are exact too.
std::size_t RunLength(double base, double delta, double top, std::size_t limit)
{
    const auto below = [&](std::size_t j) { return base + static_cast<double>(j) * delta < top; };
    if (!(delta > 0) || below(limit - 1))
        return limit;
    const double estimate = std::ceil((top - base) / delta);
    std::size_t n = estimate < 1 ? 1 : estimate > static_cast<double>(limit) ? limit : static_cast<std::size_t>(estimate);
    while (n < limit && below(n))
        ++n;
    while (n > 1 && !below(n - 1))
        --n;
    return n;
}

// Samples beyond `last` are zero; storage of a fitting size is kept.
void PrepareSamples(std::vector<double>& samples, std::size_t last, std::size_t size)
{
    if (samples.size() != size && (samples.capacity() < size || samples.capacity() / 2 > size))
        std::vector<double>().swap(samples);
    samples.resize(size);
    if (last + 1 < size)
        std::fill(samples.begin() + static_cast<std::ptrdiff_t>(last + 1), samples.end(), 0.0);
}

// Samples of one block of work, [begin, end), run by run.
void SweepBlock(const std::vector<FrequencyRun>& runs, const SweepConstants& k, std::size_t begin, std::size_t end,
                double* gain, double* phase)
{
    auto run = std::upper_bound(runs.begin(), runs.end(), begin,
                                [](std::size_t i, const FrequencyRun& r) { return i < r.first; });
    --run;
    for (std::size_t i = begin; i < end; ++run) {
        const std::size_t runEnd = run + 1 == runs.end() ? end : std::min(end, (run + 1)->first);
        SweepRunSimd(k, run->base, run->delta, i - run->first, runEnd - i, gain + i, phase + i);
        i = runEnd;
    }
}

// Samples per block handed to a thread: big enough to hide the hand-over,
// small enough for threads that start late to catch up.
constexpr std::size_t BlockSamples = 8192;

} // namespace

std::vector<FrequencyRun> FrequencyRuns(double step, std::size_t count)
{
    std::vector<FrequencyRun> runs;
    std::size_t i = 0;
    double f = step;
    while (i < count) {
        if (!std::isfinite(f)) {
            // inf + step stays inf.
            runs.push_back({i, f, 0});
            break;
        }
        // f(i) is the first value in its power-of-two range.
        runs.push_back({i, f, 0});
        const double top = BinadeTop(f);
        const double next = f + step;
        if (++i == count)
            break;
        if (!(next < top)) {
            f = next;
            continue;
        }
        // f(i) came from an addition inside the range: from here every
        // addition adds the same number of units until the range ends.
        const double delta = (next + step) - next;
        const std::size_t n = RunLength(next, delta, top, count - i);
        runs.push_back({i, next, delta});
        i += n;
        f = (next + static_cast<double>(n - 1) * delta) + step;
    }
    return runs;
}

void SweepResponseScalar(double step, double C, double R, double K, std::size_t last, std::size_t size,
                         std::vector<double>& gain, std::vector<double>& phase)
{
    PrepareSamples(gain, last, size);
    PrepareSamples(phase, last, size);
    double f = 0;
    for (std::size_t i = 0; i <= last && i < size; ++i) {
        f = f + step;
        FilterResponse(f, C, R, K, gain[i], phase[i]);
    }
}

SweepConstants MakeSweepConstants(double C, double R, double K)
{
    return {C, R, K * 2 * Pi, C * C, R * R, 4 * (Pi * Pi), 2 * Pi, 4 - K, K};
}

namespace {

// Whether a sweep of `count` samples is handed out to the pool: above
// ParallelSweepSamples, and only when there is more than one thread to run
// it (one core, or a limit of one thread, keeps it on the calling thread).
bool Parallel(std::size_t count)
{
    if (count < ParallelSweepSamples)
        return false;
    const std::size_t allowed = tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism);
    return allowed > 1 && tbb::this_task_arena::max_concurrency() > 1;
}

// The sweep in blocks, on the calling thread or handed out to the pool;
// `work` is called once per block with its first and one-past-last sample
// and the block's number.
template <class Work>
void ForEachBlock(std::size_t count, bool parallel, Work&& work)
{
    const std::size_t blocks = (count + BlockSamples - 1) / BlockSamples;
    const auto run = [&](std::size_t b) { work(b * BlockSamples, std::min(count, (b + 1) * BlockSamples), b); };
    if (!parallel) {
        for (std::size_t b = 0; b < blocks; ++b)
            run(b);
        return;
    }
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, blocks), [&](const tbb::blocked_range<std::size_t>& r) {
        for (std::size_t b = r.begin(); b != r.end(); ++b)
            run(b);
    });
}

// Everything up to the blocks: false when the scalar loop has done it all.
bool PrepareSweep(double step, double C, double R, double K, std::size_t last, std::size_t size,
                  std::vector<double>& gain, std::vector<double>& phase, std::vector<FrequencyRun>& runs,
                  std::size_t& count)
{
    if (!(step > 0) || size == 0) {
        SweepResponseScalar(step, C, R, K, last, size, gain, phase);
        return false;
    }
    PrepareSamples(gain, last, size);
    PrepareSamples(phase, last, size);
    count = std::min(last + 1, size);
    runs = FrequencyRuns(step, count);
    return true;
}

} // namespace

void SweepResponse(double step, double C, double R, double K, std::size_t last, std::size_t size,
                   std::vector<double>& gain, std::vector<double>& phase)
{
    std::vector<FrequencyRun> runs;
    std::size_t count = 0;
    if (!PrepareSweep(step, C, R, K, last, size, gain, phase, runs, count))
        return;
    const SweepConstants k = MakeSweepConstants(C, R, K);
    ForEachBlock(count, Parallel(count), [&](std::size_t begin, std::size_t end, std::size_t) {
        SweepBlock(runs, k, begin, end, gain.data(), phase.data());
    });
}

void SweepResponse(double step, double C, double R, double K, std::size_t last, std::size_t size,
                   std::vector<double>& gain, std::vector<double>& phase, const ColumnSplit& columns,
                   std::size_t compared, KeptSamples& kept)
{
    std::vector<FrequencyRun> runs;
    std::size_t count = 0;
    if (!PrepareSweep(step, C, R, K, last, size, gain, phase, runs, count))
        count = std::min(last + 1, gain.size());
    compared = std::min(compared, count);
    const bool swept = !runs.empty();
    const SweepConstants k = MakeSweepConstants(C, R, K);
    const std::size_t blocks = (count + BlockSamples - 1) / BlockSamples;
    std::vector<double> gainLargest(blocks);
    KeptBuilder gainKept(gain.data(), kept.gain);
    KeptBuilder phaseKept(phase.data(), kept.phase);
    const bool parallel = Parallel(count);
    // On several threads each block keeps its summaries until the blocks
    // before it are done; on one they go straight on.
    std::vector<SummaryList> gainBlocks(parallel ? blocks : 0), phaseBlocks(parallel ? blocks : 0);
    ForEachBlock(count, parallel, [&](std::size_t begin, std::size_t end, std::size_t b) {
        if (swept)
            SweepBlock(runs, k, begin, end, gain.data(), phase.data());
        const std::size_t comparedHere = begin < compared ? std::min(end, compared) - begin : 0;
        gainLargest[b] = LargestSimd(gain.data() + begin, comparedHere);
        if (parallel)
            SummariseBlock(gain.data(), phase.data(), begin, end, columns, gainBlocks[b], phaseBlocks[b]);
        else
            SummariseBlock(gain.data(), phase.data(), begin, end, columns, gainKept, phaseKept);
    });
    for (std::size_t b = 0; parallel && b < blocks; ++b) {
        gainBlocks[b].replay(gainKept);
        phaseBlocks[b].replay(phaseKept);
    }
    gainKept.finish();
    phaseKept.finish();
    kept.gainLargest = compared == 0 || std::isnan(gain[0]) ? std::nan("")
                                                            : *std::max_element(gainLargest.begin(), gainLargest.end());
}

GraphSamples GraphSweep(double fo, int spanFactor, double N)
{
    return {spanFactor * fo / N, static_cast<std::size_t>(std::floor(2 * N + 1))};
}

} // namespace vorquel
