// The ngspice netlist of a built circuit, and the reading of what ngspice
// writes back.
//
// The netlist names its nodes as the schematic does: the input vi, the
// node n1 between R1, the two capacitors and the feedback resistor R3, the
// amplifier's non-inverting input n2, its inverting input ninv and the
// output vo. The amplifier is a voltage-controlled source of a large
// open-loop gain, or a one-pole model of a real op-amp. Every value is
// written from a double at full precision, never from a typed text, so no
// field can put a line or a command into the netlist. `ngspice -b FILE`
// runs it as it is and writes the AC sweep into the data file named in the
// options, in the folder it runs in.
#pragma once

#include "circuit.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorquel {

struct NetlistOptions {
    double openLoopGain = 1e6;
    // A real op-amp: gain-bandwidth product in hertz; 0 keeps the ideal
    // source of openLoopGain.
    double gainBandwidth = 0;
    int pointsPerDecade = 200;
    // The file wrdata writes; only letters, digits, '.', '_' and '-'.
    std::string dataFile = "vorquel_ac.txt";
};

// The netlist with an AC sweep .ac dec P fo/100 100 fo.
std::string SpiceNetlist(const Circuit& circuit, double fo, const NetlistOptions& options = {});

struct SpicePoint {
    double f;            // hertz
    double magnitude;    // |Vo/Vi|
    double phaseDegrees; // of Vo/Vi
};

// The points of a wrdata file of vm(vo) and vp(vo) (phase in radians);
// lines that are not three numbers are passed over. Empty when none reads.
std::vector<SpicePoint> ReadSpiceData(std::string_view text);

// ngspice's own first error line in its output, or an empty text.
std::string FirstSpiceError(std::string_view output);

} // namespace vorquel
