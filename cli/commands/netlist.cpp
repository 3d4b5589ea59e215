// netlist: the ngspice netlist "Esporta netlist SPICE…" writes for a
// circuit, with the real amplifier when asked.
#include "cli.h"

#include "filter.h"
#include "netlist.h"

namespace vorquel::cli {

namespace {

constexpr Option Options[] = {
    CircuitOptions[0], CircuitOptions[1], CircuitOptions[2], CircuitOptions[3], GbwOption, A0Option,
};

int run(Invocation& in)
{
    Circuit c;
    AmplifierChoice amplifier;
    if (!in.circuit(c) || !ReadAmplifier(in, amplifier))
        return in.failure();
    const std::optional<Amplifier> real =
        amplifier.on ? std::optional<Amplifier>(Amplifier{amplifier.gbw, amplifier.a0}) : std::nullopt;
    const std::string text = SpiceNetlist(c, CentreFrequency(c.R, c.C), real);
    return in.finishOutput(in.stdoutSink()(text));
}

} // namespace

extern const Command NetlistCommand;
const Command NetlistCommand{"netlist", "la netlist di ngspice del circuito, come la esporta la finestra", Output::Text,
                             Options, run};

} // namespace vorquel::cli
