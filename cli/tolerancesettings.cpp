/*
 * Turns command options into the settings of a tolerance run and of a trimming plan. Numbers are
 * gathered as texts under the window's field names, in layers where the later one wins: defaults,
 * the design's tolerance section, then the options typed. The window's own reader then checks the
 * texts together, while spread, threads and targets get their checks here. ReadToleranceCircuit
 * adds the nominal circuit, and has to run before ReadTrimSettings, which analyses that circuit.
 */
#include "tolerancesettings.h"

#include "parts.h"
#include "tolerancefields.h"
#include "trimfields.h"

#include <charconv>
#include <cmath>

namespace vorquel::cli {

namespace {

// Option -> the window's field.
struct Setting {
    const char* option;
    const char* field;
};
// Only the options that go through the window's reader as numbers are listed. The spread, the
// threads and the two targets are handled one by one in ReadToleranceSettings.
constexpr Setting Settings[] = {
    {"tol-r", "toleranceR"},       {"tol-c", "toleranceC"},         {"tol-ra", "toleranceRA"},
    {"tol-rb", "toleranceRB"},     {"runs", "toleranceRuns"},       {"seed", "toleranceSeed"},
    {"fo-window", "toleranceFoWindow"}, {"b-window", "toleranceBWindow"},
};

// A name that is not in ToleranceOptions yields the first entry, tol-r, so each name passed in
// must match the table's spelling exactly.
const Option& option(std::string_view name)
{
    for (const Option& o : ToleranceOptions)
        if (name == o.name)
            return o;
    return ToleranceOptions[0];
}

} // namespace

bool ReadToleranceSettings(Invocation& in, ToleranceSettings& settings)
{
    FieldTexts texts = DefaultToleranceTexts();
    // A null design has two meanings, none given or one that failed to load; designFailed tells
    // them apart, and only the second stops the command.
    if (const DesignDocument* d = in.design()) {
        if (const auto section = d->sections.find("tolerance"); section != d->sections.end())
            for (const auto& [name, text] : section->second)
                texts[name] = text;
    } else if (in.designFailed()) {
        return false;
    }
    for (const Setting& s : Settings) {
        std::optional<double> v;
        if (!in.value(option(s.option), v))
            return false;
        // An option that was not typed leaves the text of the design or the default in place.
        if (v) {
            // The number as a text the field reads back to the same double.
            char buffer[64];
            texts[s.field] = std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *v).ptr);
        }
    }
    // A name SpreadFromName does not know counts as uniform here, whereas an unknown --spread
    // below is a usage error.
    settings.spread = SpreadFromName(texts["toleranceSpread"]).value_or(Spread::Uniform);
    if (const std::optional<std::string> spread = in.text("spread")) {
        if (*spread == "uniform" || *spread == "uniforme")
            settings.spread = Spread::Uniform;
        else if (*spread == "gaussian" || *spread == "gaussiana")
            settings.spread = Spread::Gaussian;
        else
            return in.usage("spread", "\"" + *spread + "\" non \u00E8 una distribuzione: uniform o gaussian"), false;
    }
    std::optional<double> threads;
    if (!in.value(option("threads"), threads))
        return false;
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // check has to precede the cast, since converting an out-of-range double to unsigned is
    // undefined.
    if (threads && !(*threads >= 0 && *threads <= 4096 && *threads == std::floor(*threads)))
        return in.usage("threads", "scrivi un numero intero da 0 a 4096"), false;
    settings.threads = threads ? static_cast<unsigned>(*threads) : 0;

    if (const std::optional<std::string_view> message = ReadToleranceTexts(texts, settings))
        return in.refuse(*message), false;
    // Both targets centre the acceptance window on a design's fo and B.
    std::optional<double> targetFo, targetB;
    if (!in.value(option("fo-target"), targetFo) || !in.value(option("b-target"), targetB))
        return false;
    // Each target is checked when present, even if the other is missing and it will not be used.
    for (const auto& [name, v] : {std::pair{"fo-target", targetFo}, std::pair{"b-target", targetB}})
        if (v && !(*v > 0 && std::isfinite(*v)))
            return in.usage(name, "scrivi una frequenza maggiore di zero"), false;
    // The targets count only as a pair: --fo-target 1000 alone leaves both fields of settings as
    // they were.
    if (targetFo && targetB) {
        settings.targetFo = *targetFo;
        settings.targetB = *targetB;
    }
    return true;
}

bool ReadToleranceCircuit(Invocation& in, ToleranceSettings& settings)
{
    Circuit c;
    if (!in.circuit(c) || !ReadToleranceSettings(in, settings))
        return false;
    // Assigned after the settings are read, since ReadToleranceSettings does not fill the nominal
    // circuit; the stability check needs it.
    settings.nominal = EqualParts(c);
    if (!Analyse(settings.nominal).stable)
        return in.refuse(NominalUnstableMessage), false;
    return true;
}

bool ReadTrimSettings(Invocation& in, const ToleranceSettings& settings, TrimSettings& out)
{
    std::map<std::string, std::string> texts;
    if (const std::optional<std::string> target = in.text("target"))
        texts[std::string(TrimTargetName)] = *target;
    const std::pair<const char*, const char*> typed[] = {{"resolution", TrimFields[0].name},
                                                         {"trimmer-tolerance", TrimFields[1].name}};
    for (const auto& [option, field] : typed) {
        std::optional<double> v;
        // Finds the option's entry by name; in.value is called for that entry alone, and its
        // failure ends the function before out is touched.
        for (const Option& o : TrimOptions)
            if (std::string_view(o.name) == option && !in.value(o, v))
                return false;
        if (v) {
            char buffer[64];
            texts[field] = std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *v).ptr);
        }
    }
    TrimTexts read;
    if (const std::optional<std::string_view> message = ReadTrimTexts(texts, read))
        return in.refuse(*message), false;
    // Back to the centre of the acceptance window, as the window trims.
    const Performance nominal = Analyse(settings.nominal);
    // Both targets or neither: if one is not finite, fo and B both come from the nominal circuit,
    // so a target is never paired with a nominal value.
    const bool onTargets = std::isfinite(settings.targetFo) && std::isfinite(settings.targetB);
    out.target = read.fo ? TrimTarget::Fo : TrimTarget::B;
    out.foTarget = onTargets ? settings.targetFo : nominal.fo;
    out.BTarget = onTargets ? settings.targetB : nominal.B;
    out.resolution = read.resolution;
    out.trimmerTolerance = read.trimmerTolerance;
    return true;
}

} // namespace vorquel::cli
