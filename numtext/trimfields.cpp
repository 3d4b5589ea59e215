#include "trimfields.h"

#include "numtext.h"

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
    double* values[] = {&read.resolution, &read.trimmerTolerance};
    for (std::size_t i = 0; i < std::size(TrimFields); ++i) {
        const TrimField& f = TrimFields[i];
        const std::string t = text(f.name, f.defaultText);
        const double v = NumberValue(t);
        if (CheckNumber(t) != TextCheck::Ok || !(v >= f.min && v <= f.max)) {
            if (refused)
                *refused = f.name;
            return f.message;
        }
        *values[i] = v;
    }
    out = read;
    return std::nullopt;
}

} // namespace vorquel
