#include "sensitivity.h"

#include "performance.h"

#include <cmath>
#include <limits>

namespace vorquel {

namespace {

// x dc/dx of one coefficient for each part, c in {n1, a2, a1, a0}.
struct CoefficientSlopes {
    double n1 = 0, a2 = 0, a1 = 0, a0 = 0;
};

} // namespace

// With G = 1/R (x dG/dx = -G) and K = 1 + RB/RA (RB dK/dRB = K - 1,
// RA dK/dRA = -(K - 1)), the coefficients of parts.h
//   n1 = K G1 C2,  a2 = C1 C2,  a1 = C2 (G1 + G2 + (1 - K) G3) + C1 G2,  a0 = G2 (G1 + G3)
// give, with S^c_x = (x / c) dc/dx,
//   S^fo = (S^a0 - S^a2) / 2,  S^B = S^a1 - S^a2,  S^Q = S^fo - S^B,
//   dA/d ln x = (20 / ln 10) (S^n1 - S^a1).
Sensitivities Sensitivity(const Parts& p)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const Polynomial h = TransferPolynomial(p);
    const double G1 = 1 / p.R1, G2 = 1 / p.R2, G3 = 1 / p.R3;
    const double K = 1 + p.RB / p.RA;
    const double dK = K - 1; // RB dK/dRB = -RA dK/dRA

    std::array<CoefficientSlopes, PartCount> x{};
    auto at = [&](Part id) -> CoefficientSlopes& { return x[static_cast<int>(id)]; };
    at(Part::R1) = {-h.n1, 0, -p.C2 * G1, -G2 * G1};
    at(Part::R2) = {0, 0, -(p.C1 + p.C2) * G2, -h.a0};
    at(Part::R3) = {0, 0, p.C2 * (K - 1) * G3, -G2 * G3};
    at(Part::C1) = {0, h.a2, p.C1 * G2, 0};
    at(Part::C2) = {h.n1, h.a2, p.C2 * (G1 + G2 + (1 - K) * G3), 0};
    at(Part::RA) = {-dK * G1 * p.C2, 0, p.C2 * G3 * dK, 0};
    at(Part::RB) = {dK * G1 * p.C2, 0, -p.C2 * G3 * dK, 0};

    Sensitivities out;
    out.stable = h.a1 > 0;
    const double dB = 20 / std::log(10.0);
    for (Part id : AllParts) {
        const CoefficientSlopes& c = at(id);
        const double Sn1 = c.n1 / h.n1, Sa2 = c.a2 / h.a2, Sa1 = c.a1 / h.a1, Sa0 = c.a0 / h.a0;
        PartSensitivity& s = out.parts[static_cast<int>(id)];
        s.fo = (Sa0 - Sa2) / 2;
        if (!out.stable) {
            s.B = s.Q = s.A = NaN;
            continue;
        }
        s.B = Sa1 - Sa2;
        s.Q = s.fo - s.B;
        s.A = dB * (Sn1 - Sa1);
    }
    return out;
}

double RelativeSigma(double tolerancePercent, Spread spread)
{
    const double t = tolerancePercent / 100;
    return spread == Spread::Uniform ? t / std::sqrt(3.0) : t / 3;
}

double PartTolerance(const Tolerances& t, Part id)
{
    switch (id) {
    case Part::C1:
    case Part::C2:
        return t.C;
    case Part::RA:
        return t.RA;
    case Part::RB:
        return t.RB;
    default:
        return t.R;
    }
}

VarianceShares FirstOrderSpread(const Parts& p, const Tolerances& tolerance, Spread spread)
{
    const Sensitivities s = Sensitivity(p);
    const Performance nominal = Analyse(p);
    VarianceShares out;
    const auto spreadOf = [&](double PartSensitivity::*figure, std::array<double, PartCount>& shares) {
        double total = 0;
        for (Part id : AllParts) {
            const double sigma = RelativeSigma(PartTolerance(tolerance, id), spread);
            const double S = s[id].*figure;
            shares[static_cast<int>(id)] = S * S * sigma * sigma;
            total += shares[static_cast<int>(id)];
        }
        for (double& share : shares)
            share = total > 0 ? share / total : 0;
        return std::sqrt(total); // the relative sigma of the figure
    };
    out.sigmaFo = nominal.fo * spreadOf(&PartSensitivity::fo, out.fo);
    out.sigmaB = nominal.B * spreadOf(&PartSensitivity::B, out.B);
    out.sigmaQ = nominal.Q * spreadOf(&PartSensitivity::Q, out.Q);
    return out;
}

} // namespace vorquel
