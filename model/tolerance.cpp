#include "tolerance.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace vorquel {

namespace {

// SplitMix64's finaliser: a 64-bit mix with every input bit reaching every
// output bit.
std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// SplitMix64, started from a state of its own for each (seed, run).
class RunGenerator {
public:
    RunGenerator(std::uint64_t seed, std::uint64_t run) : m_state(mix(mix(seed) + mix(run ^ 0x5DEECE66Dull))) {}

    std::uint64_t next() { return mix(m_state += 0x9E3779B97F4A7C15ull); }
    // Uniform in [0, 1), 53 bits.
    double unit() { return double(next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t m_state;
};

// A deviation in [-1, 1]: uniform, or a normal of sigma 1/3 cut at +-1
// (Box-Muller, drawn again beyond 3 sigma).
double deviation(RunGenerator& g, Spread spread)
{
    if (spread == Spread::Uniform)
        return 2 * g.unit() - 1;
    for (;;) {
        const double u1 = 1 - g.unit(); // (0, 1]
        const double u2 = g.unit();
        const double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
        if (std::fabs(z) <= 3)
            return z / 3;
    }
}

} // namespace

std::string_view PartName(Part part)
{
    constexpr std::string_view Names[PartCount] = {"R1", "R2", "R3", "C1", "C2", "RA", "RB"};
    return Names[int(part)];
}

Parts DrawParts(const ToleranceSettings& s, std::uint64_t run)
{
    RunGenerator g(s.seed, run);
    const Tolerances& t = s.tolerance;
    const auto vary = [&](double nominal, double percent) {
        return nominal * (1 + percent / 100 * deviation(g, s.spread));
    };
    Parts p;
    p.R1 = vary(s.nominal.R1, t.R);
    p.R2 = vary(s.nominal.R2, t.R);
    p.R3 = vary(s.nominal.R3, t.R);
    p.C1 = vary(s.nominal.C1, t.C);
    p.C2 = vary(s.nominal.C2, t.C);
    p.RA = vary(s.nominal.RA, t.RA);
    p.RB = vary(s.nominal.RB, t.RB);
    return p;
}

WorstCase WorstCorners(const Parts& n, const Tolerances& t)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    WorstCase w{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL, false};
    bool anyStable = false;
    for (unsigned corner = 0; corner < 128; ++corner) {
        const auto at = [corner](double nominal, double percent, unsigned bit) {
            return nominal * (1 + ((corner >> bit) & 1 ? percent : -percent) / 100);
        };
        const Parts p{at(n.R1, t.R, 0), at(n.R2, t.R, 1),   at(n.R3, t.R, 2), at(n.C1, t.C, 3),
                      at(n.C2, t.C, 4), at(n.RA, t.RA, 5), at(n.RB, t.RB, 6)};
        const Performance q = Analyse(p);
        w.foMin = std::fmin(w.foMin, q.fo);
        w.foMax = std::fmax(w.foMax, q.fo);
        if (!q.stable) {
            w.anyUnstable = true;
            continue;
        }
        anyStable = true;
        w.BMin = std::fmin(w.BMin, q.B);
        w.BMax = std::fmax(w.BMax, q.B);
        w.AMin = std::fmin(w.AMin, q.A);
        w.AMax = std::fmax(w.AMax, q.A);
    }
    if (!anyStable) {
        w.BMin = w.BMax = w.AMin = w.AMax = NaN;
    } else if (w.anyUnstable) {
        // Between a stable and an unstable corner the s-coefficient passes
        // through 0: B falls to 0 and the centre gain grows without bound.
        w.BMin = 0;
        w.AMax = HUGE_VAL;
    }
    return w;
}

} // namespace vorquel
