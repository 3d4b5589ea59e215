// The Bode view's cost: sweeping the circuit with the ideal and the real
// amplifier (2000 points each, markers, the smallest GBW), painting both
// curves with grid and markers (and with ngspice's points over them), and
// the two together as one draw of the window's plot, offscreen. One display frame is 16 ms.
#include "bodeplot.h"
#include "bodepaint.h"
#include "bodescene.h"
#include "formbode.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QImage>
#include <QPainter>

namespace {

using namespace vorquel;
using namespace vorquel::ui;

const Circuit Designed{10000, 1.1254e-8, 10000, 29293};
const QSize PlotSize(1200, 700);

void BM_BodeSweep(benchmark::State& state)
{
    BodeScene scene(",");
    scene.setAmplifier(Amplifier{1e6, 2e5});
    double R = Designed.R;
    for (auto _ : state) {
        scene.setCircuit({R, Designed.C, Designed.RA, Designed.RB});
        R = R == Designed.R ? Designed.R * 1.01 : Designed.R;
    }
}
BENCHMARK(BM_BodeSweep)->Unit(benchmark::kMillisecond);

// The scene painted at the plot's size once an iteration.
void paintEachIteration(benchmark::State& state, const BodeScene& scene)
{
    QImage image(PlotSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        paintBode(painter, scene, QRectF(QPointF(0, 0), PlotSize), 2100.0);
    }
}

void BM_BodePaint(benchmark::State& state)
{
    BodeScene scene(",");
    scene.setAmplifier(Amplifier{1e6, 2e5});
    scene.setCircuit(Designed);
    paintEachIteration(state, scene);
}
BENCHMARK(BM_BodePaint)->Unit(benchmark::kMillisecond);

// The same with an ngspice run's points over the curves: 200 a decade over
// the four decades, each a ring on the magnitude and one on the phase.
void BM_BodePaintWithSpice(benchmark::State& state)
{
    BodeScene scene(",");
    scene.setAmplifier(Amplifier{1e6, 2e5});
    scene.setCircuit(Designed);
    const double fo = scene.fo();
    std::vector<double> f = LogFrequencies(fo / 100, fo * 100, 801), magnitude, phase;
    for (double x : f) {
        const std::complex<double> g = AmplifierResponse(x, Designed.R, Designed.C, Designed.K(), Amplifier{1e6, 2e5});
        magnitude.push_back(std::abs(g));
        phase.push_back(PhaseDegrees(g));
    }
    scene.setSpicePoints(f, magnitude, phase);
    paintEachIteration(state, scene);
}
BENCHMARK(BM_BodePaintWithSpice)->Unit(benchmark::kMillisecond);

// A new circuit reaches the open window and its plot is painted: both
// curves computed afresh and drawn, as a redraw after "Calcola".
void BM_BodeDraw(benchmark::State& state)
{
    FormBode window;
    window.findChild<QCheckBox*>(QStringLiteral("bodeRealAmp"))->setChecked(true);
    window.resize(PlotSize + QSize(40, 200));
    window.show(); // a hidden window only keeps the circuit
    window.setCircuit(Designed);
    BodePlot* plot = window.plot();
    QImage image(plot->size(), QImage::Format_ARGB32_Premultiplied);
    double R = Designed.R;
    for (auto _ : state) {
        window.setCircuit({R, Designed.C, Designed.RA, Designed.RB});
        QPainter painter(&image);
        plot->render(&painter);
        R = R == Designed.R ? Designed.R * 1.01 : Designed.R;
    }
    state.counters["plot_px"] = static_cast<double>(plot->width() * plot->height());
}
BENCHMARK(BM_BodeDraw)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->UseRealTime();

// A new circuit reaches the window while it is hidden, as at each
// "Calcola" after the window was closed: it is kept for the next showing.
void BM_BodeHiddenCircuit(benchmark::State& state)
{
    FormBode window;
    window.findChild<QCheckBox*>(QStringLiteral("bodeRealAmp"))->setChecked(true);
    double R = Designed.R;
    for (auto _ : state) {
        window.setCircuit({R, Designed.C, Designed.RA, Designed.RB});
        R = R == Designed.R ? Designed.R * 1.01 : Designed.R;
    }
}
BENCHMARK(BM_BodeHiddenCircuit)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
