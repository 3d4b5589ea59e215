// The process's resident memory, as the soak test and the start-up
// benchmark read it.
#pragma once

namespace testing {

// VmRSS from /proc/self/status in KiB, or -1 where it cannot be read.
long residentKiB();

} // namespace testing
