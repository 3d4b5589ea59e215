/*
 * Reads a number with an optional SI prefix and unit in one pass from left to right. Sign, digits
 * and point are copied into number while the exponent is kept apart as an integer; the prefix is
 * added to that exponent, and only the joined text is converted, so rounding happens once. A
 * remainder that is neither unit nor prefix gives nothing.
 */
#include "quantity.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace vorquel {

namespace {

struct Prefix {
    std::string_view text;
    int exponent;
};
// Longest first, so that "meg" is not read as milli followed by "eg".
constexpr Prefix Prefixes[] = {
    {"meg", 6}, {"MEG", 6}, {"\u00B5", -6}, {"\u03BC", -6}, {"f", -15}, {"p", -12}, {"n", -9},
    {"u", -6},  {"m", -3},  {"k", 3},       {"K", 3},       {"M", 6},   {"G", 9},   {"T", 12},
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// rest must be the unit as a whole, not merely begin with it. The other ohm spellings count only
// when the given unit is U+03A9.
bool isUnit(std::string_view rest, std::string_view unit)
{
    if (rest == unit)
        return true;
    return unit == "\u03A9" && (rest == "ohm" || rest == "Ohm" || rest == "\u2126");
}

} // namespace

std::optional<double> QuantityValue(std::string_view text, std::string_view unit)
{
    std::size_t i = 0;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    bool digits = false;
    while (i < text.size() && isDigit(text[i])) {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && isDigit(text[i])) {
            number += text[i++];
            digits = true;
        }
    }
    // "+" or "." alone stops here, while "5." and ".5" go on.
    if (!digits)
        return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negative = text[j++] == '-';
        // An "e" without digits after it is no exponent: nothing reads so.
        if (j >= text.size() || !isDigit(text[j]))
            return std::nullopt;
        for (; j < text.size() && isDigit(text[j]); ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
        i = j;
    }
    std::string_view rest = text.substr(i);
    // One space is dropped; a trailing one with nothing after it is refused.
    if (rest.starts_with(' ')) {
        rest.remove_prefix(1);
        if (rest.empty())
            return std::nullopt;
    }
    // The unit is tried before the prefixes: with unit "m", "5m" is 5 and "5mm" is 5E-3.
    if (!rest.empty() && !isUnit(rest, unit)) {
        bool found = false;
        for (const Prefix& p : Prefixes) {
            if (rest.starts_with(p.text)) {
                const std::string_view after = rest.substr(p.text.size());
                // A matching prefix counts only if nothing or the unit follows it. "1Meg" with
                // unit "F" matches "M", but "eg" is left over and no later entry fits, so it is
                // refused.
                if (after.empty() || isUnit(after, unit)) {
                    exponent += p.exponent;
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            return std::nullopt;
    }
    // "11.25nF" with unit "F" is converted as "11.25e-9".
    number += 'e';
    number += std::to_string(exponent);
    double value = 0;
    const char* first = number.data() + (number[0] == '+');
    const auto [end, ec] = std::from_chars(first, number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone: an underflow is zero, an
        // overflow no number at all. The power of ten of the first
        // significant digit tells them apart.
        const std::string_view mantissa(number.data(), number.find('e'));
        const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
        const std::size_t firstDigit = mantissa.find_first_of("123456789");
        // "25" with exponent 400 has point 2 and firstDigit 0: 2 - 0 - 1 + 400 = 401, an overflow.
        // A leading sign shifts both positions by one and cancels out.
        const long long magnitude = firstDigit < point ? static_cast<long long>(point - firstDigit) - 1 + exponent
                                                       : static_cast<long long>(point) - static_cast<long long>(firstDigit) + exponent;
        if (magnitude > 0)
            return std::nullopt;
        return number[0] == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace vorquel
