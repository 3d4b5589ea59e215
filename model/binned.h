// Percentiles and histograms of a stream of values without keeping the
// values: counts in bins between the stream's exact minimum and maximum,
// found in a first pass over the same values.
//
// The tolerance analysis bins fo, B, the centre gain and Q of every stable
// run, and the denominator D of |Vo/Vi|^2 at each frequency of the envelope,
// in RelativeBins; a run is drawn again from its index for the second pass,
// so no value needs to be stored. Its fo and B histograms are equal bins
// (BinnedValues), for the charts.
//
// RelativeBins cut a positive double's bit pattern, which grows with the
// value: the bins of shift s are the runs of 2^s consecutive doubles, so
// within the binade [2^e, 2^(e+1)) a bin is 2^(s+e-52) wide. The shift is
// the smallest that keeps [min, max] within the given number of bins.
// Error bound: binning is monotone, so the value of rank k falls in the bin
// where the cumulative count first reaches k; value() gives the middle of
// that bin (cut to [min, max]), within
//   (bin width) / 2 <= 2^(s-53) x
// of every value x in it, for s <= 52 and x of at least DBL_MIN; a bin that
// holds one double (s = 0) gives it exactly.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vorquel {

// Equal bins from low to high; a value outside goes to the nearest end bin,
// NaN to the first.
class BinnedValues {
public:
    BinnedValues() = default;
    // Worked out on halves, exact for normal doubles, so that a range as
    // wide as the doubles' own does not overflow.
    BinnedValues(double low, double high, std::size_t bins)
        : m_low(low), m_high(high), m_scale(high > low ? double(bins) / (high / 2 - low / 2) : 0), m_counts(bins, 0)
    {
        if (!std::isfinite(m_scale))
            m_scale = 0;
    }

    std::size_t binOf(double x) const
    {
        const double b = (x / 2 - m_low / 2) * m_scale;
        if (!(b > 0))
            return 0;
        // Compared as a double first: converting one at or beyond the range
        // of size_t (infinity among them) is undefined.
        const double last = double(m_counts.size() - 1);
        return b >= last ? m_counts.size() - 1 : static_cast<std::size_t>(b);
    }
    void add(double x) { ++m_counts[binOf(x)]; }
    void merge(const BinnedValues& other)
    {
        for (std::size_t i = 0; i < m_counts.size(); ++i)
            m_counts[i] += other.m_counts[i];
    }

    double low() const { return m_low; }
    double high() const { return m_high; }
    std::size_t size() const { return m_counts.size(); }
    std::uint64_t count(std::size_t bin) const { return m_counts[bin]; }

private:
    double m_low = 0;
    double m_high = 0;
    double m_scale = 0;
    std::vector<std::uint32_t> m_counts;
};

// The nearest-rank p-quantile of n values (0 < p <= 1) is the value of rank
// ceil(p n), 1-based (p n a hair below an integer counts as that integer).
inline std::uint64_t NearestRank(double p, std::uint64_t n)
{
    return std::clamp<std::uint64_t>(static_cast<std::uint64_t>(std::ceil(p * double(n) - 1e-9)), 1, n);
}

// The bins holding the values of the given ranks (1-based, ascending), in
// one scan of the counts; a rank beyond the total gives the last bin.
template <std::size_t N>
std::array<std::size_t, N> BinsOfRanks(const std::uint32_t* counts, std::size_t size,
                                       const std::array<std::uint64_t, N>& ranks)
{
    std::array<std::size_t, N> bins;
    bins.fill(size - 1);
    std::size_t next = 0;
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < size && next < N; ++i) {
        seen += counts[i];
        while (next < N && seen >= ranks[next])
            bins[next++] = i;
    }
    return bins;
}

// Bins of a positive value over its bit pattern (see the top of the file).
// A value below min or above max (NaN and negative values above max) goes
// to the nearest end bin.
class RelativeBins {
public:
    RelativeBins() = default;
    RelativeBins(double min, double max, std::size_t maxBins)
        : m_min(min), m_max(max)
    {
        // 0 for min below the positive doubles, +inf's pattern for max
        // beyond them (or NaN).
        m_lowBits = min > 0 ? std::bit_cast<std::uint64_t>(min) : 0;
        m_highBits = std::bit_cast<std::uint64_t>(max < HUGE_VAL ? max : HUGE_VAL);
        if (!(max > 0) || m_highBits < m_lowBits)
            m_highBits = m_lowBits;
        while (m_shift < 63 && (m_highBits >> m_shift) - (m_lowBits >> m_shift) + 1 > maxBins)
            ++m_shift;
        m_base = m_lowBits >> m_shift;
        m_last = (m_highBits >> m_shift) - m_base;
    }

    std::uint64_t shift() const { return m_shift; }
    std::uint64_t base() const { return m_base; }
    std::uint64_t last() const { return m_last; }
    std::size_t size() const { return std::size_t(m_last + 1); }
    double min() const { return m_min; }
    double max() const { return m_max; }

    std::size_t binOf(double x) const
    {
        const std::uint64_t key = std::bit_cast<std::uint64_t>(x) >> m_shift;
        return std::size_t(std::min(std::max(key, m_base) - m_base, m_last));
    }

    // The middle of the bin's doubles within [min, max].
    double value(std::size_t bin) const
    {
        const std::uint64_t first = std::max(m_lowBits, (m_base + bin) << m_shift);
        const std::uint64_t last = std::min(m_highBits, ((m_base + bin + 1) << m_shift) - 1);
        const double low = std::bit_cast<double>(first);
        if (last <= first)
            return low;
        const double high = std::bit_cast<double>(last);
        return low + (high - low) / 2;
    }

    // The relative error bound of value() on the bin of any value in
    // [min, max]: 0 when every bin holds one double, infinite when min is
    // below the normal doubles or a bin spans more than a binade.
    double bound() const
    {
        if (m_shift == 0)
            return 0;
        if (!(m_min >= std::numeric_limits<double>::min()) || m_shift > 52)
            return HUGE_VAL;
        return std::ldexp(1.0, int(m_shift) - 53);
    }

private:
    double m_min = 0, m_max = 0;
    std::uint64_t m_lowBits = 0, m_highBits = 0;
    std::uint64_t m_shift = 0, m_base = 0, m_last = 0;
};

} // namespace vorquel
