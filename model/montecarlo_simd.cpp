// The Monte Carlo's envelope kernels in SIMD lanes: the extremes with one
// lane per frequency, the counts with one lane per run.
// This file includes itself once per instruction set through Highway's
// foreach_target; the best one the machine has is picked on the first call.
// D = (q - p x)^2 + r x is one negated multiply-add, one multiply and one
// multiply-add per point (fused where the instruction set has them, which
// is why its D may differ from the portable form's in the last place).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "montecarlo_simd.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include "montecarlo_kernel.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

HWY_BEFORE_NAMESPACE();
namespace vorquel {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Frequencies go through in groups of up to four vectors that stay in
// registers while every run of the block passes over them.
template <class D, class V>
HWY_INLINE V DenominatorAt(D, V p, V q, V r, V x)
{
    const V t = hn::NegMulAdd(p, x, q);
    return hn::MulAdd(r, x, hn::Mul(t, t));
}

template <std::size_t N, class D>
HWY_INLINE void ExtremesGroup(D d, const RunBlock& b, const double* x, double* dMin, double* dMax)
{
    using V = hn::Vec<D>;
    const std::size_t lanes = hn::Lanes(d);
    V xs[N], lo[N], hi[N];
    for (std::size_t g = 0; g < N; ++g) {
        xs[g] = hn::LoadU(d, x + g * lanes);
        lo[g] = hn::LoadU(d, dMin + g * lanes);
        hi[g] = hn::LoadU(d, dMax + g * lanes);
    }
    for (std::size_t run = 0; run < b.runs; ++run) {
        const V p = hn::Set(d, b.p[run]), q = hn::Set(d, b.q[run]), r = hn::Set(d, b.r[run]);
        for (std::size_t g = 0; g < N; ++g) {
            const V v = DenominatorAt(d, p, q, r, xs[g]);
            lo[g] = hn::Min(lo[g], v);
            hi[g] = hn::Max(hi[g], v);
        }
    }
    for (std::size_t g = 0; g < N; ++g) {
        hn::StoreU(lo[g], d, dMin + g * lanes);
        hn::StoreU(hi[g], d, dMax + g * lanes);
    }
}

// Counting goes one frequency at a time, lanes across the runs: the
// frequency's bins stay in the first level cache while the whole block
// passes. The indices of a few vectors of runs go to a buffer first and are
// counted after: a count read back right after the vector store of its
// index would wait for the store.
constexpr std::size_t StretchVectors = 8;

void CountFrequency(const RunBlock& b, double x, const FrequencyBins& bins, std::size_t i)
{
    const hn::ScalableTag<double> d;
    const hn::RebindToUnsigned<decltype(d)> du;
    using V = hn::Vec<decltype(d)>;
    using VU = hn::Vec<decltype(du)>;
    const std::size_t lanes = hn::Lanes(d);
    HWY_ALIGN std::uint64_t index[StretchVectors * HWY_MAX_BYTES / sizeof(double)];
    const V xv = hn::Set(d, x);
    const int shift = int(bins.shift[i]);
    const VU base = hn::Set(du, bins.base[i]);
    const VU last = hn::Set(du, bins.last[i]);
    const VU offset = hn::Set(du, bins.offset[i]);
    for (std::size_t first = 0; first < b.runs; first += StretchVectors * lanes) {
        const std::size_t runs = std::min(StretchVectors * lanes, b.runs - first);
        // The block's arrays reach a whole vector past its last run.
        for (std::size_t v = 0; v < runs; v += lanes) {
            const std::size_t run = first + v;
            const V D = DenominatorAt(d, hn::LoadU(d, b.p + run), hn::LoadU(d, b.q + run), hn::LoadU(d, b.r + run), xv);
            const VU key = hn::ShiftRightSame(hn::BitCast(du, D), shift);
            hn::Store(hn::Add(hn::Min(hn::Sub(hn::Max(key, base), base), last), offset), du, index + v);
        }
        for (std::size_t k = 0; k < runs; ++k)
            ++bins.counts[index[k]];
    }
}

// Calls group<N>(at) over [0, points) in groups of four vectors, then two,
// then one; returns where the whole vectors end.
template <class D, class Group>
HWY_INLINE std::size_t ByGroups(D d, std::size_t points, const Group& group)
{
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + 4 * lanes <= points; i += 4 * lanes)
        group(std::integral_constant<std::size_t, 4>(), i);
    if (i + 2 * lanes <= points) {
        group(std::integral_constant<std::size_t, 2>(), i);
        i += 2 * lanes;
    }
    if (i + lanes <= points) {
        group(std::integral_constant<std::size_t, 1>(), i);
        i += lanes;
    }
    return i;
}

void EnvelopeExtremes(const RunBlock& b, const double* x, std::size_t points, double* dMin, double* dMax)
{
    const hn::ScalableTag<double> d;
    const std::size_t i = ByGroups(d, points, [&](auto n, std::size_t at) {
        ExtremesGroup<decltype(n)::value>(d, b, x + at, dMin + at, dMax + at);
    });
    if (i < points)
        EnvelopeExtremesPortable(b, x + i, points - i, dMin + i, dMax + i);
}

void EnvelopeCount(const RunBlock& b, const double* x, std::size_t points, const FrequencyBins& bins)
{
    for (std::size_t i = 0; i < points; ++i)
        CountFrequency(b, x[i], bins, i);
}

} // namespace HWY_NAMESPACE
} // namespace vorquel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vorquel {

HWY_EXPORT(EnvelopeExtremes);
HWY_EXPORT(EnvelopeCount);

void EnvelopeExtremesSimd(const RunBlock& b, const double* x, std::size_t points, double* dMin, double* dMax)
{
    HWY_DYNAMIC_DISPATCH(EnvelopeExtremes)(b, x, points, dMin, dMax);
}

void EnvelopeCountSimd(const RunBlock& b, const double* x, std::size_t points, const FrequencyBins& bins)
{
    HWY_DYNAMIC_DISPATCH(EnvelopeCount)(b, x, points, bins);
}

} // namespace vorquel
#endif
