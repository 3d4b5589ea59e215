// Axis ticks for the plots drawn from data: a step of 1, 2 or 5 times a
// power of ten that cuts a span into about five parts, and the tick's text
// with as many decimals as the step needs and the window's separator. The
// tolerance charts and the time-response plots label their axes with them.
#pragma once

#include <QString>

#include <string>

namespace vorquel::ui {

double tickStep(double span);
QString tickText(double v, double step, const std::string& separator);

} // namespace vorquel::ui
