// Any typed text through the check and the conversion: no crash, no NaN,
// and a text that passes the check converts to a finite number made only
// of number characters. A zero value is then the command's own zero test.
// The command line's values (quantity.h) read as a finite number or not at
// all, and a text of number characters they read is NumberValue's number.
#include "numtext.h"
#include "quantity.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace vorquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TextCheck check = CheckNumber(text);
    const double value = NumberValue(text);
    if (std::isnan(value))
        std::abort();
    if ((check == TextCheck::Missing) != text.empty())
        std::abort();
    if (check == TextCheck::Ok) {
        if (!std::isfinite(value))
            std::abort();
        for (char c : text)
            if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
                std::abort();
    }
    for (const char* separator : {".", ","}) {
        const double back = LocaleNumber(text, separator);
        // A label text that reads back reads back as a number or as NaN, and
        // the readout then only formats it.
        (void)NumberFormat(back, "0.00", separator);
        (void)FixDecimalPoint(text, separator);
    }
    for (const char* unit : {"", "F", "\u03A9", "Hz"}) {
        const std::optional<double> quantity = QuantityValue(text, unit);
        if (quantity && !std::isfinite(*quantity))
            std::abort();
        if (quantity && check == TextCheck::Ok && *quantity != value)
            std::abort();
    }
    (void)WholeNumber(value);
    return 0;
}
