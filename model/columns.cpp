#include "columns.h"

#include "sweep_kernel.h"

#include <cmath>

namespace vorquel {

namespace {

// floor(v), without the library call below 2^52 in size.
inline double Floor(double v)
{
    if (!(v > -0x1p52 && v < 0x1p52))
        return std::floor(v);
    const auto whole = static_cast<double>(static_cast<long long>(v));
    return whole > v ? whole - 1 : whole;
}

inline double ColumnOf(const ColumnSplit& split, std::size_t i)
{
    const double x = split.x(i);
    return Floor(split.width == 1 ? x : x / split.width);
}

bool Finite(double v)
{
    return v - v == 0;
}

// The first sample past `column`, the column of sample a, below end, and
// the column of that sample in `next`. `length` is a guess (the length of
// the column before), which makes the search short.
std::size_t ColumnEnd(const ColumnSplit& split, std::size_t a, double column, std::size_t end, std::size_t length,
                      double& next)
{
    // Most columns are as long as the one before, or a sample longer or
    // shorter: those ends are tried first.
    if (length >= 2 && a + length < end) {
        const std::size_t b = a + length;
        const double before = ColumnOf(split, b - 1);
        const double at = ColumnOf(split, b);
        if (before == column && at != column) {
            next = at;
            return b;
        }
        if (before == column && b + 1 < end) {
            const double after = ColumnOf(split, b + 1);
            if (after != column) {
                next = after;
                return b + 1;
            }
        }
        if (before != column && ColumnOf(split, b - 2) == column) {
            next = before;
            return b - 1;
        }
    }
    // Gallop from a until past the column, then halve back to its end:
    // inside is the last sample known in it, outside the first known past it.
    std::size_t inside = a;
    std::size_t outside = end;
    for (std::size_t step = length; a + step < end; step *= 2) {
        const double c = ColumnOf(split, a + step);
        if (c != column) {
            outside = a + step;
            next = c;
            break;
        }
        inside = a + step;
    }
    while (outside - inside > 1) {
        const std::size_t middle = inside + (outside - inside) / 2;
        const double c = ColumnOf(split, middle);
        if (c != column) {
            outside = middle;
            next = c;
        } else {
            inside = middle;
        }
    }
    return outside;
}

// One curve's samples [a, b) of one column.
void SummariseColumn(const double* samples, double column, std::size_t a, std::size_t b, ColumnSink& sink)
{
    std::size_t low = 0, high = 0;
    if (b - a >= 16 && ExtremesSimd(samples + a, b - a, low, high)) {
        sink.add({column, a, a + low, a + high, b - 1});
        return;
    }
    for (std::size_t i = a; i < b;) {
        if (!Finite(samples[i])) {
            sink.addBreak();
            ++i;
            continue;
        }
        ColumnSummary s{column, i, i, i, i};
        double low = samples[i];
        double high = low;
        for (++i; i < b; ++i) {
            const double v = samples[i];
            if (!Finite(v))
                break;
            if (v < low) {
                low = v;
                s.low = i;
            }
            if (v > high) {
                high = v;
                s.high = i;
            }
        }
        s.last = i - 1;
        sink.add(s);
    }
}

} // namespace

void SummariseBlock(const double* gain, const double* phase, std::size_t begin, std::size_t end,
                    const ColumnSplit& split, ColumnSink& gainSink, ColumnSink& phaseSink)
{
    std::size_t length = 1;
    double column = begin < end ? ColumnOf(split, begin) : 0;
    for (std::size_t a = begin; a < end;) {
        double next = 0;
        const std::size_t b = ColumnEnd(split, a, column, end, length, next);
        SummariseColumn(gain, column, a, b, gainSink);
        SummariseColumn(phase, column, a, b, phaseSink);
        length = b - a;
        a = b;
        column = next;
    }
}

void SummaryList::replay(ColumnSink& sink) const
{
    for (const ColumnSummary& s : m_summaries) {
        if (s.first == CurveBreak)
            sink.addBreak();
        else
            sink.add(s);
    }
}

KeptBuilder::KeptBuilder(const double* samples, std::vector<std::size_t>& kept) : m_samples(samples), m_kept(kept)
{
    m_kept.clear();
}

void KeptBuilder::add(const ColumnSummary& s)
{
    if (m_pending && s.column == m_open.column && s.first == m_open.last + 1) {
        if (m_samples[s.low] < m_samples[m_open.low])
            m_open.low = s.low;
        if (m_samples[s.high] > m_samples[m_open.high])
            m_open.high = s.high;
        m_open.last = s.last;
        return;
    }
    flush();
    m_open = s;
    m_pending = true;
}

void KeptBuilder::addBreak()
{
    flush();
    if (!m_kept.empty() && m_kept.back() != CurveBreak)
        m_kept.push_back(CurveBreak);
}

void KeptBuilder::finish()
{
    flush();
    if (!m_kept.empty() && m_kept.back() == CurveBreak)
        m_kept.pop_back();
}

void KeptBuilder::flush()
{
    if (!m_pending)
        return;
    m_pending = false;
    if (m_open.first == m_open.last) {
        // A column of one sample: first, lowest, highest and last are one.
        keep(m_open.first);
        return;
    }
    keep(m_open.first);
    keep(m_open.low < m_open.high ? m_open.low : m_open.high);
    keep(m_open.low < m_open.high ? m_open.high : m_open.low);
    keep(m_open.last);
}

} // namespace vorquel
