/*
 * Turns a histogram or an envelope into curves in data coordinates, kept with their axis ranges,
 * and draws them with frame, grid, tick labels and legend. showHistogram() and showEnvelope() each
 * replace the previous curves, set the ranges, add the data and end with markWindow(), which needs
 * the vertical range already set. paint() works only from this stored state and a target
 * rectangle, so it suits other painters besides the widget's own.
 */
#include "tolerancechart.h"

#include "axismap.h"
#include "ticks.h"
#include "uitext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vorquel::ui {

namespace {

// Below the plot: the tick labels, the axis title, then the legend's lines.
constexpr double MarginLeft = 58, MarginRight = 14, MarginTop = 24, MarginBelowPlot = 40, LegendLine = 14;

// The legend on one line, or broken after a "; " wherever the next part
// would run past the room.
QStringList legendLines(const QString& legend, const QFontMetricsF& metrics, double room)
{
    // If only the first two parts of "nero: nominale; blu: mediana, 5 % e 95 %; grigio: min e max"
    // fit, the first line ends in "95 %;" and "grigio: min e max" follows on its own. A single
    // part wider than the room is not broken further, and an empty legend gives no lines.
    QStringList lines;
    const QString gap = QStringLiteral("; ");
    for (const QString& part : legend.split(gap, Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + gap + part) <= room)
            lines.back() += gap + part;
        else if (!lines.isEmpty())
            lines.back() += QLatin1Char(';'), lines.push_back(part);
        else
            lines.push_back(part);
    }
    return lines;
}

// windowLines() recognises the acceptance limits by this colour together with the dashed style, so
// no other curve may use that pair.
const QColor WindowRed{200, 0, 0};
const QColor CurveBlue{0, 0, 255};

// The envelope's curves, each with its pen and what it is.
struct EnvelopeLine {
    // A pointer to member lets showEnvelope() fetch each curve's values from whichever envelope it
    // is given, in one loop.
    const std::vector<double> Envelope::*values;
    QColor color;
    Qt::PenStyle style;
    qreal width;
    const char* name; // for the two curves of one pen, on the first
};
// Curves are added in this order, while legend() walks the table backwards and so names the
// nominal curve first.
const EnvelopeLine EnvelopeLines[] = {
    {&Envelope::min, Qt::gray, Qt::DotLine, 1, QT_TRANSLATE_NOOP("vorquel::ui::ToleranceChart", "min e max")},
    {&Envelope::max, Qt::gray, Qt::DotLine, 1, nullptr},
    {&Envelope::p5, CurveBlue, Qt::DashLine, 1, QT_TRANSLATE_NOOP("vorquel::ui::ToleranceChart", "5 % e 95 %")},
    {&Envelope::p95, CurveBlue, Qt::DashLine, 1, nullptr},
    {&Envelope::median, CurveBlue, Qt::SolidLine, 1.5, QT_TRANSLATE_NOOP("vorquel::ui::ToleranceChart", "mediana")},
    {&Envelope::nominal, Qt::black, Qt::SolidLine, 1.5, QT_TRANSLATE_NOOP("vorquel::ui::ToleranceChart", "nominale")},
};
const QPen WindowPen(WindowRed, 1.5, Qt::DashLine);
const QPen NominalPen(Qt::darkGray, 1, Qt::DashDotLine);

} // namespace

