// Design files: what a .vorquel file holds, how its text is read and
// written, and the Italian message for each way a file can be refused.
//
// A file is JSON in UTF-8:
//   {"format": "vorquel", "version": 1,
//    "fields": {"Text1": "10000", ..., "Text10": "1000"},
//    "view": "2fo" | "20fo",
//    "tools": {"tolerance": {"key": "text", ...}, ...}}
// Fields keep the texts exactly as typed, never numbers, so a design opens
// the same whatever the locale. "tools" holds one section of texts per tool
// window. Keys this version does not know, and values in a tool section that
// are not texts (settings a later version adds), are kept as they were and
// written back; only a value nested deeper than MaxKeptDepth, or beyond
// MaxKeptBytes of such values, is dropped.
//
// The main window's file commands read the bytes (refusing a file over
// MaxDesignFileBytes before reading it whole), hand the text to ReadDesign
// and show DesignErrorMessage when it is refused; saving goes through
// CheckDesign and WriteDesign. Plain C++, no Qt, so the reader is fuzzed.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace vorquel {

inline constexpr int DesignFormatVersion = 1;
inline constexpr std::size_t MaxDesignFileBytes = std::size_t{1} << 20; // 1 MiB
inline constexpr std::size_t MaxDesignTextChars = 1000;                  // characters, not bytes
inline constexpr int MaxKeptDepth = 64;                                  // arrays and objects in a kept value
inline constexpr std::size_t MaxKeptBytes = std::size_t{64} << 10;       // all kept values, as JSON text

enum class DesignView { TwoFo, TwentyFo };

// A tool's settings: key -> text.
using SectionTexts = std::map<std::string, std::string>;

struct DesignDocument {
    std::array<std::string, 10> texts; // Text1 .. Text10 at 0 .. 9
    DesignView view = DesignView::TwoFo;
    std::map<std::string, SectionTexts> sections;
    // What this version does not know: the JSON text of each such value by
    // its JSON pointer ("/author", "/fields/Text11", "/tools/tolerance/seed").
    std::map<std::string, std::string> kept;

    bool operator==(const DesignDocument&) const = default;
};

enum class DesignError {
    None,
    // Found by whoever opens the file, before there is any text.
    FileMissing,
    Folder,
    NotRegularFile,
    Unreadable,
    // Found in the text.
    TooLarge,
    Empty,
    NotJson,    // also binary data and text that is not UTF-8
    Truncated,  // JSON that stops before its end
    NotDesign,  // not an object, or another program's JSON
    Newer,      // a "version" this program does not know yet
    MissingKey,
    WrongType,
    BadValue,
    TooLong,    // a text over MaxDesignTextChars
};

struct DesignProblem {
    DesignError error = DesignError::None;
    std::string where; // the key concerned, e.g. "fields.Text3"

    explicit operator bool() const { return error != DesignError::None; }
};

struct DesignReadResult {
    DesignDocument document; // meaningful only without a problem
    DesignProblem problem;
};

DesignReadResult ReadDesign(std::string_view text);

// The design file at path (the system's bytes of its name), read as
// boundedread.h reads a file another program may have left (at most
// MaxDesignFileBytes, within DesignReadDeadlineMs), then ReadDesign. The
// main window's "Apri…" and vorquel-cli's --design open files through it.
inline constexpr int DesignReadDeadlineMs = 5000;
DesignReadResult ReadDesignFile(const char* path);

// A document the reader would refuse (a text over the limit) before it is
// written; no problem when it can be saved.
DesignProblem CheckDesign(const DesignDocument& document);

// The file's text, keys in a fixed order, ending with a newline; indented,
// unless that would take it over MaxDesignFileBytes.
std::string WriteDesign(const DesignDocument& document);

// "Il file "prova.vorquel" ..." for a file that cannot be opened.
std::string DesignErrorMessage(const DesignProblem& problem, std::string_view fileName);

enum class SaveError { TooLong, Denied, Full, NotRegularFile, Failed };
// For a design that could not be saved; the old file is always intact.
std::string SaveErrorMessage(SaveError error, std::string_view where, std::string_view fileName);

} // namespace vorquel
