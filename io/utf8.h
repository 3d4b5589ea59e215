// Counting the characters of a UTF-8 text, for the readers' length limits
// (designfile.cpp, amplifiers.cpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vorquel {

// UTF-8 characters: every byte that does not continue a sequence.
inline std::size_t Utf8Characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace vorquel
