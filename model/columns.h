// What a plot keeps of the sweep's curves: of each plot column the first,
// the lowest, the highest and the last sample. The sweep (sweep.h) works it
// out block by block while the samples it has just written are still in the
// cache, so a long sweep is read back from memory only as far as the few
// samples kept; the graph command maps the kept samples onto the plot.
//
// The reduction is done on the sample values: the plot's y mapping is a
// straight line, so the lowest and highest values are the lowest and highest
// points whichever way up the axis runs, and the mapping can be chosen after
// the sweep (the graph's scales come from the largest samples). The x mapping
// decides the columns, so it is given to the sweep.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace vorquel {

// Where the samples fall on the plot: sample i lies at the single-precision
// plot x(i) = plot0 + (i − index0)·plotPerIndex, worked out in that order
// (as a linear axis map of the sample index gives it), in the column
// floor(x(i) / width). plotPerIndex must be positive, so that x does not
// decrease as i grows.
struct ColumnSplit {
    double index0;
    double plot0;
    double plotPerIndex;
    double width;

    double x(std::size_t i) const
    {
        return static_cast<float>(plot0 + (static_cast<double>(i) - index0) * plotPerIndex);
    }
};

// In a list of kept samples: the curve stops here and starts again after.
inline constexpr std::size_t CurveBreak = std::numeric_limits<std::size_t>::max();

// The indices of the samples kept of each curve, in increasing order. Of
// equal values the first one met is kept. A sample that is NaN or infinite
// is left out and breaks its curve, as a segment with such an end is not
// drawn.
struct KeptSamples {
    std::vector<std::size_t> gain;
    std::vector<std::size_t> phase;
    // The largest of the first `compared` magnitudes (the sweep's parameter)
    // as "take each sample not below the largest so far" finds it from
    // sample 0: NaN when sample 0 is NaN, else the largest that is not NaN.
    double gainLargest = 0;
};

// One column's share of a curve: its first, lowest, highest and last sample.
struct ColumnSummary {
    double column;
    std::size_t first, low, high, last;
};

// Takes the summaries of a curve in order of their samples.
class ColumnSink {
public:
    virtual ~ColumnSink() = default;
    virtual void add(const ColumnSummary& summary) = 0;
    // A non-finite sample: the curve stops and starts again after it.
    virtual void addBreak() = 0;
};

// Keeps the summaries as they come, breaks as first == CurveBreak, for a
// block whose neighbours are not done yet.
class SummaryList : public ColumnSink {
public:
    void add(const ColumnSummary& summary) override { m_summaries.push_back(summary); }
    void addBreak() override { m_summaries.push_back({0, CurveBreak, CurveBreak, CurveBreak, CurveBreak}); }
    void replay(ColumnSink& sink) const;

private:
    std::vector<ColumnSummary> m_summaries;
};

// Writes the kept samples of a curve. A column cut in two by a block
// boundary is joined again, so blocks give what one pass gives.
class KeptBuilder : public ColumnSink {
public:
    KeptBuilder(const double* samples, std::vector<std::size_t>& kept);
    void add(const ColumnSummary& summary) override;
    void addBreak() override;
    // Writes the column still open; call once at the end.
    void finish();

private:
    void keep(std::size_t i)
    {
        if (m_kept.empty() || m_kept.back() != i)
            m_kept.push_back(i);
    }
    void flush();

    const double* m_samples;
    std::vector<std::size_t>& m_kept;
    bool m_pending = false;
    ColumnSummary m_open{};
};

// Summarises samples [begin, end) of both curves into the columns of split.
void SummariseBlock(const double* gain, const double* phase, std::size_t begin, std::size_t end,
                    const ColumnSplit& split, ColumnSink& gainSink, ColumnSink& phaseSink);

} // namespace vorquel
