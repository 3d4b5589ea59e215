// The seven parts of the real circuit (parts.h; Part and PartName in
// tolerance.h) one by one, for the tables that list them: the
// sensitivities, the trimming plan and the bill of materials.
#pragma once

#include "parts.h"
#include "tolerance.h"

#include <array>

namespace vorquel {

inline constexpr std::array<Part, PartCount> AllParts{Part::R1, Part::R2, Part::R3, Part::C1,
                                                        Part::C2, Part::RA, Part::RB};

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
