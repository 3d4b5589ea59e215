// Parsing a file's whole text as JSON for the readers of this folder
// (designfile.cpp, amplifiers.cpp), with the ways a text can fail told
// apart: over the size limit, empty, not JSON at all, or JSON that stops
// before its end.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace vorquel {

enum class JsonTextError { None, TooLarge, Empty, NotJson, Truncated };

inline JsonTextError ParseJsonText(std::string_view text, std::size_t limit, nlohmann::json& out)
{
    if (text.size() > limit)
        return JsonTextError::TooLarge;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return JsonTextError::Empty;
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The lexer reports one past the last byte when the text ends early.
        return e.byte > text.size() ? JsonTextError::Truncated : JsonTextError::NotJson;
    } catch (const nlohmann::json::exception&) {
        // A number beyond a double's range, as in 1E400.
        return JsonTextError::NotJson;
    }
    return JsonTextError::None;
}

} // namespace vorquel
