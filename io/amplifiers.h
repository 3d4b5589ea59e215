// The amplifier library: the op-amps shipped with the program
// (share/vorquel/amplifiers.json) and the user's own file, read from their
// JSON text, merged by name, and the Italian message for a file refused.
//
// A library is JSON in UTF-8, datasheet units, every key required:
//   {"amplifiers": [
//     {"name": "...", "gbw_Hz": 1e6, "a0": 2e5, "slew_V_per_us": 0.5,
//      "en_nV_rtHz": 20, "in_pA_rtHz": 0.5, "rail_margin_V": 1.5,
//      "iout_mA": 20, "supply_min_V": 10, "supply_max_V": 36}, ...]}
// supply_min_V and supply_max_V span the two rails (+-12 V is 24 V). Keys
// this version does not know are ignored. The reader hands back OpAmp
// (model/opamp.h) in SI units; WriteAmplifiers writes the same keys back,
// as the command line's `amplifiers` prints them. Plain C++, fuzzed.
#pragma once

#include "opamp.h"
#include "translate.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorquel {

inline constexpr std::size_t MaxAmplifierFileBytes = std::size_t{1} << 20; // 1 MiB
inline constexpr std::size_t MaxAmplifiers = 1000;
inline constexpr std::size_t MaxAmplifierNameChars = 100;
// The choice of typed figures beside the library's entries: no entry may
// take its name. It stays Italian in the files; a window shows it
// translated().
inline constexpr std::string_view CustomAmplifierName = QT_TRANSLATE_NOOP("vorquel", "Personalizzato");

enum class AmplifierError {
    None,
    // Found by ReadAmplifierFile before there is any text.
    Folder,
    NotRegularFile,
    Unreadable,
    // Found in the text.
    TooLarge,
    Empty,
    NotJson,      // also text that is not UTF-8, and a number beyond a double
    Truncated,
    NotLibrary,   // not an object with an "amplifiers" list
    TooMany,      // more than MaxAmplifiers entries
    NotObject,    // an entry that is not an object
    MissingField,
    WrongType,
    NotPositive,  // a figure that must be above 0
    Negative,     // a figure that may be 0 but not below
    TooLargeValue, // beyond a double once in SI units
    SupplyRange,  // supply_min_V above supply_max_V
    BadName,      // empty, only spaces, a control character, or too long
    ReservedName, // CustomAmplifierName
    Duplicate,    // a name twice in one file
};

struct AmplifierProblem {
    AmplifierError error = AmplifierError::None;
    std::size_t entry = 0; // 1 for the first amplifier; 0 for the whole file
    std::string name;      // the entry's name, once read
    std::string field;     // the key concerned

    explicit operator bool() const { return error != AmplifierError::None; }
};

struct AmplifierReadResult {
    std::vector<OpAmp> amplifiers; // empty with a problem
    AmplifierProblem problem;
};

AmplifierReadResult ReadAmplifiers(std::string_view text);

// {"amplifiers": [...]} with the keys above, in the file's order, ending
// with a newline.
std::string WriteAmplifiers(const std::vector<OpAmp>& amplifiers);

// The shipped list with each user entry of the same name in its place and
// the user's other entries after it, in their order.
std::vector<OpAmp> MergeAmplifiers(std::vector<OpAmp> shipped, const std::vector<OpAmp>& user);

// "Il file "amplifiers.json" non si può usare: ..." for a refused file.
std::string AmplifierErrorMessage(const AmplifierProblem& problem, std::string_view fileName);

struct AmplifierFile {
    bool present = false; // false: no file there, which is no fault
    AmplifierReadResult read;
    std::string message; // AmplifierErrorMessage naming the path, or empty
};

// The library at path, read through ReadRegularFile (boundedread.h): a
// folder, a pipe or device, a file that cannot be read within a second or
// one over MaxAmplifierFileBytes gets its message.
AmplifierFile ReadAmplifierFile(const std::string& path);

// The text of share/vorquel/amplifiers.json as it was at build time.
std::string_view ShippedAmplifiersText();

// The program's list: the shipped file's entries (or `builtIn`, the same
// text compiled in, when the shipped file is missing or refused) merged with
// the user's; the messages of the files refused, in that order.
struct AmplifierLibrary {
    std::vector<OpAmp> amplifiers;
    std::vector<std::string> messages;
};
AmplifierLibrary LoadAmplifierLibrary(const std::string& shippedPath, std::string_view builtIn,
                                      const std::string& userPath);

} // namespace vorquel
