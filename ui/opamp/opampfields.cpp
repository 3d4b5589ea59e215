/*
 * Holds the tables of typed settings and turns their texts into numbers. DefaultTexts() makes a
 * map from field name to text out of a table, and ReadRangeTexts() takes such a map back, finds
 * each row's text by name and checks it against that row. The values come back without names, in
 * row order, so moving or inserting a row changes what each position means to the callers.
 */
#include "opampfields.h"

#include "fields.h"
#include "translate.h"

#include <limits>

namespace vorquel {

namespace {

// Captions and messages are shown through the translations of the plain
// libraries (context "vorquel"), as every message constant is.
constexpr RangeField Supply[] = {
    {"bodeSupply", QT_TRANSLATE_NOOP("vorquel", "Alimentazione [± V]"), "12", 0.1, 1000, false,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per l'alimentazione: scrivi la tensione di ciascun "
                                  "binario, un numero da 0.1 a 1000 (volt), con il punto come separatore decimale.")},
};

// The limits stand twice in each row, as numbers and inside the message, and must be changed
// together. Only the two band ends may be empty; the temperature needs a number, and 0 is
// accepted.
constexpr RangeField Noise[] = {
    {"noiseF1", QT_TRANSLATE_NOOP("vorquel", "Banda da [Hz]"), "", 1e-6, 1e12, true,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per l'inizio della banda: scrivi una frequenza da "
                                  "1E-6 a 1E12 (hertz), con il punto come separatore decimale. Vuoto: f1 del "
                                  "progetto.")},
    {"noiseF2", QT_TRANSLATE_NOOP("vorquel", "a [Hz]"), "", 1e-6, 1e12, true,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la fine della banda: scrivi una frequenza da "
                                  "1E-6 a 1E12 (hertz), con il punto come separatore decimale. Vuoto: f2 del "
                                  "progetto.")},
    {"noiseTemperature", QT_TRANSLATE_NOOP("vorquel", "Temperatura [K]"), "300", 0, 1000, false,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la temperatura: scrivi un numero da 0 a 1000 "
                                  "(kelvin), con il punto come separatore decimale.")},
};

// The amplitude's range starts above zero, so an accepted value has a logarithm and can be placed
// as a level on a logarithmic axis.
constexpr RangeField Limits[] = {
    {"limitsAmplitude", QT_TRANSLATE_NOOP("vorquel", "Ingresso [V di picco]"), "0.1", 1e-9, 1000, false,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per l'ampiezza d'ingresso: scrivi un numero da 1E-9 "
                                  "a 1000 (volt di picco), con il punto come separatore decimale.")},
    {"limitsLoad", QT_TRANSLATE_NOOP("vorquel", "Carico [Ω]"), "10000", 1, 1e12, false,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per il carico: scrivi un numero da 1 a 1E12 (ohm), "
                                  "con il punto come separatore decimale.")},
};

} // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const RangeField> SupplyFields()
{
    return Supply;
}

std::span<const RangeField> NoiseFields()
{
    return Noise;
}

std::span<const RangeField> LimitsFields()
{
    return Limits;
}

FieldTexts DefaultTexts(std::span<const RangeField> fields)
{
    FieldTexts texts;
    for (const RangeField& f : fields)
        texts.emplace(f.name, f.defaultText);
    return texts;
}

std::optional<std::string_view> ReadRangeTexts(std::span<const RangeField> fields, const FieldTexts& texts,
                                               std::vector<double>& values)
{
    // Values gather here and replace the caller's only after the last field has passed. With "",
    // "2000" and "300" the noise table gives NaN, 2000 and 300; with "1001" as temperature the
    // caller's vector stays untouched.
    std::vector<double> read;
    for (const RangeField& f : fields) {
        const auto text = texts.find(f.name);
        // A missing name is refused even where an empty text is allowed: "not set" has to be
        // stated by an entry that is there.
        if (text == texts.end())
            return f.message;
        // A text of spaces alone counts as empty, because find_first_not_of() finds nothing in it
        // either.
        if (f.emptyAllowed && text->second.find_first_not_of(' ') == std::string::npos) {
            read.push_back(std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        // One message for every refusal, the range included.
        const FieldRule rule{{f.message, f.message, {}}, {}, f.min, f.max};
        const std::optional<double> v = ReadField(text->second, rule);
        // The message is the untranslated literal from the table, so the returned view stays valid
        // after the call; showing it in the user's language is left to the caller.
        if (!v)
            return f.message;
        read.push_back(*v);
    }
    values = std::move(read);
    return std::nullopt;
}

} // namespace vorquel
