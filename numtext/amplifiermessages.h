// The messages of the Bode window's real-amplifier fields, in Italian as
// the user reads them, beside the main window's (messages.h). The window
// checks GBW, then A0: each text the way the main window checks a number,
// then its zero and its sign. The fields' texts at start are here too, for
// the window and for vorquel-cli's amplifier options.
#pragma once

#include "fields.h"
#include "messages.h"

#include <string_view>

namespace vorquel::msg {

inline constexpr FieldMessages Gbw{
    QT_TRANSLATE_NOOP("vorquel", "Hai dimenticato di scrivere il prodotto guadagno-banda GBW dell'amplificatore in Hz"),
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per il prodotto guadagno-banda GBW in Hz."
                                 " Puoi scrivere soltanto numeri razionali positivi con il punto come separatore"
                                 " decimale, anche in forma esponenziale. Ad es: 1E6 , 2.5E5"),
    QT_TRANSLATE_NOOP("vorquel", "Il prodotto guadagno-banda GBW non può essere 0!")};
inline constexpr std::string_view GbwNegative =
    QT_TRANSLATE_NOOP("vorquel", "Il prodotto guadagno-banda GBW deve essere positivo!");
inline constexpr std::string_view GbwOutsideNetlist = QT_TRANSLATE_NOOP(
    "vorquel", "Per la netlist di ngspice il prodotto guadagno-banda GBW deve essere tra 1 Hz e 1E12 Hz.");

inline constexpr FieldMessages A0{
    QT_TRANSLATE_NOOP("vorquel", "Hai dimenticato di scrivere il guadagno ad anello aperto A0 dell'amplificatore"),
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per il guadagno ad anello aperto A0."
                                 " Puoi scrivere soltanto numeri razionali positivi con il punto come separatore"
                                 " decimale, anche in forma esponenziale. Ad es: 1E6 , 2.5E5"),
    QT_TRANSLATE_NOOP("vorquel", "Il guadagno ad anello aperto A0 non può essere 0!")};
inline constexpr std::string_view A0Negative =
    QT_TRANSLATE_NOOP("vorquel", "Il guadagno ad anello aperto A0 deve essere positivo!");

inline constexpr std::string_view DefaultGbwText = "1E6";
inline constexpr std::string_view DefaultA0Text = "2E5";

} // namespace vorquel::msg

namespace vorquel {

// GBW and A0: a number, not zero, not negative.
inline constexpr FieldRule GbwField{msg::Gbw, msg::GbwNegative};
inline constexpr FieldRule A0Field{msg::A0, msg::A0Negative};

} // namespace vorquel
