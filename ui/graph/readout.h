// The cursor readout of a graph window: on each mouse movement over the
// plot it shows the frequency under the pointer and, as the window's option
// buttons choose, the magnitude or the phase its height stands for.
//
// It looks at no curve and no sample: it takes Fo back from the Label7 text
// and Gmax from the Gmax label that the graph command wrote, so its
// precision is that of those labels. A fixed-point reading too wide for
// its box is shown in the "00.00E+00" form instead.
#pragma once

#include <string>
#include <string_view>

class QLabel;

namespace vorquel::ui {

class GraphWindow;

// Fo in whole hertz from Label7, which shows Fo * foMultiple; the label's
// whole range, with no 32-bit limit.
double ReadFoWhole(std::string_view label7, int foMultiple, std::string_view separator);
// The frequency at plot x in a view of span factor S: 0 at 120, 2 S Fo at 11100.
double ReadoutFrequency(double foWhole, int spanFactor, float x);
// The magnitude at plot y for the Gmax label's value: 0 at 7980, Gmax at 480.
double ReadoutMagnitude(double gmax, float y);
// The phase at plot y, 3000 twips per 90 degrees about 3780.
float ReadoutPhase(float y);

// Writes x into a readout box by the fixed code, or as "00.00E+00" when
// the fixed text is wider than the box.
void ShowInBox(QLabel* box, double x, std::string_view fixedCode, const std::string& separator);

// Runs the readout for the pointer at (x, y) twips of the window's plot.
void UpdateReadout(GraphWindow& window, float x, float y);

} // namespace vorquel::ui
