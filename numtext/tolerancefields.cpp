/*
 * Keeps the numeric tolerance fields in one table and derives from it both the default texts and
 * the checks of the typed ones. ReadToleranceTexts makes a FieldRule of each row, lets ReadFields
 * do the checking, then hands the values to ToleranceSettings by position, so the order of the
 * rows and the indexes used there must change together. The spread is no number and stays outside
 * the table: it goes by name, through SpreadName and SpreadFromName.
 */
#include "tolerancefields.h"

#include "fields.h"

#include <vector>

namespace vorquel {

namespace {

// Captions and messages are marked for translation (context "vorquel") and
// stay Italian here: the window shows them translated, vorquel-cli as they are.
constexpr ToleranceField Fields[] = {
    {"toleranceR", QT_TRANSLATE_NOOP("vorquel", "Tolleranza di R1, R2, R3 [%]"), "1", 0, 50, false,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la tolleranza di R: scrivi un numero da 0 a 50 "
                                  "(per cento), con il punto come separatore decimale.")},
    {"toleranceC", QT_TRANSLATE_NOOP("vorquel", "Tolleranza di C1, C2 [%]"), "5", 0, 50, false,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la tolleranza di C: scrivi un numero da 0 a 50 "
                                  "(per cento), con il punto come separatore decimale.")},
    {"toleranceRA", QT_TRANSLATE_NOOP("vorquel", "Tolleranza di RA [%]"), "1", 0, 50, false,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la tolleranza di RA: scrivi un numero da 0 a 50 "
                                  "(per cento), con il punto come separatore decimale.")},
    {"toleranceRB", QT_TRANSLATE_NOOP("vorquel", "Tolleranza di RB [%]"), "1", 0, 50, false,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la tolleranza di RB: scrivi un numero da 0 a 50 "
                                  "(per cento), con il punto come separatore decimale.")},
    {"toleranceRuns", QT_TRANSLATE_NOOP("vorquel", "Numero di prove"), "10000", 1, 1000000, true,
     QT_TRANSLATE_NOOP("vorquel",
                       "Errore di inserimento dati per il numero di prove: scrivi un numero intero da 1 a 1000000.")},
    {"toleranceSeed", QT_TRANSLATE_NOOP("vorquel", "Seme"), "1", 0, 999999999, true,
     QT_TRANSLATE_NOOP("vorquel",
                       "Errore di inserimento dati per il seme: scrivi un numero intero da 0 a 999999999.")},
    {"toleranceFoWindow", QT_TRANSLATE_NOOP("vorquel", "Finestra di fo [± %]"), "5", 0, 100, false,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la finestra di accettazione di fo: scrivi un "
                                  "numero da 0 a 100 (per cento), con il punto come separatore decimale.")},
    {"toleranceBWindow", QT_TRANSLATE_NOOP("vorquel", "Finestra di B [± %]"), "10", 0, 100, false,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la finestra di accettazione di B: scrivi un "
                                  "numero da 0 a 100 (per cento), con il punto come separatore decimale.")},
};

} // namespace

// The span views the static table and owns nothing, so it stays valid for the whole run.
std::span<const ToleranceField> ToleranceFields()
{
    return Fields;
}

FieldTexts DefaultToleranceTexts()
{
    FieldTexts texts;
    for (const ToleranceField& f : Fields)
        texts.emplace(f.name, f.defaultText);
    // The spread has no row in Fields, so its default is added separately; ReadToleranceTexts does
    // not read this key.
    texts.emplace("toleranceSpread", std::string(SpreadName(Spread::Uniform)));
    return texts;
}

std::optional<std::string_view> ReadToleranceTexts(const FieldTexts& texts, ToleranceSettings& settings)
{
    // Each field's one message for every refusal; a missing text reads as
    // empty.
    std::vector<std::string> given;
    std::vector<FieldRule> rules;
    // given and rules grow in step, so an index means the same row in both, in Fields and in the
    // values read.
    for (const ToleranceField& f : Fields) {
        const auto text = texts.find(f.name);
        given.push_back(text != texts.end() ? text->second : std::string());
        // The empty zero message turns the zero test off, and the empty negative message leaves
        // values below zero to the range test. "0" is therefore accepted for the seed, whose min
        // is 0, and refused for the runs, whose min is 1.
        rules.push_back({{f.message, f.message, {}}, {}, f.min, f.max, f.whole});
    }
    const FieldsRead read = ReadFields(given, rules);
    // Returns before the first assignment, so a refusal leaves settings as it was.
    if (!read.ok())
        return read.message;
    const std::vector<double>& values = read.values;
    // No refusal means one value per row, so these indexes exist. They follow the rows of Fields:
    // a row inserted in the middle shifts every index after it.
    settings.tolerance = {values[0], values[1], values[2], values[3]};
    // The casts lose nothing: the rules let through only whole numbers, up to 1000000 for the runs
    // and 999999999 for the seed. "1E4" arrives as 10000.
    settings.runs = static_cast<std::uint64_t>(values[4]);
    settings.seed = static_cast<std::uint64_t>(values[5]);
    settings.foWindow = values[6];
    settings.BWindow = values[7];
    return std::nullopt;
}

std::string_view SpreadName(Spread spread)
{
    // Any value but Gaussian gets the uniform name. SpreadFromName compares with the same two
    // spellings, so a change here needs the same change there.
    return spread == Spread::Gaussian ? QT_TRANSLATE_NOOP("vorquel", "gaussiana")
                                      : QT_TRANSLATE_NOOP("vorquel", "uniforme");
}

std::optional<Spread> SpreadFromName(std::string_view name)
{
    // The match is exact, capitals included, and against the Italian name; any other text gives
    // nothing rather than a default.
    if (name == "uniforme")
        return Spread::Uniform;
    if (name == "gaussiana")
        return Spread::Gaussian;
    return std::nullopt;
}

} // namespace vorquel
