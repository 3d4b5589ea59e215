// The PDF lab report: an A4 document written with QPdfWriter, a title and
// the date, then one section after another - headings, paragraphs, rows of
// a name and a value, and pictures drawn as vectors (the schematic from its
// SVG, every plot through its ExportablePlot paint) - with page numbers.
//
// The main window gathers the sections: the design, the schematic, the
// verification and the graphs it has; every tool window adds its own
// (reportsection.h), gathered by the workbench. Nothing here reads a window.
#pragma once

#include "reportsection.h"

#include <QString>

#include <vector>

class QIODevice;

namespace vorquel::ui {

// Writes the report; false when the PDF could not be made.
bool writeReport(QIODevice& device, const QString& title, const QString& date,
                 const std::vector<ReportSection>& sections);

} // namespace vorquel::ui
