// Number text: the traffic between what the user types, the numbers the
// formulas use and the texts the labels show.
//
// The main window's CheckNumberText calls CheckNumber and shows the message
// it names; NumberValue converts every typed field (a point is always the
// decimal separator); NumberFormat writes every result with the locale's
// separator, which the caller passes in; FixDecimalPoint turns a design
// result back into a text NumberValue reads; LocaleNumber reads a label that
// NumberFormat wrote, which is how the graph readout takes its scales.
// Texts are UTF-8.
#pragma once

#include "translate.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vorquel {

// What a label shows for a result that is not a finite number. The formats
// give it in Italian, as the windows compare it; a window shows it through
// translated() (language.h).
inline constexpr std::string_view UndefinedWord = QT_TRANSLATE_NOOP("vorquel", "non definito");

enum class TextCheck { Ok, Missing, Bad };

// Empty text: Missing. A character other than 0-9 . e E - +, or a value too
// large for a double: Bad. Only the characters are tested, not their order.
TextCheck CheckNumber(std::string_view text);

// The zero test of the commands: the text is exactly "0".
inline bool IsZeroText(std::string_view text) { return text == "0"; }

// The leading number of the text, whitespace skipped anywhere: sign, digits
// with at most one point, optional exponent. No leading number gives 0; a
// value too large for a double gives an infinity.
double NumberValue(std::string_view text);

// Formats x by one of the codes "0", "0.00", "00E+00", "00.00E+00",
// "000.00E+00" with the given decimal separator. Scientific codes always
// give the mantissa exactly as many integer digits as the code has zeros
// before its point. A non-finite x gives UndefinedWord.
std::string NumberFormat(double x, std::string_view code, std::string_view separator);

// Replaces the first decimal separator in the text by a point.
std::string FixDecimalPoint(std::string_view text, std::string_view separator);

// Reads a text of the form [sign]digits[separator digits][E sign digits]
// back to a double; any other text gives NaN.
double LocaleNumber(std::string_view text, std::string_view separator);

// The nearest 32-bit integer, halves to even; out of range clamps, NaN gives 0.
std::int32_t WholeNumber(double x);

// The nearest whole number, halves to even, over the whole double range;
// a non-finite x stays as it is.
double WholeValue(double x);

// Whether a result text can go on into a field: the field's own checks
// pass it (CheckNumber) and, for a field with a zero test, it is neither
// the text "0" nor a value of zero.
bool ReadsBackAsNumber(std::string_view text, bool zeroTested);

} // namespace vorquel