ToleranceChart::ToleranceChart(const QString& title, const QString& xTitle, const QString& yTitle, QWidget* parent)
    : QWidget(parent), m_title(title), m_xTitle(xTitle), m_yTitle(yTitle), m_separator(decimalSeparator())
{
    // At this size, with one legend line, the plot keeps 280 - 58 - 14 = 208 by 200 - 24 - 54 =
    // 122 pixels.
    setMinimumSize(280, 200);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

// The axis ranges keep their old values; the next show call sets them again before adding curves.
void ToleranceChart::clear()
{
    m_curves.clear();
    m_legend.clear();
    update();
}

// Reads the limits back from the drawn curves, the low one first because markWindow() adds it
// first. Without a window the list is empty.
std::vector<double> ToleranceChart::windowLines() const
{
    std::vector<double> lines;
    for (const Curve& c : m_curves.curves())
        if (c.color == WindowRed && c.style == Qt::DashLine && !c.allPoints().empty())
            lines.push_back(c.allPoints().front().x());
    return lines;
}

// The lines run from 0 to m_yHigh, so they span the full plot height only if the caller has set
// that range for the new data.
void ToleranceChart::markWindow(double nominal, double low, double high)
{
    for (double x : {low, high}) {
        m_curves.addCurve(WindowPen.color(), WindowPen.style(), WindowPen.widthF());
        m_curves.append({x, 0});
        m_curves.append({x, m_yHigh});
    }
    m_curves.addCurve(NominalPen.color(), NominalPen.style(), NominalPen.widthF());
    m_curves.append({nominal, 0});
    m_curves.append({nominal, m_yHigh});
}

void ToleranceChart::showHistogram(const Histogram& h, double nominal, double windowLow, double windowHigh)
{
    m_curves.clear();
    m_xLow = h.low;
    m_xHigh = h.high;
    // Starting from 1 keeps the axis from collapsing to zero height when there are no bins or all
    // are empty. A highest count of 200 gives an axis up to 220.
    std::uint64_t top = 1;
    for (std::uint64_t c : h.counts)
        top = std::max(top, c);
    m_yHigh = double(top) * 1.1;
    const double width = (h.high - h.low) / double(std::max<std::size_t>(1, h.counts.size()));
    m_curves.addCurve(CurveBlue, Qt::SolidLine, 1.5);
    m_curves.append({h.low, 0});
    // Two points per bin at the same height draw its flat top, and the next bin starting at the
    // same x gives the vertical step. From 990 to 1010 with 40 bins the width is 0.5, so bin 3
    // runs from 991.5 to 992. Computing x0 from the index avoids adding up rounding errors.
    for (std::size_t i = 0; i < h.counts.size(); ++i) {
        const double x0 = h.low + double(i) * width;
        m_curves.append({x0, double(h.counts[i])});
        m_curves.append({x0 + width, double(h.counts[i])});
    }
    m_curves.append({h.high, 0});
    markWindow(nominal, windowLow, windowHigh);
    m_legend = tr("rosso: finestra di accettazione");
    update();
}

void ToleranceChart::showEnvelope(const Envelope& e, double nominalFo, double windowLow, double windowHigh)
{
    m_curves.clear();
    m_xLow = 0;
    m_xHigh = e.f.empty() ? 1 : e.f.back();
    // The height follows the 95 % and nominal curves only, so a few extreme runs cannot flatten
    // the rest; the max curve may pass the top, where paint() clips it. A top of 2 gives an axis
    // up to 2.3, and without a positive finite value it ends at 1.
    double top = 0;
    for (std::size_t i = 0; i < e.f.size(); ++i)
        for (double v : {e.p95[i], e.nominal[i]})
            if (std::isfinite(v))
                top = std::max(top, v);
    m_yHigh = top > 0 ? top * 1.15 : 1;
    for (const EnvelopeLine& line : EnvelopeLines) {
        m_curves.addCurve(line.color, line.style, line.width);
        const std::vector<double>& values = e.*line.values;
        // Every curve must have a value for each entry of e.f. Non-finite ones add no point.
        for (std::size_t i = 0; i < e.f.size(); ++i)
            if (std::isfinite(values[i]))
                m_curves.append({e.f[i], values[i]});
    }
    markWindow(nominalFo, windowLow, windowHigh);
    // The legend breaks after a "; " (legendLines).
    m_legend = tr("nero: nominale; blu: mediana, 5 % e 95 %; grigio: min e max");
    update();
}

std::vector<LegendEntry> ToleranceChart::legend()
{
    std::vector<LegendEntry> entries;
    // Entries without a name are skipped, so the paired curves appear once, under the name held by
    // the first of the pair.
    for (auto line = std::rbegin(EnvelopeLines); line != std::rend(EnvelopeLines); ++line)
        if (line->name)
            entries.push_back({QPen(line->color, line->width, line->style), tr(line->name)});
    entries.push_back({WindowPen, tr("finestra di accettazione")});
    entries.push_back({NominalPen, tr("valore nominale")});
    return entries;
}

void ToleranceChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect());
}

