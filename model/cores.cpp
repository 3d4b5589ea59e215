/*
 * Takes TBB's default concurrency as the count, raised to at least 1.
 */
#include "cores.h"

#include <tbb/info.h>

#include <algorithm>

namespace vorquel {

unsigned UsableCores()
{
    return static_cast<unsigned>(std::max(1, tbb::info::default_concurrency()));
}

} // namespace vorquel
