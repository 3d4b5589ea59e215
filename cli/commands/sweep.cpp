// sweep: the samples "Grafico di Vo/Vi" draws, as its CSV export writes
// them (f_Hz,modulo,fase_gradi, 17 significant digits).
#include "cli.h"

#include "curvecsv.h"
#include "filter.h"
#include "numtext.h"
#include "sweep.h"

#include <cmath>

namespace vorquel::cli {

namespace {

// run() reads N by position, as Options[1]; the view is looked up by name.
constexpr Option Options[] = {
    {"view", OptionKind::Text, "2fo|20fo", "la vista: 0..2fo (predefinita) o 0..20fo"},
    {"n", OptionKind::Value, "", "N, i punti per campata (come il campo N; predefinito 1000)"},
    CircuitOptions[0], CircuitOptions[1], CircuitOptions[2], CircuitOptions[3],
};

int run(Invocation& in)
{
    Circuit c;
    if (!in.circuit(c))
        return in.failure();
    // The span is 1 for 0..2fo and 10 for 0..20fo. A typed view wins over the design's, and with
    // neither it stays 1.
    int span = 1;
    if (const std::optional<std::string> view = in.text("view")) {
        if (*view != "2fo" && *view != "20fo")
            return in.usage("view", "\"" + *view + "\" non \u00E8 una vista: 2fo o 20fo");
        span = *view == "20fo" ? 10 : 1;
    } else if (const DesignDocument* d = in.design()) {
        // designFailed() is asked only once design() has given null, which separates a refused
        // file from no file at all.
        span = d->view == DesignView::TwentyFo ? 10 : 1;
    } else if (in.designFailed()) {
        return in.failure();
    }
    // N as the graph command takes it: one message for every refused N.
    std::optional<double> typed;
    if (!in.value(Options[1], typed))
        return in.failure();
    std::string nText = "1000";
    if (typed) {
        nText.clear();
    } else if (const DesignDocument* d = in.design()) {
        nText = d->texts[9];
    }
    // N comes from the option, else from the design's text, else from "1000". Only the text paths
    // need CheckNumber, since in.value() has already parsed a typed N. The negated range refuses
    // NaN, 0 and anything above MaxGraphPoints; a fraction such as 250.5 passes this test.
    const double N = typed ? *typed : NumberValue(nText);
    if ((!typed && CheckNumber(nText) != TextCheck::Ok) || !(N > 0 && N <= MaxGraphPoints))
        return in.refuse(msg::N);

    const double fo = CentreFrequency(c.R, c.C);
    const GraphSamples samples = GraphSweep(fo, span, N);
    // The accumulated frequencies need a positive, finite step.
    if (!(samples.step > 0) || !std::isfinite(samples.step))
        return in.refuse("Con questi valori di R e C la frequenza di centro banda non \u00E8 un numero positivo: "
                         "non c'\u00E8 un grafico da campionare.");
    // The writer is made after the last refusal, so a refused command has sent no samples to
    // stdout.
    CsvWriter writer(in.stdoutSink());
    // WriteSweepCsv requires this flag; nothing here sets it, so it stays false throughout.
    const std::atomic<bool> never{false};
    const bool written = WriteSweepCsv(writer, c, samples.step, samples.last, never) && writer.finish();
    return in.finishOutput(written);
}

} // namespace

extern const Command SweepCommand;
const Command SweepCommand{"sweep", "i campioni del grafico di Vo/Vi in 2fo o 20fo, in CSV", Output::Csv, Options, run};

} // namespace vorquel::cli
