// Curves kept as data, and the one function that paints them.
//
// A CurveStore holds the curves of a plot in the plot's own coordinates
// (twips of Picture1 for the graph windows; whatever the plot chooses, such
// as hertz and decibel, for another). paintCurves() maps them through one
// AxisMap per axis onto any QPainter - a widget, a QImage, a QSvgGenerator,
// a PDF page - and reduces each curve there to the device's pixel columns
// (within a column only the first, lowest, highest and last points are
// drawn), so the same data gives the same picture at any size and painting
// costs what the width costs, not what the number of points costs.
//
// A store made with a column width keeps its curves reduced to columns of
// that width in plot x as the points come in: memory then follows the
// plot's width too. The graph windows keep one-twip columns, finer than any
// device they are painted on.
//
//   CurveStore store;                       // or CurveStore(1.0): reduced
//   store.addCurve(Qt::black);              // pen: colour, style, width
//   for (...) store.append(QPointF(x, y));  // to the last curve
//   paintCurves(painter, store, xMap, yMap, target);
#pragma once

#include "axismap.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <limits>
#include <vector>

class QPainter;

namespace vorquel::ui {

// Keeps the first, lowest, highest and last point of each column of a
// polyline, in the order they were met. A width of 0 keeps every point.
// Points more than 2^62 columns out (or with a NaN x) count as the
// outermost column on their side.
class ColumnReducer {
public:
    explicit ColumnReducer(double columnWidth = 0) : m_width(columnWidth) {}
    // Adds the next point; the points of finished columns go to out.
    void add(QPointF p, std::vector<QPointF>& out)
    {
        // Most points fall in the column still open: a point is in column c
        // when c <= x / width < c + 1, which is floor(x / width) == c.
        const double q = m_width == 1 ? p.x() : p.x() / m_width;
        if (q >= m_columnLow && q < m_columnHigh) {
            extendOpenColumn(p);
            return;
        }
        addToAnotherColumn(p, q, out);
    }
    // Writes the points of the column still open.
    void flush(std::vector<QPointF>& out) const;

private:
    // p falls in the open column.
    void extendOpenColumn(QPointF p)
    {
        if (p.y() < m_low.y()) {
            m_low = p;
            m_lowFirst = false;
        }
        if (p.y() > m_high.y()) {
            m_high = p;
            m_lowFirst = true;
        }
        m_last = p;
        m_count += m_count < 3;
    }
    // q is x / width.
    void addToAnotherColumn(QPointF p, double q, std::vector<QPointF>& out);

    double m_width;
    bool m_open = false;
    long long m_column = 0;
    // x / width of the open column's points lies in [low, high); NaN when
    // no column is open or the column is not an ordinary one (a width of
    // 0, the outermost columns), so that add() then works the column out.
    double m_columnLow = std::numeric_limits<double>::quiet_NaN();
    double m_columnHigh = std::numeric_limits<double>::quiet_NaN();
    QPointF m_first, m_low, m_high, m_last;
    bool m_lowFirst = true; // the lowest point came before the highest
    int m_count = 1;        // points in the open column, as far as 3
};

struct Curve {
    QColor color;
    Qt::PenStyle style = Qt::SolidLine;
    qreal width = 1; // pen width in the painter's units
    std::vector<QPointF> points; // plot coordinates, reduced when the store is
    ColumnReducer reducer;       // the column still open

    // Every point the curve holds, the open column included.
    std::vector<QPointF> allPoints() const;
};

class CurveStore {
public:
    // columnWidth > 0 keeps each curve reduced to columns of that width in
    // plot x; 0 keeps every point.
    explicit CurveStore(double columnWidth = 0) : m_columnWidth(columnWidth) {}

    // Removes every curve; their storage is kept for the next ones.
    void clear();
    // Starts a new curve; the points appended next belong to it.
    Curve& addCurve(const QColor& color, Qt::PenStyle style = Qt::SolidLine, qreal width = 1);
    // Adds a point to the last curve (there must be one).
    void append(QPointF p);
    // Adds count points to the last curve, as append() one by one does.
    void append(const QPointF* points, std::size_t count);

    const std::vector<Curve>& curves() const { return m_curves; }
    bool empty() const { return m_curves.empty(); }

private:
    double m_columnWidth;
    std::vector<Curve> m_curves;
    std::vector<std::vector<QPointF>> m_spare; // emptied point lists of cleared curves
};

// Paints every curve of the store: a point p lands at (x.toPlot(p.x()),
// y.toPlot(p.y())) in the painter's coordinates. Points farther than four
// times the target's width plus height from its top-left corner are pulled
// in to that distance, so the rasteriser never sees huge numbers (the
// visible part of such a segment is all but vertical either way).
void paintCurves(QPainter& painter, const CurveStore& store, const AxisMap& x, const AxisMap& y,
                 const QRectF& target);
// The polyline paintCurves() draws of a curve, on a device whose pixel is
// devicePixel units of the painter: the points mapped and pulled in as
// above, then reduced to columns of that width.
void devicePath(const Curve& curve, const AxisMap& x, const AxisMap& y, const QRectF& target, double devicePixel,
                std::vector<QPointF>& path);

} // namespace vorquel::ui
