#include "curves.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vorquel::ui {

void ColumnReducer::add(QPointF p, std::vector<QPointF>& out)
{
    if (m_width <= 0) {
        out.push_back(p);
        return;
    }
    // Columns beyond +-2^62 (and a NaN x) share the outermost column, so the
    // index always fits its integer.
    constexpr double ColumnLimit = 0x1p62;
    const double index = std::floor(p.x() / m_width);
    const auto column = static_cast<long long>(index > ColumnLimit ? ColumnLimit
                                               : index >= -ColumnLimit ? index
                                                                       : -ColumnLimit);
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

std::vector<QPointF> Curve::allPoints() const
{
    std::vector<QPointF> all = points;
    reducer.flush(all);
    return all;
}

Curve& CurveStore::addCurve(const QColor& color, Qt::PenStyle style, qreal width)
{
    return m_curves.emplace_back(Curve{color, style, width, {}, ColumnReducer{m_columnWidth}});
}

void CurveStore::append(QPointF p)
{
    Curve& curve = m_curves.back();
    curve.reducer.add(p, curve.points);
}

void paintCurves(QPainter& painter, const CurveStore& store, const AxisMap& x, const AxisMap& y,
                 const QRectF& target)
{
    const QTransform& world = painter.worldTransform();
    const double deviceScale = painter.device()->devicePixelRatioF() * std::hypot(world.m11(), world.m12());
    const double devicePixel = 1.0 / deviceScale;
    const double limit = 4.0 * (target.width() + target.height());
    const QPointF origin = target.topLeft();
    std::vector<QPointF> path;
    std::vector<QPointF> open;
    for (const Curve& curve : store.curves()) {
        path.clear();
        ColumnReducer reducer(devicePixel);
        const auto addPoint = [&](QPointF plot) {
            const QPointF p = QPointF(x.toPlot(plot.x()), y.toPlot(plot.y())) - origin;
            reducer.add(QPointF(std::clamp(p.x(), -limit, limit), std::clamp(p.y(), -limit, limit)) + origin,
                        path);
        };
        for (const QPointF& p : curve.points)
            addPoint(p);
        open.clear();
        curve.reducer.flush(open);
        for (const QPointF& p : open)
            addPoint(p);
        reducer.flush(path);
        if (path.empty())
            continue;
        painter.setPen(QPen(curve.color, curve.width, curve.style));
        if (path.size() == 1)
            painter.drawPoint(path.front());
        else
            painter.drawPolyline(path.data(), static_cast<int>(path.size()));
    }
}

} // namespace vorquel::ui
