// Every message Vorquel shows, in Italian, as the user reads it.
//
// The commands of the main window pick the FieldMessages of the field they
// check and hand its texts to CheckNumberText (missing, bad) or show its zero
// message themselves. The texts are UTF-8.
#pragma once

#include <string_view>

namespace vorquel::msg {

struct FieldMessages {
    std::string_view missing;
    std::string_view bad;
    std::string_view zero; // empty for a field without a zero test
};

#define VORQUEL_BAD_TAIL                                                                           \
    " Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in "    \
    "forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"

inline constexpr std::string_view FoZero = "La frequenza di centro banda non può essere 0!";
inline constexpr std::string_view BZero = "La larghezza di banda B non può essere 0!";
inline constexpr std::string_view RZero = "La resistenza R non può essere 0!";
inline constexpr std::string_view FZero =
    "La frequenza per cui vuoi calcolare modulo e fase non può essere 0!";
inline constexpr std::string_view CZero = "La capacità C non può essere 0!";
inline constexpr std::string_view RAZero = "La resistenza RA non può essere 0!";

inline constexpr std::string_view BandLimit = "Errore di inserimento dati, deve essere: B < 2.12 fo!";

// "Dimensiona " for an fo below every step of the ladder.
inline constexpr std::string_view NoSuggestion = "Per fo ≤ 0.5 Hz non c'è un valore di R da suggerire";

inline constexpr FieldMessages RADesign{
    "Hai dimenticato di scrivere il valore di RA in ohm!!",
    "Errore di inserimento dati per il valore di RA." VORQUEL_BAD_TAIL, {}};
inline constexpr FieldMessages Fo{
    "Hai dimenticato di scrivere la frequenza di centro banda fo in Hz",
    "Errore di inserimento dati per la frequenza di centro banda fo." VORQUEL_BAD_TAIL, FoZero};
inline constexpr FieldMessages B{
    "Hai dimenticato di scrivere la larghezza di banda B!!",
    "Errore di inserimento dati per la larghezza di banda B." VORQUEL_BAD_TAIL, BZero};
inline constexpr FieldMessages RDesign{
    "Hai dimenticato di scrivere il valore della resistenza R!!",
    "Errore di inserimento dati per la resistenza R." VORQUEL_BAD_TAIL, RZero};
inline constexpr FieldMessages F{
    "Hai dimenticato di scrivere la frequenza per cui vuoi calcolare modulo e fase",
    "Errore di inserimento dati per la frequenza per cui vuoi calcolare modulo e fase." VORQUEL_BAD_TAIL,
    FZero};
inline constexpr FieldMessages C{
    "Hai dimenticato di scrivere il valore della capacità in Farad",
    "Errore di inserimento dati per il valore della capacità in Farad." VORQUEL_BAD_TAIL, CZero};
inline constexpr FieldMessages RAVerify{
    "Hai dimenticato di scrivere il valore della resistenza RA in ohm",
    "Errore di inserimento dati per il valore della resistenza RA in ohm." VORQUEL_BAD_TAIL, RAZero};
// The RB texts keep their own spacing ("peril", "ohm .").
inline constexpr FieldMessages RB{
    "Hai dimenticato di scrivere il valore della resistenza RB in ohm",
    "Errore di inserimento dati peril valore della resistenza RB in ohm ." VORQUEL_BAD_TAIL, {}};
inline constexpr FieldMessages RVerify{
    "Hai dimenticato di scrivere il valore della resistenza R in ohm",
    "Errore di inserimento dati per il valore della resistenza R in ohm." VORQUEL_BAD_TAIL, RZero};

// The number of points of the graphs: one text for every refused N.
inline constexpr std::string_view N =
    "Errore di inserimento dati per il numero di punti N. Puoi scrivere soltanto un numero "
    "maggiore di 0 e non superiore a 1000000, con il punto come separatore decimale, anche in "
    "forma esponenziale. Ad es: 1000 , 2.5 , 1E4";

#undef VORQUEL_BAD_TAIL

// The time-response window and vorquel-cli step, impulse, burst.
inline constexpr std::string_view Cycles =
    "Il numero di cicli del treno d'onda deve essere un numero intero da 1 a 100000.";
inline constexpr std::string_view Span =
    "L'intervallo di tempo deve essere un numero positivo di secondi, o vuoto per quello automatico.";
inline constexpr std::string_view TimePoints = "Il numero di punti deve essere un numero intero da 2 a 100000.";
inline constexpr std::string_view SpanTooLong =
    "L'intervallo di tempo è troppo lungo per questo circuito: scegline uno più breve.";
inline constexpr std::string_view TimeOverflow =
    "L'uscita di questo circuito instabile supera ogni valore rappresentabile entro l'intervallo: "
    "scegli un intervallo più breve.";

} // namespace vorquel::msg
