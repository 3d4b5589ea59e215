// The plot area of a graph window (Picture1) and its coordinate system.
//
// The graph command draws straight segments in twips of the plot; the area
// keeps them as curves in a CurveStore (curves.h), one polyline per colour
// run, and paints them in paintEvent through paintCurves() at 15 twips per
// pixel, so the picture survives covering, hiding and any screen scale, and
// the same data can be painted onto an image or a vector page. The grid's
// lines come from the window's layout table (setGrid) and are painted over
// the curves by the same paint, each with its pen as the table gives it;
// the grid's labels are child controls above them. Mouse movements are
// reported in twips for the readout.
//
// With the keyboard focus (Tab or a click) the area shows a crosshair that
// the arrow keys move a pixel at a time (ten with Shift); each step is
// reported as a mouse movement would be, so the readout follows it. The
// crosshair is kept as a point in twips and painted from it like the curves.
#pragma once

#include "axismap.h"
#include "curves.h"

#include <QColor>
#include <QPointF>
#include <QImage>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace vorquel::ui {

// The plot coordinate system, in twips from the top-left of Picture1.
namespace plot {
inline constexpr double AxisX = 120;        // frequency 0
inline constexpr double SpanWidth = 10980;  // frequency 0 .. twice the view's span factor times Fo
inline constexpr double AxisY = 7980;       // magnitude 0
inline constexpr double GmaxHeight = 7500;  // Gmax at y 480
inline constexpr double PhaseY = 3780;      // phase 0
inline constexpr double PhaseHeight = 3000; // +-90 degrees at 780 and 6780
} // namespace plot

// A straight line of a layout, between two points in twips of its parent.
struct LayoutLine {
    const char* name;
    int x1, y1, x2, y2;
    unsigned rgb;
    Qt::PenStyle style;
    int width;
};

// Paints the line in the parent's pixels as a control of its own would: a
// flat-capped pen of its colour, width and dash, not antialiased.
void paintLayoutLine(QPainter& painter, const LayoutLine& line);

class PlotArea : public QWidget {
    Q_OBJECT

public:
    // The curves are kept reduced to columns this wide, in twips.
    static constexpr double ColumnTwips = 1.0;

    explicit PlotArea(QWidget* parent);

    // The grid's lines, painted over the curves; the table outlives the area.
    void setGrid(std::span<const LayoutLine> lines)
    {
        m_grid = lines;
        m_gridStrips.clear();
    }

    // Removes every curve; the grid stays.
    void clear();
    // A straight segment from (x1, y1) to (x2, y2), in single-precision
    // twips. A segment that goes on from the end of the last one in the same
    // colour extends its curve. A segment with a non-finite end is not drawn.
    void addSegment(float x1, float y1, float x2, float y2, const QColor& color);
    // A point of a polyline in single-precision twips.
    struct TwipPoint {
        float x, y;
    };
    // The segments from each of count points to the next, as addSegment()
    // for each pair draws them.
    void addPolyline(const TwipPoint* points, std::size_t count, const QColor& color);

    const CurveStore& store() const { return m_store; }
    const std::vector<Curve>& curves() const { return m_store.curves(); }

    // Paints the curves onto any painter whose target rectangle stands for
    // the whole plot area, at the same twips per unit as on the screen.
    void paintCurvesOnto(QPainter& painter, const QRectF& target) const;

    // Where the keyboard crosshair stands, in twips; none without the focus.
    std::optional<QPointF> crosshair() const { return m_crosshair; }

signals:
    void mouseMoved(QPointF twips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CurveStore m_store{ColumnTwips};
    std::span<const LayoutLine> m_grid;
    // Each grid line painted once into a picture of its own pixels, for
    // painters that put those pixels exactly where a line would (raster, no
    // scaling, whole-pixel offsets); made for the device pixel ratio given.
    struct GridStrip {
        QPoint at;
        QImage image;
    };
    std::vector<GridStrip> m_gridStrips;
    qreal m_gridStripsRatio = 0;
    void paintGrid(QPainter& painter);
    bool m_continues = false; // the next segment may extend the last curve
    float m_endX = 0;         // where the last segment ended
    float m_endY = 0;
    bool m_updatePending = false; // one repaint is asked for, however many segments come
    std::optional<QPointF> m_pointer;   // where the mouse last moved, twips
    std::optional<QPointF> m_crosshair; // shown while the area has the focus

    QPointF crosshairStart() const;
    void moveCrosshair(QPointF twips);
};

} // namespace vorquel::ui
