// The circuit's output in time for a unit step, a unit-area impulse and a
// tone burst (a sine of amplitude 1 at a given frequency for a whole number
// of cycles from t = 0), worked out exactly from the poles of poles.h, with
// the marks a scope user reads: the peak, the settling times and the
// envelope's time constant, or the growth of an unstable circuit.
//
// With H(s) = n1 s / D(s), D of degree n with poles p_i, each response is a
// residue sum, y(t) = sum_i n1 g(p_i, t) / D'(p_i), that is the divided
// difference (n1 / d_n) [p_1 .. p_n] g(., t) of
//
//   step     g(z, t) = e^(zt)                        (H(s)/s = n1 / D)
//   impulse  g(z, t) = z e^(zt)
//   burst    g(z, t) = z int_0^min(t,T) e^(z(t - u)) sin(w u) du
//            = z (t/2j) [e^(jwt) phi1((z - jw)t) - e^(-jwt) phi1((z + jw)t)],  t <= T,
//            = z e^(z(t - T)) g_T(z),                                            t > T,
//
// with w = 2 Pi f, T = 2 pi cycles / w (whole periods of that sine, to the
// true pi) and phi1(x) = (e^x - 1) / x. phi1 keeps a pole next to
// jw (K near 4) exact; the divided difference takes poles closer than
// 1/(2t) together by a contour integral around them (Q near 1/2, a double
// pole), so the sum never divides by a small difference. The window and
// the command line show these samples and marks; the tests compare them
// with ngspice's transient analysis of the exported netlist.
#pragma once

#include "circuit.h"
#include "poles.h"

#include <limits>
#include <vector>

namespace vorquel {

enum class TimeInput { Step, Impulse, Burst };

inline constexpr int DefaultCycles = 10;
inline constexpr int MaxTimePoints = 100000;
inline constexpr int MaxCycles = 100000;

struct TimeSettings {
    TimeInput input = TimeInput::Step;
    double span = 0;       // seconds: samples from 0 to span
    int points = 2001;     // 2 .. MaxTimePoints
    double frequency = 0;  // Hz, the burst's sine
    int cycles = DefaultCycles; // the burst's length, 1 .. MaxCycles
};

// The span that shows the settling: 10 Q / fo (fo = w0 / 2 Pi), at least ten
// time constants of the slowest pole (Q below 1/2), plus the burst itself;
// for an unstable circuit the time the output takes to grow by e^30, at
// most 100 periods (poles on the axis). NaN for an invalid circuit.
double DefaultSpan(const PoleZero& pz, TimeInput input, double frequency, int cycles = DefaultCycles);

// The burst's sine for equal parts: fo, the peak of |Vo/Vi| with the
// amplifier when it has one (bode.h), else w0 / 2 Pi of the poles.
double BurstFrequency(const Circuit& circuit, const Amplifier& amplifier = IdealAmplifier);

struct TimeResponse {
    enum Status { Ok, InvalidCircuit, InvalidSettings, Overflow };
    Status status = InvalidCircuit;
    std::vector<double> t, vo; // seconds, volts for 1 V in
    bool stable = false;
    double growthRate = std::numeric_limits<double>::quiet_NaN(); // 1/s, > 0 when growing
    double tau = std::numeric_limits<double>::quiet_NaN();        // 2Q / w0, s
    // The largest |vo| on [0, span]: its time and signed value.
    double peakTime = std::numeric_limits<double>::quiet_NaN();
    double peak = std::numeric_limits<double>::quiet_NaN();
    // The last time |vo| reaches 1 % and 0.1 % of |peak|; NaN when unstable
    // or when it still does within the last period of the ring (2 pi / Im p)
    // before the end of the span.
    double settling1 = std::numeric_limits<double>::quiet_NaN();
    double settling01 = std::numeric_limits<double>::quiet_NaN();
};

// Samples, peak and settling found on the exact response (a grid of 32
// points a period, at most 400 000 over the span, then bisection). Overflow when the output
// leaves the double range within the span; InvalidSettings, besides bad
// settings, for a span over which a pole or the sine turns by more than
// 10^12 radians (the phases would lose their digits).
TimeResponse ComputeTimeResponse(const Transfer& h, const TimeSettings& settings);
TimeResponse ComputeTimeResponse(const Parts& p, const Amplifier& amplifier, const TimeSettings& settings);

// The response at each time in t (seconds, t >= 0; span and points are not
// used). Empty for an invalid circuit or burst.
std::vector<double> ResponseAtTimes(const Transfer& h, const TimeSettings& settings, const std::vector<double>& t);

} // namespace vorquel