void ToleranceChart::paint(QPainter& painter, const QRectF& target) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(target, Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    // The legend is broken before the layout because its line count sets the bottom margin. The
    // width less 8 matches the rectangles the lines are drawn in below.
    const QStringList legend = legendLines(m_legend, QFontMetricsF(font), target.width() - 8);
    // One line is reserved even for an empty legend. A 400 by 300 target with two legend lines has
    // a bottom margin of 40 + 28 = 68, leaving a plot of 328 by 208.
    const double marginBottom = MarginBelowPlot + LegendLine * double(std::max<qsizetype>(1, legend.size()));
    const QRectF plot = target.adjusted(MarginLeft, MarginTop, -MarginRight, -marginBottom);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(target.left(), target.top() + 2, target.width(), MarginTop - 4),
                     Qt::AlignHCenter | Qt::AlignVCenter, m_title);
    painter.drawRect(plot);
    painter.drawText(QRectF(plot.left(), plot.bottom() + 16, plot.width(), 18), Qt::AlignHCenter, m_xTitle);
    painter.save();
    // After the quarter turn the text runs upwards, so the rectangle's width lies along the plot's
    // height. The inner save and restore confine the turn to this title.
    painter.translate(target.left() + 10, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, -8, plot.height(), 16), Qt::AlignCenter, m_yTitle);
    painter.restore();
    if (!empty()) {
        const AxisMap x = AxisMap::linear(m_xLow, plot.left(), m_xHigh, plot.right());
        // Zero maps to the bottom edge and m_yHigh to the top, since the painter's y grows
        // downwards.
        const AxisMap y = AxisMap::linear(0, plot.bottom(), m_yHigh, plot.top());
        painter.setPen(QPen(Qt::lightGray, 0.5));
        const double xs = tickStep(m_xHigh - m_xLow), ys = tickStep(m_yHigh);
        // Starts at the first multiple of the step not below m_xLow: from 993 with a step of 5, at
        // 995. The small slack keeps a last tick on the right edge that repeated addition has
        // pushed slightly past it.
        for (double v = std::ceil(m_xLow / xs) * xs; v <= m_xHigh + xs * 1e-9; v += xs) {
            const double px = x.toPlot(v);
            painter.setPen(QPen(Qt::lightGray, 0.5));
            painter.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
            painter.setPen(Qt::black);
            painter.drawText(QRectF(px - 40, plot.bottom() + 2, 80, 14), Qt::AlignHCenter | Qt::AlignTop,
                             tickText(v, xs, m_separator));
        }
        for (double v = 0; v <= m_yHigh + ys * 1e-9; v += ys) {
            const double py = y.toPlot(v);
            painter.setPen(QPen(Qt::lightGray, 0.5));
            painter.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
            painter.setPen(Qt::black);
            // The label box is 58 - 18 = 40 wide and ends 4 short of the frame.
            painter.drawText(QRectF(plot.left() - MarginLeft + 14, py - 7, MarginLeft - 18, 14),
                             Qt::AlignRight | Qt::AlignVCenter, tickText(v, ys, m_separator));
        }
        // Clipping keeps the max curve, and window lines beyond the x range, inside the frame. It
        // has to end before the legend, which lies below the plot.
        painter.setClipRect(plot);
        paintCurves(painter, m_curves, x, y, plot);
        painter.setClipping(false);
        painter.setPen(Qt::darkGray);
        for (qsizetype i = 0; i < legend.size(); ++i)
            painter.drawText(QRectF(target.left() + 4, plot.bottom() + MarginBelowPlot + LegendLine * double(i),
                                    target.width() - 8, LegendLine),
                             Qt::AlignHCenter, legend[i]);
    }
    painter.restore();
}

} // namespace vorquel::ui
