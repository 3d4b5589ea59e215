/*
 * Turns a command line into one run of a calculation and prints its result to stdout, with
 * problems in Italian on stderr. Run parses the arguments into a map of option texts, then hands
 * an Invocation to the chosen command. The command asks it for checked numbers, taken from the
 * typed options, the design file or a fallback, and gives back JSON for emit to write. The exit
 * status is 0 for done, 1 for refused values or a failed write and 2 for wrong usage. Once a
 * failure is recorded, later messages sent through the Invocation are swallowed.
 */
#include "cli.h"

#include "amplifiermessages.h"
#include "engineering.h"
#include "numtext.h"
#include "quantity.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vorquel::cli {

namespace {

constexpr std::string_view ProgramName = "vorquel-cli";

void writeErr(std::string_view line)
{
    // The line is put together first and written with a single call, so its parts can't be split
    // by other output to the same terminal.
    std::string text(ProgramName);
    text += ": ";
    text += line;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

bool writeOut(std::string_view text)
{
    // True only means that stdio took the bytes: a full disk may not show until the buffer is
    // flushed, which is why finishOutput or an explicit fflush has to follow the last write.
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

std::string inQuotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

const Option* findOption(const Command& command, std::string_view name)
{
    // Options that Run handles itself, such as --design and --format, aren't in this list and give
    // null. The pointer leads into the command's own list.
    for (const Option& o : command.options)
        if (name == o.name)
            return &o;
    return nullptr;
}

// The file's base name, as the windows name a design in their messages.
std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string numberText(double x)
{
    // to_chars gives the shortest text that reads back as the same double, with a point whatever
    // the locale: 2000.0 becomes 2000 and 0.1 stays 0.1. The longest such text has 24 characters,
    // so the buffer can't run out and the error code needn't be looked at.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return std::string(buffer, end);
}

// Recursive writer used in place of the library's own dump, so that objects get one member a line
// while arrays stay on one line. The caller has already written whatever precedes the value;
// indent is the column where the closing brace of an object goes, and its members stand two
// further in.
void writeJson(const Json& v, std::string& out, int indent)
{
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    switch (v.type()) {
    case Json::value_t::object: {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, item] : v.items()) {
            if (!first)
                out += ",\n";
            first = false;
            out += pad;
            // The replace handler puts a substitute character where a text isn't valid UTF-8; the
            // default handler would throw, for instance on a file name in another encoding.
            out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ": ";
            writeJson(item, out, indent + 2);
        }
        out += '\n';
        out.append(static_cast<std::size_t>(indent), ' ');
        out += '}';
        return;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& item : v) {
            if (!first)
                out += ", ";
            first = false;
            // The indent is passed on unchanged because an array opens no line of its own; an
            // object inside it still indents its members by two from the enclosing level.
            writeJson(item, out, indent);
        }
        out += ']';
        return;
    }
    case Json::value_t::number_float: {
        const double x = v.get<double>();
        // JSON has no infinity or NaN, so both become null, which a reader must take as "no finite
        // value".
        out += std::isfinite(x) ? numberText(x) : "null";
        return;
    }
    default:
        out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
}

std::string tableValue(const Json& v)
{
    // Text for a person, not for reading back: a float is cut to 6 significant digits, where the
    // JSON output keeps them all. Array items are joined with an ellipsis, so a pair of limits
    // reads as a range.
    switch (v.type()) {
    case Json::value_t::null:
        return std::string(UndefinedWord);
    case Json::value_t::boolean:
        return v.get<bool>() ? "s\u00EC" : "no";
    case Json::value_t::number_float:
        return SignificantText(v.get<double>(), 6, ".");
    case Json::value_t::string:
        return v.get<std::string>();
    case Json::value_t::array: {
        std::string text;
        for (const Json& item : v) {
            if (!text.empty())
                text += " \u2026 ";
            text += tableValue(item);
        }
        return text;
    }
    default:
        return v.dump();
    }
}

void flatten(const Json& v, const std::string& prefix, std::vector<std::pair<std::string, std::string>>& rows)
{
    // Nested objects become dotted names: an f1 inside band gives the row band.f1. An empty object
    // leaves no row at all, and an array stays one row.
    for (const auto& [key, item] : v.items()) {
        const std::string name = prefix.empty() ? key : prefix + "." + key;
        if (item.is_object())
            flatten(item, name, rows);
        else
            rows.emplace_back(name, tableValue(item));
    }
}

std::string helpText()
{
    std::string text = "Uso: vorquel-cli COMANDO [--opzione VALORE ...]\n"
                       "I calcoli di Vorquel da uno script: JSON (o CSV) su stdout.\n\n"
                       "Comandi:\n";
    // The summaries in one column, one space past the longest name.
    std::size_t width = 0;
    for (const Command* c : Commands())
        width = std::max(width, std::string_view(c->name).size() + 1);
    for (const Command* c : Commands()) {
        std::string name = c->name;
        name.resize(width, ' ');
        text += "  " + name + c->summary + "\n";
    }
    text += "\nvorquel-cli COMANDO --help elenca le opzioni di un comando.\n"
            "  -h, --help     mostra questo aiuto ed esce\n"
            "  -v, --version  mostra la versione ed esce\n"
            "Uscita: 0 fatto; 1 valori rifiutati (il messaggio su stderr); 2 errore d'uso.\n";
    return text;
}

std::string commandHelp(const Command& c)
{
    std::string text = "Uso: vorquel-cli " + std::string(c.name) + " [opzioni]\n" + c.summary + "\n\nOpzioni:\n";
    const auto line = [&](std::string name, const std::string& help) {
        // resize would cut a longer name, so the width is never taken below the name's own length.
        name.resize(std::max<std::size_t>(name.size(), 24), ' ');
        text += "  " + name + help + "\n";
    };
    for (const Option& o : c.options) {
        // A plain value shows its unit, or N when it has none; for the other kinds the unit field
        // serves as the placeholder word itself. It is read for flags too, though the line built
        // below then leaves it out.
        std::string placeholder = o.kind == OptionKind::Value ? (o.unit[0] ? std::string(o.unit) : "N") : o.unit;
        if (o.kind == OptionKind::Pair)
            placeholder = std::string(o.unit) + "1 " + o.unit + "2";
        line("--" + std::string(o.name) + (o.kind == OptionKind::Flag ? "" : " " + placeholder), o.help);
    }
    line("--design FILE", "legge i valori mancanti da un progetto .vorquel");
    if (c.output == Output::Json)
        line("--format json|table", "JSON (predefinito) o una tabella per chi legge");
    line("--help", "mostra questo aiuto ed esce");
    text += "\nValori: un numero con il punto (2000, 1.1254E-08) o con un prefisso SI e l'unit\u00E0\n"
            "(10k, 10 k\u03A9, 11.25nF, 4.7\u00B5F, 2.2M, 1meg).\n";
    return text;
}

} // namespace

