#include "graphcommand.h"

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

// The largest sample of 0 .. last; a NaN first sample stays the result.
double largest(const std::vector<double>& samples, std::size_t last)
{
    double best = samples[0];
    for (std::size_t i = 0; i <= last; ++i)
        if (samples[i] >= best)
            best = samples[i];
    return best;
}

// height / top, or NaN when the top is zero or not finite.
double scale(double height, double top)
{
    return std::isfinite(top) && top != 0 ? height / top : std::nan("");
}

// Segments from sample i to i + 1 for i = 0 .. last, sample i at
// (x.toPlot(i), y.toPlot(sample)). A zero or undefined scale leaves the
// curve out rather than divide by it.
void drawCurve(PlotArea& plot, const std::vector<double>& samples, std::size_t last, const AxisMap& x,
               const AxisMap& y, const QColor& color)
{
    if (!y.isValid())
        return;
    const auto px = [&](std::size_t i) { return static_cast<float>(x.toPlot(static_cast<double>(i))); };
    const auto py = [&](std::size_t i) { return static_cast<float>(y.toPlot(samples[i])); };
    float x1 = px(0);
    float y1 = py(0);
    for (std::size_t i = 0; i <= last; ++i) {
        const float x2 = px(i + 1);
        const float y2 = py(i + 1);
        plot.addSegment(x1, y1, x2, y2, color);
        x1 = x2;
        y1 = y2;
    }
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

    const double step = layout.spanFactor * Fo / N;
    // Samples 0 .. 2N + 1 (the sweep), of which 0 .. 2N are compared and
    // start a segment; N may be fractional.
    const auto sweepLast = static_cast<std::size_t>(std::floor(2 * N + 1));
    const auto drawLast = static_cast<std::size_t>(std::floor(2 * N));
    const auto size = static_cast<std::size_t>(WholeNumber(2 * N + 1)) + 1;
    SweepResponse(step, circuit.C, circuit.R, circuit.K(), sweepLast, size, gainSamples, phaseSamples);
    window.setDrawnSweep({circuit, step, sweepLast});

    const double gmax = largest(gainSamples, drawLast);
    window.label(layout.gmaxLabel)->setText(format(gmax));
    window.label(layout.gmax707Label)->setText(format(gmax * 0.707));

    // Sample i, the response at (i + 1) steps, is drawn at its own frequency,
    // x = 120 + (i + 1) * 5490 / N; y = 7980 - m * 7500 / Gmax and, on the
    // grid's own phase scale, 3780 - phase * 3000 / 90.
    PlotArea& plot = *window.picture1();
    const AxisMap x = AxisMap::scaled(-1, plot::AxisX, plot::SpanWidth / 2 / N);
    const AxisMap magnitude = AxisMap::scaled(0, plot::AxisY, -scale(plot::GmaxHeight, gmax));
    const AxisMap phase = AxisMap::linear(0, plot::PhaseY, 90, plot::PhaseY - plot::PhaseHeight);
    drawCurve(plot, gainSamples, drawLast, x, magnitude, Qt::black);
    drawCurve(plot, phaseSamples, drawLast, x, phase, LightRed);

    // The window comes forward with its new curves, also from the taskbar.
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
}

} // namespace vorquel::ui
