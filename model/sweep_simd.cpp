// The sweep's kernel in SIMD lanes. This file includes itself once per
// instruction set (SSE4, AVX2, AVX-512 ...) through Highway's foreach_target;
// the best one the machine has is picked on the first call. It is compiled
// without contracted multiply-adds, so every product and sum is rounded as
// in FilterResponse: next to the pole (K = 4) a fused multiply-add would
// change the result.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "sweep_simd.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "filter.h"
#include "sweep_kernel.h"

#include <algorithm>
#include <cstring>
#include <limits>

HWY_BEFORE_NAMESPACE();
namespace vorquel {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// arctan(y/x) with one division: past 45° it is ±(π/2 − arctan(x/y)), which
// spares dividing once for the ratio and again for its reciprocal. Signs,
// zeros, infinities and NaN come out as from the ratio itself.
template <class D, class V>
HWY_INLINE V ArctanOfRatio(D d, V y, V x)
{
    const V signBit = hn::SignBit(d);
    const V sign = hn::And(hn::Xor(y, x), signBit);
    const V ay = hn::AndNot(signBit, y);
    const V ax = hn::AndNot(signBit, x);
    const auto steep = hn::Gt(ay, ax);
    const V ratio = hn::Div(hn::IfThenElse(steep, ax, ay), hn::IfThenElse(steep, ay, ax));
    const V angle = hn::impl::AtanImpl<double>().AtanPoly(d, ratio);
    const V folded = hn::IfThenElse(steep, hn::Sub(hn::Set(d, 1.57079632679489661923), angle), angle);
    return hn::Or(folded, sign);
}

// The steps of FilterResponse and DivideComplex up to x + jy, lane by lane,
// in their order. Returns true when some lane's c² + d² overflowed or
// underflowed: FilterResponse divides those by another path (as it takes
// the magnitude of lanes whose x² + y² left the normal range).
template <class D, class V>
HWY_INLINE bool Divide(D d, const SweepConstants& k, V f, V& x, V& y)
{
    const V zero = hn::Zero(d);
    const V b = hn::Mul(hn::Set(d, k.C), hn::Mul(hn::Set(d, k.R), hn::Mul(f, hn::Set(d, k.K2Pi))));
    const V c = hn::Sub(hn::Set(d, 2.0),
                        hn::Mul(hn::Set(d, k.CC),
                                hn::Mul(hn::Set(d, k.RR), hn::Mul(hn::Mul(f, f), hn::Set(d, k.FourPiPi)))));
    const V dd = hn::Mul(hn::Set(d, k.FourMinusK),
                         hn::Mul(hn::Set(d, k.C), hn::Mul(hn::Set(d, k.R), hn::Mul(f, hn::Set(d, k.TwoPi)))));
    const V den = hn::Add(hn::Mul(c, c), hn::Mul(dd, dd));
    x = hn::Div(hn::Add(hn::Mul(c, zero), hn::Mul(dd, b)), den);
    y = hn::Div(hn::Sub(hn::Mul(c, b), hn::Mul(dd, zero)), den);
    return !hn::AllFalse(d, hn::Or(hn::Not(hn::IsFinite(den)), hn::Eq(den, zero)));
}

// Samples go through in two passes over a block that stays in the first
// level cache: the divisions, then the arctangent. Each pass is a short chain
// of dependent steps, so the processor overlaps many lanes' worth of them;
// in one pass the chain is longer than it can look ahead.
constexpr std::size_t BlockVectors = 32;

void SweepRun(const SweepConstants& k, double base, double delta, std::size_t j0, std::size_t count, double* gain,
              double* phase)
{
    const hn::ScalableTag<double> d;
    using V = hn::Vec<decltype(d)>;
    const std::size_t lanes = hn::Lanes(d);
    const V baseV = hn::Set(d, base);
    const V deltaV = hn::Set(d, delta);
    const V lanesV = hn::Set(d, static_cast<double>(lanes));
    HWY_ALIGN double xs[BlockVectors * HWY_MAX_BYTES / sizeof(double)];
    HWY_ALIGN double ys[BlockVectors * HWY_MAX_BYTES / sizeof(double)];
    HWY_ALIGN double ms[BlockVectors * HWY_MAX_BYTES / sizeof(double)];
    HWY_ALIGN double ps[BlockVectors * HWY_MAX_BYTES / sizeof(double)];
    // Whole numbers below 2^53 count exactly in doubles.
    V j = hn::Iota(d, static_cast<double>(j0));
    for (std::size_t i = 0; i < count; i += BlockVectors * lanes) {
        const std::size_t n = std::min(count - i, BlockVectors * lanes);
        // Whole blocks write straight to the samples; the last, partial one
        // goes through the local arrays.
        const bool whole = n == BlockVectors * lanes;
        double* m = whole ? gain + i : ms;
        double* p = whole ? phase + i : ps;
        bool outOfRange = false;
        for (std::size_t v = 0; v < n; v += lanes) {
            V x, y;
            outOfRange |= Divide(d, k, hn::Add(baseV, hn::Mul(j, deltaV)), x, y);
            hn::Store(x, d, xs + v);
            hn::Store(y, d, ys + v);
            j = hn::Add(j, lanesV);
        }
        for (std::size_t v = 0; v < n; v += lanes) {
            const V x = hn::Load(d, xs + v);
            const V y = hn::Load(d, ys + v);
            const V squared = hn::Add(hn::Mul(x, x), hn::Mul(y, y));
            hn::StoreU(hn::Sqrt(squared), d, m + v);
            // As SquareOutOfRange: such lanes go by FilterResponse's hypot.
            const auto lost = hn::Or(hn::Lt(squared, hn::Set(d, std::numeric_limits<double>::min())),
                                     hn::And(hn::IsInf(squared), hn::And(hn::IsFinite(x), hn::IsFinite(y))));
            outOfRange |= !hn::AllFalse(d, lost);
            const V angle = ArctanOfRatio(d, y, x);
            hn::StoreU(hn::Mul(angle, hn::Set(d, 180 / Pi)), d, p + v);
        }
        if (!whole) {
            std::memcpy(gain + i, ms, n * sizeof(double));
            std::memcpy(phase + i, ps, n * sizeof(double));
        }
        // Rare (extreme parts): the whole block again, sample by sample, at
        // the same frequencies.
        if (outOfRange)
            for (std::size_t s = 0; s < n; ++s)
                FilterResponse(base + static_cast<double>(j0 + i + s) * delta, k.C, k.R, k.K, gain[i + s],
                               phase[i + s]);
    }
}

// Index of the first element of v[from, n) equal to value; n >= lanes, and
// none of v[from - lanes, from) is equal to it.
template <class D>
HWY_INLINE std::size_t FirstEqual(D d, const double* v, std::size_t from, std::size_t n, double value)
{
    const std::size_t lanes = hn::Lanes(d);
    const auto target = hn::Set(d, value);
    for (std::size_t i = from;; i += lanes) {
        // The last vector overlaps the one before; its first match is past it.
        const std::size_t at = std::min(i, n - lanes);
        const intptr_t hit = hn::FindFirstTrue(d, hn::Eq(hn::LoadU(d, v + at), target));
        if (hit >= 0)
            return at + static_cast<std::size_t>(hit);
    }
}

bool Extremes(const double* v, std::size_t n, std::size_t& low, std::size_t& high)
{
    const hn::ScalableTag<double> d;
    using V = hn::Vec<decltype(d)>;
    const std::size_t lanes = hn::Lanes(d);
    if (n < lanes)
        return false;
    const V zero = hn::Zero(d);
    V lowest = hn::LoadU(d, v);
    V highest = lowest;
    // x·0 is 0 for every finite x, NaN for the rest, and NaN stays in a sum.
    V finite = hn::Mul(lowest, zero);
    for (std::size_t i = lanes;; i += lanes) {
        const std::size_t at = std::min(i, n - lanes);
        const V x = hn::LoadU(d, v + at);
        lowest = hn::Min(lowest, x);
        highest = hn::Max(highest, x);
        finite = hn::Add(finite, hn::Mul(x, zero));
        if (at == n - lanes)
            break;
    }
    if (!hn::AllTrue(d, hn::Eq(finite, zero)))
        return false;
    low = FirstEqual(d, v, 0, n, hn::GetLane(hn::MinOfLanes(d, lowest)));
    high = FirstEqual(d, v, 0, n, hn::GetLane(hn::MaxOfLanes(d, highest)));
    return true;
}

double Largest(const double* v, std::size_t n)
{
    const hn::ScalableTag<double> d;
    using V = hn::Vec<decltype(d)>;
    const std::size_t lanes = hn::Lanes(d);
    const double none = -std::numeric_limits<double>::infinity();
    V best = hn::Set(d, none);
    std::size_t i = 0;
    // A NaN is never greater, so it never replaces the best so far.
    for (; i + lanes <= n; i += lanes) {
        const V x = hn::LoadU(d, v + i);
        best = hn::IfThenElse(hn::Gt(x, best), x, best);
    }
    double result = hn::GetLane(hn::MaxOfLanes(d, best));
    for (; i < n; ++i)
        if (v[i] > result)
            result = v[i];
    return result;
}

} // namespace HWY_NAMESPACE
} // namespace vorquel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vorquel {

HWY_EXPORT(SweepRun);
HWY_EXPORT(Extremes);
HWY_EXPORT(Largest);

double LargestSimd(const double* v, std::size_t n)
{
    return HWY_DYNAMIC_DISPATCH(Largest)(v, n);
}

bool ExtremesSimd(const double* v, std::size_t n, std::size_t& low, std::size_t& high)
{
    return HWY_DYNAMIC_DISPATCH(Extremes)(v, n, low, high);
}

void SweepRunSimd(const SweepConstants& k, double base, double delta, std::size_t j0, std::size_t count,
                  double* gain, double* phase)
{
    HWY_DYNAMIC_DISPATCH(SweepRun)(k, base, delta, j0, count, gain, phase);
}

} // namespace vorquel
#endif
