// The typed settings of the tolerance window: one row per field with its
// object name, default text, range and the one message that names the field
// and its range. Plain C++: the window, the design file and vorquel-cli's
// tolerance command hand texts in (name -> text) and get settings or the
// first refused field's message.
#pragma once

#include "tolerance.h"
#include "translate.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vorquel {

struct ToleranceField {
    const char* name;        // object name of the field and key in the design file
    const char* caption;     // shown beside the field
    const char* defaultText; // the field's text at start
    double min, max;         // accepted range, both ends included
    bool whole;              // only whole numbers
    const char* message;     // shown for a missing, bad or out-of-range text
};

std::span<const ToleranceField> ToleranceFields();

// Said instead of an analysis when the nominal circuit itself oscillates.
inline constexpr std::string_view NominalUnstableMessage = QT_TRANSLATE_NOOP(
    "vorquel", "Il circuito nominale oscilla (a1 ≤ 0): l'analisi delle tolleranze vale solo per un circuito stabile.");

using FieldTexts = std::map<std::string, std::string>;

// The default texts of every field, and the spread's under "toleranceSpread".
FieldTexts DefaultToleranceTexts();

// Reads every field into `settings` (the nominal circuit and the spread are
// left as they are). A field missing from the texts, empty, with a character
// other than 0-9 . e E - +, or outside its range gives its message and
// leaves `settings` unchanged.
std::optional<std::string_view> ReadToleranceTexts(const FieldTexts& texts, ToleranceSettings& settings);

// "uniforme" or "gaussiana", as the design file and the spread's combo box
// name them; both stay Italian, a window shows them translated().
std::string_view SpreadName(Spread spread);
std::optional<Spread> SpreadFromName(std::string_view name);

} // namespace vorquel
