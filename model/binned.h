// Percentiles of a stream of values without keeping the values: counts in
// equal bins between the stream's exact minimum and maximum, found in a
// first pass over the same values.
//
// The tolerance analysis bins fo, B, A and Q, and the logarithm of |Vo/Vi|
// at each frequency of the envelope; a run is drawn again from its index
// for the second pass, so no value needs to be stored.
//
// Error bound: binning is monotone, so the k-th smallest value falls in the
// bin where the cumulative count first reaches k; Percentile() gives that
// bin's middle, within half a bin, (high - low) / (2 bins), of the sample's
// nearest-rank percentile (plus the rounding of one division).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vorquel {

class BinnedValues {
public:
    BinnedValues() = default;
    BinnedValues(double low, double high, std::size_t bins)
        : m_low(low), m_high(high), m_scale(high > low ? double(bins) / (high - low) : 0), m_counts(bins, 0)
    {
    }

    std::size_t binOf(double x) const
    {
        const double b = (x - m_low) * m_scale;
        if (!(b > 0))
            return 0;
        return std::min(static_cast<std::size_t>(b), m_counts.size() - 1);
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
    double halfWidth() const { return m_scale > 0 ? 0.5 / m_scale : 0; }

    // The nearest-rank p-quantile (0 < p <= 1): the value of rank ceil(p n)
    // (p n a hair below an integer counts as that integer).
    double percentile(double p) const
    {
        std::uint64_t n = 0;
        for (std::uint64_t c : m_counts)
            n += c;
        if (n == 0)
            return std::numeric_limits<double>::quiet_NaN();
        if (m_scale == 0)
            return m_low;
        const auto rank = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(p * double(n) - 1e-9)));
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < m_counts.size(); ++i) {
            seen += m_counts[i];
            if (seen >= rank)
                return std::clamp(m_low + (double(i) + 0.5) / m_scale, m_low, m_high);
        }
        return m_high;
    }

private:
    double m_low = 0;
    double m_high = 0;
    double m_scale = 0;
    std::vector<std::uint32_t> m_counts;
};

} // namespace vorquel
