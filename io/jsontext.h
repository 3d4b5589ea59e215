// Parsing a file's whole text as JSON for the readers of this folder
// (designfile.cpp, amplifiers.cpp), with the two ways a text can fail told
// apart: not JSON at all, or JSON that stops before its end.
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace vorquel {

enum class JsonTextError { None, NotJson, Truncated };

inline JsonTextError ParseJsonText(std::string_view text, nlohmann::json& out)
{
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
