// The op-amp of the noise and limits commands, and the library they and
// the amplifiers command read: --amplifier NAME takes an entry of the
// library (the shipped file beside the program, else its copy compiled in,
// merged with the user's ~/.config/Vorquel/amplifiers.json, as the windows
// read them); --gbw --a0 --slew --en --in --rail-margin --iout give figures
// one by one, over the entry's when both are given; a design file's choice
// counts when none of them is given. A figure given by
// neither is the ideal amplifier's: infinite GBW, gain, slew rate and
// current, no noise, an output to the rails. A library file refused gets
// its message on stderr and the shipped list is used.
#pragma once

#include "cli.h"
#include "opamp.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <vector>

namespace vorquel::cli {

inline constexpr Option AmplifierOptions[] = {
    {"amplifier", OptionKind::Text, "NOME", "un amplificatore della libreria, per nome (vorquel-cli amplifiers)"},
    {"gbw", OptionKind::Value, "Hz", "GBW, il prodotto guadagno-banda dell'operazionale"},
    {"a0", OptionKind::Value, "", "A0, il guadagno ad anello aperto"},
    {"slew", OptionKind::Value, "", "lo slew rate in V/\u00B5s"},
    {"en", OptionKind::Value, "", "il rumore di tensione in nV/\u221AHz"},
    {"in", OptionKind::Value, "", "il rumore di corrente in pA/\u221AHz"},
    {"rail-margin", OptionKind::Value, "V", "la distanza dell'uscita da ciascun binario"},
    {"iout", OptionKind::Value, "", "la corrente d'uscita massima in mA"},
};

// A command's options: the circuit's (--c --r --ra --rb), the op-amp's
// above, then its own, in that order.
inline constexpr std::size_t OpAmpCommandOptions = 4 + std::size(AmplifierOptions);
template <std::size_t N>
constexpr std::array<Option, OpAmpCommandOptions + N> WithOpAmpOptions(const Option (&own)[N])
{
    std::array<Option, OpAmpCommandOptions + N> all{};
    std::size_t i = 0;
    for (const Option& o : CircuitOptions)
        all[i++] = o;
    for (const Option& o : AmplifierOptions)
        all[i++] = o;
    for (const Option& o : own)
        all[i++] = o;
    return all;
}

// The merged library; messages of refused files on stderr.
std::vector<OpAmp> CliAmplifierLibrary();

// The op-amp the options give; with none of them and --design, the one the
// design's Bode window chose (its entry, else its GBW and A0, while its
// real amplifier was on). False after a failure (an unknown name, a figure
// that is not a number or out of its range, a design refused).
bool ReadOpAmp(Invocation& in, OpAmp& out);
// The design's "amplifier" section, or null (no --design, or none in it).
const SectionTexts* DesignAmplifier(Invocation& in);

} // namespace vorquel::cli
