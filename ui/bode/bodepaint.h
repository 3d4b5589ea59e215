// Paints a BodeScene (bodescene.h) onto any QPainter: the window's plot,
// an image for the benchmark or the README, a PDF page. The grid, the
// decade, dB and degree labels, the curves from the scene's stores, the
// markers, ngspice's points, the legend, the stability notices and, when
// given, the cursor at a frequency with its points on the curves.
#pragma once

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace vorquel {
struct BodeTrace;
}

namespace vorquel::ui {

class BodeScene;

// Ideal markers solid and real ones dashed, in this colour.
inline constexpr unsigned MarkerRgb = 0x0000FF;

// What the plot says instead of a curve it does not draw, translated by the
// scene's notices().
inline const char* const UnstableAmplifierText =
    QT_TRANSLATE_NOOP("vorquel::ui::BodeScene", "instabile con questo amplificatore");
inline const char* const UnstableCircuitText =
    QT_TRANSLATE_NOOP("vorquel::ui::BodeScene", "circuito instabile: K = 1 + RB/RA non è minore di 4");
inline const char* const NoDiagramText =
    QT_TRANSLATE_NOOP("vorquel::ui::BodeScene", "nessun diagramma con questi valori");

// A marker's name where the plot writes it: boxes that never touch one
// another, a leader from the marker's line to a name moved aside.
struct MarkerLabel {
    QString text;
    QRectF box;
    double lineX;
    bool leader;
};
std::vector<MarkerLabel> markerLabels(const BodeScene& scene, const BodeTrace& trace, const QRectF& plot,
                                      const QFontMetricsF& fm);

void paintBode(QPainter& painter, const BodeScene& scene, const QRectF& target,
               std::optional<double> cursorFrequency = std::nullopt);

} // namespace vorquel::ui
