// Any double through every format code with a point or a comma: the text
// has the code's shape, and reading it back gives the value within half a
// unit of its last shown digit; a value that is not finite gives the word.
// Input: 8 bytes of a double, a byte choosing the code, a byte choosing the
// separator.
#include "numtext.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace vorquel;

namespace {

struct Code {
    const char* text;
    int k; // integer digits
    int d; // decimals
    bool scientific;
};
constexpr Code Codes[] = {{"0", 1, 0, false},
                          {"0.00", 1, 2, false},
                          {"00E+00", 2, 0, true},
                          {"00.00E+00", 2, 2, true},
                          {"000.00E+00", 3, 2, true}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the shape and gives the power of ten of the last shown digit.
bool shape(const std::string& t, const Code& code, std::string_view sep, double x, int& lastDigit)
{
    std::size_t i = 0;
    const bool minus = i < t.size() && t[i] == '-';
    if (minus)
        ++i;
    const std::size_t start = i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    const auto intDigits = static_cast<int>(i - start);
    if (code.scientific ? intDigits != code.k : intDigits < code.k)
        return false;
    if (!code.scientific && intDigits > 1 && t[start] == '0')
        return false;
    if (code.scientific && x != 0 && t[start] == '0')
        return false;
    bool nonZero = false;
    for (std::size_t j = start; j < i; ++j)
        nonZero = nonZero || t[j] != '0';
    if (code.d > 0) {
        if (t.compare(i, sep.size(), sep) != 0)
            return false;
        i += sep.size();
        for (int j = 0; j < code.d; ++j, ++i) {
            if (i >= t.size() || !isDigit(t[i]))
                return false;
            nonZero = nonZero || t[i] != '0';
        }
    }
    int exponent = 0;
    if (code.scientific) {
        if (i + 3 > t.size() || t[i] != 'E' || (t[i + 1] != '+' && t[i + 1] != '-'))
            return false;
        const bool negative = t[i + 1] == '-';
        i += 2;
        const std::size_t digits = i;
        while (i < t.size() && isDigit(t[i]))
            exponent = exponent * 10 + (t[i++] - '0');
        if (i - digits < 2 || i - digits > 3)
            return false;
        if (negative)
            exponent = -exponent;
        if (negative && exponent == 0)
            return false;
    }
    if (i != t.size())
        return false;
    // A minus sign stands for a negative value that shows a digit.
    if (minus != (x < 0 && nonZero))
        return false;
    lastDigit = exponent - code.d;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return 0;
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    const Code& code = Codes[data[8] % 5];
    const std::string_view sep = (data[9] & 1) ? "," : ".";
    const std::string text = NumberFormat(x, code.text, sep);
    if (!std::isfinite(x)) {
        if (text != UndefinedWord)
            std::abort();
        return 0;
    }
    int lastDigit = 0;
    if (!shape(text, code, sep, x, lastDigit))
        std::abort();
    const double back = LocaleNumber(text, sep);
    const long double halfUnit = 0.5L * std::pow(10.0L, lastDigit);
    // Rounded up to its shown digits, a value next to the largest double may
    // leave the doubles' range: then it reads back as an infinity.
    if (std::isinf(back) && std::fabs(static_cast<long double>(x)) + halfUnit >= DBL_MAX)
        return 0;
    const double ulp = std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
    if (!(std::fabs(static_cast<long double>(back) - x) <= halfUnit * (1 + 1e-15L) + 2 * ulp))
        std::abort();
    // The design's texts go on into fields that NumberValue reads.
    if (NumberValue(FixDecimalPoint(text, sep)) != back)
        std::abort();
    return 0;
}
