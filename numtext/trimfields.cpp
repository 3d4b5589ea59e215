/*
 * Turns the trimming plan's texts into a TrimTexts in two stages: the target word is compared
 * here, then the numbers go through ReadFields with rules built from TrimFields. A wrong target is
 * therefore reported before a wrong number. Values collect in a local copy that replaces the
 * caller's only at the end.
 */
#include "trimfields.h"

#include "fields.h"

#include <vector>

namespace vorquel {

std::optional<std::string_view> ReadTrimTexts(const std::map<std::string, std::string>& texts, TrimTexts& out,
                                              std::string* refused)
{
    TrimTexts read;
    const auto text = [&](std::string_view name, const char* otherwise) {
        const auto it = texts.find(std::string(name));
        return it == texts.end() ? std::string(otherwise) : it->second;
    };
    const std::string target = text(TrimTargetName, "B");
    if (target != "B" && target != "fo") {
        if (refused)
            *refused = TrimTargetName;
        return TrimTargetMessage;
    }
    read.fo = target == "fo";
    // Each setting's one message for every refusal, through the one reader.
    std::vector<std::string> given;
    std::vector<FieldRule> rules;
    for (const TrimField& f : TrimFields) {
        given.push_back(text(f.name, f.defaultText));
        rules.push_back({{f.message, f.message, {}}, {}, f.min, f.max, false});
    }
    const FieldsRead values = ReadFields(given, rules);
    if (!values.ok()) {
        if (refused)
            *refused = TrimFields[values.refused].name;
        return values.message;
    }
    // These indices follow the order of TrimFields: reordering that table would silently swap
    // resolution and tolerance here.
    read.resolution = values.values[0];
    read.trimmerTolerance = values.values[1];
    out = read;
    return std::nullopt;
}

} // namespace vorquel
