// The plot area of a graph window (Picture1) and the mappings of its
// coordinate system.
//
// The graph command draws straight segments in twips of the plot; the area
// keeps them as curves, one polyline per colour run, and paints them all in
// paintEvent through one transform from twips to device pixels, so the
// picture survives covering, hiding and any screen scale. The grid's lines
// and labels are child controls and paint above the curves.
//
// A curve is kept reduced: within each column of ColumnTwips twips only the
// first, lowest, highest and last points stay, and painting reduces again
// to one column per device pixel. What is drawn is the same picture, while
// memory and paint time follow the plot's width instead of the number of
// samples. Mouse movements are reported in twips for the readout.
#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <vector>

namespace vorquel::ui {

// value <-> plot coordinate, plot = origin + value * unitsPerValue.
// The graph command draws through it and the readout reads back through it.
struct PlotMap {
    double origin;
    double unitsPerValue;
    double toPlot(double value) const { return origin + value * unitsPerValue; }
    double fromPlot(double plot) const { return (plot - origin) / unitsPerValue; }
};

// The plot coordinate system, in twips from the top-left of Picture1.
namespace plot {
inline constexpr double AxisX = 120;      // frequency 0
inline constexpr double SpanWidth = 10980; // frequency 0 .. twice the view's span factor times Fo
inline constexpr double AxisY = 7980;     // magnitude 0
inline constexpr double GmaxHeight = 7500; // Gmax at y 480
inline constexpr double PhaseY = 3780;    // phase 0
inline constexpr double PhaseHeight = 3000; // +-90 degrees at 780 and 6780
} // namespace plot

// Keeps the extremes of each column of a polyline.
class ColumnReducer {
public:
    explicit ColumnReducer(double columnWidth) : m_width(columnWidth) {}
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

class PlotArea : public QWidget {
    Q_OBJECT

public:
    static constexpr double ColumnTwips = 1.0;

    struct Curve {
        QColor color;
        std::vector<QPointF> points; // twips, reduced
        ColumnReducer reducer{ColumnTwips};
        std::vector<QPointF> allPoints() const;
    };

    explicit PlotArea(QWidget* parent);

    // Removes every curve; the grid stays.
    void clear();
    // A straight segment from (x1, y1) to (x2, y2), in single-precision
    // twips. A segment that goes on from the end of the last one in the same
    // colour extends its curve. A segment with a non-finite end is not drawn.
    void addSegment(float x1, float y1, float x2, float y2, const QColor& color);

    const std::vector<Curve>& curves() const { return m_curves; }

signals:
    void mouseMoved(QPointF twips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::vector<Curve> m_curves;
    bool m_continues = false; // the next segment may extend the last curve
    float m_endX = 0;         // where the last segment ended
    float m_endY = 0;
    bool m_updatePending = false; // one repaint is asked for, however many segments come
};

} // namespace vorquel::ui
