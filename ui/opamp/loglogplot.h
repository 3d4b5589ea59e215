// A picture on logarithmic axes in both directions, kept as data, and the
// one function that paints it: the noise density and the largest input
// against frequency (noiseview.h, limitsview.h) are each filled into a
// LogLogPicture and painted by paintLogLog() onto the window's plot, an
// image or an SVG, with the decade grid, the axis labels, the curves of its
// store, vertical markers, one horizontal level, a legend and notices.
// LogLogPlot is the thin widget that paints one and reports the frequency
// under the mouse.
#pragma once

#include "axismap.h"
#include "curves.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace vorquel::ui {

struct LogLogPicture {
    struct Legend {
        QColor color;
        Qt::PenStyle style;
        QString text;
    };
    struct Marker {
        double f;     // Hz
        QString name; // "fo"
        // Above the plot: centred on the line, or beside it on its outer side.
        Qt::Alignment align = Qt::AlignHCenter;
    };

    double fLow = 1, fHigh = 10; // Hz, the x axis
    double yLow = 1, yHigh = 10; // the y axis, in the curves' unit
    // The y unit with its SI prefix added to the decade labels: "V/√Hz", "V".
    QString yUnit;
    std::string separator = ".";
    CurveStore curves; // points (f, y)
    std::vector<Legend> legend;
    std::vector<Marker> markers;
    std::optional<double> level; // a horizontal line at this y
    QString levelName;
    // Shown over the plot; with `drawable` false, instead of it.
    QStringList notices;
    bool drawable = false;

    static QRectF plotRect(const QRectF& target);
    AxisMap frequencyMap(const QRectF& plot) const;
    AxisMap yMap(const QRectF& plot) const;
    // Whole decades of y from below `low` to above `high`, at least one.
    void setYRange(double low, double high);
};

void paintLogLog(QPainter& painter, const LogLogPicture& picture, const QRectF& target,
                 std::optional<double> cursorFrequency = std::nullopt);

class LogLogPlot : public QWidget {
    Q_OBJECT

public:
    LogLogPlot(const LogLogPicture& picture, const QString& objectName, QWidget* parent);

    std::optional<double> cursorFrequency() const { return m_cursor; }
    void clearCursor();

    QSize sizeHint() const override { return {820, 420}; }
    QSize minimumSizeHint() const override { return {420, 240}; }

signals:
    void cursorMoved(double frequency);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const LogLogPicture& m_picture;
    std::optional<double> m_cursor;
};

} // namespace vorquel::ui
