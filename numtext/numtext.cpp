#include "numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vorquel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number taken apart: sign, mantissa digits with the point's
// place, exponent. Both NumberValue and LocaleNumber convert through it.
struct Decimal {
    bool negative = false;
    std::string mantissa; // digits, with at most one '.'
    long long exponent = 0;
    bool hasDigits = false;
};

// Bounds an exponent of any typed length: one more digit gives at most 10,000,000,009 before
// addExponentDigit cuts it back, far inside long long.
constexpr long long ExponentCap = 1'000'000'000;

double toDouble(const Decimal& dec)
{
    if (!dec.hasDigits)
        return 0.0;
    std::string text = dec.mantissa;
    text += 'e';
    text += std::to_string(dec.exponent);

    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                           std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone: tell overflow from underflow by
        // the decimal magnitude of the first significant digit.
        const auto point = dec.mantissa.find('.');
        const long long intLen = static_cast<long long>(point == std::string::npos ? dec.mantissa.size() : point);
        const auto first = dec.mantissa.find_first_not_of("0.");
        if (first == std::string::npos) {
            value = 0;
        } else {
            const long long firstPos = static_cast<long long>(first);
            // Power of ten of the first significant digit. "123" with exponent 400 has intLen 3
            // and firstPos 0: 3 - 0 - 1 + 400 = 402, an overflow. "0.001" with exponent -400 has
            // intLen 1 and firstPos 4: 1 - 4 - 400 = -403, an underflow. The point itself takes up
            // a position, so the second form needs no - 1.
            const long long magnitude = firstPos < intLen ? intLen - firstPos - 1 + dec.exponent
                                                          : intLen - firstPos + dec.exponent;
            value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
    } else if (ec != std::errc()) {
        value = 0;
    }
    (void)end;
    // The sign goes on last, so it also reaches an infinity or a zero: "-0" gives -0.0, which
    // still compares equal to 0.
    return dec.negative ? -value : value;
}

void addExponentDigit(long long& exponent, char digit)
{
    exponent = std::min(exponent * 10 + (digit - '0'), ExponentCap);
}

} // namespace

TextCheck CheckNumber(std::string_view text)
{
    if (text.empty())
        return TextCheck::Missing;
    const bool charsOk = std::all_of(text.begin(), text.end(), [](char c) {
        return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
    });
    // NumberValue gives an infinity for a text such as "1E999", and this test turns it into Bad.
    if (!charsOk || !std::isfinite(NumberValue(text)))
        return TextCheck::Bad;
    return TextCheck::Ok;
}

double NumberValue(std::string_view text)
{
    std::size_t i = 0;
    // Moves i past whitespace before looking, so "1 0" reads as 10. The '\0' given at the end
    // matches none of the tests below, which is what stops the loops without a bounds check of
    // their own.
    const auto peek = [&]() -> char {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
            ++i;
        return i < text.size() ? text[i] : '\0';
    };

    Decimal dec;
    char c = peek();
    if (c == '+' || c == '-') {
        dec.negative = c == '-';
        ++i;
        c = peek();
    }
    bool point = false;
    // A second point ends the number: "1.2.3" gives 1.2.
    while (isDigit(c) || (c == '.' && !point)) {
        if (c == '.')
            point = true;
        else
            dec.hasDigits = true;
        dec.mantissa += c;
        ++i;
        c = peek();
    }
    // Without a mantissa digit the exponent is not read. An "E" with no digits after it leaves the
    // exponent at 0, so "5E" gives 5.
    if (dec.hasDigits && (c == 'e' || c == 'E')) {
        ++i;
        c = peek();
        bool negativeExponent = false;
        if (c == '+' || c == '-') {
            negativeExponent = c == '-';
            ++i;
            c = peek();
        }
        while (isDigit(c)) {
            addExponentDigit(dec.exponent, c);
            ++i;
            c = peek();
        }
        if (negativeExponent)
            dec.exponent = -dec.exponent;
    }
    return toDouble(dec);
}

