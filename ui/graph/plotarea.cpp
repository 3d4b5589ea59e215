#include "plotarea.h"

#include "look.h"
#include "twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vorquel::ui {

PlotArea::PlotArea(QWidget* parent) : QWidget(parent)
{
    setBackground(this, Qt::white);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void PlotArea::clear()
{
    m_store.clear();
    m_continues = false;
    m_updatePending = true;
    update();
}

void PlotArea::addSegment(float x1, float y1, float x2, float y2, const QColor& color)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        m_continues = false;
        return;
    }
    if (!m_continues || x1 != m_endX || y1 != m_endY || m_store.curves().back().color != color) {
        m_store.addCurve(color);
        m_store.append(QPointF(x1, y1));
    }
    m_store.append(QPointF(x2, y2));
    m_endX = x2;
    m_endY = y2;
    m_continues = true;
    if (!m_updatePending) {
        m_updatePending = true;
        update();
    }
}

void PlotArea::addPolyline(const TwipPoint* points, std::size_t count, const QColor& color)
{
    const auto finite = [](TwipPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    // Runs of finite points; a segment with a non-finite end is not drawn
    // and stops the curve.
    std::size_t i = 0;
    while (i + 1 < count) {
        if (!finite(points[i])) {
            m_continues = false;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < count && finite(points[end]))
            ++end;
        if (end - i >= 2) {
            const TwipPoint first = points[i];
            if (!m_continues || first.x != m_endX || first.y != m_endY || m_store.curves().back().color != color) {
                m_store.addCurve(color);
                m_store.append(QPointF(first.x, first.y));
            }
            // The rest in blocks, widened to the store's coordinates.
            constexpr std::size_t Block = 256;
            QPointF block[Block];
            for (std::size_t k = i + 1; k < end;) {
                const std::size_t n = std::min(Block, end - k);
                for (std::size_t j = 0; j < n; ++j)
                    block[j] = QPointF(points[k + j].x, points[k + j].y);
                m_store.append(block, n);
                k += n;
            }
            m_endX = points[end - 1].x;
            m_endY = points[end - 1].y;
            m_continues = true;
            if (!m_updatePending) {
                m_updatePending = true;
                update();
            }
        }
        if (end < count)
            m_continues = false;
        i = end;
    }
}

void PlotArea::paintCurvesOnto(QPainter& painter, const QRectF& target) const
{
    // A twip of the plot is a fifteenth of a unit of the target at the
    // screen's size; another target scales both axes with its own size.
    const double unitsPerPixelX = target.width() / width();
    const double unitsPerPixelY = target.height() / height();
    const AxisMap x = AxisMap::linear(0, target.left(), TwipsPerPixel, target.left() + unitsPerPixelX);
    const AxisMap y = AxisMap::linear(0, target.top(), TwipsPerPixel, target.top() + unitsPerPixelY);
    paintCurves(painter, m_store, x, y, target);
}

void paintLayoutLine(QPainter& painter, const LayoutLine& line)
{
    painter.setPen(QPen(QColor::fromRgb(static_cast<QRgb>(line.rgb)), line.width, line.style, Qt::FlatCap));
    painter.drawLine(twipsToPixels(QPointF(line.x1, line.y1)), twipsToPixels(QPointF(line.x2, line.y2)));
}

void PlotArea::paintEvent(QPaintEvent*)
{
    m_updatePending = false;
    QPainter painter(this);
    painter.save();
    paintCurvesOnto(painter, rect());
    painter.restore();
    if (m_crosshair) {
        // A dotted blue line across the whole area, each way.
        const QPointF at = *m_crosshair;
        const double right = pixelsToTwips(QPointF(width(), 0)).x();
        const double bottom = pixelsToTwips(QPointF(0, height())).y();
        CurveStore cross;
        cross.addCurve(LightBlue, Qt::DotLine);
        cross.append(QPointF(at.x(), 0));
        cross.append(QPointF(at.x(), bottom));
        cross.addCurve(LightBlue, Qt::DotLine);
        cross.append(QPointF(0, at.y()));
        cross.append(QPointF(right, at.y()));
        const AxisMap x = AxisMap::linear(0, 0, TwipsPerPixel, 1);
        painter.save();
        paintCurves(painter, cross, x, x, rect());
        painter.restore();
    }
    paintGrid(painter);
}

void PlotArea::paintGrid(QPainter& painter)
{
    // A dashed line costs the raster engine a call per pixel; its picture,
    // copied over the curves, gives the same pixels at a fraction of that.
    // Only where the copy lands on the same pixels: a raster device, no
    // scaling or rotation, an offset of whole device pixels.
    const QTransform t = painter.deviceTransform();
    const bool samePixels = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
                            !painter.testRenderHint(QPainter::Antialiasing) &&
                            painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                            painter.opacity() == 1 && t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) &&
                            t.dy() == std::round(t.dy());
    if (!samePixels) {
        for (const LayoutLine& line : m_grid)
            paintLayoutLine(painter, line);
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatio(); // 1: no scaling
    if (m_gridStrips.size() != m_grid.size() || m_gridStripsRatio != ratio) {
        m_gridStrips.clear();
        m_gridStripsRatio = ratio;
        for (const LayoutLine& line : m_grid) {
            // The line's pixels with room for its width all round.
            const QPointF a = twipsToPixels(QPointF(line.x1, line.y1));
            const QPointF b = twipsToPixels(QPointF(line.x2, line.y2));
            const int margin = line.width + 2;
            const QRect box = QRectF(a, b).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin);
            QImage image(box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter strip(&image);
            strip.translate(-box.topLeft());
            paintLayoutLine(strip, line);
            strip.end();
            m_gridStrips.push_back({box.topLeft(), std::move(image)});
        }
    }
    // In bands of rows: the raster engine hands a copy of more rows than
    // this to a pool of threads, which for a line costs more than it saves.
    constexpr int BandRows = 64;
    for (const GridStrip& strip : m_gridStrips)
        for (int y = 0; y < strip.image.height(); y += BandRows)
            painter.drawImage(strip.at + QPoint(0, y), strip.image,
                              QRect(0, y, strip.image.width(), std::min(BandRows, strip.image.height() - y)));
}

void PlotArea::mouseMoveEvent(QMouseEvent* event)
{
    m_pointer = pixelsToTwips(event->position());
    if (m_crosshair) {
        m_crosshair = m_pointer;
        update();
    }
    emit mouseMoved(*m_pointer);
    QWidget::mouseMoveEvent(event);
}

void PlotArea::keyPressEvent(QKeyEvent* event)
{
    const double step = TwipsPerPixel * (event->modifiers() & Qt::ShiftModifier ? 10 : 1);
    QPointF by;
    switch (event->key()) {
    case Qt::Key_Left: by = {-step, 0}; break;
    case Qt::Key_Right: by = {step, 0}; break;
    case Qt::Key_Up: by = {0, -step}; break;
    case Qt::Key_Down: by = {0, step}; break;
    default:
        QWidget::keyPressEvent(event); // Esc and the rest go to the window
        return;
    }
    moveCrosshair(m_crosshair.value_or(crosshairStart()) + by);
}

QPointF PlotArea::crosshairStart() const
{
    // Where the pointer was last, or the middle of the frequency axis on the
    // 0 degree line.
    return m_pointer.value_or(QPointF(plot::AxisX + plot::SpanWidth / 2, plot::PhaseY));
}

void PlotArea::moveCrosshair(QPointF twips)
{
    // Kept on the area's own pixels.
    const QPointF last = pixelsToTwips(QPointF(width() - 1, height() - 1));
    m_crosshair = QPointF(std::clamp(twips.x(), 0.0, last.x()), std::clamp(twips.y(), 0.0, last.y()));
    update();
    emit mouseMoved(*m_crosshair);
}

void PlotArea::focusInEvent(QFocusEvent* event)
{
    m_crosshair = crosshairStart();
    update();
    QWidget::focusInEvent(event);
}

void PlotArea::focusOutEvent(QFocusEvent* event)
{
    m_crosshair.reset();
    update();
    QWidget::focusOutEvent(event);
}

} // namespace vorquel::ui
