// bode: the Bode view's figures of a circuit, with the ideal amplifier and,
// when asked, the real one, and the smallest GBW; --points writes its
// curves as the view's CSV export does.
#include "cli.h"

#include "bode.h"
#include "curvecsv.h"
#include "filter.h"

#include <cmath>

namespace vorquel::cli {

namespace {

constexpr Option Options[] = {
    CircuitOptions[0], CircuitOptions[1], CircuitOptions[2], CircuitOptions[3], GbwOption, A0Option,
    {"points", OptionKind::Flag, "", "scrive le curve in CSV, come l'esportazione della vista, invece delle cifre"},
};

// Called once for the ideal trace and again for the real one, so both objects carry the same keys.
// The markers are copied whether or not the trace is stable; "stable" travels beside them for the
// reader to judge by.
Json figures(const BodeTrace& trace)
{
    const BandMarkers& m = trace.markers;
    return {{"fo_Hz", m.fo}, {"f1_Hz", m.f1}, {"f2_Hz", m.f2}, {"B_Hz", m.bandwidth()}, {"Q", m.quality()},
            {"A_dB", m.gainDb()}, {"stable", trace.stable}};
}

int run(Invocation& in)
{
    // Both readers record their own failure, and the || stops at the first, so failure() returns
    // that status.
    Circuit c;
    AmplifierChoice amplifier;
    if (!in.circuit(c) || !ReadAmplifier(in, amplifier))
        return in.failure();
    const bool points = in.has("points");
    const double fo = CentreFrequency(c.R, c.C);
    // Written as a negated conjunction so that a NaN fo is refused too. Extreme values can still
    // overflow: with K = 1 + RB/RA, RB = 1e300 over RA = 1e-300 gives an infinite K.
    if (!(std::isfinite(fo) && fo > 0 && std::isfinite(c.K())))
        return in.refuse("Il diagramma \u00E8 vuoto: questo circuito non ha una curva da disegnare.");

    // One frequency list serves both sweeps, so the ideal and real curves match point for point.
    // An amplifier that is off leaves `real` empty: a null pointer for the CSV, no "real" key in
    // the JSON.
    const std::vector<double> f = BodeViewFrequencies(fo);
    const BodeTrace ideal = SweepTrace(c, IdealAmplifier, f);
    std::optional<BodeTrace> real;
    if (amplifier.on)
        real = SweepTrace(c, Amplifier{amplifier.gbw, amplifier.a0}, f);
    if (points) {
        CsvWriter writer(in.stdoutSink());
        // Nothing sets this flag; it only fills the parameter. The && below skips finish() once a
        // write has failed, and finishOutput turns either failure into the status.
        const std::atomic<bool> never{false};
        return in.finishOutput(WriteBodeCsv(writer, ideal, real ? &*real : nullptr, never) && writer.finish());
    }
    Json out = figures(ideal);
    if (real)
        out["real"] = figures(*real);
    out["min_gbw_Hz"] = MinimumGbw(c.R, c.C, c.K(), amplifier.a0);
    return in.emit(out);
}

} // namespace

// A const at namespace scope has internal linkage by default; without this extern declaration the
// command table could not link to it.
extern const Command BodeCommand;
const Command BodeCommand{"bode", "le cifre del diagramma di Bode (fo, f1, f2, B, Q, A), ideale e reale", Output::Json,
                          Options, run};

} // namespace vorquel::cli
