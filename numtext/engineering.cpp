/*
 * Turns doubles into short display text in two stages: the value is first rounded to decimal
 * digits and a power of ten, then those digits are laid out around the separator. Form and prefix
 * are chosen from the exponent after rounding, so 999.96 at four digits becomes "1 k" and not
 * "1000". Fixed decimals go through NumberFormat instead. Signs are added apart, since the
 * rounding works on |x|.
 */
#include "engineering.h"

#include "numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace vorquel {

namespace {

// The decimal digits of |x| rounded to `digits` significant ones, and the
// power of ten of the first: |x| ≈ d0.d1d2… × 10^exponent.
struct Rounded {
    std::string digits;
    int exponent = 0;
};

// Lets to_chars round in scientific form and splits its output: 10500 at four digits gives
// "1.050e+04", hence digits "1050" and exponent 4. The digit count is clamped to 1..17, which also
// keeps the text well within the buffer.
Rounded RoundSignificant(double x, int digits)
{
    digits = std::clamp(digits, 1, 17);
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific, digits - 1);
    const std::string_view text(buffer, result.ptr - buffer);
    const auto e = text.find('e');
    Rounded out;
    for (char c : text.substr(0, e))
        if (c != '.')
            out.digits += c;
    // from_chars accepts a leading minus but not a plus, so the plus is skipped.
    const std::string_view exponent = text.substr(e + 1 + (text[e + 1] == '+'));
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), out.exponent);
    return out;
}

// The digits with the point after the first `whole` of them (zeros added
// on either side as needed).
std::string Positional(const std::string& digits, int whole, std::string_view separator)
{
    std::string out;
    // With whole = -2, "1" becomes "0.001".
    if (whole <= 0) {
        out = "0";
        out += separator;
        out.append(static_cast<std::size_t>(-whole), '0');
        out += digits;
    } else if (whole >= static_cast<int>(digits.size())) {
        out = digits;
        out.append(static_cast<std::size_t>(whole) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(whole));
        out += separator;
        out += digits.substr(static_cast<std::size_t>(whole));
    }
    return out;
}

// E+05, E-12, E+300: the sign and at least two digits.
std::string ExponentText(int e)
{
    std::string out = e < 0 ? "E-" : "E+";
    if (std::abs(e) < 10)
        out += '0';
    return out + std::to_string(std::abs(e));
}

// Keeps at least one digit. Zeros dropped here that stand before the point come back in
// Positional: 100 is trimmed to "1", then padded to three places.
std::string TrimZeros(std::string digits)
{
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return digits;
}

} // namespace

std::string SignificantText(double x, int digits, std::string_view separator)
{
    if (!std::isfinite(x))
        return std::string(UndefinedWord);
    if (x == 0)
        return "0";
    const Rounded r = RoundSignificant(x, digits);
    std::string out = x < 0 ? "-" : "";
    if (r.exponent >= 15 || r.exponent < -6) {
        out += Positional(r.digits, 1, separator);
        return out + ExponentText(r.exponent);
    }
    return out + Positional(r.digits, r.exponent + 1, separator);
}

std::string EngineeringText(double x, std::string_view unit, int digits, std::string_view separator)
{
    if (!std::isfinite(x))
        return std::string(UndefinedWord);
    static constexpr std::string_view Prefixes[] = {"f", "p", "n", "\u00B5", "m", "", "k", "M", "G", "T"};
    constexpr int Lowest = -5; // femto: 10^(3 × -5)
    constexpr int Highest = 4; // tera
    if (x == 0)
        return "0 " + std::string(unit);
    const Rounded r = RoundSignificant(x, digits);
    // The group of three powers of ten the first digit falls in, floored.
    const int group = r.exponent >= 0 ? r.exponent / 3 : -((2 - r.exponent) / 3);
    std::string out = x < 0 ? "-" : "";
    // 4.7E-20 has exponent -20 and group -7, so two digits precede the point: "47E-21".
    if (r.exponent >= 18 || r.exponent < -18) {
        out += Positional(TrimZeros(r.digits), r.exponent - 3 * group + 1, separator);
        out += ExponentText(3 * group);
        out += ' ';
        return out.append(unit);
    }
    // Clamping keeps the index inside Prefixes; the point moves instead. 5E15 has group 5 but
    // takes T, leaving four whole digits: "5000 T".
    const int prefix = std::clamp(group, Lowest, Highest);
    out += Positional(TrimZeros(r.digits), r.exponent - 3 * prefix + 1, separator);
    out += ' ';
    out += Prefixes[prefix - Lowest];
    return out.append(unit);
}

std::string FixedText(double x, int decimals, std::string_view unit, std::string_view separator)
{
    if (!std::isfinite(x))
        return std::string(UndefinedWord);
    const std::string code = decimals > 0 ? "0." + std::string(std::size_t(std::clamp(decimals, 1, 17)), '0') : "0";
    std::string out = NumberFormat(x, code, separator);
    if (!unit.empty())
        out.append(" ").append(unit);
    return out;
}

std::string SignedText(double x, int decimals, std::string_view unit, std::string_view separator)
{
    std::string out = FixedText(x, decimals, unit, separator);
    // Tests the formatted text, not x, so rounding decides the sign; the word for a non-finite
    // value gets none.
    if (std::isfinite(x) && out.front() != '-')
        out.insert(0, 1, '+');
    return out;
}

std::string ShortestText(double x, std::string_view separator)
{
    if (!std::isfinite(x))
        return std::string(UndefinedWord);
    std::string out;
    // Seventeen significant digits identify any double, so the loop needs no more. The test reads
    // the text back with the same separator it was written with.
    for (int digits = 2; digits <= 17; ++digits) {
        const Rounded r = RoundSignificant(x, digits);
        out = x < 0 ? "-" : "";
        out += Positional(r.digits, 1, separator);
        out += ExponentText(r.exponent);
        if (LocaleNumber(out, separator) == x)
            break;
    }
    return out;
}

} // namespace vorquel
