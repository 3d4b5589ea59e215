// The IEC 60063 preferred-number series that resistors and capacitors are
// sold in, and the rounding of any value to the standard values around it.
//
// The tables are the published values of one decade, not 10^(i/n) rounded:
// the two differ (E24 has 2.7, 3.0, 3.3, 3.6, 3.9, 4.3, 4.7 and 8.2, E192
// has 9.20). The standard-values window rounds the designed parts with these
// functions; the search for the best combination walks the values between
// two bounds with StandardValues().
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vorquel {

enum class ESeries { E6, E12, E24, E48, E96, E192 };

// "E6" .. "E192".
std::string_view SeriesName(ESeries s);
// The series of that name, or nothing.
std::optional<ESeries> SeriesFromName(std::string_view name);

// What the standard-values window and vorquel-cli's standard command offer
// each series for: resistors E12 to E192, capacitors E6 to E24.
struct SeriesChoice {
    ESeries series;
    bool resistors, capacitors;
};
inline constexpr SeriesChoice SeriesChoices[] = {
    {ESeries::E6, false, true},  {ESeries::E12, true, true},  {ESeries::E24, true, true},
    {ESeries::E48, true, false}, {ESeries::E96, true, false}, {ESeries::E192, true, false},
};

// The series' values of the decade 1 .. 10 as integers of its significant
// digits: 10, 15, 22 ... for E6; 100, 101, 102 ... for E192.
std::span<const int> SeriesDigits(ESeries s);

// The same values as doubles in [1, 10).
std::vector<double> SeriesDecade(ESeries s);

// The largest standard value <= x, the smallest >= x, and the nearer of the
// two by ratio (the smaller |log(v/x)|; a tie goes to the lower). A value
// within a relative 1e-9 of a standard value counts as that value, so that
// 4.7E3 or 1E-12 * 4.7 give 4.7 kilo or pico exactly. The result is the
// double nearest to the decimal standard value. x <= 0, a non-finite x or a
// result beyond the range of doubles gives NaN.
double StandardBelow(double x, ESeries s);
double StandardAbove(double x, ESeries s);
double StandardNearest(double x, ESeries s);

// Every standard value in [low, high], ascending (the same 1e-9 slack at
// both ends); empty when the bounds are not positive and finite.
std::vector<double> StandardValues(double low, double high, ESeries s);

} // namespace vorquel
