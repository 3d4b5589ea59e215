// vorquel-cli: Vorquel's calculations from a script, without a display.
//
//   vorquel-cli COMMAND [--option VALUE ...]    (also --option=VALUE)
//
// Each command is a Command row: its name, a one-line summary, its options
// and a run function that reads its values through the Invocation, calls the
// model exactly as the windows do and writes one JSON object (emit) or CSV
// (a CsvWriter on stdoutSink) to stdout. Everything else goes to stderr. Exit status: 0 done; 1 the
// program refused the circuit or design with one of its own Italian
// messages; 2 a usage error (unknown command or option, a value that is not
// a number, a missing value), one line naming the option and the text.
//
// Adding a command is one file and one row:
//   1. cli/commands/NAME.cpp, in namespace vorquel::cli, with its Option rows
//      and run function in an anonymous namespace, ending
//        extern const Command NameCommand;
//        const Command NameCommand{"name", "summary", Output::Json, Options, run};
//      (cli/CMakeLists.txt globs the folder, so the build finds it);
//   2. one ROW(NameCommand) in VORQUEL_CLI_COMMANDS of cli/commandtable.cpp,
//      in the order --help lists the commands.
// The existing commands show the shapes: design.cpp (fields, JSON),
// sweep.cpp (CSV), tolerance.cpp (settings texts, a long run with Progress).
// --help, --design FILE and, for a command that emits JSON, --format
// json|table are every command's without being listed.
//
// Values: an option of kind Value takes a plain number or one with an SI
// prefix and its unit (QuantityValue, quantity.h), then the checks of the
// window field it stands for (Field: the same zero test and messages). With
// --design, a field missing from the options is read from the design file's
// text as the window reads it (CheckNumber, NumberValue); options win.
#pragma once

#include "circuit.h"
#include "designfile.h"
#include "filter.h"
#include "messages.h"
#include "series.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vorquel::cli {

using Json = nlohmann::ordered_json;

enum class OptionKind {
    Value, // a number, SI prefix and unit allowed
    Text,  // a word, such as a series name
    Flag,  // no value
    Pair,  // two numbers in a row, each as a Value: --band 1k 3k
};

struct Option {
    const char* name; // without the dashes
    OptionKind kind;
    const char* unit; // Value: the unit typed after the prefix ("Hz", "Ω", "F", "" for none); Text: a placeholder
    const char* help; // one line for --help
};

enum class Output { Json, Csv, Text };

class Invocation;

struct Command {
    const char* name;
    const char* summary;
    Output output;
    std::span<const Option> options;
    int (*run)(Invocation& in);
};

// The commands in the order --help lists them (commandtable.cpp).
std::span<const Command* const> Commands();

// A window field an option stands for: its place in a design file
// (Text1 .. Text10, 0 for none) and its messages; a zero test when
// messages->zero is not empty.
struct Field {
    const char* option;
    int designText;
    const msg::FieldMessages* messages;
    std::string_view negative = {}; // a refusal of values below zero, when not empty
};

// The window fields the commands share, in the names of Form1.
namespace fields {
inline constexpr Field DesignRA{"ra", 1, &msg::RADesign};
inline constexpr Field Fo{"fo", 2, &msg::Fo};
inline constexpr Field Bandwidth{"bandwidth", 3, &msg::B};
inline constexpr Field DesignR{"r", 4, &msg::RDesign};
inline constexpr Field F{"f", 5, &msg::F};
inline constexpr Field C{"c", 6, &msg::C};
inline constexpr Field RA{"ra", 7, &msg::RAVerify};
inline constexpr Field RB{"rb", 8, &msg::RB};
inline constexpr Field R{"r", 9, &msg::RVerify};
} // namespace fields

// Option rows the design commands share: --fo --bandwidth --r --ra.
inline constexpr Option DesignOptions[] = {
    {"fo", OptionKind::Value, "Hz", "fo, la frequenza di centro banda"},
    {"bandwidth", OptionKind::Value, "Hz", "B, la larghezza di banda a -3 dB"},
    {"r", OptionKind::Value, "\u03A9", "R, le tre resistenze uguali"},
    {"ra", OptionKind::Value, "\u03A9", "RA, la resistenza verso massa dell'amplificatore"},
};

