// The ngspice netlist of a built circuit, and the reading of what ngspice
// writes back.
//
// The netlist names its nodes as the schematic does: the input vi, the
// node n1 between R1, the two capacitors and the feedback resistor R3, the
// amplifier's non-inverting input n2, its inverting input ninv and the
// output vo. The amplifier is a voltage-controlled source of a large
// open-loop gain, or the one-pole op-amp of amplifier.h. Every value is
// written from a double at full precision, never from a typed text, so no
// field can put a line or a command into the netlist. `ngspice -b FILE`
// runs it as it is and writes the AC sweep into the data file named in the
// options, in the folder it runs in; with a transient analysis in the
// options, the output over time for a step, an impulse or a tone burst
// instead.
#pragma once

#include "amplifier.h"
#include "circuit.h"
#include "timeresponse.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorquel {

// The input of a transient analysis: a unit step rising linearly over
// `edge` seconds; for the unit impulse a triangle of unit area `edge`
// wide, centred at edge / 2; or `cycles` periods of a sine of amplitude 1 at
// `frequency` from t = 0, as a sine less the same sine from the end of the
// burst on (the second source between vi and the node vb). ngspice keeps
// its steps within maxStep and writes v(vo) at each of them.
struct TransientAnalysis {
    TimeInput input = TimeInput::Step;
    double span = 0;      // seconds
    double maxStep = 0;   // seconds
    double edge = 0;      // seconds
    double frequency = 0; // Hz
    int cycles = DefaultCycles;
};

// The GBW range whose pole capacitor 1 / (2 Pi GBW) ngspice takes as written.
inline constexpr double MinNetlistGbw = 1;
inline constexpr double MaxNetlistGbw = 1e12;

struct NetlistOptions {
    // The ideal amplifier's gain: a source this large stands for K's
    // infinite open-loop gain.
    double openLoopGain = 1e6;
    // For the form without an Amplifier: a gain-bandwidth product in hertz
    // above 0 asks for the real op-amp of that GBW and A0 = openLoopGain.
    double gainBandwidth = 0;
    int pointsPerDecade = 200;
    // The file wrdata writes; only letters, digits, '.', '_' and '-'.
    std::string dataFile = "vorquel_ac.txt";
    // Given: this analysis in place of the AC sweep.
    std::optional<TransientAnalysis> transient;
};

// The netlist with an AC sweep .ac dec P fo/100 100 fo. Without an
// amplifier (or with IdealAmplifier) the op-amp is the ideal source of
// options.openLoopGain. With one it is A(s) = A0 / (1 + s A0 / (2 Pi GBW))
// as amplifier.h has it: a transconductance of 1 S into A0 ohms in parallel
// with 1 / (2 Pi GBW) farads, and a unity buffer; an infinite A0 or GBW
// leaves out its part, so the circuit is the one AmplifierResponse computes.
std::string SpiceNetlist(const Circuit& circuit, double fo, const std::optional<Amplifier>& amplifier = std::nullopt,
                         const NetlistOptions& options = {});
// The same with the amplifier in the options (gainBandwidth, openLoopGain).
std::string SpiceNetlist(const Circuit& circuit, double fo, const NetlistOptions& options);

struct SpicePoint {
    double f;            // hertz
    double magnitude;    // |Vo/Vi|
    double phaseDegrees; // of Vo/Vi
};

// The points of a wrdata file of vm(vo) and vp(vo) (phase in radians);
// lines that are not three numbers are passed over. Empty when none reads.
std::vector<SpicePoint> ReadSpiceData(std::string_view text);

struct SpiceSample {
    double t; // seconds
    double v; // volts
};

// The samples of a wrdata file of one transient vector, read as
// ReadSpiceData reads its points.
std::vector<SpiceSample> ReadSpiceWave(std::string_view text);

// How many points the netlist's AC sweep gives: P a decade over four decades.
std::size_t SpicePointCount(const NetlistOptions& options = {});

// The longest start of text of at most maxBytes that does not end inside a
// UTF-8 character.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);

// ngspice's own first error line in its output (at most 300 bytes, whole
// characters), or an empty text.
std::string FirstSpiceError(std::string_view output);

} // namespace vorquel
