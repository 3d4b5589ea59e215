// AxisMap: the mapping of one plot axis between values (hertz, |Vo/Vi|,
// degrees, twips...) and plot coordinates, linear or logarithmic.
//
// The graph command maps its samples to the plot's twips with it; the
// readout maps the pointer back with fromPlot() through maps built from the
// label texts; paintCurves() (curves.h) maps stored plot coordinates onto a
// device. A map is given by a value and the plot coordinate it lands on,
// and by how far the plot moves (plotSpan) while the value moves valueSpan
// (for a logarithmic map valueSpan counts decades):
//
//   linear:       plot = plot0 + (v - value0) * plotSpan / valueSpan
//   logarithmic:  plot = plot0 + (log10 v - log10 value0) * plotSpan / valueSpan
//
// fromPlot() is the same relation solved for v. Products are formed in
// that order, so a map built from two ends reproduces the two-point formula
// (p - p0) * (v1 - v0) / (p1 - p0) to the last bit.
#pragma once

#include <cmath>

namespace vorquel::ui {

class AxisMap {
public:
    enum class Scale { Linear, Logarithmic };

    // value0 lands on plot0 and value1 on plot1.
    static AxisMap linear(double value0, double plot0, double value1, double plot1);
    // The same on a logarithmic axis; both values must be above zero.
    static AxisMap logarithmic(double value0, double plot0, double value1, double plot1);
    // value0 lands on plot0 and each unit of value moves the plot by
    // plotPerValue: plot = plot0 + (v - value0) * plotPerValue.
    static AxisMap scaled(double value0, double plot0, double plotPerValue);

    double toPlot(double value) const { return m_plot0 + transformed(value) * m_plotSpan / m_valueSpan; }
    double fromPlot(double plot) const;

    Scale scale() const { return m_scale; }
    // The terms of the mapping above.
    double value0() const { return m_value0; }
    double plot0() const { return m_plot0; }
    double valueSpan() const { return m_valueSpan; }
    double plotSpan() const { return m_plotSpan; }
    // False when a span is zero or not finite: such a map maps nothing.
    bool isValid() const;

private:
    AxisMap(Scale scale, double value0, double plot0, double valueSpan, double plotSpan);
    double transformed(double value) const
    {
        return m_scale == Scale::Linear ? value - m_value0 : std::log10(value) - std::log10(m_value0);
    }

    Scale m_scale;
    double m_value0;
    double m_plot0;
    double m_valueSpan; // in the scale's units: values, or decades
    double m_plotSpan;
};

} // namespace vorquel::ui
