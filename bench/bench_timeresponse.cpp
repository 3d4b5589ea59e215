// The time responses and poles: one response of 2001 samples with its
// marks (peak, settling), for the default design (Q 20), near K = 4
// (Q 1414) and with the real amplifier; one sample alone; the poles, the
// root locus and the poles of 2000 boards of a tolerance run.
//   build/bench/bench_timeresponse
#include "poles.h"
#include "timeresponse.h"
#include "tolerance.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vorquel;

Parts circuit(double K)
{
    return EqualParts(10000, 1.1254e-8, 10000, 10000 * (K - 1));
}

// Arguments: 1000 K, input (0 step, 1 impulse, 2 burst), real amplifier.
void BM_Response(benchmark::State& state)
{
    const Parts p = circuit(double(state.range(0)) / 1000);
    const Amplifier amplifier = state.range(2) ? Amplifier{1e6, 2e5} : IdealAmplifier;
    const Transfer h = CircuitTransfer(p, amplifier);
    const PoleZero pz = PolesAndZeros(h);
    TimeSettings s;
    s.input = TimeInput(state.range(1));
    s.frequency = pz.w0 / (2 * 3.141592654);
    s.span = DefaultSpan(pz, s.input, s.frequency);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeTimeResponse(h, s));
}
BENCHMARK(BM_Response)
    ->ArgsProduct({{3929, 3999}, {0, 1, 2}, {0}})
    ->Args({3929, 2, 1})
    ->Unit(benchmark::kMillisecond);

void BM_OneSample(benchmark::State& state)
{
    const Transfer h = CircuitTransfer(circuit(3.9293), state.range(0) ? Amplifier{1e6, 2e5} : IdealAmplifier);
    TimeSettings s;
    s.input = TimeInput::Burst;
    s.frequency = 2000;
    std::vector<double> t(1000);
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = 1e-5 * double(i);
    for (auto _ : state)
        benchmark::DoNotOptimize(ResponseAtTimes(h, s, t));
    state.SetItemsProcessed(state.iterations() * std::int64_t(t.size()));
}
BENCHMARK(BM_OneSample)->Arg(0)->Arg(1);

void BM_Locus(benchmark::State& state)
{
    const Parts p = circuit(3.9293);
    for (auto _ : state)
        benchmark::DoNotOptimize(PoleLocus(p, state.range(0) ? Amplifier{1e6, 2e5} : IdealAmplifier));
}
BENCHMARK(BM_Locus)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BoardPoles(benchmark::State& state)
{
    ToleranceSettings settings;
    settings.nominal = circuit(3.9293);
    std::vector<Parts> boards;
    for (std::uint64_t run = 0; run < 2000; ++run)
        boards.push_back(DrawParts(settings, run));
    for (auto _ : state)
        for (const Parts& b : boards)
            benchmark::DoNotOptimize(PolesAndZeros(b));
}
BENCHMARK(BM_BoardPoles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
