// Short number texts for the tool windows: a value rounded to a number of
// significant digits, in plain positional form ("1998", "99,87") or with an
// SI prefix before its unit ("10,5 kΩ", "4,7 µF", "2 kHz").
//
// The caller passes the decimal separator, as for NumberFormat. A value
// that is not finite gives the same word as the result labels. Texts are
// UTF-8 (µ is U+00B5).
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
// 1.2E-8 F → "12 nF", 0 → "0 Ω". Beyond the prefixes the mantissa grows.
std::string EngineeringText(double x, std::string_view unit, int digits, std::string_view separator);

} // namespace vorquel
