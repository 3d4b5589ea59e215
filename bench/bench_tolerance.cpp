// The tolerance analysis of the default design at 1, 5, 1, 1 % with the
// 400-point envelope, against its goals: 100 000 runs at most 0.5 µs a run
// on two threads and 0.8 µs on one; 1 000 000 runs on two threads within
// 0.5 s, with at most 16 MiB of memory above the process's own before the
// run; a cancel obeyed within 50 ms. Each figure has its goal beside it
// (goal_us_per_run, goal_ms, goal_MiB) and met = 1 when it is within.
//   taskset -c 0,1 build/bench/bench_tolerance --benchmark_filter='MonteCarlo/'
//   taskset -c 0 build/bench/bench_tolerance --benchmark_filter='MonteCarlo/100000/1/'
//   taskset -c 0,1 build/bench/bench_tolerance --benchmark_filter=PeakMemory   (a process of its own)
//   taskset -c 0,1 build/bench/bench_tolerance --benchmark_filter=Cancel
// bench/run_benchmarks runs them all beside the program's other figures.
#include "memory.h"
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

void goal(benchmark::State& state, double value, double limit, const char* name)
{
    state.counters[name] = limit;
    state.counters["met"] = value <= limit ? 1 : 0;
}

// Arguments: runs, threads, goal in ns a run.
void BM_MonteCarlo(benchmark::State& state)
{
    const vorquel::ToleranceSettings s = defaultSettings(state.range(0), state.range(1));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const vorquel::ToleranceResult r = vorquel::MonteCarlo(s);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(r.yield);
    }
    const double perRun = seconds / double(state.iterations()) / double(s.runs);
    state.counters["us_per_run"] = perRun * 1e6;
    goal(state, perRun * 1e9, double(state.range(2)), "goal_ns_per_run");
}
BENCHMARK(BM_MonteCarlo)
    ->Args({100000, 1, 800})
    ->Args({100000, 2, 500})
    ->Args({1000000, 2, 500})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The peak resident memory of 1 000 000 runs on two threads above the
// process's resident memory before it; meaningful in a process of its own.
void BM_PeakMemory(benchmark::State& state)
{
    long before = 0;
    for (auto _ : state) {
        before = testing::residentKiB();
        const vorquel::ToleranceResult r = vorquel::MonteCarlo(defaultSettings(1000000, 2));
        benchmark::DoNotOptimize(r.yield);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double rise = double(usage.ru_maxrss - before) / 1024.0;
    state.counters["before_MiB"] = double(before) / 1024.0;
    state.counters["rise_MiB"] = rise;
    goal(state, rise, 16, "goal_MiB");
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// From setting cancel to MonteCarlo's return, 2 threads, 1 000 000 runs,
// cancelled after 30 ms (in the first pass) or 250 ms (in the second).
void BM_CancelLatency(benchmark::State& state)
{
    const vorquel::ToleranceSettings s = defaultSettings(1000000, 2);
    double worst = 0;
    for (auto _ : state) {
        vorquel::RunControl control;
        std::thread worker([&] { vorquel::MonteCarlo(s, &control); });
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        const auto cancelled = std::chrono::steady_clock::now();
        control.cancel = true;
        worker.join();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cancelled).count();
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_ms"] = worst;
    goal(state, worst, 50, "goal_ms");
}
BENCHMARK(BM_CancelLatency)->Arg(30)->Arg(250)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
