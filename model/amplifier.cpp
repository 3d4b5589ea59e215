/*
 * Evaluates the filter's response with a finite op-amp and finds its poles. AmplifierResponse
 * computes the gain directly at one frequency, while ResponsePoles and IsStable work on the
 * coefficients from ResponseDenominator, after usableParts has ruled out an RC it cannot divide
 * by.
 */
#include "amplifier.h"

#include "filter.h"
#include "performance.h"
#include "roots.h"

#include <cmath>

namespace vorquel {

namespace {

// Tests the product, so an RC that overflows to infinity or underflows to zero is refused as well.
bool usableParts(double R, double C, double K)
{
    const double tau = R * C;
    return std::isfinite(tau) && tau > 0 && std::isfinite(K);
}

} // namespace

std::complex<double> StageGain(double K, const Amplifier& amplifier, double f)
{
    const std::complex<double> s(0, 2 * Pi * f);
    return K / (1 + K / amplifier.a0 + s * (K / (2 * Pi * amplifier.gbw)));
}

std::complex<double> AmplifierResponse(double f, double R, double C, double K, const Amplifier& amplifier)
{
    const std::complex<double> u(0, 2 * Pi * f * R * C);
    const std::complex<double> k = StageGain(K, amplifier, f);
    return k * u / (u * u + (4.0 - k) * u + 2.0);
}

std::vector<double> ResponseDenominator(double R, double C, double K, const Amplifier& amplifier)
{
    const double m0 = 1 + K / amplifier.a0;
    const double mu = K / (2 * Pi * amplifier.gbw * R * C);
    // With the ideal amplifier m0 = 1 and mu = 0, so K = 3 gives {2, 1, 1, 0}.
    return {2 * m0, 4 * m0 + 2 * mu - K, m0 + 4 * mu, mu};
}

std::vector<std::complex<double>> ResponsePoles(double R, double C, double K, const Amplifier& amplifier)
{
    if (!usableParts(R, C, K))
        return {};
    const double tau = R * C;
    std::vector<std::complex<double>> poles = PolynomialRoots(ResponseDenominator(R, C, K, amplifier));
    // The roots are in u = s * tau; dividing by tau gives s.
    for (auto& pole : poles)
        pole /= tau;
    return poles;
}

bool IsStable(double R, double C, double K, const Amplifier& amplifier)
{
    if (!usableParts(R, C, K))
        return false;
    if (std::isinf(amplifier.gbw) && std::isinf(amplifier.a0))
        return StableGain(K);
    return HurwitzStable(ResponseDenominator(R, C, K, amplifier));
}

} // namespace vorquel