Invocation::Invocation(const Command& command, std::map<std::string, std::string> options)
    : m_command(command), m_options(std::move(options))
{
}

std::optional<std::string> Invocation::text(std::string_view option) const
{
    // An option typed with nothing after the equals sign, or a flag, gives an empty string, which
    // is different from nullopt for one that wasn't typed.
    const auto it = m_options.find(std::string(option));
    if (it == m_options.end())
        return std::nullopt;
    return it->second;
}

int Invocation::refuse(std::string_view message)
{
    // Only the first failure is printed, so a design file that can't be read isn't followed by
    // complaints about each value it should have supplied. The status is returned so that a
    // command can pass it straight on.
    if (!m_failed)
        writeErr(message);
    m_failed = true;
    m_status = 1;
    return m_status;
}

int Invocation::usage(std::string_view option, std::string_view problem)
{
    if (!m_failed)
        writeErr("--" + std::string(option) + ": " + std::string(problem));
    m_failed = true;
    m_status = 2;
    return m_status;
}

const DesignDocument* Invocation::design()
{
    if (!m_designRead) {
        // Set before the reading, so that a file that fails isn't opened again by the next field.
        m_designRead = true;
        if (const std::optional<std::string> path = text("design")) {
            const DesignReadResult read = ReadDesignFile(path->c_str());
            if (read.problem) {
                refuse(DesignErrorMessage(read.problem, baseName(*path)));
                return nullptr;
            }
            m_design = read.document;
        }
    }
    // Null means either that no design was given or that reading it failed; callers tell the two
    // apart by the failure flag. Otherwise the pointer leads into this object and is good only
    // while it lives.
    return m_design ? &*m_design : nullptr;
}

bool Invocation::value(const Option& option, std::optional<double>& out)
{
    const std::optional<std::string> typed = text(option.name);
    // An option that wasn't typed is no error: the result is true and out keeps what the caller
    // put there, so a default can be set beforehand.
    if (!typed)
        return true;
    out = QuantityValue(*typed, option.kind == OptionKind::Value ? option.unit : "");
    if (!out) {
        usage(option.name, inQuotes(*typed) + " non \u00E8 un numero");
        return false;
    }
    return true;
}

