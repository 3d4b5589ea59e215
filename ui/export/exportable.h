// What a plot offers to be saved: a picture painted from its data and its
// data as CSV. The graph windows Form2 and Form3 implement it; every other
// plot window (Bode, tolerance) does the same and gets the same context
// menu, shortcuts and files through installPlotExport() (plotexport.h), and
// its place in the PDF report (report.h). A saved picture may carry the
// plot's title over it and its legend under it (exportTitle(),
// exportLegend()); the report shows the bare plot.
#pragma once

#include "exporttext.h"

#include <QPen>
#include <QSize>
#include <QString>

#include <atomic>
#include <vector>

class QPainter;

namespace vorquel {
class CsvWriter;
}

namespace vorquel::ui {

// One row of a picture's legend: a swatch drawn with its curve's pen, and
// what the curve is.
struct LegendEntry {
    QPen pen;
    QString text;
};

class ExportablePlot {
public:
    virtual ~ExportablePlot() = default;

    // A file name without folder or extension, such as "grafico_2fo".
    virtual QString exportName() const = 0;
    // The plot's size in device-independent pixels and the screen's pixel
    // ratio; a PNG is painted at twice that ratio.
    virtual QSize exportSize() const = 0;
    virtual qreal exportPixelRatio() const { return 1; }
    // Paints the plot into (0, 0) .. exportSize() of the painter, from its
    // data and with the code that paints it on the screen.
    virtual void paintExport(QPainter& painter) const = 0;
    // What a saved picture says over the plot (nothing: no title), and the
    // legend under it (none for a plot that paints its own).
    virtual QString exportTitle() const { return {}; }
    virtual std::vector<LegendEntry> exportLegend() const { return {}; }
    // True once the plot holds something to export.
    virtual bool hasExportData() const = 0;
    // What the person is told when there is nothing to export yet.
    virtual QString emptyExportMessage() const
    {
        return ExportText::tr("Il grafico è vuoto: non c'è nulla da salvare.");
    }
    // Writes a header record and one record per point; false when the
    // writer stops or cancel is set.
    virtual bool writeCsv(CsvWriter& writer, const std::atomic<bool>& cancel) const = 0;
};

} // namespace vorquel::ui
