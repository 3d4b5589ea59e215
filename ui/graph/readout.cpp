#include "readout.h"

#include "graphwindow.h"
#include "numtext.h"
#include "plotarea.h"
#include "uitext.h"

#include <QLabel>
#include <QRadioButton>

namespace vorquel::ui {

std::int32_t readFoWhole(std::string_view label7, int foMultiple, std::string_view separator)
{
    return WholeNumber(LocaleNumber(label7, separator) / foMultiple);
}

AxisMap frequencyAxis(std::int32_t foWhole, int spanFactor)
{
    return AxisMap::linear(0, plot::AxisX, 2.0 * spanFactor * foWhole, plot::AxisX + plot::SpanWidth);
}

AxisMap magnitudeAxis(double gmax)
{
    return AxisMap::linear(0, plot::AxisY, gmax, plot::AxisY - plot::GmaxHeight);
}

double readoutFrequency(std::int32_t foWhole, int spanFactor, float x)
{
    return frequencyAxis(foWhole, spanFactor).fromPlot(x);
}

double readoutMagnitude(double gmax, float y)
{
    return magnitudeAxis(gmax).fromPlot(y);
}

float readoutPhase(float y)
{
    // The phase scale is fixed and worked in single precision.
    return 90.0f * (static_cast<float>(plot::PhaseY) - y) / static_cast<float>(plot::PhaseHeight);
}

void updateReadout(GraphWindow& w, float x, float y)
{
    const GraphLayout& layout = w.layout();
    const std::string& sep = w.separator();
    const auto show = [&](std::initializer_list<const char*> names, bool visible) {
        for (const char* name : names)
            w.label(name)->setVisible(visible);
    };
    const auto readFrequency = [&] {
        w.FoWhole = readFoWhole(toStd(w.label("Label7")->text()), layout.foMultiple, sep);
        return fromStd(NumberFormat(readoutFrequency(w.FoWhole, layout.spanFactor, x), "0", sep));
    };
    const std::initializer_list<const char*> magnitudeMode = {"Label22", layout.magnitudeFrequencyBox,
                                                              "Label23", "Label24", "Label19"};
    const std::initializer_list<const char*> phaseMode = {"Label25", "Label20", "Label26",
                                                          "Label27", "Label21", "Label28"};
    if (w.option1()->isChecked()) {
        show(magnitudeMode, true);
        show(phaseMode, false);
        w.label(layout.magnitudeFrequencyBox)->setText(readFrequency());
        const double gmax = LocaleNumber(toStd(w.label(layout.gmaxLabel)->text()), sep);
        w.label("Label19")->setText(fromStd(NumberFormat(readoutMagnitude(gmax, y), "0.00", sep)));
    }
    if (w.option2()->isChecked()) {
        show(phaseMode, true);
        show(magnitudeMode, false);
        w.label("Label20")->setText(readFrequency());
        w.label("Label21")->setText(fromStd(NumberFormat(readoutPhase(y), "0.00", sep)));
    }
}

} // namespace vorquel::ui