bool Invocation::pair(const Option& option, std::optional<std::pair<double, double>>& out)
{
    const std::optional<std::string> typed = text(option.name);
    if (!typed)
        return true;
    // Run joins the two arguments of a pair with a newline. For 1950 and 2050 the cut is at 4, so
    // the first text is characters 0 to 3 and the second starts at 5.
    const std::size_t cut = typed->find('\n');
    const std::string first = typed->substr(0, cut), second = typed->substr(cut + 1);
    const std::optional<double> a = QuantityValue(first, option.unit), b = QuantityValue(second, option.unit);
    if (!a || !b) {
        // Names the text that failed, the first one if both did.
        usage(option.name, inQuotes(a ? second : first) + " non \u00E8 un numero");
        return false;
    }
    out = std::pair(*a, *b);
    return true;
}

bool Invocation::fieldFrom(const Field& f, std::optional<std::string> given, double& out)
{
    // Checks a text from a design or a default, in a fixed order that decides which message comes
    // out: zero, missing, malformed, zero again, negative. An empty zero or negative message in
    // the field means that such values are allowed.
    const msg::FieldMessages& m = *f.messages;
    const bool zeroTest = !m.zero.empty();
    if (!given)
        given = std::string();
    const std::string& t = *given;
    if (zeroTest && IsZeroText(t)) {
        refuse(m.zero);
        return false;
    }
    switch (CheckNumber(t)) {
    case TextCheck::Missing:
        refuse(m.missing);
        return false;
    case TextCheck::Bad:
        refuse(m.bad);
        return false;
    case TextCheck::Ok:
        break;
    }
    out = NumberValue(t);
    // The first test looked at the text; this one catches whatever passed it but still comes to
    // zero as a number.
    if (zeroTest && out == 0) {
        refuse(m.zero);
        return false;
    }
    if (!f.negative.empty() && out < 0) {
        refuse(f.negative);
        return false;
    }
    return true;
}

bool Invocation::field(const Field& f, double& out, std::optional<std::string_view> fallback)
{
    // The sources in order of precedence: the typed option, the design's text, the fallback. A
    // typed value ends the search, so the design isn't even read for it. It may carry an SI prefix
    // and unit, unlike the texts that fieldFrom reads.
    if (const std::optional<std::string> typed = text(f.option)) {
        const Option* option = findOption(m_command, f.option);
        const std::optional<double> v = QuantityValue(*typed, option ? option->unit : "");
        if (!v) {
            // A text that is no number is a usage error, status 2, while a number outside the
            // allowed range is a refused value, status 1.
            usage(f.option, inQuotes(*typed) + " non \u00E8 un numero");
            return false;
        }
        out = *v;
        if (!f.messages->zero.empty() && out == 0) {
            refuse(f.messages->zero);
            return false;
        }
        if (!f.negative.empty() && out < 0) {
            refuse(f.negative);
            return false;
        }
        return true;
    }
    if (f.designText > 0) {
        // designText counts from 1, with 0 for a field that has no place among the design's texts:
        // 3 reads texts[2]. Once a design is there its text decides, and an empty one is judged by
        // fieldFrom instead of giving way to the fallback.
        if (const DesignDocument* d = design())
            return fieldFrom(f, d->texts[static_cast<std::size_t>(f.designText - 1)], out);
        // The design was asked for but couldn't be read, and that has been reported; going on to
        // the fallback would compute with values the user didn't choose.
        if (m_failed)
            return false;
    }
    if (fallback)
        return fieldFrom(f, std::string(*fallback), out);
    usage(f.option, "manca il valore: scrivi --" + std::string(f.option) + " o dai un progetto con --design");
    return false;
}

bool Invocation::circuit(Circuit& out)
{
    // The chain stops at the first bad value, so this order decides which one is reported. On
    // false, out may be partly filled.
    return field(fields::C, out.C) && field(fields::RA, out.RA) && field(fields::RB, out.RB) && field(fields::R, out.R);
}

bool Invocation::designed(Designed& out)
{
    if (!field(fields::DesignRA, out.RA) || !field(fields::Fo, out.fo) || !field(fields::Bandwidth, out.B)
        || !field(fields::DesignR, out.R))
        return false;
    // Needs all four values checked, hence the early return above. A band that is too wide only
    // shows once the design is worked out, and is refused like a bad value.
    out.design = DesignFilter(out.fo, out.B, out.R, out.RA);
    if (out.design.status == DesignStatus::BandTooWide) {
        refuse(msg::BandLimit);
        return false;
    }
    return true;
}

