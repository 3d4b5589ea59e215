// How many threads a parallel analysis starts by default: the cores this
// process may run on (its affinity mask), not all the machine's. A program
// pinned to two cores of a large machine gains nothing from more threads,
// and TBB warns on stderr when asked for more workers than it may have.
#pragma once

namespace vorquel {

unsigned UsableCores();

} // namespace vorquel
