// The graph command's drawing: from a checked circuit it writes the view's
// axis labels and Gmax labels, sweeps the response and draws the magnitude
// (black) and phase (light red) curves into the window's plot, then shows
// the window. The main window's "Grafico di Vo/Vi" checks the fields,
// clears the plot and calls it once for the chosen view; the readout
// (readout.h) reads the scales back from the labels written here.
#pragma once

#include "circuit.h"
#include "sweep.h"

#include <vector>

namespace vorquel::ui {

class GraphWindow;

// The largest number of points N a graph takes.
inline constexpr double MaxPoints = MaxGraphPoints;

// Draws the circuit, whose centre frequency is Fo, with N points per span
// (0 < N <= MaxPoints, fractions allowed). Samples i = 0 .. 2N + 1 belong
// to the frequencies reached by adding the step S Fo / N i + 1 times; the
// vectors are resized to hold them.
void drawGraph(GraphWindow& window, const Circuit& circuit, double Fo, double N,
               std::vector<double>& gainSamples, std::vector<double>& phaseSamples);

} // namespace vorquel::ui
