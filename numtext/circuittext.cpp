#include "circuittext.h"

#include "engineering.h"
#include "performance.h"

#include <cmath>

namespace vorquel {

std::string CircuitText(const Circuit& c, std::string_view separator)
{
    const auto part = [&](const char* name, double value, const char* unit) {
        return std::string(name) + " = " + EngineeringText(value, unit, 4, separator);
    };
    return part("R", c.R, "Ω") + ", " + part("C", c.C, "F") + ", " + part("RA", c.RA, "Ω") + ", " +
           part("RB", c.RB, "Ω");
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
