/*
 * Turns a circuit into display text by converting it to individual parts for the overload that
 * formats them, and builds the oscillation sentence from a translated template and a formatted K.
 */
#include "circuittext.h"

#include "engineering.h"
#include "parts.h"
#include "performance.h"
#include "tolerancetexts.h"
#include "translate.h"

#include <cmath>

namespace vorquel {

using numtext::Fill;
using numtext::Tr;

std::string CircuitText(const Circuit& c, std::string_view separator)
{
    return CircuitText(EqualParts(c), separator);
}

std::string OscillationWarning(double K, std::string_view separator)
{
    if (StableGain(K))
        return {};
    // An infinite or NaN K has no figure to show, so this sentence leaves it out.
    if (!std::isfinite(K))
        return Tr("vorquel", "Attenzione: il circuito oscilla; i valori mostrati non descrivono un filtro");
    const std::string gain = std::fabs(K) < 1e6 ? FixedText(K, 3, "", separator) : SignificantText(K, 4, separator);
    return Fill(Tr("vorquel", "Attenzione: con K = %1 ≥ 4 il circuito oscilla; i valori mostrati non descrivono "
                              "un filtro"),
                {gain});
}

} // namespace vorquel