int Invocation::emit(const Json& result)
{
    const std::optional<std::string> format = text("format");
    // Run has already turned down formats other than json and table, so whatever isn't table is
    // JSON. The table's rows end in a newline of their own; JsonText leaves its last one out.
    const std::string body = format && *format == "table" ? TableText(result) : JsonText(result) + "\n";
    return finishOutput(writeOut(body));
}

std::function<bool(std::string_view)> Invocation::stdoutSink()
{
    // The sink captures nothing, so it may outlive the Invocation. It reports a short write by
    // false; finishOutput is still needed after the last block.
    return [](std::string_view block) { return writeOut(block); };
}

int Invocation::finishOutput(bool written)
{
    // The flush brings out errors of data that was only buffered, and ferror those of an earlier
    // write whose result was lost. Without both, a script could see status 0 with its output cut
    // short.
    if (!written || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        writeErr("impossibile scrivere sull'uscita standard");
        return 1;
    }
    return 0;
}

// The bar is drawn only when stderr is a terminal, so a log file doesn't fill with control
// sequences.
Progress::Progress(const char* what) : m_what(what), m_terminal(::isatty(STDERR_FILENO) == 1) {}

Progress::~Progress()
{
    if (m_terminal && m_shown >= 0) {
        // Goes back to the first column and clears to the end of the line. The bar ends without a
        // newline, so a message written before this runs would land on the same line.
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
}

void Progress::show(double share)
{
    if (!m_terminal)
        return;
    // Rounds down to whole percents and draws only when that number changes, so a caller may
    // report as often as it likes. A share of 0.5 gives 50, thus 12 marks and 13 blanks; 1 gives
    // all 25 marks.
    const int percent = static_cast<int>(std::clamp(share, 0.0, 1.0) * 100);
    if (percent == m_shown)
        return;
    m_shown = percent;
    std::string bar(static_cast<std::size_t>(percent / 4), '#');
    bar.resize(25, ' ');
    std::string line = "\r" + std::string(m_what) + " [" + bar + "] ";
    char digits[8];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, percent).ptr);
    line += " %";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

namespace {

// The series named by the option, if the window offers it for that part.
bool seriesOf(Invocation& in, const char* option, bool SeriesChoice::*offered, ESeries fallback, ESeries& out)
{
    // The member pointer selects which parts the series must be offered for, so one table serves
    // resistors and capacitors alike. A series that exists but isn't offered for that part is
    // turned down just as an unknown name is.
    const std::optional<std::string> name = in.text(option);
    out = fallback;
    if (!name)
        return true;
    const std::optional<ESeries> s = SeriesFromName(*name);
    // Gathered during the search and used only if it fails; by then the loop has gone through the
    // whole table, so the list is complete.
    std::string offers;
    for (const SeriesChoice& c : SeriesChoices) {
        if (!(c.*offered))
            continue;
        if (s && c.series == *s) {
            out = *s;
            return true;
        }
        offers += offers.empty() ? "" : ", ";
        offers += SeriesName(c.series);
    }
    in.usage(option, "\"" + *name + "\" non \u00E8 una delle serie offerte: " + offers);
    return false;
}

} // namespace

bool ReadSeries(Invocation& in, ESeries& resistors, ESeries& capacitors)
{
    return seriesOf(in, "resistors", &SeriesChoice::resistors, ESeries::E24, resistors)
        && seriesOf(in, "capacitors", &SeriesChoice::capacitors, ESeries::E12, capacitors);
}

bool ReadAmplifier(Invocation& in, AmplifierChoice& out)
{
    // The 0 says that these fields have no numbered text in the design; its amplifier section is
    // looked up by option name instead.
    const Field gbw{"gbw", 0, &msg::Gbw, msg::GbwNegative};
    const Field a0{"a0", 0, &msg::A0, msg::A0Negative};
    const auto typedOrSection = [&](const Field& f, const SectionTexts* section, std::string_view fallback,
                                    double& value) {
        if (in.has(f.option))
            return in.field(f, value);
        std::string text(fallback);
        if (section)
            if (const auto it = section->find(f.option); it != section->end())
                text = it->second;
        return in.fieldFrom(f, text, value);
    };
    const SectionTexts* section = nullptr;
    bool sectionOn = false;
    if (const DesignDocument* d = in.design()) {
        if (const auto it = d->sections.find("amplifier"); it != d->sections.end()) {
            section = &it->second;
            const auto on = section->find("reale");
            sectionOn = on != section->end() && on->second == "1";
        }
    } else if (in.designFailed()) {
        return false;
    }
    // Typing either option switches the real amplifier on, even if the design has it off. The
    // other value then still comes from the design's section if it is there, and from the default
    // otherwise.
    out.on = in.has("gbw") || in.has("a0") || sectionOn;
    if (out.on)
        return typedOrSection(gbw, section, msg::DefaultGbwText, out.gbw)
               && typedOrSection(a0, section, msg::DefaultA0Text, out.a0);
    // Off: only the A0 the smallest GBW is worked out for.
    return in.fieldFrom(a0, std::string(msg::DefaultA0Text), out.a0);
}

