#include "graphcommand.h"

#include "circuittext.h"
#include "filter.h"
#include "graphwindow.h"
#include "look.h"
#include "numtext.h"
#include "plotarea.h"
#include "sweep.h"
#include "uitext.h"

#include <QLabel>

#include <cmath>

namespace vorquel::ui {

namespace {

// height / top, or NaN when the top is zero or not finite.
double scale(double height, double top)
{
    return std::isfinite(top) && top != 0 ? height / top : std::nan("");
}

// Segments between the samples the sweep kept of a curve, sample i at
// (x(i), y.toPlot(sample)): the same picture as a segment from every sample
// to the next. A zero or undefined scale leaves the curve out rather than
// divide by it.
template <class X>
void drawCurve(PlotArea& plot, const std::vector<double>& samples, const std::vector<std::size_t>& kept, const X& x,
               const AxisMap& y, const QColor& color)
{
    if (!y.isValid())
        return;
    // The kept samples between two breaks are one polyline, gathered in
    // storage kept from one draw to the next.
    static thread_local std::vector<PlotArea::TwipPoint> run;
    run.clear();
    run.reserve(kept.size());
    for (const std::size_t i : kept) {
        if (i == CurveBreak) {
            plot.addPolyline(run.data(), run.size(), color);
            run.clear();
            continue;
        }
        run.push_back({x(i), static_cast<float>(y.toPlot(samples[i]))});
    }
    plot.addPolyline(run.data(), run.size(), color);
}

} // namespace

void drawGraph(GraphWindow& window, const Circuit& circuit, double Fo, double N,
               std::vector<double>& gainSamples, std::vector<double>& phaseSamples)
{
    const GraphLayout& layout = window.layout();
    const auto format = [&](double x) {
        return fromStd(NumberFormat(x, "00.00E+00", window.separator()));
    };
    for (const GraphLayout::AxisLabel& axis : layout.axisLabels)
        window.setAxisText(axis.name, format(Fo * axis.numerator / axis.denominator));

    // Samples 0 .. 2N + 1 (the sweep), of which 0 .. 2N are compared and
    // start a segment; N may be fractional.
    const auto [step, sweepLast] = GraphSweep(Fo, layout.spanFactor, N);
    const auto drawLast = static_cast<std::size_t>(std::floor(2 * N));
    const auto size = static_cast<std::size_t>(WholeNumber(2 * N + 1)) + 1;

    // Sample i, the response at (i + 1) steps, is drawn at its own frequency,
    // x = 120 + (i + 1) * 5490 / N, in single-precision twips; the plot keeps
    // one-twip columns of it, worked out during the sweep.
    PlotArea& plot = *window.picture1();
    const ColumnSplit columns{-1, plot::AxisX, plot::SpanWidth / 2 / N, PlotArea::ColumnTwips};
    const auto x = [&columns](std::size_t i) { return static_cast<float>(columns.x(i)); };
    // The kept lists' storage is reused from one draw to the next.
    static thread_local KeptSamples kept;
    SweepResponse(step, circuit.C, circuit.R, circuit.K(), sweepLast, size, gainSamples, phaseSamples, columns,
                  drawLast + 1, kept);
    window.setDrawnSweep({circuit, step, sweepLast});

    const double gmax = kept.gainLargest;
    window.label(layout.gmaxLabel)->setText(format(gmax));
    window.label(layout.gmax707Label)->setText(format(gmax * 0.707));

    // y = 7980 - m * 7500 / Gmax and, on the grid's own phase scale,
    // 3780 - phase * 3000 / 90.
    const AxisMap magnitude = AxisMap::scaled(0, plot::AxisY, -scale(plot::GmaxHeight, gmax));
    const AxisMap phase = AxisMap::linear(0, plot::PhaseY, 90, plot::PhaseY - plot::PhaseHeight);
    drawCurve(plot, gainSamples, kept.gain, x, magnitude, Qt::black);
    drawCurve(plot, phaseSamples, kept.phase, x, phase, LightRed);

    // The title says when the circuit drawn oscillates: its curves then
    // describe no filter.
    const std::string warning = OscillationWarning(circuit.K(), window.separator());
    window.setWindowTitle(window.caption() +
                          (warning.empty() ? QString() : QStringLiteral(" — ") + fromStd(warning)));
}

} // namespace vorquel::ui
