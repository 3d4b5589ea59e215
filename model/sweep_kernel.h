// Between the sweep's driver (sweep.cpp) and its SIMD kernel
// (sweep_simd.cpp, compiled once per instruction set and chosen at run time).
#pragma once

#include <cstddef>

namespace vorquel {

// The loop-invariant factors of FilterResponse, formed as it forms them.
struct SweepConstants {
    double C;
    double R;
    double K2Pi;       // K·2·Pi
    double CC;         // C²
    double RR;         // R²
    double FourPiPi;   // 4·Pi²
    double TwoPi;      // 2·Pi
    double FourMinusK; // 4 − K
    double K;
};

SweepConstants MakeSweepConstants(double C, double R, double K);

// Writes count samples of one frequency run, f = base + (j0 + j)·delta for
// j = 0 .. count − 1, to gain[j] and phase[j].
void SweepRunSimd(const SweepConstants& k, double base, double delta, std::size_t j0, std::size_t count,
                  double* gain, double* phase);

// The first lowest and the first highest element of v[0, n), or false when
// one of them is NaN or infinite, or n is below one vector.
bool ExtremesSimd(const double* v, std::size_t n, std::size_t& low, std::size_t& high);

// The largest element of v[0, n) that is not NaN; −inf when there is none.
double LargestSimd(const double* v, std::size_t n);

} // namespace vorquel
