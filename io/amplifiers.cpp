/*
 * Turns amplifier library text into a checked list of OpAmp in SI units, writes such a list back,
 * and words each refusal in Italian. One table of figures drives both the reading and the writing,
 * so the two agree on keys, units and order. A failure travels as an AmplifierProblem value, from
 * the entry reader through the list reader to the file reader, which adds the message with the
 * path. Reading is all or nothing: the first problem ends it and empties the list. The library
 * loader sits on top, reading the shipped file and then the user's, and merging them by name.
 */
#include "amplifiers.h"

#include "boundedread.h"
#include "jsontext.h"
#include "translate.h"
#include "utf8.h"

#include <charconv>
#include <cmath>
#include <set>

namespace vorquel {

namespace {

using numtext::Fill;
using numtext::Tr;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

enum class Rule { Positive, NotNegative };

// Each figure: its key, the factor from SI to the file's unit, its rule.
struct Figure {
    const char* key;
    // The reader divides by this and the writer multiplies by it: 0.5 V/us in the file is 0.5 /
    // 1e-6 = 5e5 V/s in memory.
    double unit;
    Rule rule;
    // The pointer to member lets one loop reach every figure of an OpAmp without naming it.
    double OpAmp::*member;
};

// A row added here is at once required by the reader and written by the writer, so existing files
// without its key would be refused. The row order is also the order of checking, which decides the
// problem reported when an entry has several.
constexpr Figure Figures[] = {
    {"gbw_Hz", 1, Rule::Positive, &OpAmp::gbw},
    {"a0", 1, Rule::Positive, &OpAmp::a0},
    {"slew_V_per_us", 1e-6, Rule::Positive, &OpAmp::slewRate},
    {"en_nV_rtHz", 1e9, Rule::NotNegative, &OpAmp::en},
    {"in_pA_rtHz", 1e12, Rule::NotNegative, &OpAmp::in},
    {"rail_margin_V", 1, Rule::NotNegative, &OpAmp::railMargin},
    {"iout_mA", 1e3, Rule::Positive, &OpAmp::outputCurrent},
    {"supply_min_V", 1, Rule::NotNegative, &OpAmp::supplyMin},
    {"supply_max_V", 1, Rule::Positive, &OpAmp::supplyMax},
};

AmplifierProblem problem(AmplifierError error, std::size_t entry = 0, std::string name = {}, std::string field = {})
{
    return {error, entry, std::move(name), std::move(field)};
}

bool goodName(const std::string& name)
{
    // An empty name has no character other than a space either, so this one search refuses both
    // the empty and the all-space name.
    if (name.find_first_not_of(' ') == std::string::npos || Utf8Characters(name) > MaxAmplifierNameChars)
        return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

// Fills out as it goes, so after a problem out may be half filled and the caller has to drop it.
// The name is read first so that problems with the figures can carry it.
AmplifierProblem readEntry(const Json& value, std::size_t entry, OpAmp& out)
{
    if (!value.is_object())
        return problem(AmplifierError::NotObject, entry);
    const auto name = value.find("name");
    // No name is known yet, so the problem carries an empty one and whichEntry falls back on the
    // entry's number.
    if (name == value.end())
        return problem(AmplifierError::MissingField, entry, {}, "name");
    if (!name->is_string())
        return problem(AmplifierError::WrongType, entry, {}, "name");
    out.name = name->get<std::string>();
    if (!goodName(out.name))
        return problem(AmplifierError::BadName, entry);
    if (out.name == CustomAmplifierName)
        return problem(AmplifierError::ReservedName, entry, out.name);
    for (const Figure& figure : Figures) {
        const auto it = value.find(figure.key);
        if (it == value.end())
            return problem(AmplifierError::MissingField, entry, out.name, figure.key);
        // The type is settled before get<double>(), which throws on a value that is not a number.
        // Integers pass too: 20 and 20.0 read the same.
        if (!it->is_number())
            return problem(AmplifierError::WrongType, entry, out.name, figure.key);
        const double x = it->get<double>();
        // Written as negated comparisons so that a NaN, for which every comparison is false, would
        // be refused as well.
        if (figure.rule == Rule::Positive ? !(x > 0) : !(x >= 0))
            return problem(figure.rule == Rule::Positive ? AmplifierError::NotPositive : AmplifierError::Negative,
                           entry, out.name, figure.key);
        const double si = x / figure.unit;
        // A finite figure can overflow in the conversion: a slew rate of 1e305 V/us divided by
        // 1e-6 goes beyond a double and becomes infinite.
        if (!std::isfinite(si))
            return problem(AmplifierError::TooLargeValue, entry, out.name, figure.key);
        out.*figure.member = si;
    }
    // Equal limits pass. The test waits for the loop to end because it needs both figures.
    if (out.supplyMin > out.supplyMax)
        return problem(AmplifierError::SupplyRange, entry, out.name, "supply_min_V");
    return {};
}

// x in the file's unit, rounded to 15 significant digits so that a figure
// read and written back shows as it was typed (20, not 20.000000000000004).
double inFileUnit(double si, double unit)
{
    // 20 nV is held as 2e-8, and 2e-8 * 1e9 may miss 20 in the last bits; 15 digits bring it back
    // to 20.
    const double x = si * unit;
    // Room enough: a sign, 15 digits, a point and an exponent such as e-308 take 22 characters.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::general, 15);
    // Starts as x because from_chars leaves it alone when the text is out of range: the largest
    // double rounds up to 1.79769313486232e+308, which no double holds.
    double rounded = x;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

// "nell'amplificatore "Nome"" or "nell'amplificatore n. 3" before its name is read.
std::string whichEntry(const AmplifierProblem& p)
{
    if (!p.name.empty())
        return Fill(Tr("vorquel", "nell'amplificatore \"%1\""), {p.name});
    return Fill(Tr("vorquel", "nell'amplificatore n. %1"), {std::to_string(p.entry)});
}

} // namespace

AmplifierReadResult ReadAmplifiers(std::string_view text)
{
    AmplifierReadResult result;
    Json root;
    // Indexed by the numeric value of JsonTextError, so the order here must follow that enum's.
    constexpr AmplifierError errors[] = {AmplifierError::None, AmplifierError::TooLarge, AmplifierError::Empty,
                                         AmplifierError::NotJson, AmplifierError::Truncated};
    if (const JsonTextError e = ParseJsonText(text, MaxAmplifierFileBytes, root); e != JsonTextError::None) {
        result.problem = problem(errors[static_cast<int>(e)]);
        return result;
    }
    const auto list = root.is_object() ? root.find("amplifiers") : root.end();
    // The order of the tests matters: list is dereferenced only once it is known to point at a
    // member of an object.
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        result.problem = problem(AmplifierError::NotLibrary);
        return result;
    }
    // Checked before any entry is read, so an overlong list costs no further work here.
    if (list->size() > MaxAmplifiers) {
        result.problem = problem(AmplifierError::TooMany);
        return result;
    }
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        OpAmp amplifier;
        AmplifierProblem p = readEntry((*list)[i], i + 1, amplifier);
        // insert reports false in second when the name is already there. Names compare byte by
        // byte, so two that differ only in case are distinct. An entry with a problem of its own
        // keeps that problem.
        if (!p && !names.insert(amplifier.name).second)
            p = problem(AmplifierError::Duplicate, i + 1, amplifier.name);
        if (p) {
            result.problem = std::move(p);
            // Entries accepted before the bad one go too, so a caller never sees part of a
            // library.
            result.amplifiers.clear();
            return result;
        }
        result.amplifiers.push_back(std::move(amplifier));
    }
    return result;
}

std::string WriteAmplifiers(const std::vector<OpAmp>& amplifiers)
{
    // The ordered JSON type keeps keys as inserted, name first and then the table's order; the
    // plain one would sort them alphabetically.
    OrderedJson list = OrderedJson::array();
    for (const OpAmp& amplifier : amplifiers) {
        OrderedJson entry;
        entry["name"] = amplifier.name;
        for (const Figure& figure : Figures)
            entry[figure.key] = inFileUnit(amplifier.*figure.member, figure.unit);
        list.push_back(std::move(entry));
    }
    OrderedJson root;
    root["amplifiers"] = std::move(list);
    // Accented letters are written as they are, and invalid UTF-8 in a name becomes the
    // replacement character where the default handler would throw.
    return root.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

std::vector<OpAmp> MergeAmplifiers(std::vector<OpAmp> shipped, const std::vector<OpAmp>& user)
{
    for (const OpAmp& mine : user) {
        bool replaced = false;
        for (OpAmp& theirs : shipped)
            if (theirs.name == mine.name) {
                // Replacing in place keeps the list's order: shipped A, B with user B, C gives A,
                // the user's B, C.
                theirs = mine;
                replaced = true;
                break;
            }
        // Appending comes after the inner loop has ended, since push_back may move the elements it
        // was walking over.
        if (!replaced)
            shipped.push_back(mine);
    }
    return shipped;
}

std::string AmplifierErrorMessage(const AmplifierProblem& p, std::string_view fileName)
{
    // Each message whole: %1 the file's name, %2 the entry ("nell'amplificatore
    // "Nome""), %3 the key of the value, %4 a number or a name.
    const std::string entry = whichEntry(p);
    const auto say = [&](const std::string& pattern, std::string_view extra = {}) {
        // All four values are handed over each time, and a pattern uses those it needs. extra may
        // view a temporary string from to_string, which lives until the whole return expression is
        // done.
        return Fill(pattern, {fileName, entry, p.field, extra});
    };
    switch (p.error) {
    case AmplifierError::None:
        break;
    case AmplifierError::Folder:
        return say(Tr("vorquel", "\"%1\" è una cartella, non una libreria di amplificatori."));
    case AmplifierError::NotRegularFile:
        return say(Tr("vorquel", "\"%1\" non è un file normale e non si può usare come libreria di amplificatori."));
    case AmplifierError::Unreadable:
        return say(Tr("vorquel", "Il file \"%1\" non si può leggere: manca il permesso o il disco non risponde."));
    case AmplifierError::TooLarge:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: è più grande di "
                                 "1 MiB."));
    case AmplifierError::Empty:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: è vuoto."));
    case AmplifierError::NotJson:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: non contiene un "
                                 "testo JSON valido."));
    case AmplifierError::Truncated:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: è incompleto, il "
                                 "testo finisce prima della fine dell'elenco."));
    case AmplifierError::NotLibrary:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: manca l'elenco "
                                 "\"amplifiers\"."));
    case AmplifierError::TooMany:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: contiene più di "
                                 "%4 amplificatori."),
                   std::to_string(MaxAmplifiers));
    case AmplifierError::NotObject:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: l'amplificatore "
                                 "n. %4 non è un oggetto JSON."),
                   std::to_string(p.entry));
    case AmplifierError::MissingField:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: %2 manca il valore "
                                 "di \"%3\"."));
    case AmplifierError::WrongType:
        // The name is the one value that must be text; every other key wants a number.
        if (p.field == "name")
            return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: %2 il valore "
                                     "di \"%3\" non è un testo."));
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: %2 il valore di "
                                 "\"%3\" non è un numero."));
    case AmplifierError::NotPositive:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: %2 il valore di "
                                 "\"%3\" deve essere maggiore di zero."));
    case AmplifierError::Negative:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: %2 il valore di "
                                 "\"%3\" non può essere negativo."));
    case AmplifierError::TooLargeValue:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: %2 il valore di "
                                 "\"%3\" è troppo grande."));
    case AmplifierError::SupplyRange:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: %2 "
                                 "\"supply_min_V\" è maggiore di \"supply_max_V\"."));
    case AmplifierError::BadName:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: %2 il nome è "
                                 "vuoto, contiene caratteri di controllo o supera i %4 caratteri."),
                   std::to_string(MaxAmplifierNameChars));
    case AmplifierError::ReservedName:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: il nome \"%4\" "
                                 "è riservato ai valori scritti a mano."),
                   p.name);
    case AmplifierError::Duplicate:
        return say(Tr("vorquel", "Il file \"%1\" non si può usare come libreria di amplificatori: il nome \"%4\" "
                                 "compare più di una volta."),
                   p.name);
    }
    return {};
}

