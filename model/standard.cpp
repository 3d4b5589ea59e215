/*
 * Rates sets of parts against the design's targets and searches standard values for the set that
 * comes closest. RateParts makes every row, so the nearest row and the searched ones are compared
 * on equal terms. SearchBestParts starts from the nearest row, walks C, then R, RA and RB, and
 * replaces its best whenever better() prefers the new row, counting what it covered on the way.
 */
#include "standard.h"

#include "filter.h"

#include <cmath>
#include <vector>

namespace vorquel {

namespace {

// Differences of errors (per cent, dB) below this are ties.
constexpr double Tie = 1e-9;

// Signs are dropped, so errors of -2 and 1.5 per cent give 2.
double worstError(const StandardRow& r)
{
    return std::fmax(std::fabs(r.foError), std::fabs(r.BError));
}

// max(|fo error|, |B error|), then |A error|, then RA; unstable rows last.
bool better(const StandardRow& a, const StandardRow& b)
{
    // Stability comes first, as no small error makes up for a circuit that oscillates.
    if (a.performance.stable != b.performance.stable)
        return a.performance.stable;
    const double ma = worstError(a), mb = worstError(b);
    if (std::fabs(ma - mb) > Tie)
        return ma < mb;
    const double aa = std::fabs(a.AError), ab = std::fabs(b.AError);
    if (std::fabs(aa - ab) > Tie)
        return aa < ab;
    return a.RA < b.RA;
}

bool usableRow(const StandardRow& r)
{
    return r.performance.stable && std::isfinite(worstError(r)) && std::isfinite(r.AError);
}

// The standard values on both sides of x, once each when x is standard.
std::vector<double> bothSides(double x, ESeries s)
{
    std::vector<double> v;
    // A side without a finite value is left out, so the result holds none, one or two values.
    for (double y : {StandardBelow(x, s), StandardAbove(x, s)})
        if (std::isfinite(y) && (v.empty() || v.back() != y))
            v.push_back(y);
    return v;
}

} // namespace

StandardRow RateParts(double R, double C, double RA, double RB, const Targets& targets)
{
    StandardRow row{R, C, RA, RB, Analyse(R, C, RA, RB), 0, 0, 0};
    // The targets fo and B are divisors and must not be zero. An fo of 1020 against 1000 gives 2
    // per cent.
    row.foError = 100 * (row.performance.fo - targets.fo) / targets.fo;
    row.BError = 100 * (row.performance.B - targets.B) / targets.B;
    row.AError = row.performance.A - targets.A;
    return row;
}

StandardRow NearestParts(const StandardRow& ideal, const Targets& targets, ESeries resistors,
                         ESeries capacitors)
{
    // Zero means a wire and belongs to no series, so it skips the rounding.
    const double RB = ideal.RB == 0 ? 0 : StandardNearest(ideal.RB, resistors);
    return RateParts(StandardNearest(ideal.R, resistors), StandardNearest(ideal.C, capacitors),
                     StandardNearest(ideal.RA, resistors), RB, targets);
}

BestSearch SearchBestParts(const StandardRow& ideal, const Targets& targets, ESeries resistors,
                           ESeries capacitors)
{
    BestSearch out{NearestParts(ideal, targets, resistors, capacitors), {}};
    StandardSearch& covered = out.covered;
    // When the nearest row is unusable, the first usable combination replaces it without a
    // comparison.
    bool found = usableRow(out.best);

    const std::vector<double> Cs = StandardValues(ideal.C / 10, ideal.C * 10, capacitors);
    const std::vector<double> RAs = StandardValues(ideal.RA / 3, ideal.RA * 3, resistors);
    // An ideal R of 20 ohm would give a low bound of 6.7, which is raised to 10.
    covered.RLow = std::fmax(ideal.R / 3, 10);
    covered.RHigh = std::fmin(ideal.R * 3, 10e6);
    covered.resistorsA = int(RAs.size());
    covered.capacitors = int(Cs.size());
    if (!Cs.empty()) {
        covered.CLow = Cs.front();
        covered.CHigh = Cs.back();
    }
    if (!RAs.empty()) {
        covered.RALow = RAs.front();
        covered.RAHigh = RAs.back();
    }
    const double sqrt2 = std::sqrt(2.0);
    for (double C : Cs) {
        // For fo = 1000 Hz and C = 10 nF this is about 22.5 kohm, which lies between 22 and 24
        // kohm in E24.
        std::vector<double> Rs = bothSides(sqrt2 / (2 * Pi * targets.fo * C), resistors);
        std::erase_if(Rs, [&](double R) { return R < covered.RLow || R > covered.RHigh; });
        if (Rs.empty())
            continue;
        ++covered.capacitorsWithR;
        for (double R : Rs) {
            // Taken from the rounded R and C, so that RB is chosen for the fo these parts really
            // give.
            const double fo = CentreFrequency(R, C);
            for (double RA : RAs) {
                // With B / fo = 0.1 and RA = 10 kohm this is about 28.6 kohm. From B / fo = 3 /
                // sqrt2, about 2.12, upwards it is not positive and a wire is tried.
                const double RBExact = RA * (3 - sqrt2 * targets.B / fo);
                const std::vector<double> RBs = RBExact > 0 ? bothSides(RBExact, resistors) : std::vector<double>{0};
                for (double RB : RBs) {
                    const StandardRow row = RateParts(R, C, RA, RB, targets);
                    ++covered.combinations;
                    if (!usableRow(row))
                        continue;
                    ++covered.stable;
                    // better() is strict, so on a full tie the earlier row stays.
                    if (!found || better(row, out.best)) {
                        out.best = row;
                        found = true;
                    }
                }
            }
        }
    }
    return out;
}

StandardRow BestParts(const StandardRow& ideal, const Targets& targets, ESeries resistors,
                      ESeries capacitors)
{
    return SearchBestParts(ideal, targets, resistors, capacitors).best;
}

double RatioSensitivity(double K)
{
    // With K - 1 = RB/RA, a 1 % error in the ratio moves K by (K - 1) / 100, and Q goes as 1 / (4
    // - K). At K = 3.9 that is 2.9 / 0.1, so Q moves by about 29 per cent; it grows without bound
    // towards K = 4.
    return (K - 1) / (4 - K);
}

} // namespace vorquel
