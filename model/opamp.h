// An operational amplifier as its datasheet describes it: the one-pole
// response of amplifier.h (GBW, A0) and the figures that bound the signal
// and the noise. The amplifier library (io/amplifiers.h) reads these from
// JSON in the units datasheets use and hands them over in SI units; the
// noise (noise.h) and the largest-signal analysis (limits.h) read them.
#pragma once

#include "amplifier.h"

#include <limits>
#include <string>

namespace vorquel {

struct OpAmp {
    std::string name;
    double gbw = 0;           // Hz
    double a0 = 0;            // open-loop gain at DC
    double slewRate = 0;      // V/s
    double en = 0;            // input voltage noise, V/sqrt(Hz)
    double in = 0;            // input current noise at each input, A/sqrt(Hz)
    double railMargin = 0;    // V, the output's distance from either rail
    double outputCurrent = 0; // A, the largest output current
    double supplyMin = 0;     // V, between the rails
    double supplyMax = 0;     // V, between the rails

    Amplifier response() const { return {gbw, a0}; }
    // A symmetric supply of +-supply volts within the amplifier's range.
    bool takesSupply(double supply) const { return 2 * supply >= supplyMin && 2 * supply <= supplyMax; }

    bool operator==(const OpAmp&) const = default;
};

// The ideal amplifier: infinite GBW, gain, slew rate and current, no noise,
// an output that reaches the rails, any supply.
inline OpAmp IdealOpAmp()
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    return {"", Inf, Inf, Inf, 0, 0, 0, Inf, 0, Inf};
}

} // namespace vorquel
