// The seven parts of the real circuit (parts.h) by name, for the tables
// that list them one by one: the sensitivities, the trimming plan and the
// bill of materials. Names as the exported netlist writes them.
#pragma once

#include "parts.h"

#include <array>
#include <string_view>

namespace vorquel {

// The seven parts, as parts.h names them.
enum class Part { R1, R2, R3, C1, C2, RA, RB };
inline constexpr int PartCount = 7;

inline constexpr std::array<Part, PartCount> AllParts{Part::R1, Part::R2, Part::R3, Part::C1,
                                                        Part::C2, Part::RA, Part::RB};

constexpr std::string_view PartName(Part id)
{
    constexpr std::string_view names[] = {"R1", "R2", "R3", "C1", "C2", "RA", "RB"};
    return names[static_cast<int>(id)];
}

constexpr bool IsResistor(Part id)
{
    return id != Part::C1 && id != Part::C2;
}

// The member of Parts that holds the part: p.*PartMember(id).
constexpr double Parts::*PartMember(Part id)
{
    constexpr double Parts::*members[] = {&Parts::R1, &Parts::R2, &Parts::R3, &Parts::C1,
                                          &Parts::C2, &Parts::RA, &Parts::RB};
    return members[static_cast<int>(id)];
}

} // namespace vorquel
