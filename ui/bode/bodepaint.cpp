/*
 * Paints a Bode plot from a BodeScene into any rectangle of a QPainter. paintBode runs the layers
 * from back to front: grid, group delay strip, curves and simulated points, band markers, notices,
 * legend and cursor. The scene supplies the data and the axis maps, so layers that ask for the
 * same map over the same rectangle line up. The layers share the painter and leave its pen, brush
 * and hints changed; each sets what it needs, and paintBode saves and restores the caller's state
 * around them. markerLabels only computes where the names go, apart from the drawing.
 */
#include "bodepaint.h"

#include "bodescene.h"
#include "numtext.h"
#include "plottext.h"
#include "ticks.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorquel::ui {

namespace {

const QColor DecadeGrid(150, 150, 150);
const QColor MinorGrid(225, 225, 225);
const QColor DbGrid(205, 205, 205);
const QColor PhaseGrid(255, 205, 205);
const QColor Marker = QColor::fromRgb(MarkerRgb);
const QColor Notice(180, 0, 0);

// 20 log10(sqrt 2): the -3 dB line lies this far below the peak.
const double HalfPowerDb = 10 * std::log10(2.0);

void paintGrid(QPainter& p, const BodeScene& scene, const QRectF& plot)
{
    const AxisMap x = scene.frequencyMap(plot);
    const AxisMap db = scene.dbMap(plot);
    const AxisMap phase = BodeScene::phaseMap(plot);
    // The round decades 10^e and their 2..9 lines, wherever they fall in
    // the view: an engineer reads 1 kHz, not 2.05 kHz. The decades are
    // named; a view with fewer than two names every line, and one with
    // fewer than two lines gets a step of 1, 2 or 5 times a power of ten.
    const double low = scene.viewLow(), high = scene.viewHigh();
    // The logarithms below need a positive, finite range, and the negated comparisons also turn
    // away NaN. Returning here leaves out the dB and phase lines and the frame as well.
    if (!std::isfinite(low) || !std::isfinite(high) || !(low > 0) || !(high > low))
        return;
    // The relative margin of 1e-9 keeps a line that lies exactly on the edge of the view when
    // rounding puts it a hair outside.
    const auto inside = [&](double f) { return f >= low * (1 - 1e-9) && f <= high * (1 + 1e-9); };
    const auto vertical = [&](double f) {
        const double px = x.toPlot(f);
        p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
    };
    // The clamp comes before the cast because converting a double beyond the range of int is
    // undefined. The cast cuts towards zero, so 0.03 gives -1 instead of -2; the loop's extra
    // exponent at both ends makes up for that.
    const auto exponent = [](double f) { return static_cast<int>(std::clamp(std::log10(f), -400.0, 400.0)); };
    std::vector<double> decades, lines;
    for (int e = exponent(low) - 1; e <= exponent(high) + 1; ++e) {
        const double decade = std::pow(10.0, e);
        // A view from 200 to 20000 Hz puts 1000 and 10000 among the decades, and 200 to 900, 2000
        // to 9000 and 20000 among the lines.
        for (int n = 1; n <= 9; ++n)
            if (inside(n * decade))
                (n == 1 ? decades : lines).push_back(n * decade);
    }
    p.setPen(QPen(MinorGrid, 0));
    for (double f : lines)
        vertical(f);
    std::vector<double> named = decades;
    if (named.size() < 2) {
        // Sorted because the label loop goes from left to right and compares with the last label
        // drawn. A view from 500 to 2000 Hz has one decade, so 500, 600 and so on to 2000 are
        // named with it.
        named.insert(named.end(), lines.begin(), lines.end());
        std::sort(named.begin(), named.end());
    }
    if (named.size() < 2) {
        const double width = high - low;
        // Starts from the power of ten at or below the width and takes the first of 1, 0.4 and 0.2
        // times it that fits at least three times. For 1414 to 2828 Hz the width is 1414: 1000
        // fits 1.4 times, 400 fits 3.5 times, so the lines stand at 1600, 2000, 2400 and 2800.
        double step = std::pow(10.0, std::floor(std::log10(width)));
        for (const double m : {5.0, 2.0, 1.0})
            if (width / (step * m / 5) >= 3) {
                step = step * m / 5;
                break;
            }
        named.clear();
        for (double k = std::ceil(low / step); k * step <= high && named.size() < 20; ++k)
            named.push_back(k * step);
        // Still the minor pen. The decades follow in the darker one, so they lie on top.
        for (double f : named)
            vertical(f);
    }
    p.setPen(QPen(DecadeGrid, 0));
    for (double f : decades)
        vertical(f);
    p.setPen(Qt::black);
    const QFontMetricsF fm(p.font());
    double lastRight = -HUGE_VAL;
    for (double f : named) {
        const QString label = scene.frequencyText(f, decades.size() + lines.size() < 2 ? 4 : 3);
        const double px = x.toPlot(f);
        const double w = fm.horizontalAdvance(label);
        // A name that would start less than 6 units after the last one drawn is left out, though
        // its line stays. lastRight moves on only for drawn names, and its start at minus infinity
        // lets the first one through.
        if (px - w / 2 < lastRight + 6)
            continue;
        drawText(p, QPointF(px, plot.bottom() + 4), label, Qt::AlignHCenter | Qt::AlignTop);
        lastRight = px + w / 2;
    }

    // Every 10 dB from the top down 60 dB.
    const double top = scene.topDb();
    // The first line is the multiple of ten at or below the top: 10 for a top of 17 dB. The small
    // margin keeps a line that falls exactly on the lower end.
    for (double v = std::floor(top / 10) * 10; v >= top - BodeScene::RangeDb - 1e-9; v -= 10) {
        const double py = db.toPlot(v);
        p.setPen(QPen(DbGrid, 0));
        p.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
        p.setPen(Qt::black);
        drawText(p, QPointF(plot.left() - 4, py), QString::fromStdString(NumberFormat(v, "0", scene.separator())),
                 Qt::AlignRight | Qt::AlignVCenter);
    }
    drawText(p, QPointF(plot.left() - 4, plot.top() - 4), QStringLiteral("dB"), Qt::AlignRight | Qt::AlignBottom);
    if (const std::optional<double> cut = scene.cutBelowDb())
        drawText(p, QPointF(plot.left() + 4, plot.bottom() - 3),
                 BodeScene::tr("modulo tagliato sotto %1").arg(scene.dbText(*cut)), Qt::AlignLeft | Qt::AlignBottom);

    // Every 45 degrees over -180 .. +180, on the right.
    for (int v = -180; v <= 180; v += 45) {
        const double py = phase.toPlot(v);
        p.setPen(QPen(PhaseGrid, 0, Qt::DotLine));
        p.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
        p.setPen(Qt::red);
        drawText(p, QPointF(plot.right() + 4, py), QStringLiteral("%1°").arg(v), Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The frame comes last, over the ends of the grid lines. A pen of width 0 is cosmetic: one
    // pixel at any scale of the painter.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

// Gives the rectangle a text takes when anchored at a point. A text 20 wide and 12 high at (100,
// 50), aligned right and bottom, gets (80, 38) to (100, 50). Without a flag handled here the point
// is the top left corner; vertical centring is not one of them.
QRectF textBox(const QFontMetricsF& fm, const QPointF& at, const QString& text, Qt::Alignment align)
{
    QRectF box(at, QSizeF(fm.horizontalAdvance(text), fm.height()));
    if (align & Qt::AlignHCenter)
        box.moveLeft(at.x() - box.width() / 2);
    else if (align & Qt::AlignRight)
        box.moveRight(at.x());
    if (align & Qt::AlignBottom)
        box.moveBottom(at.y());
    return box;
}

void paintMarkers(QPainter& p, const BodeScene& scene, const QRectF& plot, const BodeTrace& trace,
                  Qt::PenStyle style, bool named)
{
    const BandMarkers& m = trace.markers;
    const AxisMap x = scene.frequencyMap(plot);
    const AxisMap db = scene.dbMap(plot);
    p.setPen(QPen(Marker, 1, style));
    const double halfPower = db.toPlot(m.gainDb() - HalfPowerDb);
    // Both comparisons are false for NaN, so a band edge without a value draws no line.
    const auto shown = [&](double f) { return f >= scene.viewLow() && f <= scene.viewHigh(); };
    for (const double f : {m.fo, m.f1, m.f2})
        if (shown(f)) {
            const double px = x.toPlot(f);
            p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
        }
    if (std::isfinite(m.peak))
        p.drawLine(QPointF(plot.left(), halfPower), QPointF(plot.right(), halfPower));
    if (!named)
        return;
    for (const MarkerLabel& label : markerLabels(scene, trace, plot, QFontMetricsF(p.font()))) {
        p.drawText(label.box, Qt::AlignLeft | Qt::AlignTop, label.text);
        if (label.leader) {
            p.setPen(QPen(Marker, 0));
            // The leader ends at the side of the name that faces its line, so it does not run
            // through the letters.
            const QPointF near(label.lineX < label.box.left() ? label.box.left() : label.box.right(), label.box.center().y());
            p.drawLine(QPointF(label.lineX, label.box.center().y()), near);
            p.setPen(QPen(Marker, 1, style));
        }
    }
}

// The simulated points as open rings over the curves, in the colours of
// magnitude and phase. A ring that would touch the last one drawn is left
// out, so that a dense sweep still shows the curve under its points.
constexpr double SpiceRing = 2.5;

// Both vectors are read with the index of f, so y must be at least as long.
void paintRings(QPainter& p, const std::vector<double>& f, const std::vector<double>& y, const AxisMap& x,
                const AxisMap& map)
{
    // Centres stay 7.5 apart while a ring is 5 across. The distance is taken from the last ring
    // drawn, not the last point: of points at 0, 5 and 10 the middle one is skipped and the third
    // drawn.
    const double gap = 3 * SpiceRing;
    std::optional<QPointF> last;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const QPointF at(x.toPlot(f[i]), map.toPlot(y[i]));
        if (last && QLineF(*last, at).length() < gap)
            continue;
        p.drawEllipse(at, SpiceRing, SpiceRing);
        last = at;
    }
}

void paintSpice(QPainter& p, const BodeScene& scene, const QRectF& plot)
{
    const SpicePoints& points = scene.spicePoints();
    const AxisMap x = scene.frequencyMap(plot);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    paintRings(p, points.f, points.db, x, scene.dbMap(plot));
    p.setPen(QPen(Qt::red, 1));
    paintRings(p, points.f, points.phase, x, BodeScene::phaseMap(plot));
}

void paintLegend(QPainter& p, const BodeScene& scene, const QRectF& plot)
{
    struct Row {
        QColor color;
        Qt::PenStyle style;
        QString text;
        // Set for a row whose swatch is a ring; its pen style is then not used.
        bool ring = false;
    };
    std::vector<Row> rows;
    rows.push_back({Qt::black, Qt::SolidLine, BodeScene::tr("amplificatore ideale")});
    if (scene.real())
        rows.push_back({Qt::black, Qt::DashLine, BodeScene::tr("amplificatore reale")});
    if (!scene.spicePoints().empty())
        rows.push_back({Qt::black, Qt::NoPen, QStringLiteral("ngspice"), true});
    // Each pin's swatches with the pens of its curves: its real amplifier's dashed.
    for (const PinnedTrace& pin : scene.pinned()) {
        rows.push_back({pin.color, Qt::SolidLine, pin.legend});
        if (pin.real)
            rows.push_back({pin.color, Qt::DashLine, BodeScene::tr("   con l'amplificatore reale")});
    }

    const QFontMetricsF fm(p.font());
    double width = 0;
    for (const Row& row : rows)
        width = std::max(width, fm.horizontalAdvance(row.text));
    const double lineHeight = fm.height();
    const double swatch = 24;
    // The box is as wide as the longest text plus the 24 of the swatch and 12 of padding. Its
    // right edge lies 6 inside the plot.
    const QRectF box(plot.right() - width - swatch - 18, plot.top() + 6, width + swatch + 12,
                     lineHeight * static_cast<double>(rows.size()) + 6);
    p.setPen(QPen(DecadeGrid, 0));
    // An alpha of 230 out of 255 keeps the text readable while curves behind the box still show
    // faintly.
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(box);
    p.setBrush(Qt::NoBrush);
    double y = box.top() + 3 + lineHeight / 2;
    for (const Row& row : rows) {
        if (row.ring) {
            p.setPen(QPen(row.color, 1));
            p.drawEllipse(QPointF(box.left() + 4 + swatch / 2, y), SpiceRing, SpiceRing);
        } else {
            p.setPen(QPen(row.color, 1.5, row.style));
            p.drawLine(QPointF(box.left() + 4, y), QPointF(box.left() + 4 + swatch, y));
        }
        p.setPen(Qt::black);
        drawText(p, QPointF(box.left() + 8 + swatch, y), row.text, Qt::AlignLeft | Qt::AlignVCenter);
        y += lineHeight;
    }
}

void paintCursor(QPainter& p, const BodeScene& scene, const QRectF& plot, double f)
{
    const AxisMap x = scene.frequencyMap(plot);
    const double px = x.toPlot(f);
    // Written as a negation so that a NaN position is turned away together with one outside the
    // plot.
    if (!(px >= plot.left() && px <= plot.right()))
        return;
    p.setPen(QPen(QColor(90, 90, 90), 0, Qt::DotLine));
    p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
    const AxisMap db = scene.dbMap(plot);
    const AxisMap phase = BodeScene::phaseMap(plot);
    p.setPen(Qt::NoPen);
    // The ideal and the real amplifier may each have no value at this frequency, and then get no
    // dots. Black dots sit on the magnitude, red ones on the phase, as in the curves.
    for (const auto& value : {scene.idealAt(f), scene.realAt(f)}) {
        if (!value)
            continue;
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(px, db.toPlot(value->db)), 3, 3);
        p.setBrush(Qt::red);
        p.drawEllipse(QPointF(px, phase.toPlot(value->phase)), 3, 3);
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace

std::vector<MarkerLabel> markerLabels(const BodeScene& scene, const BodeTrace& trace, const QRectF& plot,
                                      const QFontMetricsF& fm)
{
    const BandMarkers& m = trace.markers;
    const AxisMap x = scene.frequencyMap(plot);
    const double halfPower = scene.dbMap(plot).toPlot(m.gainDb() - HalfPowerDb);
    // Without a finite peak there is no -3 dB line to name, and f1 and f2 go to the top of the
    // plot instead.
    const bool line = std::isfinite(m.peak) && std::isfinite(halfPower);
    std::vector<MarkerLabel> labels;
    if (line)
        labels.push_back({QStringLiteral("-3 dB"),
                          textBox(fm, QPointF(plot.left() + 4, halfPower - 1), QStringLiteral("-3 dB"),
                                  Qt::AlignLeft | Qt::AlignBottom),
                          plot.left(), false});
    // fo is named above the plot; f1 and f2, which a narrow band puts close
    // to it, under the -3 dB line, each on its outer side. A name that would
    // touch one already placed moves outwards, joined to its line by a leader.
    const struct {
        double f;
        const char* name;
        Qt::Alignment align;
        // Sets the name off from its line, and its sign gives the direction in which the name may
        // move. The 0 of fo counts as rightwards.
        double shift;
    } lines[] = {{m.fo, "fo", Qt::AlignHCenter | Qt::AlignBottom, 0},
                 {m.f1, "f1", Qt::AlignRight | Qt::AlignTop, -3},
                 {m.f2, "f2", Qt::AlignLeft | Qt::AlignTop, 3}};
    for (const auto& l : lines) {
        if (!(l.f >= scene.viewLow() && l.f <= scene.viewHigh()))
            continue;
        const double px = x.toPlot(l.f);
        const bool above = l.align & Qt::AlignBottom;
        const double py = above || !line ? plot.top() - 2 : halfPower + 2;
        const QString name = QString::fromLatin1(l.name);
        QRectF box = textBox(fm, QPointF(px + l.shift, py), name, l.align);
        const double outwards = l.shift < 0 ? -1 : 1;
        const QRectF natural = box;
        // Passing one name can land on another, so the whole list is checked again after a move.
        // Moves go in one direction only, so the loop ends. With a name placed from 100 to 112,
        // one for f2 at 105 is tested against 98 to 114 and moves to 120.
        for (bool moved = true; moved;) {
            moved = false;
            for (const MarkerLabel& placed : labels) {
                const QRectF clear = placed.box.adjusted(-2, 0, 2, 0);
                if (!clear.intersects(box))
                    continue;
                box.moveLeft(outwards < 0 ? clear.left() - box.width() - 6 : clear.right() + 6);
                moved = true;
            }
        }
        // The half unit of tolerance separates a real move from rounding. Names are placed in
        // order and stay where they are, so the later ones give way.
        labels.push_back({name, box, px, std::fabs(box.left() - natural.left()) > 0.5});
    }
    return labels;
}

// The group delay's strip: the round decades of the view, the delay in
// s, ms or µs on the left, the curves and a dashed line at each largest
// delay.
void paintDelay(QPainter& p, const BodeScene& scene, const QRectF& strip)
{
    // The side margins hold the delay values on the left and the unit on the right.
    const QRectF plot = strip.adjusted(56, 10, -52, -8);
    const AxisMap x = scene.frequencyMap(plot);
    const AxisMap y = scene.delayMap(plot);
    const double top = y.fromPlot(plot.top());
    double scale = 1;
    QString unit = QStringLiteral("s");
    // Goes to a finer unit as long as the top of the axis is below 1 in the current one. A top of
    // 0.003 s stops at 3 ms; 0.0000004 s passes 0.4 µs and ends at 400 ns.
    for (const auto& [factor, name] : {std::pair{1e3, "ms"}, std::pair{1e6, "µs"}, std::pair{1e9, "ns"}})
        if (top * scale < 1) {
            scale = factor;
            unit = QString::fromUtf8(name);
        }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(DecadeGrid, 0));
    for (int e = int(std::floor(std::log10(scene.viewLow()))); e <= int(std::ceil(std::log10(scene.viewHigh()))); ++e) {
        const double px = x.toPlot(std::pow(10.0, e));
        if (px >= plot.left() && px <= plot.right())
            p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
    }
    // The step is chosen in the shown unit and then turned back into seconds, so that the printed
    // values are the round ones.
    const double step = tickStep(top * scale) / scale;
    for (double v = 0; v <= top + step * 1e-9; v += step) {
        const double py = y.toPlot(v);
        p.setPen(QPen(DbGrid, 0));
        p.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
        p.setPen(Qt::black);
        drawText(p, QPointF(plot.left() - 4, py), tickText(v * scale, step * scale, scene.separator()),
                 Qt::AlignRight | Qt::AlignVCenter);
    }
    p.setPen(QColor(0, 120, 0));
    drawText(p, QPointF(plot.right() + 4, plot.top()), QString::fromUtf8("τg [%1]").arg(unit), Qt::AlignLeft | Qt::AlignTop);
    p.setClipRect(plot.adjusted(-1, -1, 1, 1));
    p.setRenderHint(QPainter::Antialiasing, true);
    paintCurves(p, scene.delayCurves(), x, y, plot);
    p.setRenderHint(QPainter::Antialiasing, false);
    const struct {
        const DelayPeak& peak;
        Qt::PenStyle style;
    } peaks[] = {{scene.idealDelayPeak(), Qt::SolidLine}, {scene.realDelayPeak(), Qt::DashLine}};
    for (const auto& mark : peaks) {
        if (!std::isfinite(mark.peak.f))
            continue;
        const double px = x.toPlot(mark.peak.f);
        // The style in the table is that of the curve, and the mark takes the next looser one:
        // dashed for the ideal amplifier, dotted for the real one.
        p.setPen(QPen(Marker, 1, mark.style == Qt::SolidLine ? Qt::DashLine : Qt::DotLine));
        p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
        p.setPen(Marker);
        drawText(p, QPointF(px + 3, y.toPlot(mark.peak.delay)), QString::fromUtf8("τg max"), Qt::AlignLeft | Qt::AlignBottom);
    }
    p.setClipping(false);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

void paintBode(QPainter& painter, const BodeScene& scene, const QRectF& target, std::optional<double> cursorFrequency)
{
    // Pairs with a restore on both ways out; another early return would need its own.
    painter.save();
    painter.fillRect(target, Qt::white);
    // With nothing to plot, the notices take the whole area and the scene's maps are never asked
    // for.
    if (!scene.hasCircuit() || !scene.drawable()) {
        painter.setPen(Notice);
        painter.drawText(target, Qt::AlignCenter, scene.notices().join(QLatin1Char('\n')));
        painter.restore();
        return;
    }
    const QRectF plot = BodeScene::plotRect(scene.bodeArea(target));
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintGrid(painter, scene, plot);
    if (scene.groupDelayShown())
        paintDelay(painter, scene, scene.delayArea(target));

    // Curves can leave the range of the axes, so they are clipped to the plot. One unit of slack
    // keeps a curve on the edge at its full width.
    painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const AxisMap x = scene.frequencyMap(plot);
    paintCurves(painter, scene.magnitudeCurves(), x, scene.dbMap(plot), plot);
    paintCurves(painter, scene.phaseCurves(), x, BodeScene::phaseMap(plot), plot);
    if (!scene.spicePoints().empty())
        paintSpice(painter, scene, plot);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The clip has to go before the markers, because the name of fo stands above the plot.
    painter.setClipping(false);

    const bool idealShown = scene.ideal().stable;
    const bool realShown = scene.real() && scene.real()->stable;
    if (idealShown)
        paintMarkers(painter, scene, plot, scene.ideal(), Qt::SolidLine, true);
    // The real amplifier's markers get names only when the ideal one has none, so that fo, f1 and
    // f2 are not written twice.
    if (realShown)
        paintMarkers(painter, scene, plot, *scene.real(), Qt::DashLine, !idealShown);

    const QStringList notices = scene.notices();
    if (!notices.isEmpty()) {
        QFont big = painter.font();
        big.setPointSizeF(big.pointSizeF() * 1.4);
        big.setBold(true);
        // Keeps the large bold font to the notices; the legend measures and draws its rows with
        // the painter's current font.
        painter.save();
        painter.setFont(big);
        painter.setPen(Notice);
        painter.drawText(plot, Qt::AlignCenter, notices.join(QLatin1Char('\n')));
        painter.restore();
    }
    // After the curves, so that its box covers them; the cursor follows and stays visible over
    // everything.
    paintLegend(painter, scene, plot);
    if (cursorFrequency)
        paintCursor(painter, scene, plot, *cursorFrequency);
    painter.restore();
}

} // namespace vorquel::ui
