#include "curves.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vorquel::ui {

void ColumnReducer::addToAnotherColumn(QPointF p, double q, std::vector<QPointF>& out)
{
    if (m_width <= 0) {
        out.push_back(p);
        return;
    }
    // Columns beyond +-2^62 (and a NaN x) share the outermost column, so the
    // index always fits its integer.
    constexpr double ColumnLimit = 0x1p62;
    // floor(q), without the library call for the ordinary columns.
    constexpr double Ordinary = 0x1p52;
    const bool ordinary = q > -Ordinary && q < Ordinary;
    double index;
    if (ordinary) {
        const auto whole = static_cast<double>(static_cast<long long>(q));
        index = whole > q ? whole - 1 : whole;
    } else {
        index = std::floor(q);
    }
    const auto column = static_cast<long long>(index > ColumnLimit ? ColumnLimit
                                               : index >= -ColumnLimit ? index
                                                                       : -ColumnLimit);
    if (m_open && column == m_column) {
        extendOpenColumn(p);
        return;
    }
    if (m_open)
        flush(out);
    m_open = true;
    m_column = column;
    m_first = m_low = m_high = m_last = p;
    m_lowFirst = true;
    m_count = 1;
    // Below 2^52 in size index and index + 1 are exact, and the test in
    // add() then says what floor() says.
    m_columnLow = ordinary ? index : std::numeric_limits<double>::quiet_NaN();
    m_columnHigh = ordinary ? index + 1 : std::numeric_limits<double>::quiet_NaN();
}

void ColumnReducer::flush(std::vector<QPointF>& out) const
{
    if (!m_open)
        return;
    if (m_count == 1) {
        // first, low, high and last are one point, written once unless it
        // differs from itself (an infinite or NaN coordinate), as below.
        out.push_back(m_first);
        if (m_first != m_first)
            out.insert(out.end(), 3, m_first);
        return;
    }
    const auto finite = [](QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    if (m_count == 2 && finite(m_first) && finite(m_last)) {
        // low and high are first or last, each either written already or
        // equal to what was: first, and last unless it equals first.
        out.push_back(m_first);
        if (m_last != m_first)
            out.push_back(m_last);
        return;
    }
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

void CurveStore::clear()
{
    // A few lists are enough for a plot drawn again with as many curves.
    constexpr std::size_t SpareLists = 4;
    for (Curve& curve : m_curves) {
        if (m_spare.size() == SpareLists)
            break;
        curve.points.clear();
        m_spare.push_back(std::move(curve.points));
    }
    m_curves.clear();
}

Curve& CurveStore::addCurve(const QColor& color, Qt::PenStyle style, qreal width)
{
    std::vector<QPointF> points;
    if (!m_spare.empty()) {
        points = std::move(m_spare.back());
        m_spare.pop_back();
    }
    return m_curves.emplace_back(Curve{color, style, width, std::move(points), ColumnReducer{m_columnWidth}});
}

void CurveStore::append(QPointF p)
{
    Curve& curve = m_curves.back();
    curve.reducer.add(p, curve.points);
}

void CurveStore::append(const QPointF* points, std::size_t count)
{
    Curve& curve = m_curves.back();
    ColumnReducer reducer = curve.reducer;
    std::vector<QPointF>& kept = curve.points;
    // A point in is at most a point kept.
    if (kept.capacity() - kept.size() < count)
        kept.reserve(std::max(kept.size() + count, 2 * kept.capacity()));
    for (std::size_t i = 0; i < count; ++i)
        reducer.add(points[i], kept);
    curve.reducer = reducer;
}

namespace {

// Maps count stored points onto the painter's coordinates, each pulled in
// to within limit of origin: what paintCurves() draws of them.
void MapPoints(const QPointF* in, std::size_t count, QPointF* out, const AxisMap& x, const AxisMap& y,
               QPointF origin, double limit)
{
#ifdef __SSE2__
    if (x.scale() == AxisMap::Scale::Linear && y.scale() == AxisMap::Scale::Linear) {
        // Both coordinates at once, in the same operations in the same order
        // as AxisMap::toPlot() and std::clamp() (which passes a NaN on).
        const __m128d value0 = _mm_set_pd(y.value0(), x.value0());
        const __m128d plot0 = _mm_set_pd(y.plot0(), x.plot0());
        const __m128d plotSpan = _mm_set_pd(y.plotSpan(), x.plotSpan());
        const __m128d valueSpan = _mm_set_pd(y.valueSpan(), x.valueSpan());
        const __m128d at = _mm_set_pd(origin.y(), origin.x());
        const __m128d high = _mm_set1_pd(limit);
        const __m128d low = _mm_set1_pd(-limit);
        for (std::size_t i = 0; i < count; ++i) {
            const __m128d v = _mm_loadu_pd(reinterpret_cast<const double*>(in + i));
            const __m128d p = _mm_sub_pd(
                _mm_add_pd(plot0, _mm_div_pd(_mm_mul_pd(_mm_sub_pd(v, value0), plotSpan), valueSpan)), at);
            // low > p ? low : p, then high < q ? high : q.
            const __m128d clamped = _mm_min_pd(high, _mm_max_pd(low, p));
            _mm_storeu_pd(reinterpret_cast<double*>(out + i), _mm_add_pd(clamped, at));
        }
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) {
        const QPointF p = QPointF(x.toPlot(in[i].x()), y.toPlot(in[i].y())) - origin;
        out[i] = QPointF(std::clamp(p.x(), -limit, limit), std::clamp(p.y(), -limit, limit)) + origin;
    }
}

} // namespace

void devicePath(const Curve& curve, const AxisMap& x, const AxisMap& y, const QRectF& target, double devicePixel,
                std::vector<QPointF>& path)
{
    const double limit = 4.0 * (target.width() + target.height());
    const QPointF origin = target.topLeft();
    path.clear();
    // Enough for most paths at once: a few points a device column.
    path.reserve(std::min<std::size_t>(curve.points.size() + 4, 8192));
    ColumnReducer reducer(devicePixel);
    // The points mapped a block at a time, then reduced to the device's
    // columns.
    const auto addPoints = [&](const QPointF* points, std::size_t count) {
        constexpr std::size_t Block = 256;
        QPointF mapped[Block];
        for (std::size_t k = 0; k < count; k += Block) {
            const std::size_t n = std::min(Block, count - k);
            MapPoints(points + k, n, mapped, x, y, origin, limit);
            for (std::size_t j = 0; j < n; ++j)
                reducer.add(mapped[j], path);
        }
    };
    addPoints(curve.points.data(), curve.points.size());
    std::vector<QPointF> open;
    curve.reducer.flush(open);
    addPoints(open.data(), open.size());
    reducer.flush(path);
}

void paintCurves(QPainter& painter, const CurveStore& store, const AxisMap& x, const AxisMap& y,
                 const QRectF& target)
{
    const QTransform& world = painter.worldTransform();
    const double deviceScale = painter.device()->devicePixelRatioF() * std::hypot(world.m11(), world.m12());
    const double devicePixel = 1.0 / deviceScale;
    std::vector<QPointF> path;
    for (const Curve& curve : store.curves()) {
        devicePath(curve, x, y, target, devicePixel, path);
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
