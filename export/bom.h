// The bill of materials ("Distinta componenti"): the seven parts of a
// circuit, with the fixed resistor and trimmer of a trimming plan in place
// of the trimmed part and the amplifier when one is chosen, grouped into one
// line for each value, series and tolerance as parts are ordered, and
// written as CSV (RFC 4180, UTF-8) through csv.h.
//
// The tolerance window builds the lines for the row of "Valori commerciali"
// it is given (or the verification circuit) and the plan it uses; the
// report shows the same lines, the command line writes the CSV.
#pragma once

#include "partid.h"
#include "series.h"
#include "tolerance.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorquel {

struct BomLine {
    std::string reference; // "R1, R2, R3", "RB1", "RV1"
    std::string value;     // engineering form: "10 kΩ", "12 nF"
    std::string series;    // "E24", "1-2-5" for a trimmer; empty where the value is in no series
    std::string tolerance; // "1 %"; empty for the amplifier
    int quantity = 0;
    std::string note;
};

struct BomTrim {
    Part part = Part::RB;
    double fixed = 0;             // ohm
    double trimmer = 0;           // ohm
    double trimmerTolerance = 20; // per cent
    bool forB = true;             // the trim sets B (else fo)
};

struct BomInput {
    Parts parts;
    Tolerances tolerance;
    ESeries resistors = ESeries::E24;
    ESeries capacitors = ESeries::E12;
    std::optional<BomTrim> trim;
    std::string amplifier; // the chosen op-amp's name; empty: none
};

// The references of the trim's two parts: the fixed resistor ("RB1" for RB,
// "R2A" for R2) and the trimmer, "RV1".
std::string TrimFixedReference(Part part);
inline constexpr std::string_view TrimmerReference = "RV1";

// The lines in the order of their first part: R1 .. RB, the trimmer, the
// amplifier. Numbers with the given decimal separator.
std::vector<BomLine> BillOfMaterials(const BomInput& input, std::string_view separator);

// The lines as CSV text under the header
// riferimento,valore,serie,tolleranza,quantita,nota; records end in CR LF.
std::string BomCsv(const std::vector<BomLine>& lines);

} // namespace vorquel
