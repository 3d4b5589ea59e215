#include "bodeplot.h"

#include "bodepaint.h"
#include "bodescene.h"

#include <QMouseEvent>
#include <QPainter>

namespace vorquel::ui {

BodePlot::BodePlot(const BodeScene& scene, QWidget* parent) : QWidget(parent), m_scene(scene)
{
    setObjectName(QStringLiteral("bodePlot"));
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRectF BodePlot::plotRect() const
{
    return BodeScene::plotRect(QRectF(rect()));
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
    const QRectF plot = plotRect();
    const double x = event->position().x();
    if (!m_scene.hasCircuit() || !m_scene.drawable() || x < plot.left() || x > plot.right())
        return;
    m_cursor = m_scene.frequencyMap(plot).fromPlot(x);
    update();
    emit cursorMoved(*m_cursor);
}

} // namespace vorquel::ui
