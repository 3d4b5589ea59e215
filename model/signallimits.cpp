/*
 * Finds how large a sine the filter can take before the op-amp's swing, slew rate or output
 * current gives out, and which op-amp figures a circuit calls for. LargestInput turns the three
 * output limits into input amplitudes by dividing by the response's magnitude, and CheckSignal
 * holds one amplitude against the smallest. Requirement solves for the figures, while
 * CheckRequirement tests a given op-amp with the same noise gains and output peak at fo.
 */
#include "signallimits.h"

#include "bode.h"
#include "filter.h"
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace vorquel {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The integrals over the band of |Te|^2 and of |T2|^2 + Rp^2 |Te|^2, and the
// resistors' noise power: the densities of en = 1 and in = 1 alone.
struct NoiseGains {
    double resistors = NaN; // V^2
    double perEn = NaN;     // V^2 per (V/sqrt(Hz))^2
    double perIn = NaN;     // V^2 per (A/sqrt(Hz))^2
};

NoiseGains noiseGains(const Parts& p, const OpAmp& amplifier, const NoiseBandSettings& band)
{
    // Noise power grows with the square of a density, so with en = in = 1 the two powers are plain
    // factors: callers multiply by en² or in², or divide by them, without integrating again.
    OpAmp unit = amplifier;
    unit.en = 1;
    unit.in = 1;
    const BandNoise n = IntegratedNoise(p, unit, band.temperature, band.f1, band.f2);
    // The NaN defaults then pass through Requirement's square roots and make CheckRequirement's
    // noise comparisons false.
    if (n.status != NoiseStatus::Ok)
        return {};
    double resistors = 0;
    for (NoiseSource s : {NoiseSource::R1, NoiseSource::R2, NoiseSource::R3, NoiseSource::RA, NoiseSource::RB})
        resistors += n.power[s];
    return {resistors, n.power[NoiseSource::En], n.power[NoiseSource::In]};
}

double outputAtFo(const Circuit& circuit, const OpAmp& amplifier, double amplitude)
{
    const double fo = CentreFrequency(circuit.R, circuit.C);
    return amplitude * std::abs(Response(EqualParts(circuit), amplifier.response(), fo));
}

} // namespace

double InputLimits::largest() const
{
    return std::min({swing, slew, current});
}

SignalLimit InputLimits::cause() const
{
    // The <= here and below settles ties in the order swing, slew, current: limits of 2, 2 and 3 V
    // give Swing.
    if (swing <= slew && swing <= current)
        return SignalLimit::Swing;
    return slew <= current ? SignalLimit::Slew : SignalLimit::Current;
}

double InputLimits::of(SignalLimit limit) const
{
    switch (limit) {
    case SignalLimit::Swing:
        return swing;
    case SignalLimit::Slew:
        return slew;
    case SignalLimit::Current:
        break;
    }
    return current;
}

std::complex<double> OutputAdmittance(const Parts& p, const OpAmp& amplifier, double load, double f)
{
    const std::complex<double> k = StageGain(1 + p.RB / p.RA, amplifier.response(), f);
    const std::complex<double> c2s(0, 2 * Pi * f * p.C2);
    // Divides by c2s, so f must not be zero.
    const std::complex<double> n1 = (c2s + 1 / p.R2) / (k * c2s); // V(n1) / Vo
    return 1 / load + 1 / (p.RA + p.RB) + (1.0 - n1) / p.R3;
}

InputLimits LargestInput(const Parts& p, const OpAmp& amplifier, double supply, double load, double f)
{
    const double h = std::abs(Response(p, amplifier.response(), f));
    // A supply below the margin leaves no swing rather than a negative one: 1 V with a margin of
    // 1.5 V gives 0.
    const double swing = std::max(supply - amplifier.railMargin, 0.0);
    InputLimits out;
    out.swing = swing / h;
    // A sine of peak V climbs at most 2 Pi f V per second. With 1e6 V/s, f = 1000 Hz and h = 2,
    // the input may reach about 79.6 V.
    out.slew = amplifier.slewRate / (2 * Pi * f * h);
    out.current = amplifier.outputCurrent / (std::abs(OutputAdmittance(p, amplifier, load, f)) * h);
    return out;
}

SignalCheck CheckSignal(const Parts& p, const OpAmp& amplifier, double supply, double load, double amplitude,
                        double f)
{
    SignalCheck out;
    out.f = f;
    out.amplitude = amplitude;
    out.output = amplitude * std::abs(Response(p, amplifier.response(), f));
    out.limits = LargestInput(p, amplifier, supply, load, f);
    // An amplitude exactly at the limit still passes.
    out.within = amplitude <= out.limits.largest();
    if (!out.within) {
        out.exceeded = out.limits.cause();
        // An input of 0.6 V against a largest of 0.5 V gives 0.2.
        out.excess = amplitude / out.limits.largest() - 1;
    }
    return out;
}

OpAmpRequirement Requirement(const Circuit& circuit, const OpAmp& amplifier, double amplitude,
                             const NoiseBandSettings& band)
{
    OpAmpRequirement out;
    // The bounds 0.01 and 0.05 must match those in CheckRequirement, or the GBW asked for and the
    // one accepted part ways.
    out.gbw = MinimumGbw(circuit.R, circuit.C, circuit.K(), amplifier.a0, 0.01, 0.05);
    out.slewRate = 2 * Pi * CentreFrequency(circuit.R, circuit.C) * outputAtFo(circuit, amplifier, amplitude);
    const NoiseGains gains = noiseGains(EqualParts(circuit), amplifier, band);
    // Solves en² perEn = resistors: 4e-12 V² over a gain of 1e4 gives 2e-8 V/sqrt(Hz).
    out.en = std::sqrt(gains.resistors / gains.perEn);
    out.in = std::sqrt(gains.resistors / gains.perIn);
    return out;
}

RequirementCheck CheckRequirement(const Circuit& circuit, const OpAmp& candidate, double supply, double load,
                                  double amplitude, const NoiseBandSettings& band)
{
    RequirementCheck out;
    const double K = circuit.K();
    const double fo = CentreFrequency(circuit.R, circuit.C);
    out.gbw = WithinBand(circuit.R, circuit.C, K, candidate.response(), 0.01, 0.05);
    out.slewRate = candidate.slewRate >= 2 * Pi * fo * outputAtFo(circuit, candidate, amplitude);
    const NoiseGains gains = noiseGains(EqualParts(circuit), candidate, band);
    // Compares powers, which spares the square roots. Each density is held against the resistors
    // separately, not the sum of both.
    out.noise = candidate.en * candidate.en * gains.perEn <= gains.resistors &&
                candidate.in * candidate.in * gains.perIn <= gains.resistors;
    out.supply = candidate.takesSupply(supply);
    // Covers swing and current, and slew once more at the same fo and response.
    out.signal = CheckSignal(EqualParts(circuit), candidate, supply, load, amplitude, fo).within;
    return out;
}

} // namespace vorquel
