// Per-call costs of the number texts, the design command, the sweep and the
// whole graph command from click to a painted plot, offscreen.
#include "graphwindow.h"
#include "plotarea.h"
#include "window.h"
#include "memory.h"
#include "filter.h"
#include "numtext.h"
#include "sweep.h"

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <QImage>
#include <QPainter>

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const Codes[] = {"0", "0.00", "00E+00", "00.00E+00", "000.00E+00"};

void BM_NumberFormat(benchmark::State& state)
{
    const char* code = Codes[state.range(0)];
    double x = 1.1253954e-8;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorquel::NumberFormat(x, code, ","));
        x = x * 1.37 + 0.1;
        if (x > 1e12)
            x = 1.1253954e-8;
    }
    state.SetLabel(code);
}
BENCHMARK(BM_NumberFormat)->DenseRange(0, 4);

void BM_NumberValue(benchmark::State& state)
{
    const std::string texts[] = {"2000", "112.54E-10", "292.93E+02", "1.5", "20E+04"};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(vorquel::NumberValue(texts[i++ % 5]));
}
BENCHMARK(BM_NumberValue);

// The real window, as the window tests drive it (no message comes up here).
using testing::Window;

void BM_DesignCommand(benchmark::State& state)
{
    Window w;
    for (auto _ : state)
        w.click("Command1");
}
BENCHMARK(BM_DesignCommand);

// The sweep alone on 1 or 2 threads (the machine may have more).
void BM_Sweep(benchmark::State& state)
{
    const double N = static_cast<double>(state.range(0));
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(state.range(1)));
    std::vector<double> gain, phase;
    const auto last = static_cast<std::size_t>(2 * N + 1);
    for (auto _ : state)
        vorquel::SweepResponse(2000 / N, 1.1254e-8, 10000, 3.9293, last, last + 1, gain, phase);
    // Seconds per sample, printed with its SI prefix (n for nanoseconds).
    state.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(last + 1), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Sweep)->ArgsProduct({{1000, 100000, 1000000}, {1, 2}})->ArgNames({"N", "threads"})->UseRealTime();

// The sweep with the plot's column reduction worked out on the way, as the
// graph command runs it (2fo view, one-twip columns).
void BM_SweepColumns(benchmark::State& state)
{
    const double N = static_cast<double>(state.range(0));
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(state.range(1)));
    std::vector<double> gain, phase;
    vorquel::KeptSamples kept;
    const auto last = static_cast<std::size_t>(2 * N + 1);
    const vorquel::ColumnSplit split{-1, 120, 5490 / N, 1.0};
    for (auto _ : state)
        vorquel::SweepResponse(2000 / N, 1.1254e-8, 10000, 3.9293, last, last + 1, gain, phase, split, last, kept);
    state.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(last + 1), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SweepColumns)->ArgsProduct({{1000, 100000, 1000000}, {1, 2}})->ArgNames({"N", "threads"})->UseRealTime();

// The reference loop the fast sweep is held to, on one thread.
void BM_SweepScalar(benchmark::State& state)
{
    const double N = static_cast<double>(state.range(0));
    std::vector<double> gain, phase;
    const auto last = static_cast<std::size_t>(2 * N + 1);
    for (auto _ : state)
        vorquel::SweepResponseScalar(2000 / N, 1.1254e-8, 10000, 3.9293, last, last + 1, gain, phase);
    state.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(last + 1), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SweepScalar)->Arg(1000000)->ArgName("N");

// The default design drawn once in the 2fo view with N points; its Picture1.
vorquel::ui::PlotArea* drawnDefaults(Window& w, std::int64_t N)
{
    w.click("Command1");
    w.type(10, QString::number(N));
    w.click("Command6");
    return w.form.form2()->picture1();
}

// Click on "Grafico di Vo/Vi" and paint Picture1, with its grid, into an image.
void BM_GraphCommand(benchmark::State& state)
{
    Window w;
    auto* plot = drawnDefaults(w, state.range(0));
    QImage image(plot->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.click("Command6");
        QPainter painter(&image);
        plot->render(&painter);
    }
}
BENCHMARK(BM_GraphCommand)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// The two halves of the graph command: the click alone (sweep, kept samples,
// curves, labels) and the painting alone.
void BM_GraphClick(benchmark::State& state)
{
    Window w;
    drawnDefaults(w, state.range(0));
    for (auto _ : state)
        w.click("Command6");
}
BENCHMARK(BM_GraphClick)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GraphPaint(benchmark::State& state)
{
    Window w;
    auto* plot = drawnDefaults(w, state.range(0));
    QImage image(plot->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        plot->render(&painter);
    }
}
BENCHMARK(BM_GraphPaint)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Of the painting: Picture1 with its grid and labels but no curves (what
// every graph costs whatever N), and the curves alone onto the image.
void BM_GraphPaintGridOnly(benchmark::State& state)
{
    Window w;
    auto* plot = drawnDefaults(w, 1000);
    plot->clear();
    QImage image(plot->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        plot->render(&painter);
    }
}
BENCHMARK(BM_GraphPaintGridOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GraphPaintCurvesOnly(benchmark::State& state)
{
    Window w;
    auto* plot = drawnDefaults(w, state.range(0));
    QImage image(plot->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        plot->paintCurvesOnto(painter, plot->rect());
    }
}
BENCHMARK(BM_GraphPaintCurvesOnly)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak resident memory after a graph of a million points, and how far it
// rose above the resident memory of the window before the graph. Run it in a
// process of its own (--benchmark_filter=PeakMemory): the peak is the
// process's.
void BM_PeakMemoryMillionPoints(benchmark::State& state)
{
    long before = 0;
    for (auto _ : state) {
        Window w;
        w.click("Command1");
        w.type(10, QStringLiteral("1000000"));
        before = testing::residentKiB();
        w.click("Command6");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["before_graph_MiB"] = static_cast<double>(before) / 1024.0;
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["rise_MiB"] = static_cast<double>(usage.ru_maxrss - before) / 1024.0;
}
BENCHMARK(BM_PeakMemoryMillionPoints)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
