// A built circuit as the verification and graph commands read it from their
// fields: the three equal resistors R, the two equal capacitors C and the
// gain resistors RA and RB, with the amplifier gain they give.
//
// ResponseAt is the response of such a circuit returned by value; it gives
// the same numbers as FilterResponse (filter.h), which the commands call.
#pragma once

namespace vorquel {

struct Circuit {
    double R = 0;  // ohm
    double C = 0;  // farad
    double RA = 0; // ohm
    double RB = 0; // ohm

    // K = 1 + RB / RA
    double K() const { return 1 + RB / RA; }
};

struct MagnitudePhase {
    double magnitude; // |Vo/Vi|
    double phase;     // degrees, -90 .. +90
};

// |Vo/Vi| and the phase of the circuit at frequency f (hertz).
MagnitudePhase ResponseAt(const Circuit& circuit, double f);

} // namespace vorquel
