/*
 * Builds axis maps and maps plot coordinates back to values. Each factory reduces its arguments to
 * a start point and two spans, so both scales share one formula. The factories check nothing;
 * isValid() tells afterwards whether a map is usable.
 */
#include "axismap.h"

#include <cmath>

namespace vorquel::ui {

AxisMap::AxisMap(Scale scale, double value0, double plot0, double valueSpan, double plotSpan)
    : m_scale(scale), m_value0(value0), m_plot0(plot0), m_valueSpan(valueSpan), m_plotSpan(plotSpan)
{
}

AxisMap AxisMap::linear(double value0, double plot0, double value1, double plot1)
{
    return AxisMap(Scale::Linear, value0, plot0, value1 - value0, plot1 - plot0);
}

AxisMap AxisMap::logarithmic(double value0, double plot0, double value1, double plot1)
{
    // 10 at 0 and 1000 at 200 give a span of 2 decades, so 100 lands on 100.
    return AxisMap(Scale::Logarithmic, value0, plot0, std::log10(value1) - std::log10(value0), plot1 - plot0);
}

AxisMap AxisMap::scaled(double value0, double plot0, double plotPerValue)
{
    return AxisMap(Scale::Linear, value0, plot0, 1, plotPerValue);
}

double AxisMap::fromPlot(double plot) const
{
    // On a logarithmic map this is in decades: in that example, plot 50 is 0.5 decades, or about
    // 31.6.
    const double moved = (plot - m_plot0) * m_valueSpan / m_plotSpan;
    return m_scale == Scale::Linear ? m_value0 + moved : std::pow(10.0, std::log10(m_value0) + moved);
}

bool AxisMap::isValid() const
{
    const bool ends = std::isfinite(m_value0) && std::isfinite(m_plot0)
                      && (m_scale == Scale::Linear || m_value0 > 0);
    return ends && std::isfinite(m_valueSpan) && std::isfinite(m_plotSpan) && m_valueSpan != 0
           && m_plotSpan != 0;
}

} // namespace vorquel::ui
