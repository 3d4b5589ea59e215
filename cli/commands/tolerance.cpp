// tolerance: the tolerance window's Monte Carlo and worst case of a
// circuit. Its settings are the window's fields: each option's number goes
// through the window's reader (tolerancefields.h) with its ranges and
// messages, over the design file's tolerance section and the defaults.
#include "cli.h"

#include "parts.h"
#include "tolerance.h"
#include "tolerancefields.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

namespace vorquel::cli {

namespace {

constexpr Option Options[] = {
    CircuitOptions[0], CircuitOptions[1], CircuitOptions[2], CircuitOptions[3],
    {"tol-r", OptionKind::Value, "%", "tolleranza di R1, R2, R3 in % (predefinita 1)"},
    {"tol-c", OptionKind::Value, "%", "tolleranza di C1, C2 in % (predefinita 5)"},
    {"tol-ra", OptionKind::Value, "%", "tolleranza di RA in % (predefinita 1)"},
    {"tol-rb", OptionKind::Value, "%", "tolleranza di RB in % (predefinita 1)"},
    {"spread", OptionKind::Text, "uniform|gaussian", "la distribuzione (predefinita uniform)"},
    {"runs", OptionKind::Value, "", "il numero di prove, da 1 a 1000000 (predefinito 10000)"},
    {"seed", OptionKind::Value, "", "il seme, da 0 a 999999999 (predefinito 1)"},
    {"fo-window", OptionKind::Value, "%", "accettato: fo entro \u00B1 questa % del nominale (predefinita 5)"},
    {"b-window", OptionKind::Value, "%", "accettato: B entro \u00B1 questa % del nominale (predefinita 10)"},
    {"fo-target", OptionKind::Value, "Hz",
     "la fo del progetto: con --b-target la finestra di accettazione vi è centrata (predefinita: la fo del nominale)"},
    {"b-target", OptionKind::Value, "Hz", "la B del progetto, con --fo-target"},
    {"threads", OptionKind::Value, "", "i thread di calcolo (predefinito 0: tutti i core)"},
};

// Option -> the window's field.
struct Setting {
    const char* option;
    const char* field;
};
constexpr Setting Settings[] = {
    {"tol-r", "toleranceR"},       {"tol-c", "toleranceC"},         {"tol-ra", "toleranceRA"},
    {"tol-rb", "toleranceRB"},     {"runs", "toleranceRuns"},       {"seed", "toleranceSeed"},
    {"fo-window", "toleranceFoWindow"}, {"b-window", "toleranceBWindow"},
};

Json stats(const Summary& s)
{
    return {{"mean", s.mean}, {"sd", s.sd}, {"min", s.min}, {"max", s.max}, {"p5", s.p5}, {"p95", s.p95}};
}

const Option& option(std::string_view name)
{
    for (const Option& o : Options)
        if (name == o.name)
            return o;
    return Options[0];
}

int run(Invocation& in)
{
    Circuit c;
    if (!in.circuit(c))
        return in.failure();
    FieldTexts texts = DefaultToleranceTexts();
    if (const DesignDocument* d = in.design()) {
        if (const auto section = d->sections.find("tolerance"); section != d->sections.end())
            for (const auto& [name, text] : section->second)
                texts[name] = text;
    }
    for (const Setting& s : Settings) {
        std::optional<double> v;
        if (!in.value(option(s.option), v))
            return in.failure();
        if (v) {
            // The number as a text the field reads back to the same double.
            char buffer[64];
            texts[s.field] = std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *v).ptr);
        }
    }
    ToleranceSettings settings;
    settings.spread = SpreadFromName(texts["toleranceSpread"]).value_or(Spread::Uniform);
    if (const std::optional<std::string> spread = in.text("spread")) {
        if (*spread == "uniform" || *spread == "uniforme")
            settings.spread = Spread::Uniform;
        else if (*spread == "gaussian" || *spread == "gaussiana")
            settings.spread = Spread::Gaussian;
        else
            return in.usage("spread", "\"" + *spread + "\" non \u00E8 una distribuzione: uniform o gaussian");
    }
    std::optional<double> threads;
    if (!in.value(option("threads"), threads))
        return in.failure();
    if (threads && !(*threads >= 0 && *threads <= 4096 && *threads == std::floor(*threads)))
        return in.usage("threads", "scrivi un numero intero da 0 a 4096");
    settings.threads = threads ? static_cast<unsigned>(*threads) : 0;

    if (const std::optional<std::string_view> message = ReadToleranceTexts(texts, settings))
        return in.refuse(*message);
    settings.nominal = EqualParts(c);
    if (!Analyse(settings.nominal).stable)
        return in.refuse(NominalUnstableMessage);
    std::optional<double> targetFo, targetB;
    if (!in.value(option("fo-target"), targetFo) || !in.value(option("b-target"), targetB))
        return in.failure();
    if (targetFo && targetB) {
        settings.targetFo = *targetFo;
        settings.targetB = *targetB;
    }

    RunControl control;
    Progress progress("tolleranze");
    auto work = std::async(std::launch::async, [&] { return MonteCarlo(settings, &control); });
    while (work.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        const double total = double(control.total.load());
        if (total > 0)
            progress.show(double(control.done.load()) / total);
    }
    const ToleranceResult r = work.get();
    const WorstCase w = WorstCorners(settings.nominal, settings.tolerance);
    return in.emit({{"runs", r.runs},
                    {"stable_runs", r.stableRuns},
                    {"accepted_runs", r.acceptedRuns},
                    {"accepted_pct", r.yield},
                    {"window_fo_Hz", r.windowFo},
                    {"window_B_Hz", r.windowB},
                    {"window_on_targets", r.windowOnTargets},
                    {"unstable_pct", r.unstableShare},
                    {"fo_Hz", stats(r.fo)},
                    {"B_Hz", stats(r.B)},
                    {"A_dB", stats(r.A)},
                    {"Q", stats(r.Q)},
                    {"worst",
                     {{"fo_Hz", {w.foMin, w.foMax}},
                      {"B_Hz", {w.BMin, w.BMax}},
                      {"A_dB", {w.AMin, w.AMax}},
                      {"unstable", w.anyUnstable}}}});
}

} // namespace

extern const Command ToleranceCommand;
const Command ToleranceCommand{"tolerance", "l'analisi delle tolleranze: Monte Carlo e caso peggiore", Output::Json,
                               Options, run};

} // namespace vorquel::cli
