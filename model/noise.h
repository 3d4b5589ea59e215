// The filter's noise: the thermal noise of its five resistors and the
// op-amp's voltage and current noise, each carried to the output by its own
// transfer function, then integrated over a band, referred to the input and
// split into shares.
//
// The circuit is parts.h's with the input grounded and the op-amp of
// amplifier.h, Vo = A(s) (V(n2) + en - V(-)): a noise current I1 into n1,
// I2 into n2, I- into the - input, and en in series with the + input.
// Nodal analysis (G = 1/R, Rp = RA || RB, Y1 = G1 + G3 + (C1 + C2) s,
// K(s) = StageGain, D0 and the denominator Den = D0 - K(s) G3 C2 s of
// parts.h) gives
//
//   Vo = K(s) [C2 s I1 + Y1 I2 + D0 (en - Rp I-)] / Den,
//
// so, per unit of each source:
//   T1 = K(s) C2 s / Den     for a current into n1 (R1, R3),
//   T2 = K(s) Y1 / Den       for a current into n2 (R2, in at the + input),
//   Te = K(s) D0 / Den       for en, the noise gain,
//   T- = -Rp Te              for a current into the - input (RA, RB, in).
// Output densities, 4kT with Boltzmann's constant and T in kelvin:
//   R1: 4kT G1 |T1|^2         R3: 4kT G3 |T1|^2         R2: 4kT G2 |T2|^2
//   RA: 4kT RA (RB / (RA + RB))^2 |Te|^2   RB: 4kT RB (RA / (RA + RB))^2 |Te|^2
//   en: en^2 |Te|^2           in: in^2 (|T2|^2 + Rp^2 |Te|^2), one source at
//                              each input, uncorrelated.
// The input-referred density is the output's over |H| (parts.h).
//
// Plain C++; the CLI's `noise` and the Bode window's "Rumore" view call it.
#pragma once

#include "opamp.h"
#include "parts.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace vorquel {

enum class NoiseSource { R1, R2, R3, RA, RB, En, In };
inline constexpr std::size_t NoiseSourceCount = 7;
// As the exported netlist names the parts, and the op-amp's two sources.
inline constexpr std::array<std::string_view, NoiseSourceCount> NoiseSourceNames{"R1", "R2", "R3", "RA",
                                                                                 "RB", "en", "in"};

inline constexpr double Boltzmann = 1.380649e-23; // J/K, exact in the SI
inline constexpr double DefaultNoiseTemperature = 300; // K

// One figure per source, in NoiseSource's order.
struct NoisePowers {
    std::array<double, NoiseSourceCount> of{};

    double& operator[](NoiseSource s) { return of[static_cast<std::size_t>(s)]; }
    double operator[](NoiseSource s) const { return of[static_cast<std::size_t>(s)]; }
    double total() const;
};

// Each source's output noise power density at f, V^2/Hz. The op-amp's
// response, en and in come from `amplifier`; IdealOpAmp() is noiseless.
NoisePowers OutputNoiseDensity(const Parts& p, const OpAmp& amplifier, double temperature, double f);

// sqrt of the total output density over |H(f)|, V/sqrt(Hz).
double InputReferredDensity(const Parts& p, const OpAmp& amplifier, double temperature, double f);

// Checked in this order.
enum class NoiseStatus {
    Ok,
    BadParts,       // a part not positive and finite (RB may be 0)
    Unstable,       // the circuit oscillates: no noise spectrum
    BadBand,        // not 0 < f1 < f2, both finite
    BadTemperature, // not finite, or below 0 K
};

struct BandNoise {
    NoiseStatus status = NoiseStatus::Ok;
    double f1 = 0, f2 = 0; // Hz
    NoisePowers power;     // V^2 over the band, each source
    double total = 0;      // V^2

    // Integrated output noise, V rms.
    double rms() const;
    // A source's share of the total power, 0 .. 1; 0 for a noiseless band.
    double share(NoiseSource s) const;
};

// integral from f1 to f2 of each density, by adaptive Simpson on ln f with
// the band split at the peak and its -3 dB points, to about 1e-10 of the
// total.
BandNoise IntegratedNoise(const Parts& p, const OpAmp& amplifier, double temperature, double f1, double f2);

} // namespace vorquel
