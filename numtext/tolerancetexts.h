// The sentences of the tolerance window about a finished run: where the
// acceptance window is centred, which circuit was analysed, and what drives
// the oscillation. Plain C++ over the model's ToleranceResult: the window
// puts them in its labels and the PDF report repeats them. The caller passes
// the decimal separator, as for numtext's formats; texts are UTF-8, in the
// language of numtext's translator (translate.h), Italian without one.
#pragma once

#include "parts.h"
#include "tolerance.h"

#include <string>
#include <string_view>

namespace vorquel {

// "Finestra centrata su fo = 2000 Hz, B = 100 Hz del progetto", or "... del
// circuito nominale" when the run had no design's targets.
std::string WindowCentreText(const ToleranceResult& result, std::string_view separator);

// The analysed circuit: "R = 10 kΩ, C = 11,25 nF, RA = 10 kΩ, RB = 29,29 kΩ"
// when the three resistors and the two capacitors are equal, else its seven
// parts by name.
std::string CircuitText(const Parts& parts, std::string_view separator);

// Empty when no run oscillates. Otherwise the share that oscillates and the
// parts whose exactness would remove the most oscillators, at most three in
// order of effect with the share that would remain, and the tolerance to
// reduce first: "Oscilla l'8,75 % dei circuiti (a1 ≤ 0). Con C1 esatto
// oscillerebbe il 4,91 %, con C2 il 5,15 %, con R3 il 7,40 %: riduci prima
// la tolleranza di C1 e C2." A part without tolerance is never named.
std::string OscillationText(const ToleranceResult& result, std::string_view separator);

// x per cent with two decimals and its Italian article: "l'8,75 %",
// "il 7,02 %", "lo 0,50 %", "l'11,00 %"; in English the number alone.
std::string PercentWithArticle(double x, std::string_view separator);

} // namespace vorquel
