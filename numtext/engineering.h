// Short number texts for the tool windows: a value rounded to a number of
// significant digits, in plain positional form ("1998", "99,87") or with an
// SI prefix before its unit ("10,5 kΩ", "4,7 µF", "2 kHz"); a fixed number
// of decimals with a unit ("12,50 %") or with its sign ("+0,25 dB"); and the
// shortest text that reads back to the same double, for a field.
//
// The caller passes the decimal separator, as for NumberFormat. A value
// that is not finite gives the same word as the result labels, without a
// unit. Texts are UTF-8 (µ is U+00B5).
#pragma once

#include <string>
#include <string_view>

namespace vorquel {

// x rounded to `digits` significant digits (1 to 17), zeros kept:
// 1999.99 → "2000", 99.8712 → "99.87", 100 → "100.0" (digits 4). Values
// of 1E15 and above or below 1E-6 keep the digits in the form "1.235E+20".
std::string SignificantText(double x, int digits, std::string_view separator);

// x with the SI prefix (f p n µ m, none, k M G T) that puts the mantissa in
// [1, 1000), rounded to `digits` significant digits with trailing zeros
// dropped, then a space and the prefixed unit: 10500 Ω → "10.5 kΩ",
// 1.2E-8 F → "12 nF", 0 → "0 Ω". Just beyond the prefixes the mantissa
// grows ("5000 THz", "0.001 fF"); from 1E18 up and below 1E-18 the text
// takes the engineering E form, an exponent that is a multiple of three
// and the bare unit: 2E300 Hz → "2E+300 Hz", 4.7E-20 F → "47E-21 F".
std::string EngineeringText(double x, std::string_view unit, int digits, std::string_view separator);

// x with `decimals` decimals (0 to 17), then a space and the unit (none
// when the unit is empty): 12.5, "%" → "12.50 %" (decimals 2).
std::string FixedText(double x, int decimals, std::string_view unit, std::string_view separator);

// As FixedText, with the sign always written; a value that rounds to zero
// is "+0.00": 0.25 → "+0.25 dB", -0.004 → "+0.00 dB" (decimals 2).
std::string SignedText(double x, int decimals, std::string_view unit, std::string_view separator);

// The shortest text of at least two significant digits in the form
// "1.05E+04" (mantissa, E, sign, two or more exponent digits) that reads
// back to exactly x: LocaleNumber(text, separator) == x.
std::string ShortestText(double x, std::string_view separator);

} // namespace vorquel
