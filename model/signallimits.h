// The largest signal the filter passes undistorted, and what the op-amp
// must offer for a design.
//
// For a sine of input amplitude a (peak) at f the output is a |H(f)|
// (parts.h, with the op-amp's response). Three limits bound it:
//   swing:   a |H| <= Vs - margin                  (a symmetric supply +-Vs)
//   slew:    2 Pi f a |H| <= SR
//   current: a |H| |Y(f)| <= Iout,
// Y the admittance the output drives: the load RL, RB + RA to ground, and
// the feedback resistor R3 to n1. With V(n2) = Vo / K(s) and n2's node
// equation, V(n1) = Vo (C2 s + G2) / (K(s) C2 s), so
//   Y = 1/RL + 1/(RA + RB) + (1 - (C2 s + G2) / (K(s) C2 s)) / R3.
// The largest input is the smallest of (Vs - margin) / |H|,
// SR / (2 Pi f |H|) and Iout / (|Y| |H|).
//
// The requirement for a circuit of three equal R and two equal C:
//   GBW: the smallest at which fo lies within 1 % and Q within 5 % of the
//        ideal amplifier's (bode.h's MinimumGbw with both bounds);
//   slew rate: SR >= 2 Pi fo Vo, Vo = a |H(fo)| the output's peak;
//   noise: the en (the in) whose output noise over the band equals that of
//        the five resistors together,
//        en = sqrt(N_R / integral |Te|^2 df),
//        in = sqrt(N_R / integral (|T2|^2 + Rp^2 |Te|^2) df),
//        with noise.h's transfer functions and N_R the resistors' power.
// Plain C++; the CLI's `limits` and the Bode window's limits view call it.
#pragma once

#include "circuit.h"
#include "opamp.h"
#include "parts.h"

#include <optional>

namespace vorquel {

inline constexpr double DefaultSupply = 12;        // V, each rail: +-12 V
inline constexpr double DefaultLoad = 10000;       // ohm
inline constexpr double DefaultInputAmplitude = 0.1; // V peak

enum class SignalLimit { Swing, Slew, Current };

struct InputLimits {
    double swing = 0;   // largest input amplitude each allows, V peak
    double slew = 0;
    double current = 0;

    double largest() const;
    // The limit that gives largest(); the first of swing, slew, current on a tie.
    SignalLimit cause() const;
    double of(SignalLimit limit) const;
};

// The output admittance Y above at f, siemens.
std::complex<double> OutputAdmittance(const Parts& p, const OpAmp& amplifier, double load, double f);

// At f, with the supply +-supply volts and the load in ohm.
InputLimits LargestInput(const Parts& p, const OpAmp& amplifier, double supply, double load, double f);

struct SignalCheck {
    double f = 0;         // Hz
    double amplitude = 0; // the input, V peak
    double output = 0;    // V peak, amplitude |H(f)|
    InputLimits limits;
    bool within = false;
    // Outside the limits: the tightest limit passed, and the input over its
    // largest input, less one (0.2: 20 % over).
    std::optional<SignalLimit> exceeded;
    double excess = 0;
};

SignalCheck CheckSignal(const Parts& p, const OpAmp& amplifier, double supply, double load, double amplitude,
                        double f);

struct NoiseBandSettings {
    double f1 = 0, f2 = 0; // Hz
    double temperature = 300;
};

struct OpAmpRequirement {
    double gbw = 0;      // Hz; NaN when no GBW gives fo and Q
    double slewRate = 0; // V/s
    double en = 0;       // V/sqrt(Hz)
    double in = 0;       // A/sqrt(Hz)
};

// The op-amp this circuit needs for the input amplitude at fo =
// CentreFrequency(R, C): A0 and the response for the output's peak and the
// noise transfer from `amplifier`.
OpAmpRequirement Requirement(const Circuit& circuit, const OpAmp& amplifier, double amplitude,
                             const NoiseBandSettings& band);

struct RequirementCheck {
    bool gbw = false;       // fo within 1 %, Q within 5 %, stable
    bool slewRate = false;
    bool noise = false;     // en and in
    bool supply = false;    // +-supply within its range
    bool signal = false;    // CheckSignal at fo within the limits

    bool all() const { return gbw && slewRate && noise && supply && signal; }
};

// Whether `candidate` meets the requirement for this circuit, each figure
// found with the candidate's own response.
RequirementCheck CheckRequirement(const Circuit& circuit, const OpAmp& candidate, double supply, double load,
                                  double amplitude, const NoiseBandSettings& band);

} // namespace vorquel
