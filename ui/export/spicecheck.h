// Running ngspice on a netlist: in batch mode through QProcess (no shell),
// in a temporary folder that goes afterwards, for at most 30 s and
// cancellable. The main window's "Verifica con ngspice" calls it off the
// user-interface thread (longwork.h) and compares the points with the
// model.
#pragma once

#include "bode.h"
#include "netlist.h"

#include <QString>

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace vorquel::ui {

struct SpiceRun {
    enum Status { Done, NotInstalled, Failed, TimedOut, Unreadable, Cancelled };
    Status status = Failed;
    std::vector<SpicePoint> points;
    QString errorLine; // ngspice's own first error line, when it gave one
};

// ngspice on the PATH, or an empty text.
QString ngspiceProgram();

SpiceRun runNgspice(const std::string& netlist, const std::atomic<bool>& cancel, int timeoutMs = 30000);

// The message, in the language in use, for a run that did not give points.
QString spiceRunMessage(const SpiceRun& run);

// Whether enough of the sweep's points were compared for the largest
// difference to mean something: nine in ten of those the netlist asks for.
bool enoughCompared(const Deviation& worst, std::size_t expected = SpicePointCount());

// "Scarto massimo rispetto a ngspice: … dB, …°", or, when too few points
// compared, what was wrong with ngspice's data.
QString spiceComparisonMessage(const Deviation& worst, std::size_t received, std::string_view separator,
                               std::size_t expected = SpicePointCount());

} // namespace vorquel::ui