// Option rows the circuit commands share: --c --r --ra --rb, and the real
// amplifier's --gbw --a0.
inline constexpr Option CircuitOptions[] = {
    {"c", OptionKind::Value, "F", "C, i due condensatori uguali"},
    {"r", OptionKind::Value, "\u03A9", "R, le tre resistenze uguali"},
    {"ra", OptionKind::Value, "\u03A9", "RA, la resistenza verso massa dell'amplificatore"},
    {"rb", OptionKind::Value, "\u03A9", "RB, la resistenza di retroazione dell'amplificatore (K = 1 + RB/RA)"},
};
// The standard-values window's series: --resistors --capacitors.
inline constexpr Option SeriesOptions[] = {
    {"resistors", OptionKind::Text, "E24", "la serie dei resistori: E12, E24 (predefinita), E48, E96, E192"},
    {"capacitors", OptionKind::Text, "E12", "la serie dei condensatori: E6, E12 (predefinita), E24"},
};
inline constexpr Option GbwOption{"gbw", OptionKind::Value, "Hz", "GBW dell'amplificatore reale (predefinito 1E6)"};
inline constexpr Option A0Option{"a0", OptionKind::Value, "", "A0 dell'amplificatore reale (predefinito 2E5)"};

class Invocation {
public:
    Invocation(const Command& command, std::map<std::string, std::string> options);

    const Command& command() const { return m_command; }

    // The option's text as typed, or nothing.
    std::optional<std::string> text(std::string_view option) const;
    bool has(std::string_view option) const { return text(option).has_value(); }

    // The field's value from its option or the design file, checked as the
    // window checks it; false after the failure is recorded. With a
    // fallback text, a field given by neither reads that text.
    bool field(const Field& f, double& out, std::optional<std::string_view> fallback = std::nullopt);
    // The same for a given text (a design file's tool section, a default),
    // checked as the window checks its field; none reads as an empty field.
    bool fieldFrom(const Field& f, std::optional<std::string> text, double& out);
    // The verification circuit: C, RA, RB, R in the verification command's
    // order.
    bool circuit(Circuit& out);
    // "Calcola": RA, fo, B, R in its order, then the design; a band too
    // wide is refused with its message.
    struct Designed {
        double fo = 0, B = 0, R = 0, RA = 0;
        Design design;
    };
    bool designed(Designed& out);
    // An option's value (SI prefix and unit allowed), left empty when the
    // option is not given; false after a usage failure.
    bool value(const Option& option, std::optional<double>& out);
    // A Pair option's two values, left empty when the option is not given;
    // false after a usage failure.
    bool pair(const Option& option, std::optional<std::pair<double, double>>& out);

    // The design file given with --design, read on first use; null without
    // one, and null after its refusal (recorded: designFailed()).
    const DesignDocument* design();
    bool designFailed() const { return m_failed; }

    // Record a failure and give its status, for `return in.refuse(...)`.
    int refuse(std::string_view message);                         // status 1
    int usage(std::string_view option, std::string_view problem); // status 2, "--option: problem"
    int failure() const { return m_status; }

    // The result: one JSON object, in the chosen format.
    int emit(const Json& result);
    // A CSV writer's sink on stdout, and the status after the last block.
    std::function<bool(std::string_view)> stdoutSink();
    int finishOutput(bool written);

private:
    const Command& m_command;
    std::map<std::string, std::string> m_options;
    std::optional<DesignDocument> m_design;
    bool m_designRead = false;
    bool m_failed = false;
    int m_status = 0;
};

// Shown on stderr while a long run works, when stderr is a terminal;
// nothing otherwise.
class Progress {
public:
    explicit Progress(const char* what);
    ~Progress();
    void show(double share); // 0 .. 1

private:
    const char* m_what;
    bool m_terminal;
    int m_shown = -1;
};

// The series of --resistors and --capacitors (E24 and E12 when not
// given), each one the window offers for that part; false after a usage
// failure.
bool ReadSeries(Invocation& in, ESeries& resistors, ESeries& capacitors);

// The Bode window's "Amplificatore reale": on with --gbw or --a0 (the other
// at its field's default), or when the design file's amplifier section has
// it on, its fields then checked with the window's messages. `a0` is the
// A0 to use for the smallest GBW whether on or not. False after a failure.
struct AmplifierChoice {
    bool on = false;
    double gbw = 0, a0 = 0;
};
bool ReadAmplifier(Invocation& in, AmplifierChoice& out);

// The JSON text: numbers as the shortest text that reads back to the same
// double (std::to_chars), a non-finite number as null, two-space indents.
std::string JsonText(const Json& value);
// The same object as an aligned table of key and value for people.
std::string TableText(const Json& value);

int Run(int argc, char** argv);

} // namespace vorquel::cli
