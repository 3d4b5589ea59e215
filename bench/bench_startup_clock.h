// The clock the start-up probe and its yardstick share: the parent puts the
// steady-clock time at which it starts a probe in VORQUEL_LAUNCHED_NS, and the
// probe reports how long after that its main began. Each probe prints one
// line as soon as its window is shown and flushes it, so the parent sees the
// moment of the first shown window apart from the program's exit:
//   resident KiB, then milliseconds from main to the application object, to
//   the window made and to the window shown, then from launch to main.
#pragma once

#include "memory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace startup {

using Clock = std::chrono::steady_clock;

inline double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// From the parent's launch to the given moment; 0 when no launch time was passed.
inline double sinceLaunch(Clock::time_point when)
{
    const char* launched = std::getenv("VORQUEL_LAUNCHED_NS");
    if (!launched)
        return 0;
    const Clock::time_point at{std::chrono::nanoseconds(std::strtoll(launched, nullptr, 10))};
    return millisecondsBetween(at, when);
}

inline void report(Clock::time_point start, double appMs, double madeMs)
{
    std::printf("%ld %.3f %.3f %.3f %.3f\n", testing::residentKiB(), appMs, madeMs,
                millisecondsBetween(start, Clock::now()), sinceLaunch(start));
    std::fflush(stdout);
}

} // namespace startup
