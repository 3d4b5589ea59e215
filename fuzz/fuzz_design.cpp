// Any bytes as a design file: no crash, no unbounded work; a text that is
// accepted writes back to a text that reads as the same design, and a
// refused one leaves no half-read design behind.
#include "designfile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace vorquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DesignReadResult result = ReadDesign(text);
    if (result.problem) {
        if (!(result.document == DesignDocument{}))
            std::abort();
        if (DesignErrorMessage(result.problem, "f.vorquel").empty())
            std::abort();
        return 0;
    }
    if (CheckDesign(result.document))
        std::abort();
    const DesignReadResult back = ReadDesign(WriteDesign(result.document));
    if (back.problem || !(back.document == result.document))
        std::abort();
    return 0;
}
