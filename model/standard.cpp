#include "standard.h"

#include <cmath>
#include <vector>

namespace vorquel {

namespace {

double roundedRB(double RB, ESeries resistors, bool above)
{
    if (RB == 0)
        return 0;
    return above ? StandardAbove(RB, resistors) : StandardBelow(RB, resistors);
}

// max(|fo error|, |B error|), then |A error|, then RA; unstable rows last.
bool better(const StandardRow& a, const StandardRow& b)
{
    if (a.performance.stable != b.performance.stable)
        return a.performance.stable;
    const double ma = std::fmax(std::fabs(a.foError), std::fabs(a.BError));
    const double mb = std::fmax(std::fabs(b.foError), std::fabs(b.BError));
    if (ma != mb)
        return ma < mb;
    if (std::fabs(a.AError) != std::fabs(b.AError))
        return std::fabs(a.AError) < std::fabs(b.AError);
    return a.RA < b.RA;
}

} // namespace

StandardRow RateParts(double R, double C, double RA, double RB, const Targets& targets)
{
    StandardRow row{R, C, RA, RB, Analyse(R, C, RA, RB), 0, 0, 0};
    row.foError = 100 * (row.performance.fo - targets.fo) / targets.fo;
    row.BError = 100 * (row.performance.B - targets.B) / targets.B;
    row.AError = row.performance.A - targets.A;
    return row;
}

StandardRow NearestParts(const StandardRow& ideal, const Targets& targets, ESeries resistors,
                         ESeries capacitors)
{
    const double RB = ideal.RB == 0 ? 0 : StandardNearest(ideal.RB, resistors);
    return RateParts(StandardNearest(ideal.R, resistors), StandardNearest(ideal.C, capacitors),
                     StandardNearest(ideal.RA, resistors), RB, targets);
}

StandardRow BestParts(const StandardRow& ideal, const Targets& targets, ESeries resistors,
                      ESeries capacitors)
{
    const double D = ideal.RB / ideal.RA;
    const double Rs[] = {StandardBelow(ideal.R, resistors), StandardAbove(ideal.R, resistors)};
    const double Cs[] = {StandardBelow(ideal.C, capacitors), StandardAbove(ideal.C, capacitors)};
    const std::vector<double> RAs = StandardValues(ideal.RA / 2, ideal.RA * 2, resistors);

    // The nearest row competes too, so the best is never worse than it.
    StandardRow best = NearestParts(ideal, targets, resistors, capacitors);
    bool found = best.performance.stable && !std::isnan(best.foError);
    for (double R : Rs)
        for (double C : Cs)
            for (double RA : RAs)
                for (bool above : {false, true}) {
                    const StandardRow row = RateParts(R, C, RA, roundedRB(RA * D, resistors, above), targets);
                    if (!row.performance.stable || std::isnan(row.foError))
                        continue;
                    if (!found || better(row, best)) {
                        best = row;
                        found = true;
                    }
                }
    return best;
}

double RatioSensitivity(double K)
{
    return (K - 1) / (4 - K);
}

} // namespace vorquel
