// The one reader of typed fields: texts and their rules in order in, the
// values or the first refusal with its message out. Every window that
// checks a row of fields (the main window's commands, the Bode window's
// amplifier, the tolerance settings) hands its texts here and only shows
// the message and sends the focus back to the refused field.
//
// The rule of a text, in the order it is tested: the zero test (the text
// "0"), CheckNumber (empty: missing; other characters or too large: bad),
// a value of zero, a value below zero, then the range and whole-number
// tests, which give the bad message.
#pragma once

#include "messages.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorquel {

struct FieldRule {
    msg::FieldMessages messages;  // missing, bad and zero (empty: no zero test)
    std::string_view negative {}; // set: a value below zero is refused with it
    double min = -std::numeric_limits<double>::infinity(); // accepted range, both ends included;
    double max = std::numeric_limits<double>::infinity();  // outside it: the bad message
    bool whole = false;           // only whole numbers, else the bad message
};

struct FieldsRead {
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::vector<double> values; // one per text, all of them when none is refused
    std::size_t refused = None; // the first refused text
    std::string_view message;   // its message
    bool ok() const { return refused == None; }
};

// Reads texts[i] by rules[i] in order and stops at the first refusal; the
// two spans have the same length.
FieldsRead ReadFields(std::span<const std::string> texts, std::span<const FieldRule> rules);

// One text by its rule: the value, or nothing.
std::optional<double> ReadField(const std::string& text, const FieldRule& rule);

} // namespace vorquel
