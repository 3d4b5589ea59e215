// Reading back what an export wrote: a CSV field as the double it was
// written from, and the bit-for-bit comparison that QCOMPARE on doubles is
// not.
#pragma once

#include <QByteArray>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace testing {

inline bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// An empty field (no value) reads as NaN.
inline double csvNumber(const QByteArray& text)
{
    double x = std::nan("");
    if (!text.isEmpty())
        std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

} // namespace testing
