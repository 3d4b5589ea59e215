// The numbers behind the Bode view: a logarithmic sweep of the response in
// decibel with its phase unwrapped, the band's markers (fo at the peak of
// the magnitude, f1 and f2 where it is 3 dB below the peak) and the smallest
// GBW that keeps fo within a given error of the ideal one.
//
// The ideal circuit's markers come from the closed form; with a real
// amplifier (amplifier.h) they are found on the response itself. The Bode
// window calls these functions at each draw and shows what they return; a
// figure that does not exist (an unstable circuit, no peak) is NaN.
// vorquel-cli's bode command sweeps the same frequencies with the same
// functions (SweepTrace, MinimumGbw).
#pragma once

#include "amplifier.h"
#include "circuit.h"

#include <complex>
#include <cstddef>
#include <limits>
#include <vector>

namespace vorquel {

struct BandMarkers {
    double fo = std::numeric_limits<double>::quiet_NaN();   // Hz, the peak
    double f1 = std::numeric_limits<double>::quiet_NaN();   // Hz, -3 dB below fo
    double f2 = std::numeric_limits<double>::quiet_NaN();   // Hz, -3 dB above fo
    double peak = std::numeric_limits<double>::quiet_NaN(); // |Vo/Vi| at fo

    double bandwidth() const { return f2 - f1; }
    double quality() const { return fo / bandwidth(); }
    double gainDb() const;
};

// Closed form for three equal R, two equal C and the ideal amplifier, with
// Q = sqrt(2) / (4 - K):
// f1,2 = fo (sqrt(1 + 1/(4 Q^2)) -+ 1/(2Q)),  peak |K| / (4 - K).
// NaN unless K < 4, K != 0 and R C > 0.
BandMarkers IdealMarkers(double R, double C, double K);

// The peak of |Vo/Vi| with this amplifier, to about 1e-13 relative; NaN for
// an unstable circuit or one without a peak.
double PeakFrequency(double R, double C, double K, const Amplifier& amplifier);

// fo, f1, f2 and the peak found on the response, each frequency to about
// 1e-13 relative; NaN for an unstable circuit or one without a peak.
BandMarkers FindMarkers(double R, double C, double K, const Amplifier& amplifier);

// The smallest GBW, for this A0, at which the circuit is stable and its
// peak lies within `error` (relative) of CentreFrequency(R, C): found by
// bisection on log GBW to 1e-10 relative. NaN when no GBW gives that.
double MinimumGbw(double R, double C, double K, double a0, double error = 0.01);

// The circuit with this amplifier stable, its peak within foError of
// CentreFrequency(R, C) and its Q = fo / (f2 - f1) within qError of
// sqrt(2) / (4 - K), both relative.
bool WithinBand(double R, double C, double K, const Amplifier& amplifier, double foError, double qError);

// The smallest GBW, for this A0, at which WithinBand holds, found as above;
// NaN when no GBW gives that.
double MinimumGbw(double R, double C, double K, double a0, double foError, double qError);

// count frequencies from low to high (both included), evenly spaced on a
// logarithmic axis.
std::vector<double> LogFrequencies(double low, double high, std::size_t count);

struct BodeCurve {
    std::vector<double> f;     // Hz
    std::vector<double> db;    // 20 log10 |Vo/Vi|
    std::vector<double> phase; // degrees, unwrapped along f
};

// The response at each frequency of f, in order.
BodeCurve BodeSweep(const std::vector<double>& f, double R, double C, double K, const Amplifier& amplifier);

// The Bode view's axis: BodeViewPoints frequencies over BodeViewDecades
// decades centred on fo, fo/100 .. 100 fo.
inline constexpr std::size_t BodeViewPoints = 2000;
inline constexpr double BodeViewDecades = 4;
std::vector<double> BodeViewFrequencies(double fo);

// One circuit with one amplifier, swept over f: its curve, its markers (the
// closed form for the ideal amplifier, found on the response for a real
// one) and whether it is stable.
struct BodeTrace {
    BodeCurve curve;
    BandMarkers markers;
    bool stable = false;
};
BodeTrace SweepTrace(const Circuit& circuit, const Amplifier& amplifier, const std::vector<double>& f);

// 20 log10 |g|.
double Decibel(std::complex<double> g);
// arg g in degrees, in (-180, 180].
double PhaseDegrees(std::complex<double> g);

// Adds whole turns to each phase after the first so that no step between
// neighbours exceeds half a turn.
void UnwrapDegrees(std::vector<double>& phase);

// phase plus the whole number of turns that brings it nearest to reference.
double NearestTurn(double phase, double reference);

// How far a simulation's points (f in Hz, |Vo/Vi|, phase in degrees) lie
// from the response with this amplifier: the largest difference in dB, and
// in degrees with whole turns set aside, over the points compared. Points
// that are not positive and finite, and frequencies where the response has
// no dB figure, are passed over; with none compared both differences stay
// undefined (NaN), never 0.
struct Deviation {
    double db = std::numeric_limits<double>::quiet_NaN();
    double degrees = std::numeric_limits<double>::quiet_NaN();
    std::size_t compared = 0;
};
Deviation LargestDeviation(const std::vector<double>& f, const std::vector<double>& magnitude,
                           const std::vector<double>& phaseDegrees, double R, double C, double K,
                           const Amplifier& amplifier);

} // namespace vorquel
