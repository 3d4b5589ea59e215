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
    void add(QPointF p, std::vector<QPointF>& out);
    // Writes the points of the column still open.
    void flush(std::vector<QPointF>& out) const;

private:
    double m_width;
    bool m_open = false;
    long long m_column = 0;
    QPointF m_first, m_low, m_high, m_last;
    bool m_lowFirst = true; // the lowest point came before the highest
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

    void clear() { m_curves.clear(); }
    // Starts a new curve; the points appended next belong to it.
    Curve& addCurve(const QColor& color, Qt::PenStyle style = Qt::SolidLine, qreal width = 1);
    // Adds a point to the last curve (there must be one).
    void append(QPointF p);

    const std::vector<Curve>& curves() const { return m_curves; }
    bool empty() const { return m_curves.empty(); }

private:
    double m_columnWidth;
    std::vector<Curve> m_curves;
};

// Paints every curve of the store: a point p lands at (x.toPlot(p.x()),
// y.toPlot(p.y())) in the painter's coordinates. Points farther than four
// times the target's width plus height from its top-left corner are pulled
// in to that distance, so the rasteriser never sees huge numbers (the
// visible part of such a segment is all but vertical either way).
void paintCurves(QPainter& painter, const CurveStore& store, const AxisMap& x, const AxisMap& y,
                 const QRectF& target);

} // namespace vorquel::ui
