/*
 * Turns typed texts into doubles by their rules, giving up at the first refusal. Both entry points
 * go through Refusal, which returns the message to show or, when nothing is wrong, leaves the
 * number in its out parameter. ReadFields reports the refused index and message; ReadField drops
 * the message and keeps only the value.
 */
#include "fields.h"

#include "numtext.h"

#include <cmath>

namespace vorquel {

namespace {

// The value, or the message that refuses the text.
std::optional<std::string_view> Refusal(const std::string& text, const FieldRule& rule, double& value)
{
    const msg::FieldMessages& m = rule.messages;
    const bool zeroTest = !m.zero.empty();
    if (zeroTest && IsZeroText(text))
        return m.zero;
    switch (CheckNumber(text)) {
    case TextCheck::Missing:
        return m.missing;
    case TextCheck::Bad:
        return m.bad;
    case TextCheck::Ok:
        break;
    }
    value = NumberValue(text);
    // "0.0", "00" or "0E5" are as zero as "0".
    if (zeroTest && value == 0)
        return m.zero;
    if (!rule.negative.empty() && value < 0)
        return rule.negative;
    // The default infinite bounds let every finite value through. With min 1, max 1000000 and
    // whole set, 2.5 is in range but is refused because its floor is 2.
    if (!(value >= rule.min && value <= rule.max) || (rule.whole && value != std::floor(value)))
        return m.bad;
    return std::nullopt;
}

} // namespace

FieldsRead ReadFields(std::span<const std::string> texts, std::span<const FieldRule> rules)
{
    FieldsRead read;
    read.values.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size() && i < rules.size(); ++i) {
        double value = 0;
        if (const std::optional<std::string_view> message = Refusal(texts[i], rules[i], value)) {
            // values then holds exactly i entries, those of the texts before this one.
            read.refused = i;
            read.message = *message;
            return read;
        }
        read.values.push_back(value);
    }
    return read;
}

std::optional<double> ReadField(const std::string& text, const FieldRule& rule)
{
    double value = 0;
    if (Refusal(text, rule, value))
        return std::nullopt;
    return value;
}

} // namespace vorquel
