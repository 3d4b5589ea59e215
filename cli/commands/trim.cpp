// trim: the tolerance window's "Taratura": each part that moves the target
// as a fixed resistor and a trimmer sized on the Monte Carlo's boards, the
// yield after trimming, best first - the same numbers as the window for the
// same settings and seed.
#include "cli.h"
#include "tolerancesettings.h"

#include "trim.h"

namespace vorquel::cli {

namespace {

// Constexpr arrays cannot be spliced, so the shared options are copied by index: all twelve of
// ToleranceOptions and all three of TrimOptions. An option added to either array reaches this
// command only once its index is added here.
constexpr Option Options[] = {
    CircuitOptions[0],   CircuitOptions[1],   CircuitOptions[2],   CircuitOptions[3],   ToleranceOptions[0],
    ToleranceOptions[1], ToleranceOptions[2], ToleranceOptions[3], ToleranceOptions[4], ToleranceOptions[5],
    ToleranceOptions[6], ToleranceOptions[7], ToleranceOptions[8], ToleranceOptions[9], ToleranceOptions[10],
    ToleranceOptions[11], TrimOptions[0],     TrimOptions[1],      TrimOptions[2],
};

Json candidate(const TrimCandidate& c)
{
    return {{"part", std::string(PartName(c.part))},
            {"fixed_ohm", c.fixed},
            {"trimmer_ohm", c.trimmer},
            {"range_pct", c.range},
            {"range_low_pct", c.rangeLow},
            {"range_high_pct", c.rangeHigh},
            {"sized", c.sized},
            {"yield_pct", c.yield},
            {"unreachable_pct", c.unreachable},
            {"stabilised_pct", c.stabilised},
            {"other_sensitivity", c.otherSensitivity},
            {"A_sensitivity_dB", c.ASensitivity},
            {"other_shift_pct", c.otherShift}};
}

int run(Invocation& in)
{
    ToleranceSettings settings;
    TrimSettings trim;
    // The order matters: ReadTrimSettings analyses settings.nominal and reads the target
    // frequencies, which ReadToleranceCircuit fills in. The || stops at the first reader that
    // fails.
    if (!ReadToleranceCircuit(in, settings) || !ReadTrimSettings(in, settings, trim))
        return in.failure();
    // The lambda may hold settings and trim by reference although it runs on another thread,
    // because RunWithProgress waits for the result before it returns.
    const TrimPlan plan =
        RunWithProgress("taratura", [&](RunControl* control) { return PlanTrim(settings, trim, control); });
    Json candidates = Json::array();
    // The order of plan.candidates is kept as it comes; nothing is ranked here.
    for (const TrimCandidate& c : plan.candidates)
        candidates.push_back(candidate(c));
    return in.emit({{"target", trim.target == TrimTarget::B ? "B" : "fo"},
                    {"fo_target_Hz", trim.foTarget},
                    {"B_target_Hz", trim.BTarget},
                    {"runs", plan.runs},
                    {"stable_runs", plan.stableRuns},
                    {"yield_untrimmed_pct", plan.yieldUntrimmed},
                    {"oscillating_pct", plan.oscillating},
                    {"candidates", candidates}});
}

} // namespace

// A const object at namespace scope has internal linkage by default. This extern declaration gives
// it external linkage, without which the command table could not link to it.
extern const Command TrimCommand;
const Command TrimCommand{"trim", "il piano di taratura: resistenza fissa e trimmer per riportare B o fo",
                          Output::Json, Options, run};

} // namespace vorquel::cli
