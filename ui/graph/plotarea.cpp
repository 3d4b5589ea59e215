#include "plotarea.h"

#include "controls.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vorquel::ui {

void ColumnReducer::add(QPointF p, std::vector<QPointF>& out)
{
    const auto column = static_cast<long long>(std::floor(p.x() / m_width));
    if (m_open && column == m_column) {
        if (p.y() < m_low.y()) {
            m_low = p;
            m_lowFirst = false;
        }
        if (p.y() > m_high.y()) {
            m_high = p;
            m_lowFirst = true;
        }
        m_last = p;
        return;
    }
    if (m_open)
        flush(out);
    m_open = true;
    m_column = column;
    m_first = m_low = m_high = m_last = p;
    m_lowFirst = true;
}

void ColumnReducer::flush(std::vector<QPointF>& out) const
{
    if (!m_open)
        return;
    // low and high are kept in the order they were met, so the path keeps
    // its direction through the column.
    const QPointF inner[2] = {m_lowFirst ? m_low : m_high, m_lowFirst ? m_high : m_low};
    out.push_back(m_first);
    for (const QPointF& p : inner)
        if (p != out.back())
            out.push_back(p);
    if (m_last != out.back())
        out.push_back(m_last);
}

std::vector<QPointF> PlotArea::Curve::allPoints() const
{
    std::vector<QPointF> all = points;
    reducer.flush(all);
    return all;
}

PlotArea::PlotArea(QWidget* parent) : QWidget(parent)
{
    setBackground(this, Qt::white);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
}

void PlotArea::clear()
{
    m_curves.clear();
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
    if (!m_continues || x1 != m_endX || y1 != m_endY || m_curves.back().color != color) {
        m_curves.push_back(Curve{color, {}, ColumnReducer{ColumnTwips}});
        Curve& curve = m_curves.back();
        curve.reducer.add(QPointF(x1, y1), curve.points);
    }
    Curve& curve = m_curves.back();
    curve.reducer.add(QPointF(x2, y2), curve.points);
    m_endX = x2;
    m_endY = y2;
    m_continues = true;
    if (!m_updatePending) {
        m_updatePending = true;
        update();
    }
}

void PlotArea::paintEvent(QPaintEvent*)
{
    m_updatePending = false;
    QPainter painter(this);
    const double devicePixel = 1.0 / devicePixelRatioF();
    // Far-off points are pulled in so the rasteriser never sees huge numbers;
    // the visible part of such a segment is all but vertical either way.
    const double limit = 4.0 * (width() + height());
    std::vector<QPointF> path;
    for (const Curve& curve : m_curves) {
        path.clear();
        ColumnReducer reducer(devicePixel);
        const auto addPoint = [&](QPointF twips) {
            const QPointF p = twipsToPixels(twips);
            reducer.add(QPointF(std::clamp(p.x(), -limit, limit), std::clamp(p.y(), -limit, limit)), path);
        };
        for (const QPointF& p : curve.points)
            addPoint(p);
        std::vector<QPointF> open;
        curve.reducer.flush(open);
        for (const QPointF& p : open)
            addPoint(p);
        reducer.flush(path);
        painter.setPen(QPen(curve.color, 1));
        if (path.size() == 1)
            painter.drawPoint(path.front());
        else
            painter.drawPolyline(path.data(), static_cast<int>(path.size()));
    }
}

void PlotArea::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(pixelsToTwips(event->position()));
    QWidget::mouseMoveEvent(event);
}

} // namespace vorquel::ui
