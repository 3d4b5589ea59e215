// tolerance: the tolerance window's Monte Carlo and worst case of a
// circuit, with the window's settings (tolerancesettings.h).
#include "cli.h"
#include "tolerancesettings.h"

#include "parts.h"
#include "tolerance.h"

namespace vorquel::cli {

namespace {

// Takes the tolerance options up to index 11, while the sensitivity command offers only the first
// five. An option added to ToleranceOptions is not accepted here until it is listed.
constexpr Option Options[] = {
    CircuitOptions[0],    CircuitOptions[1],    CircuitOptions[2],    CircuitOptions[3],
    ToleranceOptions[0],  ToleranceOptions[1],  ToleranceOptions[2],  ToleranceOptions[3],  ToleranceOptions[4],
    ToleranceOptions[5],  ToleranceOptions[6],  ToleranceOptions[7],  ToleranceOptions[8],  ToleranceOptions[9],
    ToleranceOptions[10], ToleranceOptions[11],
};

// Gives fo, B, A and Q the same six keys, so a change here alters all four objects in the output.
Json stats(const Summary& s)
{
    return {{"mean", s.mean}, {"sd", s.sd}, {"min", s.min}, {"max", s.max}, {"p5", s.p5}, {"p95", s.p95}};
}

int run(Invocation& in)
{
    ToleranceSettings settings;
    if (!ReadToleranceCircuit(in, settings))
        return in.failure();
    // The lambda holds settings by reference and passes on the control it is handed, so settings
    // must stay alive and unchanged until RunWithProgress returns the result.
    const ToleranceResult r =
        RunWithProgress("tolleranze", [&](RunControl* control) { return MonteCarlo(settings, control); });
    // The corners depend on the nominal parts and their tolerances alone, so the settings that
    // steer only the Monte Carlo runs leave them unchanged.
    const WorstCase w = WorstCorners(settings.nominal, settings.tolerance);
    // Under "worst" each quantity is a [min, max] pair, unlike the keyed objects from stats().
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
