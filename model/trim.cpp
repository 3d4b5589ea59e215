#include "trim.h"

#include "cores.h"
#include "filter.h"
#include "sensitivity.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorquel {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint64_t Chunk = 1024; // runs per task, merged in order

// Resistors as they are sold: 10 ohm .. 10 Mohm.
constexpr double LowestResistor = 10, HighestResistor = 10e6;

// The trimmer's generator: DrawParts() under a seed of its own.
constexpr std::uint64_t TrimmerStream = 0x7472696D6D657200ull;

bool cancelled(const RunControl* control)
{
    return control && control->cancel.load(std::memory_order_relaxed);
}

void advance(RunControl* control, std::uint64_t runs)
{
    if (control)
        control->done.fetch_add(runs, std::memory_order_relaxed);
}

// Runs body(first, last, chunk) over the chunks of [0, runs) on up to
// `threads` threads; false when cancelled.
template <class Body>
bool overChunks(std::uint64_t runs, unsigned threads, RunControl* control, Body body)
{
    const std::uint64_t chunks = (runs + Chunk - 1) / Chunk;
    tbb::task_arena arena(int(std::max(1u, threads)));
    arena.execute([&] {
        tbb::parallel_for(tbb::blocked_range<std::uint64_t>(0, chunks, 1), [&](const auto& range) {
            for (std::uint64_t c = range.begin(); c != range.end(); ++c) {
                if (cancelled(control))
                    return;
                const std::uint64_t first = c * Chunk, last = std::min(runs, first + Chunk);
                body(first, last, c);
                advance(control, last - first);
            }
        });
    });
    return !cancelled(control);
}

double figureOf(const Performance& p, TrimTarget target)
{
    if (target == TrimTarget::Fo)
        return p.fo;
    return p.stable ? p.B : NaN;
}

// |figure - target|, infinite where the figure is not defined.
double missOf(const Parts& p, TrimTarget target, double targetHz)
{
    const double y = figureOf(Analyse(p), target);
    return std::isfinite(y) ? std::fabs(y - targetHz) : HUGE_VAL;
}

bool accepted(const Performance& p, const TrimSettings& trim, const ToleranceSettings& s)
{
    return p.stable && std::fabs(p.fo - trim.foTarget) <= trim.foTarget * s.foWindow / 100
        && std::fabs(p.B - trim.BTarget) <= trim.BTarget * s.BWindow / 100;
}

double positiveOrNaN(double x)
{
    return std::isfinite(x) && x > 0 ? x : NaN;
}

// One stable board as the sizing sees it: the part reaches the exact value
// x* when  fixed <= y <= fixed + trimmer z,  with y = x* / f, z = (1 + tau) / f
// and f = x_drawn / x_nominal, the fixed resistor's own deviation.
struct Need {
    double y, z;
};

struct Sizing {
    double fixed = NaN, trimmer = NaN;
    std::uint64_t reached = 0;
    bool sized = false;
};

// How many boards the pair reaches; needs sorted by y.
std::uint64_t reached(const std::vector<Need>& needs, double zMax, double fixed, double trimmer)
{
    auto it = std::lower_bound(needs.begin(), needs.end(), fixed, [](const Need& n, double v) { return n.y < v; });
    std::uint64_t count = 0;
    const double top = fixed + trimmer * zMax;
    for (; it != needs.end() && it->y <= top; ++it)
        count += it->y <= fixed + trimmer * it->z;
    return count;
}

