// The resistor suggestion: a value of R that suits a centre frequency,
// taken from a fixed ladder of frequency ranges. The main window's
// "Dimensiona " shows what SuggestedResistor gives and puts it into the
// design's R field.
#pragma once

#include <limits>
#include <optional>

namespace vorquel {

// One range of the ladder: fo above `above` and up to `upTo` hertz.
struct LadderStep {
    double above;
    double upTo;
    double R; // ohm
};

inline constexpr LadderStep ResistorLadder[] = {
    {0.5, 5, 200000},        {5, 50, 150000},       {50, 500, 100000},
    {500, 5000, 10000},      {5000, 50000, 7500},   {50000, 100000, 5000},
    {100000, std::numeric_limits<double>::infinity(), 2500},
};

// The R of the range that holds fo (lower bound excluded, upper included),
// or nothing when no range does: fo of 0.5 or less, negative, or NaN.
std::optional<double> SuggestedResistor(double fo);

} // namespace vorquel
