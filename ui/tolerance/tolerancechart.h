// The pictures of the tolerance window: a histogram of fo or B with the
// acceptance window marked, or the envelope of |Vo/Vi| (min, 5 %, median,
// 95 %, max and the nominal curve) over 0 .. 2 fo.
//
// The chart keeps what it shows as curves in its own coordinates (hertz
// and counts, hertz and |Vo/Vi|) in a CurveStore and paints them through
// one AxisMap per axis with paintCurves() (ui/plot), so paint() draws the
// same picture on the screen or on any other QPaintDevice.
#pragma once

#include "curves.h"
#include "exportable.h"
#include "tolerance.h"

#include <QString>
#include <QWidget>

#include <string>

namespace vorquel::ui {

class ToleranceChart : public QWidget {
    Q_OBJECT

public:
    ToleranceChart(const QString& title, const QString& xTitle, const QString& yTitle, QWidget* parent = nullptr);

    // Counts per bin; the window [low, high] and the nominal are marked.
    void showHistogram(const Histogram& histogram, double nominal, double windowLow, double windowHigh);
    // The curves of the envelope; the fo window is marked.
    void showEnvelope(const Envelope& envelope, double nominalFo, double windowLow, double windowHigh);
    void clear();
    bool empty() const { return m_curves.empty(); }
    // Where the acceptance window is marked: the x of its two red lines.
    std::vector<double> windowLines() const;

    // The whole chart, axes and titles included, into `target`.
    void paint(QPainter& painter, const QRectF& target) const;

    QSize sizeHint() const override { return {360, 240}; }

    // The curves and marks of the charts, each with its pen.
    static std::vector<LegendEntry> legend();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void markWindow(double nominal, double low, double high);

    QString m_title, m_xTitle, m_yTitle;
    CurveStore m_curves;
    double m_xLow = 0, m_xHigh = 1, m_yHigh = 1;
    QString m_legend;
    std::string m_separator;
};

} // namespace vorquel::ui
