// The typed settings of the op-amp views and of the Bode window's supply:
// one row per field with its object name (also its key in the design
// file), caption, default text, range and the one message that names the
// field and its range. Plain C++: the windows hand texts in (name -> text)
// and get the values or the first refused field's message.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorquel {

struct RangeField {
    const char* name;
    const char* caption;
    const char* defaultText;
    double min, max;    // accepted range, both ends included
    bool emptyAllowed;  // an empty text stands for "not set" (NaN)
    const char* message; // shown for a missing, bad or out-of-range text
};

// The Bode window's supply, "bodeSupply": +-V.
std::span<const RangeField> SupplyFields();
// The noise view: "noiseF1", "noiseF2" (empty: the design's f1 and f2),
// "noiseTemperature".
std::span<const RangeField> NoiseFields();
// The limits view: "limitsAmplitude", "limitsLoad".
std::span<const RangeField> LimitsFields();

using FieldTexts = std::map<std::string, std::string>;

// The default text of each field.
FieldTexts DefaultTexts(std::span<const RangeField> fields);

// Each field's value in the order of the table, NaN for an empty text that
// may be empty; or the message of the first field missing, bad or out of
// range, with `values` left as it was.
std::optional<std::string_view> ReadRangeTexts(std::span<const RangeField> fields, const FieldTexts& texts,
                                               std::vector<double>& values);

} // namespace vorquel
