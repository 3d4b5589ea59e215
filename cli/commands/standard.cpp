// standard: "Valori commerciali" of a design: the ideal parts, each at its
// nearest standard value, and the best standard combination.
#include "cli.h"

#include "series.h"
#include "standard.h"

namespace vorquel::cli {

namespace {

constexpr Option Options[] = {
    DesignOptions[0], DesignOptions[1], DesignOptions[2], DesignOptions[3],
    SeriesOptions[0], SeriesOptions[1],
};

Json row(const StandardRow& r)
{
    const Performance& p = r.performance;
    return {{"R", r.R}, {"C", r.C}, {"RA", r.RA}, {"RB", r.RB}, {"fo_Hz", p.fo}, {"B_Hz", p.B}, {"A_dB", p.A},
            {"Q", p.Q}, {"stable", p.stable}, {"fo_error_pct", r.foError}, {"B_error_pct", r.BError},
            {"A_error_dB", r.AError}};
}

int run(Invocation& in)
{
    ESeries resistors{}, capacitors{};
    Invocation::Designed d;
    if (!ReadSeries(in, resistors, capacitors) || !in.designed(d))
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
