/*
 * Turns design text into a DesignDocument and back, and words the refusals. ReadDesign parses the
 * JSON, checks that it is a design, then runs one reader per part, stopping at the first
 * DesignProblem; values the readers do not recognise go through keep() into document.kept under
 * their JSON pointer. WriteDesign rebuilds the object in a fixed order and puts the kept values
 * back where their parent still exists. CheckDesign applies the reader's length limit to a
 * document in memory, and ReadDesignFile puts the bounded file read in front of ReadDesign.
 */
#include "designfile.h"

#include "boundedread.h"
#include "jsontext.h"
#include "translate.h"
#include "utf8.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vorquel {

namespace {

using numtext::Fill;
using numtext::Tr;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The reader and the writer both use these positions: 0 is TwoFo, 1 is TwentyFo.
constexpr const char* ViewNames[] = {"2fo", "20fo"};

// Indexes count from 0 and keys from 1: texts[0] is "Text1", texts[9] is "Text10".
std::string fieldKey(std::size_t index)
{
    return "Text" + std::to_string(index + 1);
}

// Compares with the generated names, so "Text11" and "Text01" are not field keys and are kept as
// unknown values. The count comes from the array's type and follows it if it grows.
bool isFieldKey(const std::string& key)
{
    for (std::size_t i = 0; i < std::tuple_size_v<decltype(DesignDocument::texts)>; ++i)
        if (key == fieldKey(i))
            return true;
    return false;
}

// The deepest nesting of arrays and objects in the value, counted without
// recursion (a file may nest a hundred thousand levels).
template <class AnyJson>
int depthOf(const AnyJson& value)
{
    // A plain value has depth 0, [] has 1 and [[1]] has 2. Each entry on the stack carries the
    // number of levels around it.
    int deepest = 0;
    std::vector<std::pair<const AnyJson*, int>> open{{&value, 0}};
    while (!open.empty()) {
        const auto [v, depth] = open.back();
        open.pop_back();
        if (!v->is_structured())
            continue;
        deepest = std::max(deepest, depth + 1);
        // Stopping here bounds the work on a deep file. The result is exact up to MaxKeptDepth;
        // anything deeper comes back as MaxKeptDepth + 1, which is enough for the callers'
        // comparison.
        if (deepest > MaxKeptDepth)
            return deepest;
        for (const AnyJson& child : *v)
            open.emplace_back(&child, depth + 1);
    }
    return deepest;
}

// A value this version does not know, kept for writing back.
void keep(const Json& value, const Json::json_pointer& where, DesignDocument& document)
{
    // The depth is tested before dump(), which recurses once per level and could exhaust the
    // stack.
    if (depthOf(value) > MaxKeptDepth)
        return;
    // The budget counts the JSON text of the values, not their pointers. With 65000 bytes kept, a
    // value of 600 would pass the 65536 allowed and is dropped without a problem, while a later
    // one of 500 still fits.
    std::size_t total = 0;
    for (const auto& [pointer, json] : document.kept)
        total += json.size();
    std::string json = value.dump();
    if (total + json.size() <= MaxKeptBytes)
        document.kept[where.to_string()] = std::move(json);
}

DesignProblem problem(DesignError error, std::string where = {})
{
    return {error, std::move(where)};
}

// A text value at `where`, within the length limit.
DesignProblem takeText(const Json& value, const std::string& where, std::string& out)
{
    if (!value.is_string())
        return problem(DesignError::WrongType, where);
    // The limit counts characters, so "è" is one although it takes two bytes. `out` is written
    // only once both tests have passed.
    const auto& text = value.get_ref<const std::string&>();
    if (Utf8Characters(text) > MaxDesignTextChars)
        return problem(DesignError::TooLong, where);
    out = text;
    return {};
}

DesignProblem readVersion(const Json& root)
{
    const auto version = root.find("version");
    if (version == root.end())
        return problem(DesignError::MissingKey, "version");
    // The parser stores non-negative integers as unsigned. They are compared as such first,
    // because a value above the signed range could turn negative in the get<std::int64_t>() below
    // and be reported as BadValue instead of Newer.
    if (version->is_number_unsigned()) {
        if (version->get<std::uint64_t>() > static_cast<std::uint64_t>(DesignFormatVersion))
            return problem(DesignError::Newer, "version");
    } else if (!version->is_number_integer()) {
        return problem(DesignError::WrongType, "version");
    }
    // What reaches this point and differs is below the current version: 0 or a negative number. A
    // version written 1.0 is a float and was refused above as WrongType.
    if (version->get<std::int64_t>() != DesignFormatVersion)
        return problem(DesignError::BadValue, "version");
    return {};
}

DesignProblem readFields(const Json& root, DesignDocument& document)
{
    const auto fields = root.find("fields");
    if (fields == root.end())
        return problem(DesignError::MissingKey, "fields");
    if (!fields->is_object())
        return problem(DesignError::WrongType, "fields");
    // All the fields must be present, even if their text is empty; the first one missing or wrong
    // is the one reported, for instance as "fields.Text3".
    for (std::size_t i = 0; i < document.texts.size(); ++i) {
        const std::string key = fieldKey(i);
        const std::string where = "fields." + key;
        const auto text = fields->find(key);
        if (text == fields->end())
            return problem(DesignError::MissingKey, where);
        if (DesignProblem p = takeText(*text, where, document.texts[i]))
            return p;
    }
    // The pointer escapes the key, so a field named "a/b" is kept as "/fields/a~1b" and does not
    // read as two levels.
    for (const auto& [key, value] : fields->items())
        if (!isFieldKey(key))
            keep(value, Json::json_pointer("/fields") / key, document);
    return {};
}

DesignProblem readView(const Json& root, DesignDocument& document)
{
    const auto view = root.find("view");
    if (view == root.end())
        return problem(DesignError::MissingKey, "view");
    if (!view->is_string())
        return problem(DesignError::WrongType, "view");
    const auto& name = view->get_ref<const std::string&>();
    if (name == ViewNames[0])
        document.view = DesignView::TwoFo;
    else if (name == ViewNames[1])
        document.view = DesignView::TwentyFo;
    else
        return problem(DesignError::BadValue, "view");
    return {};
}

// "tools" may be absent: a design made before any tool had settings.
DesignProblem readSections(const Json& root, DesignDocument& document)
{
    const auto tools = root.find("tools");
    if (tools == root.end())
        return {};
    if (!tools->is_object())
        return problem(DesignError::WrongType, "tools");
    for (const auto& [name, section] : tools->items()) {
        const std::string where = "tools." + name;
        if (!section.is_object())
            return problem(DesignError::WrongType, where);
        // Creates the entry even for a section without keys, so an empty section survives reading
        // and writing.
        SectionTexts& texts = document.sections[name];
        for (const auto& [key, value] : section.items()) {
            // A setting "seed": 5 in "tolerance" is kept as "5" under "/tools/tolerance/seed",
            // while a text goes into the section. A text that is too long refuses the whole file.
            if (!value.is_string())
                keep(value, Json::json_pointer("/tools") / name / key, document);
            else if (DesignProblem p = takeText(value, where + "." + key, texts[key]))
                return p;
        }
    }
    return {};
}

// A top-level key that gets its own reader belongs in this list too; otherwise it would be read
// and also kept, using up part of MaxKeptBytes.
constexpr const char* KnownKeys[] = {"format", "version", "fields", "view", "tools"};

void keepUnknownKeys(const Json& root, DesignDocument& document)
{
    for (const auto& [key, value] : root.items())
        if (std::find(std::begin(KnownKeys), std::end(KnownKeys), key) == std::end(KnownKeys))
            keep(value, Json::json_pointer() / key, document);
}

} // namespace