std::string NumberFormat(double x, std::string_view code, std::string_view separator)
{
    if (!std::isfinite(x))
        return std::string(UndefinedWord);

    const auto ePos = code.find_first_of("eE");
    const bool scientific = ePos != std::string_view::npos;
    const std::string_view body = code.substr(0, ePos);
    const auto pointPos = body.find('.');
    // k counts the zeros before the code's point and d those after it: "00.00E+00" gives 2 and 2.
    // The min covers a code without a point, where pointPos is npos and the whole body is counted.
    const auto k = static_cast<int>(std::count(body.begin(), body.begin() + std::min(pointPos, body.size()), '0'));
    const int d = pointPos == std::string_view::npos
                      ? 0
                      : static_cast<int>(std::count(body.begin() + pointPos, body.end(), '0'));

    // A double has at most 309 integer digits; the fraction adds d.
    char buf[400];
    std::string digits; // integer digits then d fraction digits, no point
    std::string exponentText;
    if (!scientific) {
        const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, d);
        for (const char* p = buf; p != res.ptr; ++p)
            if (*p != '.')
                digits += *p;
        const int intDigits = static_cast<int>(digits.size()) - d;
        // Pads on the left only. At least one integer digit is already there, since to_chars
        // writes 0.5 with its leading 0.
        if (intDigits < k)
            digits.insert(0, static_cast<std::size_t>(k - intDigits), '0');
    } else {
        int e = 0;
        if (x == 0) {
            // Zero has no first significant digit to scale by, so its digits are written directly
            // and e stays 0.
            digits.assign(static_cast<std::size_t>(k + d), '0');
        } else {
            // |x| to k + d significant digits, correctly rounded; a rounding
            // that reaches the next decade shows up in to_chars' own exponent.
            const int precision = std::max(k + d - 1, 0);
            const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x),
                                           std::chars_format::scientific, precision);
            const char* p = buf;
            for (; p != res.ptr && *p != 'e'; ++p)
                if (*p != '.')
                    digits += *p;
            int decimalExponent = 0;
            // from_chars accepts a minus sign but no plus, so a plus is stepped over.
            std::from_chars(p + 1 + (p[1] == '+'), res.ptr, decimalExponent);
            // The point ends up k - 1 places further right, and the exponent drops by as much. For
            // 1.1254E-08 by "00.00E+00", precision 3 gives 1.125e-08, digits are 1125 and e = -8 -
            // 1 = -9, written as 11.25E-09.
            e = decimalExponent - (k - 1);
        }
        exponentText = e >= 0 ? "E+" : "E-";
        const std::string magnitude = std::to_string(e < 0 ? -e : e);
        if (magnitude.size() < 2)
            exponentText += '0';
        exponentText += magnitude;
    }

    std::string out;
    const bool allZero = digits.find_first_not_of('0') == std::string::npos;
    // The sign depends on the rounded digits: -0.001 by "0.00" gives "0.00", not "-0.00".
    if (x < 0 && !allZero)
        out += '-';
    const std::size_t intDigits = digits.size() - static_cast<std::size_t>(d);
    out.append(digits, 0, intDigits);
    if (d > 0) {
        out += separator;
        out.append(digits, intDigits, std::string::npos);
    }
    out += exponentText;
    return out;
}

std::string FixDecimalPoint(std::string_view text, std::string_view separator)
{
    std::string out(text);
    // find would match an empty separator at position 0, and replace would then put a point in
    // front of the text.
    if (separator.empty())
        return out;
    const auto pos = out.find(separator);
    if (pos != std::string::npos)
        out.replace(pos, separator.size(), ".");
    return out;
}

double LocaleNumber(std::string_view text, std::string_view separator)
{
    constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
    Decimal dec;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        dec.negative = text[i] == '-';
        ++i;
    }
    const auto takeDigits = [&](std::string& into) {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            into += text[i++];
        return i > start;
    };
    bool any = takeDigits(dec.mantissa);
    // i is at most text.size(), so substr cannot throw; at the end it gives an empty view, which
    // differs from any separator tested here.
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        dec.mantissa += '.';
        // takeDigits must stand before the ||: the other way round, digits found before the
        // separator would leave the fraction unread.
        any = takeDigits(dec.mantissa) || any;
    }
    if (!any)
        return NotANumber;
    dec.hasDigits = true;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // Stricter than NumberValue: "5E" is NaN here.
        if (i >= text.size() || !isDigit(text[i]))
            return NotANumber;
        while (i < text.size() && isDigit(text[i]))
            addExponentDigit(dec.exponent, text[i++]);
        if (negativeExponent)
            dec.exponent = -dec.exponent;
    }
    if (i != text.size())
        return NotANumber;
    return toDouble(dec);
}

std::int32_t WholeNumber(double x)
{
    // clamp would pass a NaN through, and casting it to an integer is undefined.
    if (std::isnan(x))
        return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Rounding and clamping come before the cast, so it only sees values an int32 can hold;
    // infinities land on lo or hi. In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(x), lo, hi));
}

double WholeValue(double x)
{
    return std::nearbyint(x);
}

bool ReadsBackAsNumber(std::string_view text, bool zeroTested)
{
    if (CheckNumber(text) != TextCheck::Ok)
        return false;
    // The second test catches zeros written otherwise, such as "0.00", which a field with a zero
    // test refuses as well.
    return !zeroTested || (!IsZeroText(text) && NumberValue(text) != 0);
}

} // namespace vorquel
