// The sentences that name a circuit and warn about one that oscillates,
// for the windows and the PDF report: the main window's status bar, the
// graph windows' titles, the tool windows' lines and the report's headings
// all use these, so they say it in the same words. Plain C++; the caller
// passes the decimal separator, as for numtext's formats; texts are UTF-8, in
// the language of numtext's translator (translate.h), Italian without one.
#pragma once

#include "circuit.h"

#include <string>
#include <string_view>

namespace vorquel {

// "R = 10 kΩ, C = 11,25 nF, RA = 10 kΩ, RB = 29,29 kΩ", four significant
// digits a part: the tolerance window's text of the same parts
// (tolerancetexts.h).
std::string CircuitText(const Circuit& circuit, std::string_view separator);

// Empty for a circuit that works as a filter (StableGain(K), performance.h).
// Otherwise "Attenzione: con K = 4,000 ≥ 4 il circuito oscilla; i valori
// mostrati non descrivono un filtro", K with three decimals (to four
// significant digits from 1E6 up; without the figure when K is not finite).
std::string OscillationWarning(double K, std::string_view separator);

} // namespace vorquel
