/*
 * Paints a picture with two logarithmic axes in layers onto a QPainter, and wraps it in a widget
 * that turns the mouse position into a frequency. paintLogLog() derives the plot rectangle from
 * the target, then paints grid, curves, markers, notices, legend and cursor in that order, so
 * later layers cover earlier ones. The widget uses the same plotRect() and frequencyMap() for the
 * mouse, which keeps the reported frequency on the drawn line. It holds only a reference to the
 * picture: the picture must outlive it, and a changed picture shows at the next repaint.
 */
#include "loglogplot.h"

#include "engineering.h"
#include "plottext.h"
#include "uitext.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace vorquel::ui {

namespace {

const QColor DecadeGrid(150, 150, 150);
const QColor MinorGrid(225, 225, 225);
const QColor MarkerColor(0, 0, 255);
const QColor LevelColor(120, 0, 160);
const QColor Notice(180, 0, 0);

QString label(double value, const QString& unit, const std::string& separator)
{
    return fromStd(EngineeringText(value, toStd(unit), 3, separator));
}

// Decade lines with their labels and the 2..9 lines between, along one axis.
template <typename Line>
void decades(double low, double high, Line line)
{
    for (double d = std::pow(10.0, std::floor(std::log10(low) + 1e-9)); d <= high * (1 + 1e-9); d *= 10) {
        for (int n = 2; n <= 9; ++n)
            if (n * d > low && n * d < high)
                line(n * d, false);
        if (d >= low * (1 - 1e-9))
            line(d, true);
    }
}

void paintGrid(QPainter& p, const LogLogPicture& picture, const QRectF& plot)
{
    const AxisMap x = picture.frequencyMap(plot);
    const AxisMap y = picture.yMap(plot);
    decades(picture.fLow, picture.fHigh, [&](double f, bool decade) {
        const double px = x.toPlot(f);
        // Width 0 is a cosmetic pen, one device pixel wide whatever the painter's scale.
        p.setPen(QPen(decade ? DecadeGrid : MinorGrid, 0));
        p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
        if (decade) {
            p.setPen(Qt::black);
            drawText(p, QPointF(px, plot.bottom() + 4), label(f, QStringLiteral("Hz"), picture.separator),
                     Qt::AlignHCenter | Qt::AlignTop);
        }
    });
    decades(picture.yLow, picture.yHigh, [&](double v, bool decade) {
        const double py = y.toPlot(v);
        p.setPen(QPen(decade ? DecadeGrid : MinorGrid, 0));
        p.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
        if (decade) {
            p.setPen(Qt::black);
            drawText(p, QPointF(plot.left() - 4, py), label(v, picture.yUnit, picture.separator),
                     Qt::AlignRight | Qt::AlignVCenter);
        }
    });
    // The frame goes over the grid, since the y range usually ends on whole decades whose grey
    // lines fall on its edges. Without NoBrush, drawRect() could fill the plot with the caller's
    // brush.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

void paintMarkers(QPainter& p, const LogLogPicture& picture, const QRectF& plot)
{
    const AxisMap x = picture.frequencyMap(plot);
    for (const LogLogPicture::Marker& m : picture.markers) {
        const double px = x.toPlot(m.f);
        // The negated test also skips a NaN position, and a frequency of 0, which maps to minus
        // infinity.
        if (!(px >= plot.left() && px <= plot.right()))
            continue;
        p.setPen(QPen(MarkerColor, 1, Qt::DashLine));
        p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
        // A right-aligned name ends 3 units left of its line, a left-aligned one begins 3 units
        // right of it, and a centred one stays on it.
        const double shift = m.align & Qt::AlignRight ? -3 : m.align & Qt::AlignLeft ? 3 : 0;
        drawText(p, QPointF(px + shift, plot.top() - 2), m.name, m.align | Qt::AlignBottom);
    }
    if (picture.level) {
        const double py = picture.yMap(plot).toPlot(*picture.level);
        // A level of zero or below has no finite place on this axis and fails the test, as does
        // one outside the y range.
        if (py >= plot.top() && py <= plot.bottom()) {
            p.setPen(QPen(LevelColor, 1, Qt::DashDotLine));
            p.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
            drawText(p, QPointF(plot.left() + 4, py - 1), picture.levelName, Qt::AlignLeft | Qt::AlignBottom);
        }
    }
}

void paintLegend(QPainter& p, const LogLogPicture& picture, const QRectF& plot)
{
    if (picture.legend.empty())
        return;
    const QFontMetricsF fm(p.font());
    double width = 0;
    for (const auto& row : picture.legend)
        width = std::max(width, fm.horizontalAdvance(row.text));
    const double lineHeight = fm.height();
    const double swatch = 24;
    // The box ends 6 units inside the plot's right edge. Its width is 4 of padding, the swatch, a
    // gap of 4, the widest text and 4 more: a text 60 wide gives 96. The numbers here and in the
    // row loop must change together.
    const QRectF box(plot.right() - width - swatch - 18, plot.top() + 6, width + swatch + 12,
                     lineHeight * static_cast<double>(picture.legend.size()) + 6);
    p.setPen(QPen(DecadeGrid, 0));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(box);
    p.setBrush(Qt::NoBrush);
    // y is the middle of a row, as both the swatch line and the vertically centred text need; 3
    // units of padding remain above the first row and below the last.
    double y = box.top() + 3 + lineHeight / 2;
    for (const auto& row : picture.legend) {
        p.setPen(QPen(row.color, 2, row.style));
        p.drawLine(QPointF(box.left() + 4, y), QPointF(box.left() + 4 + swatch, y));
        p.setPen(Qt::black);
        drawText(p, QPointF(box.left() + 8 + swatch, y), row.text, Qt::AlignLeft | Qt::AlignVCenter);
        y += lineHeight;
    }
}

} // namespace

// Painting and mouse handling share these margins. At the widget's preferred 820 by 420 the plot
// runs from 92 to 796 across and from 24 to 392 down.
QRectF LogLogPicture::plotRect(const QRectF& target)
{
    // Room for the y labels with their unit on the left, the frequencies
    // below and the marker names above.
    return target.adjusted(92, 24, -24, -28);
}

AxisMap LogLogPicture::frequencyMap(const QRectF& plot) const
{
    return AxisMap::logarithmic(fLow, plot.left(), fHigh, plot.right());
}

// The high end is tied to the top because device y grows downwards.
AxisMap LogLogPicture::yMap(const QRectF& plot) const
{
    return AxisMap::logarithmic(yHigh, plot.top(), yLow, plot.bottom());
}

// Both arguments must be above zero. 0.03 and 4 widen to 0.01 and 10. When both are the same power
// of ten, floor and ceil agree, so the top is raised by one decade to avoid a zero span in yMap().
void LogLogPicture::setYRange(double low, double high)
{
    yLow = std::pow(10.0, std::floor(std::log10(low)));
    yHigh = std::pow(10.0, std::ceil(std::log10(high)));
    if (!(yHigh > yLow))
        yHigh = yLow * 10;
}

void paintLogLog(QPainter& painter, const LogLogPicture& picture, const QRectF& target,
                 std::optional<double> cursorFrequency)
{
    painter.save();
    painter.fillRect(target, Qt::white);
    // Ranges and curves are not read here, since a scene that refuses its input may have left them
    // empty or from an earlier circuit.
    if (!picture.drawable) {
        painter.setPen(Notice);
        painter.drawText(target, Qt::AlignCenter, picture.notices.join(QLatin1Char('\n')));
        painter.restore();
        return;
    }
    const QRectF plot = LogLogPicture::plotRect(target);
    // Horizontal and vertical lines stay sharp without antialiasing; it is turned on for the
    // curves alone.
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintGrid(painter, picture, plot);
    // One unit of slack keeps the full stroke of a curve running along the frame. The clip must be
    // off again before paintMarkers(), which writes names above the plot.
    painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintCurves(painter, picture.curves, picture.frequencyMap(plot), picture.yMap(plot), plot);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipping(false);
    paintMarkers(painter, picture, plot);
    if (!picture.notices.isEmpty()) {
        painter.setPen(Notice);
        painter.drawText(plot, Qt::AlignCenter, picture.notices.join(QLatin1Char('\n')));
    }
    paintLegend(painter, picture, plot);
    if (cursorFrequency) {
        const double px = picture.frequencyMap(plot).toPlot(*cursorFrequency);
        if (px >= plot.left() && px <= plot.right()) {
            painter.setPen(QPen(QColor(90, 90, 90), 0, Qt::DotLine));
            painter.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
        }
    }
    painter.restore();
}

LogLogPlot::LogLogPlot(const LogLogPicture& picture, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_picture(picture)
{
    setObjectName(objectName);
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt then leaves out erasing the background, which holds only as long as paintLogLog() fills
    // the whole target first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LogLogPlot::clearCursor()
{
    m_cursor.reset();
    update();
}

void LogLogPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintLogLog(painter, m_picture, QRectF(rect()), m_cursor);
}

void LogLogPlot::mouseMoveEvent(QMouseEvent* event)
{
    const QRectF plot = LogLogPicture::plotRect(QRectF(rect()));
    const double x = event->position().x();
    // Outside the plot's width the cursor keeps its last place. The height is not tested, so the
    // margins above and below the plot also move it.
    if (!m_picture.drawable || x < plot.left() || x > plot.right())
        return;
    m_cursor = m_picture.frequencyMap(plot).fromPlot(x);
    update();
    emit cursorMoved(*m_cursor);
}

} // namespace vorquel::ui
