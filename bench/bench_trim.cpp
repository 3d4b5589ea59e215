// The trimming plan of the default design at 1, 5, 1, 1 % (B, five
// candidates): time at 10 000 and 100 000 runs on 1 and 2 threads, and the
// peak memory of the process.
//   taskset -c 12,13 build/bench/bench_trim
#include "parts.h"
#include "trim.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Arguments: runs, threads.
void BM_PlanTrim(benchmark::State& state)
{
    vorquel::ToleranceSettings s;
    s.nominal = vorquel::EqualParts(10000, 1.1254e-8, 10000, 29293);
    s.runs = std::uint64_t(state.range(0));
    s.threads = unsigned(state.range(1));
    vorquel::TrimSettings t;
    t.foTarget = 2000;
    t.BTarget = 100;
    for (auto _ : state) {
        const vorquel::TrimPlan plan = vorquel::PlanTrim(s, t);
        benchmark::DoNotOptimize(plan.candidates.data());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PlanTrim)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
