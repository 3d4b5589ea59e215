// The tolerance window's settings as command options, for the commands
// that work on the Monte Carlo's boards (tolerance, sensitivity, trim,
// bom): --tol-r --tol-c --tol-ra --tol-rb --spread --runs --seed
// --fo-window --b-window --threads --fo-target --b-target, each number through the window's
// reader (tolerancefields.h) with its ranges and messages, over the design
// file's tolerance section and the defaults; the trimming plan's settings
// (trim, bom); and a long model run shown with Progress.
#pragma once

#include "cli.h"
#include "tolerance.h"
#include "trim.h"

#include <chrono>
#include <future>

namespace vorquel::cli {

inline constexpr Option ToleranceOptions[] = {
    {"tol-r", OptionKind::Value, "%", "tolleranza di R1, R2, R3 in % (predefinita 1)"},
    {"tol-c", OptionKind::Value, "%", "tolleranza di C1, C2 in % (predefinita 5)"},
    {"tol-ra", OptionKind::Value, "%", "tolleranza di RA in % (predefinita 1)"},
    {"tol-rb", OptionKind::Value, "%", "tolleranza di RB in % (predefinita 1)"},
    {"spread", OptionKind::Text, "uniform|gaussian", "la distribuzione (predefinita uniform)"},
    {"runs", OptionKind::Value, "", "il numero di prove, da 1 a 1000000 (predefinito 10000)"},
    {"seed", OptionKind::Value, "", "il seme, da 0 a 999999999 (predefinito 1)"},
    {"fo-window", OptionKind::Value, "%", "accettato: fo entro \u00B1 questa % del nominale (predefinita 5)"},
    {"b-window", OptionKind::Value, "%", "accettato: B entro \u00B1 questa % del nominale (predefinita 10)"},
    {"threads", OptionKind::Value, "", "i thread di calcolo (predefinito 0: tutti i core)"},
    {"fo-target", OptionKind::Value, "Hz",
     "la fo del progetto: con --b-target la finestra di accettazione vi \u00E8 centrata (predefinita: la fo del nominale)"},
    {"b-target", OptionKind::Value, "Hz", "la B del progetto, con --fo-target"},
};

// The trimming plan's settings: --target --resolution --trimmer-tolerance,
// read by the window's reader (trimfields.h); the plan brings the boards
// back to the centre of the acceptance window (--fo-target and --b-target,
// or the nominal circuit's fo and B).
inline constexpr Option TrimOptions[] = {
    {"target", OptionKind::Text, "B|fo", "la grandezza da tarare (predefinita B)"},
    {"resolution", OptionKind::Value, "%", "il passo della regolazione in % del trimmer (predefinito 0.5)"},
    {"trimmer-tolerance", OptionKind::Value, "%", "la tolleranza del trimmer in % (predefinita 20)"},
};

// The settings of the options the command has, over the design file and
// the defaults; the nominal circuit is left to the caller. False after the
// failure is recorded.
bool ReadToleranceSettings(Invocation& in, ToleranceSettings& out);

// The same with the verification circuit as the nominal, refused with the
// window's message when it oscillates.
bool ReadToleranceCircuit(Invocation& in, ToleranceSettings& out);

// The trimming plan's settings for the circuit of `settings`; false after
// the failure is recorded.
bool ReadTrimSettings(Invocation& in, const ToleranceSettings& settings, TrimSettings& out);

// work(control) on a thread of its own while Progress shows control's
// share of work done; its result.
template <class Work>
auto RunWithProgress(const char* what, Work work)
{
    RunControl control;
    Progress progress(what);
    auto running = std::async(std::launch::async, [&] { return work(&control); });
    while (running.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        const double total = double(control.total.load());
        if (total > 0)
            progress.show(double(control.done.load()) / total);
    }
    return running.get();
}

} // namespace vorquel::cli