DesignReadResult ReadDesign(std::string_view text)
{
    DesignReadResult result;
    Json root;
    switch (ParseJsonText(text, MaxDesignFileBytes, root)) {
    case JsonTextError::None:
        break;
    case JsonTextError::TooLarge:
        result.problem = problem(DesignError::TooLarge);
        return result;
    case JsonTextError::Empty:
        result.problem = problem(DesignError::Empty);
        return result;
    case JsonTextError::NotJson:
        result.problem = problem(DesignError::NotJson);
        return result;
    case JsonTextError::Truncated:
        result.problem = problem(DesignError::Truncated);
        return result;
    }
    // The format is tested before the version, so JSON from another program is reported as
    // NotDesign and not as a missing key. The iterator is dereferenced only after the test against
    // end().
    const auto format = root.is_object() ? root.find("format") : root.end();
    if (!root.is_object() || format == root.end() || *format != "vorquel") {
        result.problem = problem(DesignError::NotDesign);
        return result;
    }
    DesignDocument& document = result.document;
    // The version first: a newer file may hold anything after it.
    DesignProblem p = readVersion(root);
    // Each step runs only if the ones before found no problem. Their order also decides who draws
    // on MaxKeptBytes first: unknown fields, then tool values, then top-level keys.
    if (!p)
        p = readFields(root, document);
    if (!p)
        p = readView(root, document);
    if (!p)
        p = readSections(root, document);
    if (!p)
        keepUnknownKeys(root, document);
    // A reader may have filled part of the document before failing, so it is reset and a refused
    // file leaves none of its values behind.
    if (p) {
        result.problem = std::move(p);
        result.document = {};
    }
    return result;
}

