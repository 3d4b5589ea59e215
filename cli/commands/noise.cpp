// noise: the output noise of a circuit with an op-amp, as the "Rumore"
// window shows it: the density and the input-referred density at fo, the
// noise integrated over a band (the design's f1 .. f2 unless --band) and
// each source's share of its power; --points writes the density curve.
#include "cli.h"

#include "bode.h"
#include "csv.h"
#include "filter.h"
#include "noise.h"
#include "opampchoice.h"

#include <cmath>

namespace vorquel::cli {

namespace {

// CurvePoints sets how many frequencies --points samples; the figures printed without it do not
// depend on this value.
constexpr std::size_t CurvePoints = 600; // over fo/100 .. 100 fo, as the window draws it

// run() reads the band and the temperature by position, as Own[0] and Own[1], so a new entry goes
// after them or the indices there change too. The points flag is looked up by name and may stand
// anywhere.
constexpr Option Own[] = {
    {"band", OptionKind::Pair, "Hz", "la banda su cui integrare (predefinita f1 f2 del progetto)"},
    {"temperature", OptionKind::Value, "K", "la temperatura dei resistori (predefinita 300 K)"},
    {"points", OptionKind::Flag, "", "scrive la curva in CSV (f_Hz,densita_nV_rtHz) invece delle cifre"},
};
constexpr auto Options = WithOpAmpOptions(Own);

int run(Invocation& in)
{
    Circuit c;
    OpAmp amplifier;
    if (!in.circuit(c) || !ReadOpAmp(in, amplifier))
        return in.failure();
    std::optional<std::pair<double, double>> band;
    std::optional<double> temperature;
    if (!in.pair(Own[0], band) || !in.value(Own[1], temperature))
        return in.failure();
    const double T = temperature.value_or(DefaultNoiseTemperature);
    // Written as a negated range so that NaN, which fails every comparison, is refused too. Both
    // ends are accepted: 0 K passes, 1000.5 does not.
    if (!(T >= 0 && T <= 1000))
        return in.usage("temperature", "deve essere un numero da 0 a 1000 (kelvin)");
    const BandMarkers design = IdealMarkers(c.R, c.C, c.K());
    // Both edges come from the same source: a typed pair replaces f1 and f2 together, so a typed
    // edge is never mixed with a design edge.
    const double f1 = band ? band->first : design.f1, f2 = band ? band->second : design.f2;
    const Parts parts = EqualParts(c);
    // The integration runs before the --points branch, so its status also guards the curve: an
    // unstable circuit or a bad band is refused before a CSV row is written.
    const BandNoise n = IntegratedNoise(parts, amplifier, T, f1, f2);
    switch (n.status) {
    case NoiseStatus::Ok:
        break;
    case NoiseStatus::BadParts:
        return in.refuse("Con questi valori il circuito non ha un rumore da calcolare.");
    case NoiseStatus::Unstable:
        return in.refuse("Il circuito \u00E8 instabile con questo amplificatore: nessun rumore da calcolare.");
    case NoiseStatus::BadBand:
        return in.usage("band", "la banda va da una frequenza positiva a una pi\u00F9 alta");
    case NoiseStatus::BadTemperature:
        return in.usage("temperature", "deve essere un numero da 0 a 1000 (kelvin)");
    }
    const double fo = CentreFrequency(c.R, c.C);
    if (in.has("points")) {
        CsvWriter writer(in.stdoutSink());
        bool written = writer.header({"f_Hz", "densita_nV_rtHz"});
        // With fo = 1000 Hz the curve runs from 10 Hz to 100 kHz. The total is a power density, so
        // its square root gives V/√Hz and 1e9 turns that into nV: 1e-16 V²/Hz becomes 10 nV/√Hz.
        // Once a write fails, the && skips the remaining densities and rows.
        for (double f : LogFrequencies(fo / 100, fo * 100, CurvePoints))
            written = written && writer.row({f, std::sqrt(OutputNoiseDensity(parts, amplifier, T, f).total()) * 1e9});
        return in.finishOutput(written && writer.finish());
    }
    Json shares = Json::object();
    // The cast needs the NoiseSource enumerators to count from 0 in the order of NoiseSourceNames;
    // reordering only one of them would put shares under the wrong names.
    for (std::size_t i = 0; i < NoiseSourceCount; ++i)
        shares[std::string(NoiseSourceNames[i])] = n.share(static_cast<NoiseSource>(i));
    return in.emit({{"density_at_fo_nV_rtHz", std::sqrt(OutputNoiseDensity(parts, amplifier, T, fo).total()) * 1e9},
                    {"integrated_uV", n.rms() * 1e6},
                    {"band_Hz", {f1, f2}},
                    {"input_referred_at_fo_nV_rtHz", InputReferredDensity(parts, amplifier, T, fo) * 1e9},
                    {"shares", shares}});
}

} // namespace

// A const object at namespace scope has internal linkage by default; this extern declaration lets
// other source files refer to the command.
extern const Command NoiseCommand;
const Command NoiseCommand{"noise", "il rumore in uscita: densit\u00E0 a fo, rumore integrato sulla banda, quote",
                           Output::Json, Options, run};

} // namespace vorquel::cli
