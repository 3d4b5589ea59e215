// Every message Vorquel shows, in Italian, as the user reads it.
//
// The commands of the main window pick the FieldMessages of the field they
// check and hand its texts to CheckNumberText (missing, bad) or show its zero
// message themselves. The texts are UTF-8. Each is marked for translation
// (context "vorquel") and stays Italian here: showMessage() shows it in the
// language in use, vorquel-cli as it is.
#pragma once

#include "translate.h"

#include <string_view>

namespace vorquel::msg {

struct FieldMessages {
    std::string_view missing;
    std::string_view bad;
    std::string_view zero; // empty for a field without a zero test
};

inline constexpr std::string_view FoZero =
    QT_TRANSLATE_NOOP("vorquel", "La frequenza di centro banda non può essere 0!");
inline constexpr std::string_view BZero = QT_TRANSLATE_NOOP("vorquel", "La larghezza di banda B non può essere 0!");
inline constexpr std::string_view RZero = QT_TRANSLATE_NOOP("vorquel", "La resistenza R non può essere 0!");
inline constexpr std::string_view FZero =
    QT_TRANSLATE_NOOP("vorquel", "La frequenza per cui vuoi calcolare modulo e fase non può essere 0!");
inline constexpr std::string_view CZero = QT_TRANSLATE_NOOP("vorquel", "La capacità C non può essere 0!");
inline constexpr std::string_view RAZero = QT_TRANSLATE_NOOP("vorquel", "La resistenza RA non può essere 0!");

inline constexpr std::string_view BandLimit =
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati, deve essere: B < 2.12 fo!");

// "Dimensiona " for an fo below every step of the ladder.
inline constexpr std::string_view NoSuggestion =
    QT_TRANSLATE_NOOP("vorquel", "Per fo ≤ 0.5 Hz non c'è un valore di R da suggerire");

// Each "bad" text ends in the same sentence about what may be typed, written
// out in every text so that each is translated whole.
inline constexpr FieldMessages RADesign{
    QT_TRANSLATE_NOOP("vorquel", "Hai dimenticato di scrivere il valore di RA in ohm!!"),
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per il valore di RA."
                                 " Puoi scrivere soltanto numeri razionali con il punto come separatore decimale,"
                                 " anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"),
    {}};
inline constexpr FieldMessages Fo{
    QT_TRANSLATE_NOOP("vorquel", "Hai dimenticato di scrivere la frequenza di centro banda fo in Hz"),
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la frequenza di centro banda fo."
                                 " Puoi scrivere soltanto numeri razionali con il punto come separatore decimale,"
                                 " anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"),
    FoZero};
inline constexpr FieldMessages B{
    QT_TRANSLATE_NOOP("vorquel", "Hai dimenticato di scrivere la larghezza di banda B!!"),
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la larghezza di banda B."
                                 " Puoi scrivere soltanto numeri razionali con il punto come separatore decimale,"
                                 " anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"),
    BZero};
inline constexpr FieldMessages RDesign{
    QT_TRANSLATE_NOOP("vorquel", "Hai dimenticato di scrivere il valore della resistenza R!!"),
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la resistenza R."
                                 " Puoi scrivere soltanto numeri razionali con il punto come separatore decimale,"
                                 " anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"),
    RZero};
inline constexpr FieldMessages F{
    QT_TRANSLATE_NOOP("vorquel", "Hai dimenticato di scrivere la frequenza per cui vuoi calcolare modulo e fase"),
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la frequenza per cui vuoi calcolare modulo e fase."
                                 " Puoi scrivere soltanto numeri razionali con il punto come separatore decimale,"
                                 " anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"),
    FZero};
inline constexpr FieldMessages C{
    QT_TRANSLATE_NOOP("vorquel", "Hai dimenticato di scrivere il valore della capacità in Farad"),
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per il valore della capacità in Farad."
                                 " Puoi scrivere soltanto numeri razionali con il punto come separatore decimale,"
                                 " anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"),
    CZero};
inline constexpr FieldMessages RAVerify{
    QT_TRANSLATE_NOOP("vorquel", "Hai dimenticato di scrivere il valore della resistenza RA in ohm"),
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per il valore della resistenza RA in ohm."
                                 " Puoi scrivere soltanto numeri razionali con il punto come separatore decimale,"
                                 " anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"),
    RAZero};
// The RB texts keep their own spacing ("peril", "ohm .").
inline constexpr FieldMessages RB{
    QT_TRANSLATE_NOOP("vorquel", "Hai dimenticato di scrivere il valore della resistenza RB in ohm"),
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati peril valore della resistenza RB in ohm ."
                                 " Puoi scrivere soltanto numeri razionali con il punto come separatore decimale,"
                                 " anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"),
    {}};
inline constexpr FieldMessages RVerify{
    QT_TRANSLATE_NOOP("vorquel", "Hai dimenticato di scrivere il valore della resistenza R in ohm"),
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per il valore della resistenza R in ohm."
                                 " Puoi scrivere soltanto numeri razionali con il punto come separatore decimale,"
                                 " anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"),
    RZero};

// The number of points of the graphs: one text for every refused N.
inline constexpr std::string_view N =
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per il numero di punti N. Puoi scrivere soltanto un "
                                 "numero maggiore di 0 e non superiore a 1000000, con il punto come separatore "
                                 "decimale, anche in forma esponenziale. Ad es: 1000 , 2.5 , 1E4");

// The time-response window and vorquel-cli step, impulse, burst.
inline constexpr std::string_view Cycles =
    QT_TRANSLATE_NOOP("vorquel", "Il numero di cicli del treno d'onda deve essere un numero intero da 1 a 100000.");
inline constexpr std::string_view Span = QT_TRANSLATE_NOOP(
    "vorquel", "L'intervallo di tempo deve essere un numero positivo di secondi, o vuoto per quello automatico.");
inline constexpr std::string_view TimePoints =
    QT_TRANSLATE_NOOP("vorquel", "Il numero di punti deve essere un numero intero da 2 a 100000.");
inline constexpr std::string_view SpanTooLong =
    QT_TRANSLATE_NOOP("vorquel", "L'intervallo di tempo è troppo lungo per questo circuito: scegline uno più breve.");
inline constexpr std::string_view TimeOverflow =
    QT_TRANSLATE_NOOP("vorquel", "L'uscita di questo circuito instabile supera ogni valore rappresentabile entro "
                                 "l'intervallo: scegli un intervallo più breve.");

} // namespace vorquel::msg
