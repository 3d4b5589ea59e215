/*
 * Turns a pointer position in twips into a frequency and, by the chosen option button, a magnitude
 * or a phase. updateReadout() drives the rest: the readout functions invert the maps built by
 * frequencyAxis() and magnitudeAxis(), and showInBox() writes each result. The window's labels
 * must already hold the values of the drawn graph, since the scales are taken from them.
 */
#include "readout.h"

#include "graphwindow.h"
#include "numtext.h"
#include "plotarea.h"
#include "uitext.h"

#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace vorquel::ui {

double readFoWhole(std::string_view label7, int foMultiple, std::string_view separator)
{
    // A label of 4000 with foMultiple 2 gives 2000; foMultiple must not be zero.
    return WholeValue(LocaleNumber(label7, separator) / foMultiple);
}

AxisMap frequencyAxis(double foWhole, int spanFactor)
{
    return AxisMap::linear(0, plot::AxisX, 2.0 * spanFactor * foWhole, plot::AxisX + plot::SpanWidth);
}

AxisMap magnitudeAxis(double gmax)
{
    return AxisMap::linear(0, plot::AxisY, gmax, plot::AxisY - plot::GmaxHeight);
}

double readoutFrequency(double foWhole, int spanFactor, float x)
{
    // With foWhole 2000 and spanFactor 1, x 5610 lies halfway along the axis, (5610 - 120) / 10980
    // = 0.5, and reads 0.5 * 4000 = 2000 Hz.
    return frequencyAxis(foWhole, spanFactor).fromPlot(x);
}

double readoutMagnitude(double gmax, float y)
{
    return magnitudeAxis(gmax).fromPlot(y);
}

// As y grows downwards, y 780 reads 90 degrees, 3780 reads 0 and 6780 reads -90.
float readoutPhase(float y)
{
    // The phase scale is fixed and worked in single precision.
    return 90.0f * (static_cast<float>(plot::PhaseY) - y) / static_cast<float>(plot::PhaseHeight);
}

void showInBox(QLabel* box, double x, std::string_view fixedCode, const std::string& separator)
{
    const QString fixed = fromStd(NumberFormat(x, fixedCode, separator));
    // A QLabel's indent is -1 until it is set, so a negative one counts as 0; the margin lies on
    // both sides and is taken twice.
    const int room = box->contentsRect().width() - std::max(box->indent(), 0) - 2 * box->margin();
    const bool fits = box->fontMetrics().horizontalAdvance(fixed) <= room;
    box->setText(fits ? fixed : fromStd(NumberFormat(x, "00.00E+00", separator)));
}

void updateReadout(GraphWindow& w, float x, float y)
{
    const GraphLayout& layout = w.layout();
    const std::string& sep = w.separator();
    const auto show = [&](std::initializer_list<const char*> names, bool visible) {
        for (const char* name : names)
            w.label(name)->setVisible(visible);
    };
    const auto showFrequency = [&](const char* box) {
        w.FoWhole = readFoWhole(toStd(w.label("Label7")->text()), layout.foMultiple, sep);
        showInBox(w.label(box), readoutFrequency(w.FoWhole, layout.spanFactor, x), "0", sep);
    };
    const std::initializer_list<const char*> magnitudeMode = {"Label22", layout.magnitudeFrequencyBox,
                                                              "Label23", "Label24", "Label19"};
    const std::initializer_list<const char*> phaseMode = {"Label25", "Label20", "Label26",
                                                          "Label27", "Label21", "Label28"};
    if (w.option1()->isChecked()) {
        show(magnitudeMode, true);
        show(phaseMode, false);
        showFrequency(layout.magnitudeFrequencyBox);
        const double gmax = LocaleNumber(toStd(w.label(layout.gmaxLabel)->text()), sep);
        showInBox(w.label("Label19"), readoutMagnitude(gmax, y), "0.00", sep);
    }
    if (w.option2()->isChecked()) {
        show(phaseMode, true);
        show(magnitudeMode, false);
        showFrequency("Label20");
        showInBox(w.label("Label21"), readoutPhase(y), "0.00", sep);
    }
}

} // namespace vorquel::ui
