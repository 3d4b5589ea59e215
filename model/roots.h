// Roots of the low-degree real polynomials that the response denominators
// are: the amplifier model's stability test (amplifier.cpp) asks for the
// poles of a cubic, which falls to a quadratic or a line when its leading
// coefficients are zero (an ideal amplifier).
//
// Plain C++ on doubles; no state.
#pragma once

#include <complex>
#include <vector>

namespace vorquel {

// The roots of c[0] + c[1] x + c[2] x^2 + c[3] x^3 (c.size() - 1 is the
// nominal degree, at most 3). Leading zero coefficients lower the degree; a
// constant or an empty list has no roots. Each root is polished with Newton
// steps on the undeflated polynomial.
std::vector<std::complex<double>> PolynomialRoots(const std::vector<double>& c);

// Every root of the quadratic or cubic c[0] + c[1] x + c[2] x^2 + c[3] x^3
// (c[3] may be 0) strictly in the left half-plane, by Routh-Hurwitz on the
// coefficients: all of one sign and, for the cubic, c1 c2 > c0 c3. A zero
// coefficient puts a root on the axis; a coefficient that is not finite
// gives false. The stability tests of amplifier.h and parts.h.
bool HurwitzStable(std::vector<double> c);

// c[0] + c[1] x + ... at x by Horner's rule, and its derivative there.
std::complex<double> EvaluatePolynomial(const std::vector<double>& c, std::complex<double> x,
                                        std::complex<double>& derivative);

} // namespace vorquel
