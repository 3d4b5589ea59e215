// standard: "Valori commerciali" of a design: the ideal parts, each at its
// nearest standard value, and the best standard combination.
#include "cli.h"

#include "series.h"
#include "standard.h"

namespace vorquel::cli {

namespace {

constexpr Option Options[] = {
    DesignOptions[0], DesignOptions[1], DesignOptions[2], DesignOptions[3],
    {"resistors", OptionKind::Text, "E24", "la serie dei resistori: E12, E24 (predefinita), E48, E96, E192"},
    {"capacitors", OptionKind::Text, "E12", "la serie dei condensatori: E6, E12 (predefinita), E24"},
};

Json row(const StandardRow& r)
{
    const Performance& p = r.performance;
    return {{"R", r.R}, {"C", r.C}, {"RA", r.RA}, {"RB", r.RB}, {"fo_Hz", p.fo}, {"B_Hz", p.B}, {"A_dB", p.A},
            {"Q", p.Q}, {"stable", p.stable}, {"fo_error_pct", r.foError}, {"B_error_pct", r.BError},
            {"A_error_dB", r.AError}};
}

// The series named by the option, if the window offers it for that part.
bool series(Invocation& in, const char* option, bool SeriesChoice::*offered, ESeries fallback, ESeries& out)
{
    const std::optional<std::string> name = in.text(option);
    out = fallback;
    if (!name)
        return true;
    const std::optional<ESeries> s = SeriesFromName(*name);
    std::string offers;
    for (const SeriesChoice& c : SeriesChoices) {
        if (!(c.*offered))
            continue;
        if (s && c.series == *s) {
            out = *s;
            return true;
        }
        offers += offers.empty() ? "" : ", ";
        offers += SeriesName(c.series);
    }
    in.usage(option, "\"" + *name + "\" non \u00E8 una delle serie offerte: " + offers);
    return false;
}

int run(Invocation& in)
{
    ESeries resistors{}, capacitors{};
    Invocation::Designed d;
    if (!series(in, "resistors", &SeriesChoice::resistors, ESeries::E24, resistors)
        || !series(in, "capacitors", &SeriesChoice::capacitors, ESeries::E12, capacitors) || !in.designed(d))
        return in.failure();
    // What "Calcola" hands the window: the targets and the designed parts.
    const Targets targets{d.fo, d.B, d.design.A};
    const StandardRow ideal = RateParts(d.R, d.design.C, d.RA, d.design.RB, targets);
    return in.emit({{"ideal", row(ideal)},
                    {"nearest", row(NearestParts(ideal, targets, resistors, capacitors))},
                    {"best", row(BestParts(ideal, targets, resistors, capacitors))},
                    {"sensitivity_pct", RatioSensitivity(1 + ideal.RB / ideal.RA)}});
}

} // namespace

extern const Command StandardCommand;
const Command StandardCommand{"standard", "i valori commerciali del progetto: ideali, i pi\u00F9 vicini, i migliori",
                              Output::Json, Options, run};

} // namespace vorquel::cli
