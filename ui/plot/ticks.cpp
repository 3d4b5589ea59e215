/*
 * Picks a round spacing for axis ticks and writes each value with the decimals that spacing needs.
 */
#include "ticks.h"

#include <algorithm>
#include <cmath>

namespace vorquel::ui {

double tickStep(double span)
{
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

QString tickText(double v, double step, const std::string& separator)
{
    // A step of 0.05 has floor(-1.301) = -2, so 2 decimals; 20 gives -1, raised to 0.
    const int decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    // A tick a rounding away from 0 is 0, not "-0".
    if (std::fabs(v) < step * 1e-9)
        v = 0;
    return QString::number(v, 'f', decimals).replace(QLatin1Char('.'), QString::fromStdString(separator));
}

} // namespace vorquel::ui
