// standard: "Valori commerciali" of a design: the ideal parts, each at its
// nearest standard value, and the best standard combination.
#include "cli.h"

#include "filter.h"
#include "series.h"
#include "standard.h"

namespace vorquel::cli {

namespace {

constexpr Option Options[] = {
    {"fo", OptionKind::Value, "Hz", "fo, la frequenza di centro banda"},
    {"bandwidth", OptionKind::Value, "Hz", "B, la larghezza di banda a -3 dB"},
    {"r", OptionKind::Value, "\u03A9", "R, le tre resistenze uguali"},
    {"ra", OptionKind::Value, "\u03A9", "RA, la resistenza verso massa dell'amplificatore"},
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
    double RA = 0, fo = 0, B = 0, R = 0;
    ESeries resistors{}, capacitors{};
    if (!series(in, "resistors", &SeriesChoice::resistors, ESeries::E24, resistors)
        || !series(in, "capacitors", &SeriesChoice::capacitors, ESeries::E12, capacitors))
        return in.failure();
    if (!in.field(fields::DesignRA, RA) || !in.field(fields::Fo, fo) || !in.field(fields::Bandwidth, B)
        || !in.field(fields::DesignR, R))
        return in.failure();
    const Design d = DesignFilter(fo, B, R, RA);
    if (d.status == DesignStatus::BandTooWide)
        return in.refuse(msg::BandLimit);
    // What "Calcola" hands the window: the targets and the designed parts.
    const Targets targets{fo, B, d.A};
    const StandardRow ideal = RateParts(R, d.C, RA, d.RB, targets);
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
