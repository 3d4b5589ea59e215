/*
 * Draws a response over time or the s-plane on whatever painter and rectangle the caller gives.
 * Both painters go the same way: white ground and title, then either a notice and an early return,
 * or two AxisMaps from values to plot coordinates, the grid, the clipped curves or points, and the
 * frame last. All data is read from the TimeScene and nothing is kept between calls; the painter's
 * state is saved at the start and restored on each way out. planeView() chooses the part of the
 * s-plane shown, and paintPoleZero() must use the same limit of 20 w0 when it decides which poles
 * get an arrow.
 */
#include "timepaint.h"

#include "axismap.h"
#include "plottext.h"
#include "ticks.h"
#include "timescene.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vorquel::ui {

namespace {

// The left margin holds the value labels, the top one the title, and the bottom one the tick
// labels with the axis name under them. A target of 900 by 640 leaves a plot of 820 by 574.
constexpr double MarginLeft = 64, MarginRight = 16, MarginTop = 26, MarginBottom = 40;
const QColor Grid(215, 215, 215);
const QColor Axis(120, 120, 120);
const QColor Mark(0, 120, 0);
const QColor Notice(180, 0, 0);
const QColor Locus(0, 110, 200);
const QColor Board(150, 150, 150);

QRectF plotArea(const QRectF& target)
{
    return target.adjusted(MarginLeft, MarginTop, -MarginRight, -MarginBottom);
}

// The power of a thousand that shows the span in s, ms, µs or ns.
void timeUnit(double span, double& scale, QString& unit)
{
    const struct {
        double scale;
        const char* unit;
    } units[] = {{1, "s"}, {1e3, "ms"}, {1e6, "µs"}, {1e9, "ns"}};
    for (const auto& u : units) {
        scale = u.scale;
        unit = QString::fromUtf8(u.unit);
        // Stops at the first unit in which the span is at least 1: 0.0125 s fails as seconds and
        // is shown as 12.5 ms. A span under 1 ns passes through the whole loop and stays in ns.
        if (span * u.scale >= 1)
            return;
    }
}

void paintTitle(QPainter& p, const QRectF& target, const QString& title)
{
    QFont bold = p.font();
    bold.setBold(true);
    p.save();
    p.setFont(bold);
    p.setPen(Qt::black);
    drawText(p, QPointF(target.left() + MarginLeft, target.top() + 4), title, Qt::AlignLeft | Qt::AlignTop);
    p.restore();
}

void paintNotice(QPainter& p, const QRectF& area, const QString& text)
{
    // Leaves its pen set on the painter; the callers restore the painter straight afterwards.
    p.setPen(Notice);
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// Grid lines and labels every tick step of each axis, values mapped by x
// and y, labels in the given scales.
void paintGrid(QPainter& p, const QRectF& plot, const AxisMap& x, const AxisMap& y, double x0, double x1,
               double y0, double y1, double xScale, double yScale, const std::string& separator)
{
    // A pen of width 0 is cosmetic in Qt: it stays one device pixel wide whatever the painter's
    // scaling.
    p.setPen(QPen(Grid, 0));
    // The step is chosen in the units of the labels and then brought back to those of the data, so
    // that the labels come out round. If tickStep() gives 2 for a span of 12.5 ms, the lines stand
    // 0.002 s apart. Both ranges must be greater than zero, or the loops below have no proper
    // step.
    const double xs = tickStep((x1 - x0) * xScale) / xScale, ys = tickStep((y1 - y0) * yScale) / yScale;
    // Starts at the first multiple of the step inside the range. The small allowance at the end
    // keeps a last line that falls on x1, which the rounding of repeated additions could push just
    // past it.
    for (double v = std::ceil(x0 / xs) * xs; v <= x1 + xs * 1e-9; v += xs) {
        const double px = x.toPlot(v);
        p.setPen(QPen(Grid, 0));
        p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
        p.setPen(Qt::black);
        drawText(p, QPointF(px, plot.bottom() + 3), tickText(v * xScale, xs * xScale, separator),
                 Qt::AlignHCenter | Qt::AlignTop);
    }
    for (double v = std::ceil(y0 / ys) * ys; v <= y1 + ys * 1e-9; v += ys) {
        const double py = y.toPlot(v);
        p.setPen(QPen(Grid, 0));
        p.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
        p.setPen(Qt::black);
        drawText(p, QPointF(plot.left() - 4, py), tickText(v * yScale, ys * yScale, separator),
                 Qt::AlignRight | Qt::AlignVCenter);
    }
}

void markTime(QPainter& p, const QRectF& plot, const AxisMap& x, double t, const QString& name, int row)
{
    // A time that is not finite has no place on the axis, and one beyond the span would be drawn
    // outside the plot; both are left out without a sign.
    if (!std::isfinite(t))
        return;
    const double px = x.toPlot(t);
    if (!(px >= plot.left() && px <= plot.right()))
        return;
    p.setPen(QPen(Mark, 1, Qt::DashLine));
    p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
    p.setPen(Mark);
    // Each row is 14 units lower than the one before, at 2, 16 and 30 under the top, so that the
    // names of times close together do not cover each other.
    drawText(p, QPointF(px + 3, plot.top() + 2 + row * 14), name, Qt::AlignLeft | Qt::AlignTop);
}

void cross(QPainter& p, QPointF at, double size)
{
    p.drawLine(at + QPointF(-size, -size), at + QPointF(size, size));
    p.drawLine(at + QPointF(-size, size), at + QPointF(size, -size));
}

} // namespace

void paintTimeResponse(QPainter& painter, const TimeScene& scene, TimeInput input, const QRectF& target)
{
    painter.save();
    painter.fillRect(target, Qt::white);
    paintTitle(painter, target, TimeScene::title(input));
    const QRectF plot = plotArea(target);
    const TimeResponse& r = scene.response(input);
    // The test for an empty r.t also guards r.t.back() below, which is undefined on an empty
    // vector. When the scene has no notice, the response's own lines explain why there is no
    // curve.
    if (!scene.drawable() || r.status != TimeResponse::Ok || r.t.empty()) {
        const QString notice = scene.notice();
        paintNotice(painter, plot, notice.isEmpty() ? scene.marks(input).join(QLatin1Char('\n')) : notice);
        painter.restore();
        return;
    }
    const double span = r.t.back();
    // Starting both limits at 0 keeps the time axis in view even for a curve that stays on one
    // side of it.
    double low = 0, high = 0;
    for (double v : r.vo) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // A response that is zero throughout would give a range of no height, which can be neither
    // mapped nor divided into ticks.
    if (!(high > low))
        high = low + 1;
    // Leaves 6 % free above and below, so the peak's dot does not touch the frame: a curve from 0
    // to 2 gets an axis from -0.12 to 2.12.
    const double pad = 0.06 * (high - low);
    low -= pad;
    high += pad;
    double scale = 1;
    QString unit;
    timeUnit(span, scale, unit);
    const AxisMap x = AxisMap::linear(0, plot.left(), span, plot.right());
    // The high value goes with the top because a painter's y grows downwards.
    const AxisMap y = AxisMap::linear(high, plot.top(), low, plot.bottom());
    // Straight grid lines stay sharp without antialiasing; it is turned on for the curve and off
    // again for the frame.
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintGrid(painter, plot, x, y, 0, span, low, high, scale, 1, scene.separator());
    painter.setPen(Qt::black);
    drawText(painter, QPointF(plot.right(), plot.bottom() + 20), QStringLiteral("t [%1]").arg(unit),
             Qt::AlignRight | Qt::AlignTop);
    drawText(painter, QPointF(plot.left() - 4, plot.top() - 4), QStringLiteral("vo [V]"),
             Qt::AlignRight | Qt::AlignBottom);
    painter.setPen(QPen(Axis, 0));
    painter.drawLine(QPointF(plot.left(), y.toPlot(0)), QPointF(plot.right(), y.toPlot(0)));

    if (r.stable) {
        // The band of 1 % of the peak that settling enters for good.
        painter.setPen(QPen(Mark, 0, Qt::DotLine));
        // The peak may be negative, so its size is used and the band lies on both sides of zero: a
        // peak of -2 V gives lines at 0.02 and -0.02 V.
        for (double level : {0.01 * std::fabs(r.peak), -0.01 * std::fabs(r.peak)})
            painter.drawLine(QPointF(plot.left(), y.toPlot(level)), QPointF(plot.right(), y.toPlot(level)));
        markTime(painter, plot, x, r.tau, QString::fromUtf8("τ"), 0);
        markTime(painter, plot, x, r.settling1, QStringLiteral("1 %"), 1);
        markTime(painter, plot, x, r.settling01, QStringLiteral("0,1 %").replace(QLatin1Char(','),
                                                                                  QString::fromStdString(scene.separator())),
                 2);
    }
    // One unit wider than the plot on each side, so that a curve running along the frame is not
    // cut to half its width.
    painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintCurves(painter, scene.curve(input), x, y, plot);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawEllipse(QPointF(x.toPlot(r.peakTime), y.toPlot(r.peak)), 3.5, 3.5);
    painter.setBrush(Qt::NoBrush);
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!r.stable) {
        QFont big = painter.font();
        big.setBold(true);
        painter.setFont(big);
        painter.setPen(Notice);
        // Leaves out the first line of the marks, or the first two for a burst, and writes the
        // rest over the curve. If there are no more lines, mid() gives an empty list and nothing
        // is written.
        drawText(painter, QPointF(plot.left() + 6, plot.top() + 4), scene.marks(input).mid(input == TimeInput::Burst ? 2 : 1).join(QLatin1Char('\n')),
                 Qt::AlignLeft | Qt::AlignTop);
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(plot);
    painter.restore();
}

// Finds the extremes of all points within reach and puts a square around them. The imaginary
// centre stays 0, so the real axis runs through the middle. With w0 = 1000 and only the poles -100
// ± 995i, the real limits are -100 and 0 and imHigh is 995: the centre is -50 and the half-width
// 1.1 * 995 = 1094.5.
PlaneView planeView(const TimeScene& scene)
{
    const PoleZero& pz = scene.poles();
    // What the view holds: the filter's own poles, the zero, the locus and
    // the boards, within 20 w0; a pole beyond (a fast amplifier's) is
    // pointed at from the edge.
    const double reach = 20 * pz.w0;
    // The limits start at 0, so the origin is inside the view whatever the points are.
    double reLow = 0, reHigh = 0, imHigh = 0;
    const auto take = [&](std::complex<double> s) {
        // Written as a negation so that a NaN is left out together with the points beyond reach.
        if (!(std::abs(s) <= reach))
            return;
        reLow = std::min(reLow, s.real());
        reHigh = std::max(reHigh, s.real());
        imHigh = std::max(imHigh, std::fabs(s.imag()));
    };
    for (const auto& pole : pz.poles)
        take(pole);
    for (const LocusPoint& point : scene.locus().points)
        for (const auto& pole : point.poles)
            take(pole);
    for (const BoardPole& board : scene.boards())
        take(board.pole);
    PlaneView view;
    view.re = (reLow + reHigh) / 2;
    // The last term keeps the half-width above zero, for a positive w0, when the points found lie
    // at or near the origin.
    view.half = 1.1 * std::max({(reHigh - reLow) / 2, imHigh, 0.1 * pz.w0});
    return view;
}

void paintPoleZero(QPainter& painter, const TimeScene& scene, const QRectF& target)
{
    painter.save();
    painter.fillRect(target, Qt::white);
    paintTitle(painter, target, TimeScene::poleZeroTitle());
    const QRectF area = plotArea(target);
    if (!scene.drawable()) {
        paintNotice(painter, area, scene.notice());
        painter.restore();
        return;
    }
    // A square of the s-plane, centred in the area.
    const double side = std::min(area.width(), area.height());
    // The view has one half-width for both axes, so equal sides give them the same scale, and
    // angles and distances from the origin appear true.
    const QRectF plot(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    const PlaneView view = planeView(scene);
    const AxisMap x = AxisMap::linear(view.re - view.half, plot.left(), view.re + view.half, plot.right());
    const AxisMap y = AxisMap::linear(view.im + view.half, plot.top(), view.im - view.half, plot.bottom());
    const double w0 = scene.poles().w0;
    // Rounds the power of ten of w0 down to a multiple of three: for w0 = 62832 the logarithm is
    // about 4.8, which gives 1000, and a tick at 50000 rad/s reads 50 with the prefix k. Needs w0
    // above zero.
    const double scale = 1 / std::pow(10.0, std::floor(std::log10(w0) / 3) * 3);
    const QString prefix = scale == 1 ? QString() : scale == 1e-3 ? QStringLiteral("k") : scale == 1e-6 ? QStringLiteral("M") : QStringLiteral("G");
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintGrid(painter, plot, x, y, view.re - view.half, view.re + view.half, view.im - view.half,
              view.im + view.half, scale, scale, scene.separator());
    painter.setPen(QPen(Axis, 0));
    painter.drawLine(QPointF(x.toPlot(0), plot.top()), QPointF(x.toPlot(0), plot.bottom()));
    painter.drawLine(QPointF(plot.left(), y.toPlot(0)), QPointF(plot.right(), y.toPlot(0)));
    painter.setPen(Qt::black);
    drawText(painter, QPointF(plot.right(), plot.bottom() + 20), QStringLiteral("Re s [%1rad/s]").arg(prefix),
             Qt::AlignRight | Qt::AlignTop);
    drawText(painter, QPointF(plot.left() - 4, plot.top() - 4), QStringLiteral("Im s [%1rad/s]").arg(prefix),
             Qt::AlignRight | Qt::AlignBottom);

    painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const auto at = [&](std::complex<double> s) { return QPointF(x.toPlot(s.real()), y.toPlot(s.imag())); };
    painter.setPen(Qt::NoPen);
    // The cloud is painted first, so that the locus and then the circuit's own poles lie on top of
    // it.
    for (const BoardPole& board : scene.boards()) {
        painter.setBrush(board.stable ? Board : QColor(Qt::red));
        painter.drawEllipse(at(board.pole), 1.6, 1.6);
    }
    painter.setBrush(Locus);
    // The locus is made of separate dots, not joined by lines, so the order of the poles within a
    // point does not matter.
    for (const LocusPoint& point : scene.locus().points)
        for (const auto& pole : point.poles)
            painter.drawEllipse(at(pole), 1.1, 1.1);
    painter.setBrush(Qt::NoBrush);
    const RootLocus& locus = scene.locus();
    // The crossing is drawn only if crossingK is finite. Its squares stand at plus and minus
    // crossingW on the imaginary axis, and the upper one alone carries the value of K.
    if (std::isfinite(locus.crossingK)) {
        painter.setPen(QPen(Locus, 1.5));
        for (double sign : {1.0, -1.0}) {
            const QPointF c = at({0, sign * locus.crossingW});
            painter.drawRect(QRectF(c - QPointF(4, 4), QSizeF(8, 8)));
        }
        painter.setPen(Locus);
        drawText(painter, at({0, locus.crossingW}) + QPointF(7, 0),
                 QStringLiteral("K = %1").arg(tickText(locus.crossingK, 0.001, scene.separator())),
                 Qt::AlignLeft | Qt::AlignVCenter);
    }
    painter.setPen(QPen(Qt::black, 2));
    // Must stay equal to the reach in planeView(): a pole that view left out has to get an arrow
    // here, or it would not appear at all.
    const double reach = 20 * w0;
    for (const auto& pole : scene.poles().poles) {
        if (std::abs(pole) <= reach) {
            cross(painter, at(pole), 5);
            continue;
        }
        // Beyond the view: an arrow at the edge on its side, with its value.
        painter.setClipping(false);
        // The arrow lies 10 units above the real axis so as not to hide it. With w0 = 1000, a pole
        // at -300000 is beyond the reach of 20000 and gets an arrow to the left edge; shaft and
        // text extend inwards from there.
        const QPointF edge(pole.real() < 0 ? plot.left() + 4 : plot.right() - 4, y.toPlot(0) - 10);
        const double dir = pole.real() < 0 ? -1 : 1;
        painter.drawLine(edge, edge + QPointF(-dir * 14, 0));
        painter.drawLine(edge, edge + QPointF(-dir * 5, -4));
        painter.drawLine(edge, edge + QPointF(-dir * 5, 4));
        drawText(painter, edge + QPointF(-dir * 18, 0), scene.poleText(pole),
                 (dir < 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        // Clipping was turned off for the arrow and its text; the next pole may be an ordinary
        // cross that needs it again.
        painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
    }
    // Uses the black pen of the poles, with the brush already cleared, so a zero is an open ring
    // and does not hide a pole under it.
    for (const auto& zero : scene.poles().zeros)
        painter.drawEllipse(at(zero), 5, 5);
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(plot);
    painter.restore();
}

} // namespace vorquel::ui
