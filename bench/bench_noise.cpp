// The op-amp analyses' cost, for the noise and limits views that redraw on
// every change: the noise density and the largest input at 2000 frequencies
// over fo/100 .. 100 fo, the integrated noise over the design's band and over
// those four decades, and the op-amp requirement (two GBW searches' worth of
// markers and two noise integrals). One display frame is 16 ms.
#include "bode.h"
#include "filter.h"
#include "noise.h"
#include "signallimits.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vorquel;

const Circuit Designed{10000, 1.1254e-8, 10000, 29293};

OpAmp bipolar()
{
    return {"bipolare", 1e6, 2e5, 0.5e6, 20e-9, 0.5e-12, 1.5, 20e-3, 10, 36};
}

std::vector<double> frequencies()
{
    const double fo = CentreFrequency(Designed.R, Designed.C);
    return LogFrequencies(fo / 100, fo * 100, 2000);
}

void BM_NoiseDensityCurve(benchmark::State& state)
{
    const Parts p = EqualParts(Designed);
    const OpAmp a = bipolar();
    const std::vector<double> f = frequencies();
    for (auto _ : state)
        for (double x : f)
            benchmark::DoNotOptimize(OutputNoiseDensity(p, a, DefaultNoiseTemperature, x).total());
}
BENCHMARK(BM_NoiseDensityCurve)->Unit(benchmark::kMillisecond);

void BM_IntegratedNoise(benchmark::State& state)
{
    const Parts p = EqualParts(Designed);
    const OpAmp a = bipolar();
    const BandMarkers band = IdealMarkers(Designed.R, Designed.C, Designed.K());
    const double f1 = state.range(0) ? band.fo / 100 : band.f1;
    const double f2 = state.range(0) ? band.fo * 100 : band.f2;
    for (auto _ : state)
        benchmark::DoNotOptimize(IntegratedNoise(p, a, DefaultNoiseTemperature, f1, f2).total);
}
BENCHMARK(BM_IntegratedNoise)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LargestInputCurve(benchmark::State& state)
{
    const Parts p = EqualParts(Designed);
    const OpAmp a = bipolar();
    const std::vector<double> f = frequencies();
    for (auto _ : state)
        for (double x : f)
            benchmark::DoNotOptimize(LargestInput(p, a, DefaultSupply, DefaultLoad, x).largest());
}
BENCHMARK(BM_LargestInputCurve)->Unit(benchmark::kMillisecond);

void BM_Requirement(benchmark::State& state)
{
    const OpAmp a = bipolar();
    const BandMarkers band = IdealMarkers(Designed.R, Designed.C, Designed.K());
    for (auto _ : state)
        benchmark::DoNotOptimize(Requirement(Designed, a, DefaultInputAmplitude, {band.f1, band.f2, 300}).gbw);
}
BENCHMARK(BM_Requirement)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
