// Reading a file that another program may have left as anything: opened
// first without waiting (a pipe or a device would block open()), checked
// on the opened descriptor to be a regular file (so a path swapped between
// a check and the opening cannot slip past), then read up to one byte over
// the limit whatever size it claims, within a deadline. A read that would
// wait (/proc/kmsg) counts as unreadable. The design files' reader and the
// ngspice check's data file both read through it. Plain POSIX and C++.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace vorquel {

struct BoundedRead {
    enum Status { Ok, Missing, Folder, NotRegularFile, Unreadable, TooLarge };
    Status status = Unreadable;
    std::string bytes; // the whole file when Ok
};

BoundedRead ReadRegularFile(const char* path, std::size_t limit, std::chrono::milliseconds deadline);

} // namespace vorquel
