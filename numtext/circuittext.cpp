#include "circuittext.h"

#include "engineering.h"
#include "parts.h"
#include "performance.h"
#include "tolerancetexts.h"

#include <cmath>

namespace vorquel {

std::string CircuitText(const Circuit& c, std::string_view separator)
{
    return CircuitText(EqualParts(c), separator);
}

std::string OscillationWarning(double K, std::string_view separator)
{
    if (StableGain(K))
        return {};
    constexpr std::string_view Tail = " il circuito oscilla; i valori mostrati non descrivono un filtro";
    if (!std::isfinite(K))
        return "Attenzione:" + std::string(Tail);
    const std::string gain = std::fabs(K) < 1e6 ? FixedText(K, 3, "", separator) : SignificantText(K, 4, separator);
    return "Attenzione: con K = " + gain + " ≥ 4" + std::string(Tail);
}

} // namespace vorquel
