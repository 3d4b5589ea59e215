// Running ngspice on a netlist: in batch mode through QProcess (no shell),
// in a temporary folder that goes afterwards, for at most 30 s and
// cancellable. The main window's "Verifica con ngspice" calls it off the
// user-interface thread (longwork.h) and compares the points with the
// model.
#pragma once

#include "netlist.h"

#include <QString>

#include <atomic>
#include <string>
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

// The Italian message for a run that did not give points.
QString spiceRunMessage(const SpiceRun& run);

} // namespace vorquel::ui