AmplifierFile ReadAmplifierFile(const std::string& path)
{
    AmplifierFile out;
    const BoundedRead file = ReadRegularFile(path.c_str(), MaxAmplifierFileBytes, std::chrono::seconds(1));
    // Returns with present false and no message, so an absent file goes unreported.
    if (file.status == BoundedRead::Missing)
        return out;
    out.present = true;
    switch (file.status) {
    case BoundedRead::Ok:
        // A file that reads well can still hold a refused text; that problem is picked up after
        // the switch.
        out.read = ReadAmplifiers(file.bytes);
        break;
    case BoundedRead::Folder:
        out.read.problem = problem(AmplifierError::Folder);
        break;
    case BoundedRead::NotRegularFile:
        out.read.problem = problem(AmplifierError::NotRegularFile);
        break;
    case BoundedRead::TooLarge:
        out.read.problem = problem(AmplifierError::TooLarge);
        break;
    // Missing has already returned above; it is listed so that the switch covers it.
    case BoundedRead::Missing:
    case BoundedRead::Unreadable:
        out.read.problem = problem(AmplifierError::Unreadable);
        break;
    }
    if (out.read.problem)
        out.message = AmplifierErrorMessage(out.read.problem, path);
    return out;
}

AmplifierLibrary LoadAmplifierLibrary(const std::string& shippedPath, std::string_view builtIn,
                                      const std::string& userPath)
{
    AmplifierLibrary library;
    AmplifierFile shipped = ReadAmplifierFile(shippedPath);
    if (!shipped.message.empty())
        library.messages.push_back(shipped.message);
    // An absent shipped file is replaced without a word, a refused one after its message has been
    // kept.
    if (!shipped.present || shipped.read.problem)
        shipped.read = ReadAmplifiers(builtIn);
    const AmplifierFile user = ReadAmplifierFile(userPath);
    if (!user.message.empty())
        library.messages.push_back(user.message);
    // A user file that is absent or refused has an empty list, so the merge then returns the
    // shipped entries unchanged.
    library.amplifiers = MergeAmplifiers(std::move(shipped.read.amplifiers), user.read.amplifiers);
    return library;
}

} // namespace vorquel
