/*
 * Holds one process-wide translator and fills numbered patterns. SetTranslator stores a function
 * pointer that Tr loads at each call, so a change affects the next lookup but not strings already
 * returned. Fill uses none of that state; it works on the finished pattern.
 */
#include "translate.h"

#include <atomic>
#include <vector>

namespace vorquel::numtext {

namespace {

std::atomic<Translator>& current()
{
    static std::atomic<Translator> translator{nullptr};
    return translator;
}

} // namespace

void SetTranslator(Translator translator)
{
    current().store(translator);
}

std::string Tr(const char* context, const char* text)
{
    if (const Translator translator = current().load())
        return translator(context, text);
    return text;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%' || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        const char next = pattern[i + 1];
        if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < values.size()) {
            // Inserted values are not scanned again, so a "%2" inside an argument stays as typed.
            out += values[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace vorquel::numtext
