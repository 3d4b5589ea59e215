// The tolerance analysis: time of a Monte Carlo run with the 400-point
// envelope at 1 and 2 threads, the cost per run, the peak memory of the
// process, and how long a cancel takes to be obeyed.
//   build/bench/bench_tolerance
// pinned to two cores, the timings at 100 000 runs and the peak memory at
// 1 000 000 (the trailing slash keeps 100000 from matching 1000000):
//   taskset -c 12,13 build/bench/bench_tolerance --benchmark_filter='MonteCarlo/100000/'
//   taskset -c 12,13 /usr/bin/time -v build/bench/bench_tolerance --benchmark_filter='MonteCarlo/1000000/'
#include "parts.h"
#include "tolerance.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <thread>

namespace {

vorquel::ToleranceSettings defaultSettings(std::int64_t runs, std::int64_t threads)
{
    vorquel::ToleranceSettings s;
    s.nominal = vorquel::EqualParts(10000, 1.1254e-8, 10000, 29293);
    s.runs = std::uint64_t(runs);
    s.threads = unsigned(threads);
    return s;
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Arguments: runs, threads.
void BM_MonteCarlo(benchmark::State& state)
{
    const vorquel::ToleranceSettings s = defaultSettings(state.range(0), state.range(1));
    for (auto _ : state) {
        const vorquel::ToleranceResult r = vorquel::MonteCarlo(s);
        benchmark::DoNotOptimize(r.yield);
    }
    state.counters["time_per_run"] = benchmark::Counter(double(state.iterations()) * double(s.runs),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_MiB"] = peakMiB();
}
BENCHMARK(BM_MonteCarlo)
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// From setting cancel to MonteCarlo's return, 2 threads, 1 000 000 runs,
// cancelled after 30 ms (in the first pass) or 300 ms (in the envelope).
void BM_CancelLatency(benchmark::State& state)
{
    const vorquel::ToleranceSettings s = defaultSettings(1000000, 2);
    double worst = 0;
    for (auto _ : state) {
        vorquel::RunControl control;
        std::chrono::steady_clock::time_point cancelled;
        std::thread worker([&] { vorquel::MonteCarlo(s, &control); });
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        cancelled = std::chrono::steady_clock::now();
        control.cancel = true;
        worker.join();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cancelled).count();
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_CancelLatency)->Arg(30)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
