/*
 * Scans the process status text line by line; strtol skips the padding and stops at the unit.
 */
#include "memory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace testing {

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace testing
