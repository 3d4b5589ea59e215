// One plot of the time-response window: the step, impulse or burst
// response, or the pole-zero view, painted from the window's TimeScene by
// timepaint.h. Each is an ExportablePlot: a picture painted by the same
// function, and as CSV the samples (t_s,vo, the keys of vorquel-cli) or the
// s-plane's points (poles, zero, locus, boards). Each plot paints its own
// title, so a saved picture adds none.
#pragma once

#include "exportable.h"
#include "timeresponse.h"

#include <QWidget>

#include <optional>

namespace vorquel::ui {

class TimeScene;

class TimePlot : public QWidget, public ExportablePlot {
public:
    // input nullopt: the pole-zero view.
    TimePlot(const TimeScene& scene, std::optional<TimeInput> input, QWidget* parent = nullptr);

    std::optional<TimeInput> input() const { return m_input; }
    void paintOn(QPainter& painter, const QRectF& target) const;

    QSize sizeHint() const override { return {560, 340}; }
    QSize minimumSizeHint() const override { return {320, 220}; }

    // ExportablePlot
    QString exportName() const override;
    QSize exportSize() const override;
    qreal exportPixelRatio() const override { return devicePixelRatioF(); }
    void paintExport(QPainter& painter) const override;
    bool hasExportData() const override;
    QString emptyExportMessage() const override;
    bool writeCsv(CsvWriter& writer, const std::atomic<bool>& cancel) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TimeScene& m_scene;
    std::optional<TimeInput> m_input;
};

} // namespace vorquel::ui
