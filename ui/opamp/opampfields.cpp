#include "opampfields.h"

#include "fields.h"

#include <limits>

namespace vorquel {

namespace {

#define VORQUEL_POINT " con il punto come separatore decimale."

constexpr RangeField Supply[] = {
    {"bodeSupply", "Alimentazione [± V]", "12", 0.1, 1000, false,
     "Errore di inserimento dati per l'alimentazione: scrivi la tensione di ciascun binario, un numero da 0.1 a "
     "1000 (volt)," VORQUEL_POINT},
};

constexpr RangeField Noise[] = {
    {"noiseF1", "Banda da [Hz]", "", 1e-6, 1e12, true,
     "Errore di inserimento dati per l'inizio della banda: scrivi una frequenza da 1E-6 a 1E12 (hertz)," VORQUEL_POINT
     " Vuoto: f1 del progetto."},
    {"noiseF2", "a [Hz]", "", 1e-6, 1e12, true,
     "Errore di inserimento dati per la fine della banda: scrivi una frequenza da 1E-6 a 1E12 (hertz)," VORQUEL_POINT
     " Vuoto: f2 del progetto."},
    {"noiseTemperature", "Temperatura [K]", "300", 0, 1000, false,
     "Errore di inserimento dati per la temperatura: scrivi un numero da 0 a 1000 (kelvin)," VORQUEL_POINT},
};

constexpr RangeField Limits[] = {
    {"limitsAmplitude", "Ingresso [V di picco]", "0.1", 1e-9, 1000, false,
     "Errore di inserimento dati per l'ampiezza d'ingresso: scrivi un numero da 1E-9 a 1000 (volt di picco),"
     VORQUEL_POINT},
    {"limitsLoad", "Carico [Ω]", "10000", 1, 1e12, false,
     "Errore di inserimento dati per il carico: scrivi un numero da 1 a 1E12 (ohm)," VORQUEL_POINT},
};

#undef VORQUEL_POINT

} // namespace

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
    std::vector<double> read;
    for (const RangeField& f : fields) {
        const auto text = texts.find(f.name);
        if (text == texts.end())
            return f.message;
        if (f.emptyAllowed && text->second.find_first_not_of(' ') == std::string::npos) {
            read.push_back(std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        // One message for every refusal, the range included.
        const FieldRule rule{{f.message, f.message, {}}, {}, f.min, f.max};
        const std::optional<double> v = ReadField(text->second, rule);
        if (!v)
            return f.message;
        read.push_back(*v);
    }
    values = std::move(read);
    return std::nullopt;
}

} // namespace vorquel
