// The cursor readout of a graph window: on each mouse movement over the
// plot it shows the frequency under the pointer and, as the window's option
// buttons choose, the magnitude or the phase its height stands for.
//
// It looks at no curve and no sample: it takes Fo back from the Label7 text
// and Gmax from the Gmax label that the graph command wrote, builds the
// axes' AxisMaps from them and maps the pointer back through fromPlot(), so
// its precision is that of those labels. A fixed-point reading too wide for
// its box is shown in the "00.00E+00" form instead.
#pragma once

#include "axismap.h"

#include <string>
#include <string_view>

class QLabel;

namespace vorquel::ui {

class GraphWindow;

// Fo in whole hertz from Label7, which shows Fo * foMultiple, over the
// label's whole range (no 32-bit limit).
double readFoWhole(std::string_view label7, int foMultiple, std::string_view separator);
// The frequency axis of a view of span factor S: 0 at x 120, 2 S Fo at 11100.
AxisMap frequencyAxis(double foWhole, int spanFactor);
// The magnitude axis: 0 at y 7980, Gmax at 480.
AxisMap magnitudeAxis(double gmax);

// f = FoWhole 2S (X - 120) / 10980
double readoutFrequency(double foWhole, int spanFactor, float x);
// m = (7980 - Y) Gmax / 7500
double readoutMagnitude(double gmax, float y);
// phi = 90 (3780 - Y) / 3000, in single precision
float readoutPhase(float y);

// Writes x into a readout box by the fixed code, or as "00.00E+00" when
// the fixed text is wider than the box.
void showInBox(QLabel* box, double x, std::string_view fixedCode, const std::string& separator);

// Runs the readout for the pointer at (x, y) twips of the window's plot.
void updateReadout(GraphWindow& window, float x, float y);

} // namespace vorquel::ui
