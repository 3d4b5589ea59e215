#include "plotarea.h"

#include "look.h"
#include "twips.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace vorquel::ui {

PlotArea::PlotArea(QWidget* parent) : QWidget(parent)
{
    setBackground(this, Qt::white);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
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

void PlotArea::paintEvent(QPaintEvent*)
{
    m_updatePending = false;
    QPainter painter(this);
    paintCurvesOnto(painter, rect());
}

void PlotArea::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(pixelsToTwips(event->position()));
    QWidget::mouseMoveEvent(event);
}

} // namespace vorquel::ui
