// Values typed on the command line: a plain number ("2000", "1.1254E-08")
// or a number with an SI prefix and an optional unit ("10k", "10 kΩ",
// "11.25nF", "4.7µF", "2.2M", "1meg"), always with a point.
//
// vorquel-cli reads every value option through QuantityValue; a text it
// refuses is a usage error there, and a value it gives goes on to the same
// checks the window's field would apply (numtext.h, messages.h). Texts are
// UTF-8. The prefix scales the decimal exponent, not the double, so "11.25n"
// is the double nearest to 11.25E-9, the same as "11.25E-9".
#pragma once

#include <optional>
#include <string_view>

namespace vorquel {

// The value of the text in the unit's base unit, or nothing when the text is
// not such a number. Grammar, spaces allowed only between the number and
// what follows it:
//   [+-] digits [. digits] [(e|E) [+-] digits] [ ] [prefix] [unit]
// with at least one digit, prefix one of f p n u µ m k M G T or meg / MEG
// (mega, as SPICE writes it), and unit the given one (for "Ω" also "ohm"
// and the ohm sign U+2126). "m" is milli and "M" mega. A value beyond the
// range of doubles is refused; one below it reads as zero.
std::optional<double> QuantityValue(std::string_view text, std::string_view unit);

} // namespace vorquel
