// A section of the PDF report as data: a heading and its blocks
// (paragraphs, rows of a name and a value, plot pictures, the schematic).
// The main window and every tool window (toolwindow.h) give their sections
// in this form; the report writer (report.h) lays them out. Plain data: a
// plot block points at what paints the plot (exportable.h).
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <vector>

namespace vorquel::ui {

class ExportablePlot;

struct ReportBlock {
    enum Kind { Paragraph, Rows, Plot, Svg };
    Kind kind = Paragraph;
    QString text;                        // Paragraph; Svg: the resource or file
    QList<QPair<QString, QString>> rows; // Rows: name, value
    const ExportablePlot* plot = nullptr; // Plot
};

struct ReportSection {
    QString heading;
    std::vector<ReportBlock> blocks;
};

} // namespace vorquel::ui
