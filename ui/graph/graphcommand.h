// The graph command's drawing: from a checked circuit it writes the view's
// axis labels and Gmax labels, sweeps the response and draws the magnitude
// (black) and phase (light red) curves into the window's plot, then shows
// the window. The main window's "Grafico di Vo/Vi" checks the fields,
// clears the plot and calls it once for the chosen view.
#pragma once

#include <vector>

namespace vorquel::ui {

class GraphWindow;

// The largest number of points N a graph takes.
inline constexpr double MaxPoints = 1'000'000;

struct GraphCircuit {
    double Fo; // centre frequency from R and C
    double C;
    double R;
    double K;
    double N; // points per span, 0 < N <= MaxPoints, fractions allowed
};

// Samples i = 0 .. 2N + 1 belong to the frequencies (i + 1) * step; the
// vectors are resized to hold them.
void DrawGraph(GraphWindow& window, const GraphCircuit& circuit, std::vector<double>& gainSamples,
               std::vector<double>& phaseSamples);

} // namespace vorquel::ui
