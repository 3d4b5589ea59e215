#include "ladder.h"

namespace vorquel {

std::optional<double> SuggestedResistor(double fo)
{
    // Each range is its own test; the ranges do not overlap.
    std::optional<double> R;
    for (const LadderStep& step : ResistorLadder)
        if (fo > step.above && fo <= step.upTo)
            R = step.R;
    return R;
}

} // namespace vorquel
