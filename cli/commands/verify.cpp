// verify: "Calcola Vo/Vi " for a circuit at a frequency; f, then C, RA,
// RB, R checked in its order with its messages.
#include "cli.h"

#include "amplifier.h"
#include "filter.h"

#include <cmath>

namespace vorquel::cli {

namespace {

constexpr Option Options[] = {
    {"f", OptionKind::Value, "Hz", "f, la frequenza di cui calcolare modulo e fase"},
    CircuitOptions[0], CircuitOptions[1], CircuitOptions[2], CircuitOptions[3],
};

int run(Invocation& in)
{
    double f = 0;
    Circuit c;
    if (!in.field(fields::F, f) || !in.circuit(c))
        return in.failure();
    const double K = c.K();
    double magnitude = 0, phase = 0;
    FilterResponse(f, c.C, c.R, K, magnitude, phase);
    // No response to give where the window's labels say "non definito".
    if (!std::isfinite(magnitude) || !std::isfinite(phase))
        magnitude = phase = std::nan("");
    return in.emit({{"magnitude", magnitude}, {"phase_deg", phase}, {"K", K},
                    {"stable", IsStable(c.R, c.C, K, IdealAmplifier)}});
}

} // namespace

extern const Command VerifyCommand;
const Command VerifyCommand{"verify", "|Vo/Vi| e fase di un circuito a una frequenza (\"Calcola Vo/Vi\")", Output::Json,
                            Options, run};

} // namespace vorquel::cli