// The smallest trimmer whose range, with the best fixed value, reaches the
// required number of boards; among its fixed values the one that reaches
// most, then the one whose range is centred nearest the boards' median. When
// no trimmer reaches the required number: the pair that reaches most.
Sizing size(std::vector<Need>& needs, std::uint64_t required, ESeries series)
{
    Sizing best;
    if (needs.empty())
        return best;
    std::sort(needs.begin(), needs.end(), [](const Need& a, const Need& b) { return a.y < b.y; });
    double zMax = 0;
    for (const Need& n : needs)
        zMax = std::fmax(zMax, n.z);
    const double median = needs[needs.size() / 2].y;
    const auto countBetween = [&](double low, double high) {
        const auto lo = std::lower_bound(needs.begin(), needs.end(), low, [](const Need& n, double v) { return n.y < v; });
        const auto hi = std::upper_bound(needs.begin(), needs.end(), high, [](double v, const Need& n) { return v < n.y; });
        return std::uint64_t(hi - lo);
    };
    for (double trimmer : TrimmerValues) {
        Sizing here;
        double offCentre = HUGE_VAL;
        const double low = std::fmax(LowestResistor, needs.front().y - trimmer * zMax);
        const double high = std::fmin(HighestResistor, needs.back().y);
        for (double fixed : StandardValues(low, high, series)) {
            if (countBetween(fixed, fixed + trimmer * zMax) < std::max<std::uint64_t>(here.reached, 1))
                continue;
            const std::uint64_t n = reached(needs, zMax, fixed, trimmer);
            const double off = std::fabs(fixed + trimmer / 2 - median);
            if (n > here.reached || (n == here.reached && n > 0 && off < offCentre)) {
                here = {fixed, trimmer, n, n >= required};
                offCentre = off;
            }
        }
        if (here.sized)
            return here;
        if (here.reached > best.reached)
            best = here;
    }
    return best;
}

// The settings of a trimmer of resolution r: 0, r, 2r, ... and 1.
struct SettingGrid {
    double step;
    // The two settings around s, clamped to [0, 1]; s itself when the
    // setting is continuous (step 0).
    std::pair<double, double> around(double s) const
    {
        if (!(step > 0))
            return {std::clamp(s, 0.0, 1.0), std::clamp(s, 0.0, 1.0)};
        if (!(s > 0))
            return {0, 0};
        if (s >= 1)
            return {1, 1};
        const double k = std::floor(s / step);
        return {k * step, std::fmin(1, (k + 1) * step)};
    }
};

} // namespace

double TrimmerDeviation(const ToleranceSettings& settings, double trimmerTolerance, std::uint64_t run)
{
    ToleranceSettings trimmer = settings;
    trimmer.seed = settings.seed ^ TrimmerStream;
    trimmer.nominal = EqualParts(1, 1, 1, 1);
    trimmer.tolerance = {trimmerTolerance, 0, 0, 0};
    return DrawParts(trimmer, run).R1 - 1;
}

// With G = 1/R and the coefficients of parts.h: fo is on target when
//   a0 = G2 (G1 + G3) = w^2 a2,  w = 2 Pi fo_target,
// B is when
//   a1 = C2 (G1 + G2 + (1 - K) G3) + C1 G2 = b a2,  b = 2 Pi B_target,
// each solved for the one part, the others as drawn.
double ExactTrimValue(const Parts& p, Part part, TrimTarget target, double targetHz)
{
    const double G1 = 1 / p.R1, G2 = 1 / p.R2, G3 = 1 / p.R3;
    const double K = 1 + p.RB / p.RA;
    const double a2 = p.C1 * p.C2;
    const double w = 2 * Pi * targetHz;
    if (target == TrimTarget::Fo) {
        const double a0 = w * w * a2;
        switch (part) {
        case Part::R1:
            return 1 / positiveOrNaN(a0 / G2 - G3);
        case Part::R2:
            return 1 / positiveOrNaN(a0 / (G1 + G3));
        case Part::R3:
            return 1 / positiveOrNaN(a0 / G2 - G1);
        default:
            return NaN;
        }
    }
    const double a1 = w * a2;
    switch (part) {
    case Part::R1:
        return 1 / positiveOrNaN((a1 - p.C1 * G2) / p.C2 - G2 - (1 - K) * G3);
    case Part::R2:
        return 1 / positiveOrNaN((a1 - p.C2 * (G1 + (1 - K) * G3)) / (p.C1 + p.C2));
    case Part::R3:
        // (1 - K) G3 C2 = a1 - C2 (G1 + G2) - C1 G2
        return 1 / positiveOrNaN((a1 - p.C2 * (G1 + G2) - p.C1 * G2) / ((1 - K) * p.C2));
    case Part::RB:
    case Part::RA: {
        // K - 1 = (C2 (G1 + G2) + C1 G2 - a1) / (C2 G3)
        const double D = positiveOrNaN((p.C2 * (G1 + G2) + p.C1 * G2 - a1) / (p.C2 * G3));
        return part == Part::RB ? positiveOrNaN(p.RA * D) : positiveOrNaN(p.RB / D);
    }
    default:
        return NaN;
    }
}

