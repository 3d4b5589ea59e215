/*
 * Returns a circuit's response by value, filled in through FilterResponse's output arguments.
 */
#include "circuit.h"

#include "filter.h"

namespace vorquel {

MagnitudePhase ResponseAt(const Circuit& circuit, double f)
{
    MagnitudePhase response{};
    FilterResponse(f, circuit.C, circuit.R, circuit.K(), response.magnitude, response.phase);
    return response;
}

} // namespace vorquel