std::string JsonText(const Json& value)
{
    // No newline at the end; emit adds it.
    std::string out;
    writeJson(value, out, 0);
    return out;
}

std::string TableText(const Json& value)
{
    std::vector<std::pair<std::string, std::string>> rows;
    flatten(value, "", rows);
    std::size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    std::string out;
    for (const auto& [key, text] : rows) {
        out += key;
        // Values start two columns past the longest key, counted in bytes. With keys fo and
        // band.f1 the width is 7, so fo is followed by 7 blanks and its value starts after 9
        // characters.
        out.append(width + 2 - key.size(), ' ');
        out += text;
        out += '\n';
    }
    return out;
}

int Run(int argc, char** argv)
{
    if (argc < 2) {
        writeErr("manca il comando; per l'aiuto: vorquel-cli --help");
        return 2;
    }
    const std::string_view first = argv[1];
    if (first == "--help" || first == "-h")
        return writeOut(helpText()) && std::fflush(stdout) == 0 ? 0 : 1;
    if (first == "--version" || first == "-v")
        return writeOut("vorquel-cli (Vorquel) " VORQUEL_VERSION "\n") && std::fflush(stdout) == 0 ? 0 : 1;
    const Command* command = nullptr;
    for (const Command* c : Commands())
        if (first == c->name)
            command = c;
    if (!command) {
        writeErr("comando sconosciuto: " + std::string(first) + "; per l'aiuto: vorquel-cli --help");
        return 2;
    }

    // Help wins over whatever else the line holds.
    for (int i = 2; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h")
            return writeOut(commandHelp(*command)) && std::fflush(stdout) == 0 ? 0 : 1;
    // Only the form of the line is checked here; the numbers are judged later, when the command
    // asks for them. An option given twice keeps its last value.
    std::map<std::string, std::string> options;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with("--") || arg.size() == 2) {
            writeErr(std::string(command->name) + ": argomento inatteso: " + std::string(arg));
            return 2;
        }
        const auto equals = arg.find('=');
        // The name starts after the two dashes, so its length is the position of the equals sign
        // less 2: in --fo=2000 the sign is at 4 and the name is the 2 characters fo.
        const std::string name(arg.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2));
        const bool known = findOption(*command, name) || name == "design"
                           || (name == "format" && command->output == Output::Json);
        if (!known) {
            writeErr(std::string(command->name) + ": opzione sconosciuta: --" + name);
            return 2;
        }
        const Option* option = findOption(*command, name);
        if (option && option->kind == OptionKind::Flag) {
            if (equals != std::string_view::npos) {
                writeErr("--" + name + ": non prende un valore");
                return 2;
            }
            options[name] = "";
        } else if (option && option->kind == OptionKind::Pair) {
            // A pair takes the next two arguments, so the equals form can't hold it, and i + 2
            // must still be a valid index.
            if (equals != std::string_view::npos || i + 2 >= argc) {
                writeErr("--" + name + ": prende due valori, --" + name + " " + option->unit + "1 " + option->unit + "2");
                return 2;
            }
            options[name] = std::string(argv[i + 1]) + '\n' + argv[i + 2];
            i += 2;
        } else if (equals != std::string_view::npos) {
            options[name] = std::string(arg.substr(equals + 1));
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, so a negative number or a text
            // with leading dashes can be a value.
            options[name] = argv[++i];
        } else {
            writeErr("--" + name + ": manca il valore");
            return 2;
        }
    }
    if (const auto format = options.find("format"); format != options.end()
        && format->second != "json" && format->second != "table") {
        writeErr("--format: " + inQuotes(format->second) + " non \u00E8 un formato: json o table");
        return 2;
    }
    Invocation in(*command, std::move(options));
    return command->run(in);
}

} // namespace vorquel::cli
