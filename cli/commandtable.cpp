// The table of vorquel-cli's commands: one row per command, in the order
// --help lists them. Each row names the Command a file of cli/commands/
// defines (cli.h says how to add one).
#include "cli.h"

namespace vorquel::cli {

// The list is expanded twice, once into declarations and once into table entries, so the two
// cannot drift apart. A row whose command no file defines fails at link time, and moving a row
// moves the command in the table.
#define VORQUEL_CLI_COMMANDS(ROW)                                                                  \
    ROW(DesignCommand)                                                                             \
    ROW(VerifyCommand)                                                                             \
    ROW(SweepCommand)                                                                              \
    ROW(BodeCommand)                                                                               \
    ROW(StandardCommand)                                                                           \
    ROW(ToleranceCommand)                                                                          \
    ROW(SensitivityCommand)                                                                        \
    ROW(TrimCommand)                                                                               \
    ROW(BomCommand)                                                                                \
    ROW(NetlistCommand)                                                                            \
    ROW(StepCommand)                                                                               \
    ROW(ImpulseCommand)                                                                            \
    ROW(BurstCommand)                                                                              \
    ROW(PolesCommand)                                                                              \
    ROW(AmplifiersCommand)                                                                         \
    ROW(NoiseCommand)                                                                              \
    ROW(LimitsCommand)

#define VORQUEL_CLI_DECLARE(name) extern const Command name;
// The comma after the last entry is allowed in an initializer list, so the last row needs no
// special form.
#define VORQUEL_CLI_ENTRY(name) &name,

// Expanded in vorquel::cli and outside the unnamed namespace; inside it, the names would declare
// other objects with internal linkage and not the commands themselves.
VORQUEL_CLI_COMMANDS(VORQUEL_CLI_DECLARE)

namespace {
// Holds addresses only, which are constants, so the table is ready whatever the order in which the
// commands' own files are initialised.
const Command* const Table[] = {VORQUEL_CLI_COMMANDS(VORQUEL_CLI_ENTRY)};
} // namespace

// The span refers to an array of static storage and stays valid for the whole run.
std::span<const Command* const> Commands()
{
    return Table;
}

} // namespace vorquel::cli
