#include "readout.h"

#include "controls.h"
#include "graphwindow.h"
#include "numtext.h"
#include "plotarea.h"

#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace vorquel::ui {

double ReadFoWhole(std::string_view label7, int foMultiple, std::string_view separator)
{
    return WholeValue(LocaleNumber(label7, separator) / foMultiple);
}

double ReadoutFrequency(double foWhole, int spanFactor, float x)
{
    // f = FoWhole * 2S * (X - 120) / 10980
    return foWhole * 2.0 * spanFactor * (x - plot::AxisX) / plot::SpanWidth;
}

double ReadoutMagnitude(double gmax, float y)
{
    // m = (7980 - Y) * Gmax / 7500
    return (plot::AxisY - y) * gmax / plot::GmaxHeight;
}

float ReadoutPhase(float y)
{
    // phi = 90 (3780 - Y) / 3000
    return 90.0f * (static_cast<float>(plot::PhaseY) - y) / static_cast<float>(plot::PhaseHeight);
}

void ShowInBox(QLabel* box, double x, std::string_view fixedCode, const std::string& separator)
{
    const QString fixed = fromStd(NumberFormat(x, fixedCode, separator));
    const int room = box->contentsRect().width() - std::max(box->indent(), 0) - 2 * box->margin();
    const bool fits = box->fontMetrics().horizontalAdvance(fixed) <= room;
    box->setText(fits ? fixed : fromStd(NumberFormat(x, "00.00E+00", separator)));
}

void UpdateReadout(GraphWindow& w, float x, float y)
{
    const GraphLayout& layout = w.layout();
    const std::string& sep = w.separator();
    const auto show = [&](std::initializer_list<const char*> names, bool visible) {
        for (const char* name : names)
            w.label(name)->setVisible(visible);
    };
    const auto showFrequency = [&](const char* box) {
        w.FoWhole = ReadFoWhole(toStd(w.label("Label7")->text()), layout.foMultiple, sep);
        ShowInBox(w.label(box), ReadoutFrequency(w.FoWhole, layout.spanFactor, x), "0", sep);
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
        ShowInBox(w.label("Label19"), ReadoutMagnitude(gmax, y), "0.00", sep);
    }
    if (w.option2()->isChecked()) {
        show(phaseMode, true);
        show(magnitudeMode, false);
        showFrequency("Label20");
        ShowInBox(w.label("Label21"), ReadoutPhase(y), "0.00", sep);
    }
}

} // namespace vorquel::ui
