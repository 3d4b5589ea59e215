// bom: the tolerance window's "Distinta componenti" as CSV: the verification
// circuit, or with --row nearest|best that row of "Valori commerciali" for
// the design, with --trim PART the plan's fixed resistor and trimmer for
// that part, and with --amplifier NAME the op-amp.
#include "cli.h"
#include "tolerancesettings.h"

#include "bom.h"
#include "standard.h"
#include "tolerancefields.h"

namespace vorquel::cli {

namespace {

// Only fo and bandwidth come from DesignOptions: its r and ra rows would repeat the names already
// taken from CircuitOptions, and both the circuit and the --row design read those.
constexpr Option Options[] = {
    CircuitOptions[0],   CircuitOptions[1],   CircuitOptions[2],   CircuitOptions[3],
    DesignOptions[0],    DesignOptions[1],
    {"row", OptionKind::Text, "nearest|best", "la riga dei valori commerciali del progetto (--fo --bandwidth --r --ra)"},
    SeriesOptions[0],    SeriesOptions[1],
    {"trim", OptionKind::Text, "R1|R2|R3|RA|RB", "la parte da tarare con resistenza fissa e trimmer"},
    {"amplifier", OptionKind::Text, "NOME", "l'amplificatore operazionale scelto"},
    ToleranceOptions[0], ToleranceOptions[1], ToleranceOptions[2], ToleranceOptions[3], ToleranceOptions[4],
    ToleranceOptions[5], ToleranceOptions[6], ToleranceOptions[7], ToleranceOptions[8], ToleranceOptions[9],
    ToleranceOptions[10], ToleranceOptions[11], TrimOptions[0],     TrimOptions[1],      TrimOptions[2],
};

// The part --trim names, if it is one a trimmer can stand in.
std::optional<Part> trimmedPart(std::string_view name)
{
    // The match is exact and case-sensitive, so "r1" finds nothing. The capacitors are not in the
    // list, so naming one ends as a usage error in run.
    for (Part p : {Part::R1, Part::R2, Part::R3, Part::RA, Part::RB})
        if (name == PartName(p))
            return p;
    return std::nullopt;
}

// Settles the nominal parts first, from a design row or the typed circuit, then the tolerances,
// then the optional trimmer and amplifier. The CSV goes out only in the last statement, so a
// refusal on the way leaves stdout empty.
int run(Invocation& in)
{
    BomInput bom;
    // Read even without --row, because the bill carries the series as well; a bad series name
    // therefore fails in circuit mode too.
    if (!ReadSeries(in, bom.resistors, bom.capacitors))
        return in.failure();
    ToleranceSettings settings;
    std::optional<Targets> targets;
    if (const std::optional<std::string> row = in.text("row")) {
        if (*row != "nearest" && *row != "best")
            return in.usage("row", "\"" + *row + "\" non \u00E8 una riga: nearest o best");
        Invocation::Designed d;
        if (!in.designed(d))
            return in.failure();
        // What "Calcola" hands the standard-values window.
        targets = Targets{d.fo, d.B, d.design.A};
        // The exact computed values, rated against the targets, are the starting row for both the
        // nearest and the best search.
        const StandardRow ideal = RateParts(d.R, d.design.C, d.RA, d.design.RB, *targets);
        const StandardRow r = *row == "nearest" ? NearestParts(ideal, *targets, bom.resistors, bom.capacitors)
                                                : BestParts(ideal, *targets, bom.resistors, bom.capacitors);
        settings.nominal = EqualParts(r.R, r.C, r.RA, r.RB);
    } else {
        Circuit c;
        if (!in.circuit(c))
            return in.failure();
        settings.nominal = EqualParts(c);
    }
    // Either branch above has filled settings.nominal by now, and the trim plan below works from
    // these same settings.
    if (!ReadToleranceSettings(in, settings))
        return in.failure();
    // A row of a design is accepted against the design's targets.
    if (targets && !(in.has("fo-target") && in.has("b-target"))) {
        settings.targetFo = targets->fo;
        settings.targetB = targets->B;
    }
    // The bill keeps the untrimmed nominal parts; a trimmer is recorded separately in bom.trim and
    // does not alter them.
    bom.parts = settings.nominal;
    bom.tolerance = settings.tolerance;

    if (const std::optional<std::string> name = in.text("trim")) {
        const std::optional<Part> part = trimmedPart(*name);
        if (!part)
            return in.usage("trim", "\"" + *name + "\" non \u00E8 una resistenza del circuito: R1, R2, R3, RA o RB");
        // Checked before the long planning run, and only for --trim: without it an unstable
        // circuit still gets its bill.
        if (!Analyse(settings.nominal).stable)
            return in.refuse(NominalUnstableMessage);
        TrimSettings trim;
        if (!ReadTrimSettings(in, settings, trim))
            return in.failure();
        const TrimPlan plan =
            RunWithProgress("taratura", [&](RunControl* control) { return PlanTrim(settings, trim, control); });
        // Points into plan.candidates, so plan must outlive it. If a part appeared twice, the last
        // candidate would win.
        const TrimCandidate* chosen = nullptr;
        for (const TrimCandidate& c : plan.candidates)
            if (c.part == *part)
                chosen = &c;
        // The plan holds no candidate for a valid part name, so this is a refusal (status 1),
        // unlike the unknown name above (status 2). The message names B or fo according to
        // trim.target.
        if (!chosen)
            return in.refuse("Con " + *name + " non si pu\u00F2 tarare " + (trim.target == TrimTarget::B ? "B" : "fo")
                             + ": la parte non la sposta, o nessun trimmer fino a 1 M\u03A9 basta.");
        bom.trim = BomTrim{*part, chosen->fixed, chosen->trimmer, trim.trimmerTolerance, trim.target == TrimTarget::B};
    }
    if (const std::optional<std::string> amplifier = in.text("amplifier"))
        bom.amplifier = *amplifier;
    // The whole bill is built in memory and handed to the sink as one block; the sink's result
    // decides the exit status.
    const std::string text = BomCsv(BillOfMaterials(bom, "."));
    return in.finishOutput(in.stdoutSink()(text));
}

} // namespace

extern const Command BomCommand;
const Command BomCommand{"bom", "la distinta componenti del circuito, in CSV", Output::Csv, Options, run};

} // namespace vorquel::cli
