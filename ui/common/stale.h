// Results that no longer match what is on screen: a result label whose
// inputs have changed since its command last wrote it is drawn in grey, with
// a tooltip that says so, until the command writes it again. The text stays
// as it was. The main window marks its design, suggestion and verification
// results when their fields change; a graph window marks its readout when
// its plot is drawn again and clears the mark when the readout follows the
// pointer or the crosshair once more. The tooltip is in the language in use
// when the label turns grey.
#pragma once

#include <QColor>

#include <initializer_list>

class QLabel;

namespace vorquel::ui {

inline const QColor StaleGrey{128, 128, 128};

// Marks a result stale (grey, with the tooltip) or current (its own colour,
// no tooltip). An empty label has nothing to mark and is always current.
void markStale(QLabel* result, bool stale);
void markStale(std::initializer_list<QLabel*> results, bool stale);

} // namespace vorquel::ui
