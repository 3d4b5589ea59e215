/*
 * Builds the parts list of a circuit and writes it as CSV. BillOfMaterials walks the parts in
 * order, formats value, series, tolerance and note as text, and passes each to add, which merges
 * it into an equal line or opens a new one. A trimmed part is replaced by its fixed resistor in
 * the walk, and its trimmer follows after the last part, before the amplifier. BomCsv then writes
 * the finished lines without changing them.
 */
#include "bom.h"

#include "csv.h"
#include "engineering.h"
#include "sensitivity.h"
#include "translate.h"

#include <charconv>
#include <cmath>

namespace vorquel {

using numtext::Fill;
using numtext::Tr;

namespace {

// The shortest text that reads back to x, with the separator: "1", "0,5".
std::string shortest(double x, std::string_view separator)
{
    char buffer[32];
    // to_chars writes a point whatever the locale, so the search below has a single character to
    // replace.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    std::string text(buffer, end);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

std::string percent(double x, std::string_view separator)
{
    return shortest(x, separator) + " %";
}

// The tolerance is relative and only absorbs rounding: 4700 matches E24, while 4750, whose nearest
// E24 value is 4700, is off by about 0.01 and does not. The test x > 0 comes first to keep the
// division from a zero value.
bool inSeries(double x, ESeries series)
{
    return x > 0 && std::fabs(StandardNearest(x, series) / x - 1) < 1e-9;
}

// Adds the part to the line of the same value, series, tolerance and note,
// or opens a new line.
void add(std::vector<BomLine>& lines, std::string_view reference, BomLine line)
{
    // Lines are compared by their formatted text, so two values that print alike share a line.
    // Three equal resistors R1, R2 and R3 end as "R1, R2, R3" with quantity 3, at the place where
    // R1 opened the line.
    for (BomLine& l : lines)
        if (l.value == line.value && l.series == line.series && l.tolerance == line.tolerance && l.note == line.note) {
            l.reference += ", ";
            l.reference += reference;
            ++l.quantity;
            return;
        }
    line.reference = std::string(reference);
    line.quantity = 1;
    lines.push_back(std::move(line));
}

} // namespace

std::string TrimFixedReference(Part part)
{
    const std::string name(PartName(part));
    // A name ending in a digit takes a letter, because R2 followed by 1 would read as R21.
    return name + (name.back() >= '0' && name.back() <= '9' ? "A" : "1");
}

std::vector<BomLine> BillOfMaterials(const BomInput& in, std::string_view separator)
{
    std::vector<BomLine> lines;
    const auto value = [&](double x, Part id) {
        return EngineeringText(x, IsResistor(id) ? "Ω" : "F", 4, separator);
    };
    const auto seriesOf = [&](double x, Part id) {
        const ESeries s = IsResistor(id) ? in.resistors : in.capacitors;
        return inSeries(x, s) ? std::string(SeriesName(s)) : std::string();
    };
    const Sensitivities sensitivity = Sensitivity(in.parts);
    for (Part id : AllParts) {
        const double x = in.parts.*PartMember(id);
        const std::string tolerance = percent(PartTolerance(in.tolerance, id), separator);
        // The fixed resistor keeps the tolerance of the part it replaces, and the part's own value
        // is not listed. Its note names the trimmer, which keeps it apart from untrimmed resistors
        // of equal value.
        if (in.trim && in.trim->part == id) {
            const double fixed = in.trim->fixed;
            add(lines, TrimFixedReference(id),
                {{}, value(fixed, id), seriesOf(fixed, id), tolerance, 0,
                 Fill(Tr("vorquel", "in serie al trimmer %1"), {TrimmerReference})});
            continue;
        }
        // Zero ohm is a wire, so it gets neither series nor tolerance; further down it would be
        // noted as a value outside the series.
        if (id == Part::RB && x == 0) {
            add(lines, PartName(id), {{}, value(0, id), {}, {}, 0, Tr("vorquel", "ponticello: K = 1")});
            continue;
        }
        std::string series = seriesOf(x, id);
        // The note's clauses, joined by "; ".
        std::string note;
        const auto addNote = [&note](const std::string& clause) { note = note.empty() ? clause : note + "; " + clause; };
        if (series.empty())
            addNote(Tr("vorquel", "valore fuori serie"));
        if (!IsResistor(id))
            addNote(Tr("vorquel", "C0G/NP0 consigliato: la capacità dei multistrato X7R varia con la tensione"));
        // This clause is added for RB alone, so RB never shares a line with RA or another
        // resistor, even at the same value. The sensitivity is printed directly as a percentage: a
        // magnitude of 1.5 means that 1 % in RB/RA moves Q by about 1.5 %.
        if (id == Part::RB)
            addNote(sensitivity.stable
                        ? Fill(Tr("vorquel", "un errore dell'1 % in RB/RA sposta Q di circa %1 %"),
                               {SignificantText(std::fabs(sensitivity[Part::RB].Q), 2, separator)})
                        : Tr("vorquel", "con questi valori il circuito oscilla"));
        // The empty reference and the quantity 0 are placeholders that add sets.
        add(lines, PartName(id), {{}, value(x, id), std::move(series), tolerance, 0, std::move(note)});
    }
    if (in.trim) {
        const std::string what = in.trim->forB ? "B" : "fo";
        add(lines, TrimmerReference,
            {{}, value(in.trim->trimmer, in.trim->part), "1-2-5", percent(in.trim->trimmerTolerance, separator), 0,
             Fill(Tr("vorquel", "trimmer multigiro per la taratura di %1, in serie a %2"),
                  {what, TrimFixedReference(in.trim->part)})});
    }
    if (!in.amplifier.empty())
        add(lines, "U1", {{}, in.amplifier, {}, {}, 0, Tr("vorquel", "amplificatore operazionale")});
    return lines;
}

std::string BomCsv(const std::vector<BomLine>& lines)
{
    std::string out;
    CsvWriter csv([&](std::string_view block) {
        out += block;
        return true;
    });
    csv.textRow({"riferimento", "valore", "serie", "tolleranza", "quantita", "nota"});
    for (const BomLine& l : lines) {
        const std::string quantity = std::to_string(l.quantity);
        csv.textRow({l.reference, l.value, l.series, l.tolerance, quantity, l.note});
    }
    // Needed for any output at all on a short list: the writer holds its text until 64 KiB have
    // gathered or finish is called.
    csv.finish();
    return out;
}

} // namespace vorquel
