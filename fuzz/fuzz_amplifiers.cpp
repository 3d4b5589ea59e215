// Any bytes as an amplifier library: no crash, no unbounded work; a refused
// text leaves no entry behind and has its message; an accepted one writes
// back to a text that reads as the same amplifiers (each figure to 15
// digits, as the writer rounds them) and writes again to the same text.
#include "amplifiers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace vorquel;

namespace {

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-14 * std::fabs(a);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const AmplifierReadResult result = ReadAmplifiers(text);
    if (result.problem) {
        if (!result.amplifiers.empty() || AmplifierErrorMessage(result.problem, "a.json").empty())
            std::abort();
        return 0;
    }
    const std::string written = WriteAmplifiers(result.amplifiers);
    const AmplifierReadResult back = ReadAmplifiers(written);
    if (back.problem || back.amplifiers.size() != result.amplifiers.size())
        std::abort();
    for (std::size_t i = 0; i < back.amplifiers.size(); ++i) {
        const OpAmp& a = result.amplifiers[i];
        const OpAmp& b = back.amplifiers[i];
        if (a.name != b.name || !near(a.gbw, b.gbw) || !near(a.a0, b.a0) || !near(a.slewRate, b.slewRate) ||
            !near(a.en, b.en) || !near(a.in, b.in) || !near(a.railMargin, b.railMargin) ||
            !near(a.outputCurrent, b.outputCurrent) || !near(a.supplyMin, b.supplyMin) ||
            !near(a.supplyMax, b.supplyMax))
            std::abort();
    }
    if (WriteAmplifiers(back.amplifiers) != written)
        std::abort();
    return 0;
}