// Applies the same limit as takeText and names the text in the same form: texts[2] is reported as
// "fields.Text3".
DesignProblem CheckDesign(const DesignDocument& document)
{
    for (std::size_t i = 0; i < document.texts.size(); ++i)
        if (Utf8Characters(document.texts[i]) > MaxDesignTextChars)
            return problem(DesignError::TooLong, "fields." + fieldKey(i));
    for (const auto& [name, texts] : document.sections)
        for (const auto& [key, text] : texts)
            if (Utf8Characters(text) > MaxDesignTextChars)
                return problem(DesignError::TooLong, "tools." + name + "." + key);
    return {};
}

std::string WriteDesign(const DesignDocument& document)
{
    OrderedJson root;
    root["format"] = "vorquel";
    root["version"] = DesignFormatVersion;
    // The ordered object stores its members in a vector, so adding a key to root can move them.
    // This reference is used only before "view" is added, and `tools` only before the kept values
    // go in.
    OrderedJson& fields = root["fields"] = OrderedJson::object();
    for (std::size_t i = 0; i < document.texts.size(); ++i)
        fields[fieldKey(i)] = document.texts[i];
    root["view"] = ViewNames[document.view == DesignView::TwoFo ? 0 : 1];
    OrderedJson& tools = root["tools"] = OrderedJson::object();
    for (const auto& [name, texts] : document.sections) {
        OrderedJson& section = tools[name] = OrderedJson::object();
        // The keys are distinct and sorted already: appended, not looked up
        // (the ordered object searches linearly).
        auto& object = section.get_ref<OrderedJson::object_t&>();
        for (const auto& [key, text] : texts)
            object.OrderedJson::object_t::Container::emplace_back(key, text);
    }
    // What this version does not know goes back where it was, unless a
    // text of the same name took its place.
    for (const auto& [pointer, json] : document.kept) {
        // An empty pointer would name the whole document, and one without a leading slash is not a
        // valid pointer.
        if (pointer.empty() || pointer.front() != '/')
            continue;
        OrderedJson::json_pointer where;
        try {
            where = OrderedJson::json_pointer(pointer);
        } catch (const OrderedJson::exception&) {
            // A malformed escape such as "/a~2" makes the constructor throw; that one value is
            // skipped and the rest is still written.
            continue;
        }
        // With exceptions turned off, a bad text gives a discarded value, skipped below. The depth
        // is tested again because root.dump() recurses too.
        OrderedJson value = OrderedJson::parse(json, nullptr, false);
        if (value.is_discarded() || depthOf(value) > MaxKeptDepth)
            continue;
        // Indexing by pointer would create missing parents, so the parent has to exist already:
        // "/tools/tolerance/seed" is dropped if the document no longer has a "tolerance" section.
        // For "/author" the parent is the root itself.
        const OrderedJson::json_pointer parent = where.parent_pointer();
        if (!root.contains(where) && root.contains(parent) && root[parent].is_object())
            root[where] = std::move(value);
    }
    // Bytes that are not UTF-8 cannot come from the window's texts; should a
    // tool hand some over, they are written as U+FFFD rather than lost with
    // the whole file.
    std::string text = root.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
    // Thousands of small settings indented could pass the reader's limit:
    // such a file is written without indentation, so it opens again.
    if (text.size() > MaxDesignFileBytes)
        text = root.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
    return text;
}

