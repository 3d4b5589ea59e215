// Saving a plot: a PNG or SVG picture painted from the plot's data, and its
// data as CSV. installPlotExport() gives a plot window the context menu on
// its plot ("Salva immagine…", "Esporta dati (CSV)…") and the shortcuts
// Ctrl+S and Ctrl+E; each asks for a file through the save dialog seam
// (savedialog.h), writes it whole or not at all (savefile.h) and shows one
// message when it cannot. The picture's dialog offers to add the plot's
// title over it and its legend under it, on unless the person turns it off.
#pragma once

#include <QSize>
#include <QString>

#include <atomic>

class QIODevice;
class QWidget;

namespace vorquel::ui {

class ExportablePlot;

// By the file's extension: ".svg" a vector picture, anything else PNG at
// twice the plot's pixel ratio; `titled` adds the title and the legend.
// The SVG's texts name the font families they are drawn with.
bool writePlotImage(const ExportablePlot& plot, QIODevice& device, bool svg, bool titled);
// The picture's size with or without its title and legend.
QSize plotImageSize(const ExportablePlot& plot, bool titled);
bool writePlotCsv(const ExportablePlot& plot, QIODevice& device, const std::atomic<bool>& cancel);

// The two commands as the menu runs them, with their dialogs and messages.
void saveImageOf(QWidget* window, const ExportablePlot& plot);
void saveCsvOf(QWidget* window, const ExportablePlot& plot);

// Adds the context menu on plotArea and the window's shortcuts.
void installPlotExport(QWidget* window, QWidget* plotArea, const ExportablePlot& plot);

} // namespace vorquel::ui
