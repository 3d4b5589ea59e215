// limits: the largest undistorted signal of a circuit with an op-amp, as
// the "Segnale massimo" window shows it: the output at fo for the input
// amplitude, whether it is within the limits of swing, slew rate and output
// current and, if not, which one it passes; the GBW and slew rate the
// design needs. --points writes the largest input against frequency.
#include "cli.h"

#include "bode.h"
#include "csv.h"
#include "filter.h"
#include "noise.h"
#include "opampchoice.h"
#include "quantity.h"
#include "signallimits.h"

#include <cmath>

namespace vorquel::cli {

namespace {

constexpr std::size_t CurvePoints = 600; // over fo/100 .. 100 fo, as the window draws it

constexpr Option Own[] = {
    {"supply", OptionKind::Value, "V", "l'alimentazione, \u00B1V su ciascun binario (predefinita 12)"},
    {"input-amplitude", OptionKind::Value, "V", "l'ampiezza d'ingresso di picco (predefinita 0.1)"},
    {"load", OptionKind::Value, "\u03A9", "il carico sull'uscita (predefinito 10k)"},
    {"points", OptionKind::Flag, "", "scrive in CSV (f_Hz,ingresso_max_V,causa) invece delle cifre"},
};
constexpr auto Options = WithOpAmpOptions(Own);

const char* causeKey(SignalLimit limit)
{
    switch (limit) {
    case SignalLimit::Swing:
        return "swing";
    case SignalLimit::Slew:
        return "slew";
    case SignalLimit::Current:
        break;
    }
    return "current";
}

int run(Invocation& in)
{
    Circuit c;
    OpAmp amplifier;
    if (!in.circuit(c) || !ReadOpAmp(in, amplifier))
        return in.failure();
    std::optional<double> supply, amplitude, load;
    if (!in.value(Own[0], supply) || !in.value(Own[1], amplitude) || !in.value(Own[2], load))
        return in.failure();
    // The supply the design's Bode window was given, when not typed here.
    if (!supply)
        if (const SectionTexts* section = DesignAmplifier(in))
            if (const auto it = section->find("alimentazione"); it != section->end()) {
                const std::optional<double> v = QuantityValue(it->second, "V");
                if (v)
                    supply = *v;
            }
    const double Vs = supply.value_or(DefaultSupply), a = amplitude.value_or(DefaultInputAmplitude);
    const double RL = load.value_or(DefaultLoad);
    if (!(Vs > 0) || !std::isfinite(Vs))
        return in.usage("supply", "deve essere un numero maggiore di zero");
    if (!(a > 0) || !std::isfinite(a))
        return in.usage("input-amplitude", "deve essere un numero maggiore di zero");
    if (!(RL > 0))
        return in.usage("load", "deve essere un numero maggiore di zero");
    const Parts parts = EqualParts(c);
    const double fo = CentreFrequency(c.R, c.C);
    if (!std::isfinite(fo) || !(fo > 0) || !IsStable(parts, amplifier.response()))
        return in.refuse("Il circuito \u00E8 instabile con questo amplificatore: nessun segnale da limitare.");

    if (in.has("points")) {
        const auto sink = in.stdoutSink();
        bool written = sink("f_Hz,ingresso_max_V,causa\r\n");
        for (double f : LogFrequencies(fo / 100, fo * 100, CurvePoints)) {
            const InputLimits l = LargestInput(parts, amplifier, Vs, RL, f);
            written = written && sink(CsvNumber(f) + "," + CsvNumber(l.largest()) + "," + causeKey(l.cause()) + "\r\n");
        }
        return in.finishOutput(written);
    }
    const SignalCheck check = CheckSignal(parts, amplifier, Vs, RL, a, fo);
    const BandMarkers band = IdealMarkers(c.R, c.C, c.K());
    const OpAmpRequirement need = Requirement(c, amplifier, a, {band.f1, band.f2, DefaultNoiseTemperature});
    Json out{{"output_at_fo_V", check.output}, {"within_limits", check.within}};
    out["limiting"] = check.exceeded ? Json(causeKey(*check.exceeded)) : Json(nullptr);
    out["required"] = {{"gbw_Hz", need.gbw},
                       {"slew_V_per_us", need.slewRate * 1e-6},
                       {"en_nV_rtHz", need.en * 1e9},
                       {"in_pA_rtHz", need.in * 1e12}};
    out["supply_in_range"] = amplifier.takesSupply(Vs);
    return in.emit(out);
}

} // namespace

extern const Command LimitsCommand;
const Command LimitsCommand{"limits", "il segnale massimo: l'uscita a fo, i limiti e l'operazionale che serve",
                            Output::Json, Options, run};

} // namespace vorquel::cli