std::string DesignErrorMessage(const DesignProblem& problem, std::string_view fileName)
{
    // Each message whole: %1 the file's name, %2 the key of the value.
    const auto say = [&](const std::string& pattern) { return Fill(pattern, {fileName, problem.where}); };
    // None leaves the switch and gives an empty string.
    switch (problem.error) {
    case DesignError::None:
        break;
    case DesignError::FileMissing:
        return say(Tr("vorquel", "Il file \"%1\" non esiste."));
    case DesignError::Folder:
        return say(Tr("vorquel", "\"%1\" è una cartella, non un progetto di Vorquel."));
    case DesignError::NotRegularFile:
        return say(Tr("vorquel", "\"%1\" non è un file normale e non si può aprire come progetto di Vorquel."));
    case DesignError::Unreadable:
        return say(Tr("vorquel", "Il file \"%1\" non si può leggere: manca il permesso o il disco non risponde."));
    case DesignError::TooLarge:
        // The size is spelled out in the message and must change together with MaxDesignFileBytes,
        // as the 1000 characters of the TooLong messages must with MaxDesignTextChars.
        return say(Tr("vorquel", "Il file \"%1\" è troppo grande per essere un progetto di Vorquel (più di 1 MiB)."));
    case DesignError::Empty:
        return say(Tr("vorquel", "Il file \"%1\" è vuoto."));
    case DesignError::NotJson:
        return say(Tr("vorquel", "Il file \"%1\" non è un progetto di Vorquel: non contiene un testo JSON valido."));
    case DesignError::Truncated:
        return say(Tr("vorquel", "Il file \"%1\" è incompleto: il testo finisce prima della fine del progetto."));
    case DesignError::NotDesign:
        return say(Tr("vorquel", "Il file \"%1\" non è un progetto di Vorquel."));
    case DesignError::Newer:
        return say(Tr("vorquel", "Il file \"%1\" è stato creato con una versione più recente di Vorquel: "
                                 "aggiornare il programma per aprirlo."));
    case DesignError::MissingKey:
        return say(Tr("vorquel", "Il file \"%1\" non si può aprire: manca il valore di \"%2\"."));
    case DesignError::WrongType:
        return say(Tr("vorquel", "Il file \"%1\" non si può aprire: il valore di \"%2\" è di un tipo sbagliato."));
    case DesignError::BadValue:
        return say(Tr("vorquel", "Il file \"%1\" non si può aprire: il valore di \"%2\" non è valido."));
    case DesignError::TooLong:
        return say(Tr("vorquel", "Il file \"%1\" non si può aprire: il testo di \"%2\" supera i 1000 caratteri."));
    }
    return {};
}

std::string SaveErrorMessage(SaveError error, std::string_view where, std::string_view fileName)
{
    // Each message whole: %1 the file's name, %2 the key of the text.
    const auto say = [&](const std::string& pattern) { return Fill(pattern, {fileName, where}); };
    switch (error) {
    case SaveError::TooLong:
        return say(Tr("vorquel", "Il progetto non è stato salvato in \"%1\": il testo di \"%2\" supera i 1000 "
                                 "caratteri."));
    case SaveError::Denied:
        return say(Tr("vorquel", "Il progetto non è stato salvato in \"%1\": manca il permesso di scrittura. Il "
                                 "file di prima, se c'era, è intatto."));
    case SaveError::Full:
        return say(Tr("vorquel", "Il progetto non è stato salvato in \"%1\": il disco è pieno. Il file di prima, "
                                 "se c'era, è intatto."));
    case SaveError::NotRegularFile:
        return say(Tr("vorquel", "Il progetto non è stato salvato in \"%1\": non è un file normale ma una "
                                 "periferica, una pipe o un socket, e non viene sostituito."));
    // Failed takes the general message after the switch, so every error yields a text.
    case SaveError::Failed:
        break;
    }
    return say(Tr("vorquel", "Il progetto non è stato salvato in \"%1\": la scrittura non è riuscita. Il file di "
                             "prima, se c'era, è intatto."));
}

DesignReadResult ReadDesignFile(const char* path)
{
    // The limit is the one ReadDesign applies, so a file that passes here is not refused later for
    // its size.
    const BoundedRead read = ReadRegularFile(path, MaxDesignFileBytes, std::chrono::milliseconds(DesignReadDeadlineMs));
    // Only the error is set below; the document stays at its defaults and `where` stays empty,
    // since no key is concerned.
    DesignReadResult refused;
    switch (read.status) {
    case BoundedRead::Ok:
        return ReadDesign(read.bytes);
    case BoundedRead::Missing:
        refused.problem.error = DesignError::FileMissing;
        break;
    case BoundedRead::Folder:
        refused.problem.error = DesignError::Folder;
        break;
    case BoundedRead::NotRegularFile:
        refused.problem.error = DesignError::NotRegularFile;
        break;
    case BoundedRead::TooLarge:
        refused.problem.error = DesignError::TooLarge;
        break;
    case BoundedRead::Unreadable:
        refused.problem.error = DesignError::Unreadable;
        break;
    }
    return refused;
}

} // namespace vorquel