Parts TrimmedParts(const Parts& drawn, const Parts& nominal, Part part, double fixed, double trimmer,
                   double tau, double setting)
{
    Parts p = drawn;
    const double Parts::*member = PartMember(part);
    p.*PartMember(part) = fixed * (drawn.*member / nominal.*member) + setting * trimmer * (1 + tau);
    return p;
}

std::vector<Part> TrimCandidates(const Parts& nominal, TrimTarget target)
{
    const Sensitivities s = Sensitivity(nominal);
    std::vector<Part> parts;
    for (Part id : {Part::R1, Part::R2, Part::R3, Part::RA, Part::RB}) {
        const double S = target == TrimTarget::Fo ? s[id].fo : s[id].B;
        if (std::isfinite(S) && std::fabs(S) > 1e-12)
            parts.push_back(id);
    }
    return parts;
}

TrimPlan PlanTrim(const ToleranceSettings& settings, const TrimSettings& trim, RunControl* control)
{
    const std::uint64_t runs = std::min(settings.runs, MaxRuns);
    const unsigned threads = settings.threads ? settings.threads : UsableCores();
    const std::uint64_t chunks = (runs + Chunk - 1) / Chunk;
    const std::vector<Part> parts = TrimCandidates(settings.nominal, trim.target);
    const double targetHz = trim.target == TrimTarget::Fo ? trim.foTarget : trim.BTarget;
    const SettingGrid grid{trim.resolution / 100};
    const Sensitivities nominalSensitivity = Sensitivity(settings.nominal);
    if (control) {
        control->done = 0;
        control->total = runs * (1 + 2 * parts.size());
    }

    TrimPlan plan;
    plan.runs = runs;

    // The boards as drawn: stable, accepted.
    std::vector<std::uint64_t> stable(chunks), acceptedRuns(chunks);
    if (!overChunks(runs, threads, control, [&](std::uint64_t first, std::uint64_t last, std::uint64_t c) {
            for (std::uint64_t run = first; run < last; ++run) {
                const Performance p = Analyse(DrawParts(settings, run));
                stable[c] += p.stable;
                acceptedRuns[c] += accepted(p, trim, settings);
            }
        }))
        return plan;
    std::uint64_t accepted0 = 0;
    for (std::uint64_t c = 0; c < chunks; ++c) {
        plan.stableRuns += stable[c];
        accepted0 += acceptedRuns[c];
    }
    const std::uint64_t oscillatingRuns = runs - plan.stableRuns;
    plan.yieldUntrimmed = runs ? 100.0 * double(accepted0) / double(runs) : 0;
    plan.oscillating = runs ? 100.0 * double(oscillatingRuns) / double(runs) : 0;
    const auto required = std::uint64_t(std::ceil(TrimCoverage / 100 * double(plan.stableRuns) - 1e-9));

    for (Part part : parts) {
        const double nominal = settings.nominal.*PartMember(part);

        // The exact setting each stable board needs.
        std::vector<Need> needs(runs, Need{NaN, NaN});
        if (!overChunks(runs, threads, control, [&](std::uint64_t first, std::uint64_t last, std::uint64_t) {
                for (std::uint64_t run = first; run < last; ++run) {
                    const Parts drawn = DrawParts(settings, run);
                    if (!Analyse(drawn).stable)
                        continue;
                    const double f = drawn.*PartMember(part) / nominal;
                    const double exact = ExactTrimValue(drawn, part, trim.target, targetHz);
                    if (std::isfinite(exact))
                        needs[run] = {exact / f, (1 + TrimmerDeviation(settings, trim.trimmerTolerance, run)) / f};
                }
            }))
            return plan;
        std::erase_if(needs, [](const Need& n) { return std::isnan(n.y); });
        const Sizing sizing = size(needs, required, trim.fixedSeries);
        needs = {};
        if (!(sizing.reached > 0))
            continue;

        // Every board trimmed to its best setting.
        struct Counts {
            std::uint64_t accepted = 0, unreachable = 0, stabilised = 0;
        };
        std::vector<Counts> counts(chunks);
        std::vector<float> shifts(runs, std::numeric_limits<float>::quiet_NaN());
        if (!overChunks(runs, threads, control, [&](std::uint64_t first, std::uint64_t last, std::uint64_t c) {
                Counts& n = counts[c];
                for (std::uint64_t run = first; run < last; ++run) {
                    const Parts drawn = DrawParts(settings, run);
                    const Performance before = Analyse(drawn);
                    const double tau = TrimmerDeviation(settings, trim.trimmerTolerance, run);
                    const auto at = [&](double s) {
                        return TrimmedParts(drawn, settings.nominal, part, sizing.fixed, sizing.trimmer, tau, s);
                    };
                    const double exact = ExactTrimValue(drawn, part, trim.target, targetHz);
                    const Parts zero = at(0);
                    // x = x(0) + s trimmer (1 + tau)
                    const double s = (exact - zero.*PartMember(part)) / (sizing.trimmer * (1 + tau));
                    const bool reachable = std::isfinite(s) && s >= 0 && s <= 1;
                    if (before.stable && !reachable)
                        ++n.unreachable;
                    // Out of reach, or no value hits the target: the better end.
                    const auto [lo, hi] = reachable ? grid.around(s) : std::pair{0.0, 1.0};
                    const Parts low = at(lo), high = at(hi);
                    const Parts& best = missOf(high, trim.target, targetHz) < missOf(low, trim.target, targetHz) ? high : low;
                    const Performance after = Analyse(best);
                    n.accepted += accepted(after, trim, settings);
                    if (!before.stable) {
                        // a1 is monotone in each part: some setting is stable when an end is.
                        n.stabilised += Analyse(zero).stable || Analyse(at(1)).stable;
                    } else if (after.stable) {
                        const double y0 = trim.target == TrimTarget::B ? before.fo : before.B;
                        const double y1 = trim.target == TrimTarget::B ? after.fo : after.B;
                        shifts[run] = float(100 * std::fabs(y1 / y0 - 1));
                    }
                }
            }))
            return plan;
        Counts total;
        for (const Counts& n : counts) {
            total.accepted += n.accepted;
            total.unreachable += n.unreachable;
            total.stabilised += n.stabilised;
        }
        std::erase_if(shifts, [](float x) { return std::isnan(x); });
        double otherShift = 0;
        if (!shifts.empty()) {
            const auto middle = shifts.begin() + std::ptrdiff_t(shifts.size() / 2);
            std::nth_element(shifts.begin(), middle, shifts.end());
            otherShift = *middle;
        }
        shifts = {};

        TrimCandidate c;
        c.part = part;
        c.fixed = sizing.fixed;
        c.trimmer = sizing.trimmer;
        c.range = 100 * sizing.trimmer / nominal;
        c.rangeLow = 100 * (sizing.fixed / nominal - 1);
        c.rangeHigh = 100 * ((sizing.fixed + sizing.trimmer) / nominal - 1);
        c.sized = sizing.sized;
        c.yield = runs ? 100.0 * double(total.accepted) / double(runs) : 0;
        c.unreachable = plan.stableRuns ? 100.0 * double(total.unreachable) / double(plan.stableRuns) : 0;
        c.stabilised = oscillatingRuns ? 100.0 * double(total.stabilised) / double(oscillatingRuns) : 0;
        c.otherSensitivity = trim.target == TrimTarget::B ? nominalSensitivity[part].fo : nominalSensitivity[part].B;
        c.ASensitivity = nominalSensitivity[part].A;
        c.otherShift = otherShift;
        plan.candidates.push_back(c);
    }
    std::stable_sort(plan.candidates.begin(), plan.candidates.end(), [](const TrimCandidate& a, const TrimCandidate& b) {
        if (a.yield != b.yield)
            return a.yield > b.yield;
        if (a.unreachable != b.unreachable)
            return a.unreachable < b.unreachable;
        return a.trimmer < b.trimmer;
    });
    plan.complete = true;
    return plan;
}

} // namespace vorquel
