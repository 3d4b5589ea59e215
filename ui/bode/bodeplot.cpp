/*
 * Turns mouse, wheel and key input into changes of the scene's view and of one cursor frequency,
 * and repaints from both. The handlers change the scene first and then go through viewMoved(),
 * which puts the cursor right for the new view. The cursor is kept as a frequency, not a pixel, so
 * it survives zooms and resizes.
 */
#include "bodeplot.h"

#include "bodepaint.h"
#include "bodescene.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <QPainter>

namespace vorquel::ui {

BodePlot::BodePlot(BodeScene& scene, QWidget* parent) : QWidget(parent), m_scene(scene)
{
    setObjectName(QStringLiteral("bodePlot"));
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Tells Qt not to clear the background first, so paintBode() has to cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QRectF BodePlot::plotRect() const
{
    return BodeScene::plotRect(m_scene.bodeArea(QRectF(rect())));
}

void BodePlot::clearCursor()
{
    m_cursor.reset();
    update();
}

void BodePlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBode(painter, m_scene, QRectF(rect()), m_cursor);
}

void BodePlot::mouseMoveEvent(QMouseEvent* event)
{
    const double x = event->position().x();
    if (m_dragX && m_scene.drawable()) {
        const QRectF plot = plotRect();
        const double decades = std::log10(m_scene.viewHigh() / m_scene.viewLow());
        // Dragging right lowers the view, so the curve follows the pointer: 50 of 500 pixels over
        // 2 decades pans by -0.2.
        m_scene.pan((*m_dragX - x) / plot.width() * decades);
        m_dragX = x;
        viewMoved(x);
        return;
    }
    setCursorAt(x);
}

void BodePlot::setCursorAt(double x)
{
    const QRectF plot = plotRect();
    // Outside the plot the old cursor stays and nothing is emitted.
    if (!m_scene.hasCircuit() || !m_scene.drawable() || x < plot.left() || x > plot.right())
        return;
    m_cursor = m_scene.frequencyMap(plot).fromPlot(x);
    update();
    emit cursorMoved(*m_cursor);
}

void BodePlot::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragX = event->position().x();
    QWidget::mousePressEvent(event);
}

void BodePlot::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragX.reset();
    QWidget::mouseReleaseEvent(event);
}

void BodePlot::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler is not called: it would forward to mousePressEvent() and start a drag.
    if (event->button() == Qt::LeftButton)
        showWholeRange();
}

void BodePlot::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120 units: a notch up scales the span by 0.8, a notch down by 1.25.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0 || !m_scene.drawable())
        return;
    const double x = event->position().x();
    const QRectF plot = plotRect();
    const double f = m_scene.frequencyMap(plot).fromPlot(std::clamp(x, plot.left(), plot.right()));
    m_scene.zoom(f, std::pow(0.8, steps));
    viewMoved(x);
}

void BodePlot::keyPressEvent(QKeyEvent* event)
{
    const double decades = m_scene.drawable() ? std::log10(m_scene.viewHigh() / m_scene.viewLow()) : 0;
    const double about = m_cursor ? *m_cursor : std::sqrt(m_scene.viewLow() * m_scene.viewHigh());
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        m_scene.zoom(about, 0.8);
        break;
    case Qt::Key_Minus:
        m_scene.zoom(about, 1.25);
        break;
    case Qt::Key_Left:
        m_scene.pan(-decades / 10);
        break;
    case Qt::Key_Right:
        m_scene.pan(decades / 10);
        break;
    case Qt::Key_Home:
        m_scene.showWholeRange();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The scene has moved without a pointer, so the cursor keeps its frequency or is cleared if
    // that left the view.
    viewMoved(std::nullopt);
}

void BodePlot::showWholeRange()
{
    m_scene.showWholeRange();
    viewMoved(std::nullopt);
}

void BodePlot::viewMoved(std::optional<double> pointerX)
{
    update();
    if (pointerX)
        setCursorAt(*pointerX);
    else if (m_cursor && *m_cursor >= m_scene.viewLow() && *m_cursor <= m_scene.viewHigh())
        emit cursorMoved(*m_cursor);
    else
        clearCursor();
}

} // namespace vorquel::ui
