/*
 * Rounds a value to the preferred numbers around it, or lists those between two bounds. The decade
 * tables hold integers, and walk() scales them by powers of ten and hands them in ascending order
 * to a callback that decides when to stop. StandardBelow, StandardAbove and StandardValues are
 * such callbacks with a common relative slack, and StandardNearest chooses between the first two.
 * Input that is not positive and finite must be refused before decadeOf takes its logarithm.
 */
#include "series.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace vorquel {

namespace {

// The tables must stay ascending and within one decade: walk() visits them in this order, and its
// callers stop at the first value past their limit.
constexpr int E6[] = {10, 15, 22, 33, 47, 68};
constexpr int E12[] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr int E24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                       33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr int E48[] = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
                       215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
                       464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr int E96[] = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
                       147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
                       215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                       316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
                       464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
                       681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr int E192[] = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123, 124, 126,
    127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152, 154, 156, 158, 160,
    162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203,
    205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258,
    261, 264, 267, 271, 274, 277, 280, 284, 287, 291, 294, 298, 301, 305, 309, 312, 316, 320, 324, 328,
    332, 336, 340, 344, 348, 352, 357, 361, 365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417,
    422, 427, 432, 437, 442, 448, 453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530,
    536, 542, 549, 556, 562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673,
    681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

// The array sizes come from the initialisers, so a dropped or doubled entry fails the build here.
static_assert(std::size(E6) == 6 && std::size(E12) == 12 && std::size(E24) == 24);
static_assert(std::size(E48) == 48 && std::size(E96) == 96 && std::size(E192) == 192);

// Relative, and far below the gaps of roughly one per cent in E192, so it absorbs rounding in x
// without reaching a neighbouring value.
constexpr double Slack = 1e-9;

// 10^e, exact for |e| <= 22 where the power is a double.
double powerOfTen(int e)
{
    static constexpr double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return e >= 0 && e <= 22 ? exact[e] : std::pow(10.0, e);
}

// digits * 10^e, correctly rounded while 10^|e| is exact.
double scaled(int digits, int e)
{
    // Negative powers of ten are not exact doubles, so multiplying by one would round twice.
    // Dividing by the exact positive power rounds once: 47 / 10 is the double nearest to 4.7.
    return e >= 0 ? digits * powerOfTen(e) : digits / powerOfTen(-e);
}

int digitCount(ESeries s)
{
    // Relies on the enumerators being declared from E6 upwards.
    return s <= ESeries::E24 ? 2 : 3;
}

bool usable(double x)
{
    return std::isfinite(x) && x > 0;
}

// The standard values of decade d (values in [10^d, 10^(d+1))) are
// digits * 10^(d - digitCount + 1). Calls take(v) for the decades from..to
// in ascending order; stops when take returns false.
template <class Take>
void walk(ESeries s, int fromDecade, int toDecade, Take take)
{
    const std::span<const int> digits = SeriesDigits(s);
    // The table integers already span digitCount - 1 decades. For 4700 in E24, d = 3 and the shift
    // is 1, giving 47 * 10^2; for 4750 in E96 the shift is 2, giving 475 * 10^1.
    const int shift = digitCount(s) - 1;
    for (int d = fromDecade; d <= toDecade; ++d)
        for (int n : digits)
            if (!take(scaled(n, d - shift)))
                return;
}

int decadeOf(double x)
{
    // floor, not truncation, so that values below 1 land in the right decade: 0.0047 has log10
    // -2.33 and belongs to decade -3. Rounding in log10 near a power of ten can shift the result
    // by one, which the callers cover by walking a decade further on both sides.
    return static_cast<int>(std::floor(std::log10(x)));
}

double finiteOrNaN(double v)
{
    // Scaling can overflow to infinity at the top of the range or underflow to 0 at the bottom;
    // neither is a standard value.
    return std::isfinite(v) && v > 0 ? v : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

std::string_view SeriesName(ESeries s)
{
    constexpr std::string_view names[] = {"E6", "E12", "E24", "E48", "E96", "E192"};
    // The names must stay in the order of the enumerators, which index them.
    return names[static_cast<int>(s)];
}

std::optional<ESeries> SeriesFromName(std::string_view name)
{
    // Searches SeriesChoices, so a series left out of that table is not found by name. The match
    // is exact, including case.
    for (const SeriesChoice& c : SeriesChoices)
        if (SeriesName(c.series) == name)
            return c.series;
    return std::nullopt;
}

std::span<const int> SeriesDigits(ESeries s)
{
    switch (s) {
    case ESeries::E6:
        return E6;
    case ESeries::E12:
        return E12;
    case ESeries::E24:
        return E24;
    case ESeries::E48:
        return E48;
    case ESeries::E96:
        return E96;
    case ESeries::E192:
        break;
    }
    // The final return gives the function a result on each path. The span refers to a static
    // table, so it stays usable after the call.
    return E192;
}

std::vector<double> SeriesDecade(ESeries s)
{
    std::vector<double> values;
    for (int n : SeriesDigits(s))
        values.push_back(scaled(n, 1 - digitCount(s)));
    return values;
}

double StandardBelow(double x, ESeries s)
{
    if (!usable(x))
        return std::numeric_limits<double>::quiet_NaN();
    const int d = decadeOf(x);
    double best = std::numeric_limits<double>::quiet_NaN();
    // Keeps overwriting best until a value passes x. For 5000 in E24, 4700 is kept and 5100 ends
    // the walk.
    walk(s, d - 1, d + 1, [&](double v) {
        if (v > x * (1 + Slack))
            return false;
        best = v;
        return true;
    });
    return finiteOrNaN(best);
}

double StandardAbove(double x, ESeries s)
{
    if (!usable(x))
        return std::numeric_limits<double>::quiet_NaN();
    const int d = decadeOf(x);
    double best = std::numeric_limits<double>::quiet_NaN();
    // The first value not below x is the answer. The decade above is needed when x lies past the
    // last table entry: 8 in E6 is beyond 6.8 and goes to 10.
    walk(s, d - 1, d + 1, [&](double v) {
        if (v < x * (1 - Slack))
            return true;
        best = v;
        return false;
    });
    return finiteOrNaN(best);
}

double StandardNearest(double x, ESeries s)
{
    const double below = StandardBelow(x, s);
    const double above = StandardAbove(x, s);
    // One side can be missing at the limits of the double range. For an unusable x both are NaN,
    // and so is the result.
    if (std::isnan(above))
        return below;
    if (std::isnan(below))
        return above;
    // |log(above/x)| against |log(x/below)|; equal to 1e-12 is a tie.
    const double up = std::fabs(std::log(above / x));
    const double down = std::fabs(std::log(x / below));
    // Comparing ratios moves the midpoint to the geometric mean, 12.25 between 10 and 15 in E6. So
    // 12.4 goes to 15 (0.190 against 0.215), although 10 is closer by difference.
    return up < down - 1e-12 ? above : below;
}

std::vector<double> StandardValues(double low, double high, ESeries s)
{
    std::vector<double> values;
    if (!usable(low) || !usable(high) || high < low)
        return values;
    // Values below low are skipped and the first above high ends the walk. From 900 to 1200 in
    // E12, 820 is passed over, 1000 and 1200 are kept and 1500 stops it.
    walk(s, decadeOf(low) - 1, decadeOf(high) + 1, [&](double v) {
        if (v > high * (1 + Slack))
            return false;
        if (v >= low * (1 - Slack))
            values.push_back(v);
        return true;
    });
    return values;
}

} // namespace vorquel
