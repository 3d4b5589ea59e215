// The design file reader and writer on texts written by hand: what a good
// file gives, the exact text a design is written as, and every kind of text
// that is refused, with the key it is refused for. (moc reads raw strings
// as plain ones: a raw string here holds an even number of quotes.)
#include "designfile.h"

#include <QtTest>

#include <nlohmann/json.hpp>

#include <string>

using vorquel::DesignDocument;
using vorquel::DesignError;
using vorquel::DesignView;

// The refuses table holds a DesignError column, and Qt Test stores columns by metatype. The macro
// has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(DesignError)

namespace {

// A complete version 1 file with every field filled in; `extra` goes in
// after the view.
std::string goodFile(const std::string& extra = {})
{
    // The raw string stops right after the view's value and the closing brace is added last, so
    // `extra` has to be empty or start with a comma. The single blank after each colon matters
    // too: withField searches for it.
    return R"({"format": "vorquel", "version": 1,
  "fields": {"Text1": "10000", "Text2": "2000", "Text3": "100", "Text4": "10000",
             "Text5": "2000", "Text6": "112.54E-10", "Text7": "10000", "Text8": "292.93E+02",
             "Text9": "10000", "Text10": "1000"},
  "view": "20fo")" + extra + "}";
}

// Gives the good file with one value replaced by `json`, pasted in as it stands, so a text needs
// its own quotes. withField("version", "2") turns `"version": 1,` into `"version": 2,`.
std::string withField(const std::string& key, const std::string& json)
{
    std::string text = goodFile();
    // The closing quote in the pattern keeps "Text1" from matching "Text10". The key has to be one
    // of goodFile's: for another, find gives npos and the sum below wraps round to a small offset
    // near the start.
    const std::string from = "\"" + key + "\": ";
    const std::size_t at = text.find(from) + from.size();
    // The value ends at the next comma or brace. This holds because no value in goodFile contains
    // either; Text10 and the view are the ones that end at a brace.
    const std::size_t end = text.find_first_of(",}", at);
    return text.replace(at, end - at, json);
}

// A good file padded with blanks to exactly `bytes` bytes.
std::string padded(std::size_t bytes)
{
    std::string text = goodFile();
    // The blanks go in just before the last brace, where JSON allows them, so only the size
    // changes. `bytes` must not be less than the good file's own size, or the unsigned difference
    // wraps.
    text.insert(text.size() - 1, bytes - text.size(), ' ');
    return text;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name then runs once for each row.
class TestDesignIo : public QObject {
    Q_OBJECT

private slots:
    void readsAGoodFile()
    {
        // The literal closes only "tolerance" and "tools"; goodFile adds the brace that closes the
        // document. The texts checked below count from 0, so texts[5] is Text6.
        const auto result = vorquel::ReadDesign(goodFile(R"(, "tools": {"tolerance": {"runs": "500"}})"));
        QCOMPARE(result.problem.error, DesignError::None);
        const DesignDocument& d = result.document;
        QCOMPARE(d.texts[0], std::string("10000"));
        QCOMPARE(d.texts[5], std::string("112.54E-10"));
        QCOMPARE(d.texts[9], std::string("1000"));
        QCOMPARE(d.view, DesignView::TwentyFo);
        QCOMPARE(d.sections.at("tolerance").at("runs"), std::string("500"));
    }

    void keepsTextsAsTyped()
    {
        // Not numbers, other scripts, a comma, spaces, a 1000-character text.
        const std::string thousand(1000, '9');
        const std::string e1000 = [] {
            std::string s;
            for (int i = 0; i < 1000; ++i)
                s += "è"; // two bytes each: the limit counts characters
            return s;
        }();
        DesignDocument d;
        // The last text is `"q"\`, whose quotes and backslash survive only if the writer escapes
        // them and the reader undoes it. e1000 takes 2000 bytes, so a limit counted in bytes would
        // refuse it.
        d.texts = {"1,5", " 2000 ", "", "abc", "Ω", thousand, e1000, "1E-5", "-0", "\"q\"\\"};
        d.sections["amplifier"] = {{"gbw", "1E6"}, {"a0", ""}};
        const auto back = vorquel::ReadDesign(vorquel::WriteDesign(d));
        QCOMPARE(back.problem.error, DesignError::None);
        QVERIFY(back.document == d);
        // The result of CheckDesign tests as false when it has nothing to report.
        QVERIFY(!vorquel::CheckDesign(d));
        // 1001 characters, one past the limit. Index 2 is reported as Text3 because the keys count
        // from 1.
        d.texts[2] = thousand + "0";
        QCOMPARE(vorquel::CheckDesign(d).error, DesignError::TooLong);
        QCOMPARE(vorquel::CheckDesign(d).where, std::string("fields.Text3"));
    }

    void writesTheFixedLayout()
    {
        DesignDocument d;
        d.texts = {"10000", "2000", "100", "10000", "", "", "", "", "", "1000"};
        d.sections["tolerance"] = {{"runs", "500"}};
        // The comparison is byte for byte, so key order, two-blank indentation and the final
        // newline are all fixed. Sorted keys would not pass: "Text10" would come before "Text2".
        // The view was never set above, so "2fo" is the default of a new document.
        const std::string expected = R"({
  "format": "vorquel",
  "version": 1,
  "fields": {
    "Text1": "10000",
    "Text2": "2000",
    "Text3": "100",
    "Text4": "10000",
    "Text5": "",
    "Text6": "",
    "Text7": "",
    "Text8": "",
    "Text9": "",
    "Text10": "1000"
  },
  "view": "2fo",
  "tools": {
    "tolerance": {
      "runs": "500"
    }
  }
}
)";
        QCOMPARE(vorquel::WriteDesign(d), expected);
    }

    void ignoresUnknownKeys()
    {
        const auto result = vorquel::ReadDesign(goodFile(R"(, "author": 7, "later": {"x": [1, 2]})"));
        QCOMPARE(result.problem.error, DesignError::None);
        // Unknown keys inside the fields too; no "tools" at all is fine.
        const auto inside = vorquel::ReadDesign(withField("Text1", R"("1", "Text11": 5)"));
        // The json given to withField ends the value of Text1 and adds a member behind it, so the
        // fields object really holds a Text11 with a number.
        QCOMPARE(inside.problem.error, DesignError::None);
        QVERIFY(inside.document.sections.empty());
    }

    // The limit is "over 1 MiB": a file of exactly 1048576 bytes opens.
    void opensAtTheSizeLimit()
    {
        // The row of 1048577 bytes in refuses_data is the other side of this limit.
        const std::string text = padded(1048576);
        QCOMPARE(text.size(), std::size_t{1} << 20);
        const auto result = vorquel::ReadDesign(text);
        QCOMPARE(result.problem.error, DesignError::None);
        QCOMPARE(result.document.texts[9], std::string("1000"));
    }

    // Settings a later version adds, of any type, anywhere, open and are
    // written back as they were; a text of the same name written by this
    // version takes the place of a value of another type.
    void keepsWhatItDoesNotKnow_data()
    {
        // `extra` is pasted into the good file, `pointer` is the JSON Pointer at which the value
        // must stand after rewriting, and `json` is that value.
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("json");
        QTest::newRow("a number in a section") << R"(, "tools": {"tolerance": {"seed": 42}})" << "/tools/tolerance/seed"
                                               << "42";
        QTest::newRow("an object in a section")
            << R"(, "tools": {"bode": {"later": {"a": [1, 2.5, "x"], "b": null}}})" << "/tools/bode/later"
            << R"({"a": [1, 2.5, "x"], "b": null})";
        // The boolean sits beside an ordinary text, so one section has to come through with both
        // kinds of value.
        QTest::newRow("a boolean in a section") << R"(, "tools": {"tolerance": {"on": true, "runs": "500"}})"
                                                << "/tools/tolerance/on" << "true";
        // Large, but still within a double; -1.3e500 in refuses_data is not, and there the whole
        // file is refused.
        QTest::newRow("a large number") << R"(, "tools": {"t": {"big": -1.5e300}})" << "/tools/t/big" << "-1.5e300";
        QTest::newRow("a key at the top") << R"(, "author": {"name": "Ada", "n": 7})" << "/author"
                                          << R"({"name": "Ada", "n": 7})";
        QTest::newRow("an array at the top") << R"(, "history": [[1], [2, [3]]])" << "/history"
                                             << "[[1], [2, [3]]]";
        // JSON Pointer writes a slash inside a key as ~1 and a tilde as ~0, so the key a/b~c
        // becomes a~1b~0c.
        QTest::newRow("a key with a slash") << R"(, "tools": {"t": {"a/b~c": 1}})" << "/tools/t/a~1b~0c" << "1";
    }
    void keepsWhatItDoesNotKnow()
    {
        QFETCH(QString, extra);
        QFETCH(QString, pointer);
        QFETCH(QString, json);
        const auto read = vorquel::ReadDesign(goodFile(extra.toStdString()));
        QCOMPARE(read.problem.error, DesignError::None);
        // Reading, writing and reading again must give an equal document, so nothing is lost or
        // added on the way.
        const auto again = vorquel::ReadDesign(vorquel::WriteDesign(read.document));
        QCOMPARE(again.problem.error, DesignError::None);
        QVERIFY(again.document == read.document);
        // The written text is also parsed directly, so the checks below do not rest on ReadDesign
        // agreeing with WriteDesign.
        const nlohmann::json written = nlohmann::json::parse(vorquel::WriteDesign(read.document));
        const nlohmann::json::json_pointer where(pointer.toStdString());
        QVERIFY2(written.contains(where), qPrintable(pointer));
        // Parsed values are compared, not texts, so indentation and the order of keys in an object
        // play no part.
        QCOMPARE(written.at(where), nlohmann::json::parse(json.toStdString()));
        QCOMPARE(written.at("/fields/Text1"_json_pointer), nlohmann::json("10000"));
    }

    void keptValuesGiveWayAndStayBounded()
    {
        // A value of the wrong type for a setting this version writes as a
        // text: the tool takes its default, and its text is what is saved.
        auto read = vorquel::ReadDesign(goodFile(R"(, "tools": {"tolerance": {"runs": 500}})"));
        QCOMPARE(read.problem.error, DesignError::None);
        // Sections hold texts only, so the number 500 must not appear there as a setting. Once
        // "runs" is set as a text below, that text has to win at the same path.
        QVERIFY(!read.document.sections.at("tolerance").contains("runs"));
        read.document.sections["tolerance"]["runs"] = "1000";
        const nlohmann::json written = nlohmann::json::parse(vorquel::WriteDesign(read.document));
        QCOMPARE(written.at("/tools/tolerance/runs"_json_pointer), nlohmann::json("1000"));
        // Nesting deeper than a setting needs is dropped, not kept to be
        // written back by recursion.
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        const auto nested = vorquel::ReadDesign(goodFile(", \"later\": " + deep));
        QCOMPARE(nested.problem.error, DesignError::None);
        // The file still opens without an error; only the nested value is gone.
        QVERIFY(nested.document.kept.empty());
        const std::string sixtyFour = std::string(64, '[') + std::string(64, ']');
        // 64 levels are still kept, and as one entry for the whole value, not one for each level.
        QCOMPARE(vorquel::ReadDesign(goodFile(", \"later\": " + sixtyFour)).document.kept.size(), std::size_t{1});
        // Kept values stop at 64 KiB of JSON; thousands of settings that
        // indented would pass 1 MiB are written without indentation, and
        // the file opens again.
        std::string many = ", \"many\": [";
        // 40000 entries of 4 bytes make 160000 bytes, well over the 65536 that may be kept.
        for (int i = 0; i < 40000; ++i)
            many += "1e9,";
        // Overwrites the last comma, which JSON would not allow before the bracket.
        many.back() = ']';
        QVERIFY(vorquel::ReadDesign(goodFile(many)).document.kept.empty());
        std::string settings = ", \"tools\": {\"t\": {";
        // An entry is its digits plus 6 bytes, 648890 bytes in all, so the file is small enough to
        // open. Indented, each entry would gain a newline, six blanks and one after the colon:
        // 480000 bytes more, which passes 1048576.
        for (int i = 0; i < 60000; ++i)
            settings += "\"" + std::to_string(i) + "\":\"\",";
        // This brace closes "t" in place of the last comma, and the next one closes "tools".
        settings.back() = '}';
        settings += "}";
        const auto wide = vorquel::ReadDesign(goodFile(settings));
        QCOMPARE(wide.problem.error, DesignError::None);
        const std::string wideText = vorquel::WriteDesign(wide.document);
        // The writer has to keep to the reader's limit, or a saved design could not be opened
        // again.
        QVERIFY(wideText.size() <= vorquel::MaxDesignFileBytes);
        QVERIFY(vorquel::ReadDesign(wideText).document == wide.document);
        // Kept texts that are not JSON or pointers that are not pointers,
        // from a caller other than the reader, are left out.
        vorquel::DesignDocument d = read.document;
        // An entry is a pointer and a JSON text. In turn: a text that does not parse, a pointer
        // without its leading slash, a path through a text, which has no members, a parent that
        // does not exist, and one good entry.
        d.kept = {{"/x", "{"}, {"y", "1"}, {"/fields/Text1/z", "2"}, {"/missing/z", "3"}, {"/ok", "[1]"}};
        // parse throws on text that is not JSON, so this also shows that the bad entries did not
        // spoil the output.
        const nlohmann::json w = nlohmann::json::parse(vorquel::WriteDesign(d));
        QCOMPARE(w.at("/ok"_json_pointer), nlohmann::json::parse("[1]"));
        QVERIFY(!w.contains("x"));
        QVERIFY(!w.contains("missing"));
    }

    void refuses_data()
    {
        // A byte array, because some rows hold NUL bytes or bytes that are not UTF-8, which a
        // QString would not carry unchanged.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<DesignError>("error");
        QTest::addColumn<QString>("where");
        // `where` is left empty for errors that concern the whole file and not one key.
        const auto row = [](const char* name, const std::string& text, DesignError error, const char* where = "") {
            QTest::newRow(name) << QByteArray::fromStdString(text) << error << QString::fromUtf8(where);
        };
        row("empty", "", DesignError::Empty);
        row("only blanks", " \n\t ", DesignError::Empty);
        row("not JSON", "R=10000\nC=1n\n", DesignError::NotJson);
        // The length is given because the bytes include NULs: without it the string would end
        // after 8 bytes.
        row("binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), DesignError::NotJson);
        // The bytes 0xff and 0xfe never occur in UTF-8.
        row("not UTF-8 in a text", withField("Text1", "\"\xff\xfe\""), DesignError::NotJson);
        row("a number beyond a double", goodFile(R"(, "later": -1.3e500)"), DesignError::NotJson);
        row("a stray last byte", goodFile() + "x", DesignError::NotJson);
        row("truncated in a text", "{\"format\": \"vorquel\", \"version\": 1, \"fields\": {\"Text1\": \"10",
            DesignError::Truncated);
        // The cut at 120 bytes falls inside the fields, after Text4 and its comma. Text that is
        // good as far as it goes counts as truncated, not as something other than JSON.
        row("truncated", goodFile().substr(0, 120), DesignError::Truncated);
        row("truncated after a comma", R"({"format": "vorquel", )", DesignError::Truncated);
        row("an array", R"(["vorquel", 1])", DesignError::NotDesign);
        row("a string", R"("vorquel")", DesignError::NotDesign);
        // The version here is a text, yet the answer is not WrongType: a file without the right
        // format is turned away before its version matters.
        row("another program's JSON", R"({"name": "x", "version": "1.0.0", "dependencies": {}})",
            DesignError::NotDesign);
        row("another format", withField("format", R"("kicad")"), DesignError::NotDesign);
        row("version 2", withField("version", "2"), DesignError::Newer, "version");
        // The fields would be of the wrong type in version 1. The version has to be judged first,
        // since a later one may lay them out differently.
        row("version 2 with other fields", R"({"format": "vorquel", "version": 2, "fields": []})",
            DesignError::Newer, "version");
        // This is 2^64 - 1. Taken as a signed 64-bit number it would be -1 and come out as
        // BadValue, like the row for version -1.
        row("huge version", withField("version", "18446744073709551615"), DesignError::Newer, "version");
        // Whole numbers below 1 have the right type but a bad value, while 1.5 and "1" below are
        // of the wrong type.
        row("version 0", withField("version", "0"), DesignError::BadValue, "version");
        row("version -1", withField("version", "-1"), DesignError::BadValue, "version");
        row("version 1.5", withField("version", "1.5"), DesignError::WrongType, "version");
        row("version as text", withField("version", R"("1")"), DesignError::WrongType, "version");
        row("no version", R"({"format": "vorquel"})", DesignError::MissingKey, "version");
        row("no fields", R"({"format": "vorquel", "version": 1, "view": "2fo"})", DesignError::MissingKey,
            "fields");
        row("fields an array", R"({"format": "vorquel", "version": 1, "fields": [], "view": "2fo"})",
            DesignError::WrongType, "fields");
        row("a number for a text", withField("Text3", "100"), DesignError::WrongType, "fields.Text3");
        row("null for a text", withField("Text10", "null"), DesignError::WrongType, "fields.Text10");
        // `"Text2"` is 7 bytes with its quotes. Both calls of goodFile give the same text, so the
        // position found in one fits the other. The new key TextX is unknown and ignored, which
        // leaves only the missing Text2 to report.
        row("a missing text", goodFile().replace(goodFile().find("\"Text2\""), 7, "\"TextX\""),
            DesignError::MissingKey, "fields.Text2");
        row("a text of 1001 characters", withField("Text6", "\"" + std::string(1001, '1') + "\""),
            DesignError::TooLong, "fields.Text6");
        row("view unknown", withField("view", R"("200fo")"), DesignError::BadValue, "view");
        row("view a number", withField("view", "2"), DesignError::WrongType, "view");
        row("tools an array", goodFile(R"(, "tools": [])"), DesignError::WrongType, "tools");
        row("a section a text", goodFile(R"(, "tools": {"tolerance": "x"})"), DesignError::WrongType,
            "tools.tolerance");
        // The limit of 1000 characters holds inside sections too, and `where` then joins three
        // names.
        row("a long text in a section",
            goodFile(", \"tools\": {\"t\": {\"k\": \"" + std::string(1001, 'x') + "\"}}"), DesignError::TooLong,
            "tools.t.k");
        // An unknown key would be ignored, so it is the size alone that refuses this file.
        row("over 1 MiB", goodFile(std::string(", \"pad\": \"") + std::string(1 << 20, ' ') + "\""),
            DesignError::TooLarge);
        row("1 MiB and one byte", padded(1048577), DesignError::TooLarge);
        // This is valid JSON with an array outermost, so the answer is that of the row "an array",
        // whatever the depth.
        row("deeply nested", std::string(100000, '[') + std::string(100000, ']'), DesignError::NotDesign);
    }

    void refuses()
    {
        QFETCH(QByteArray, text);
        QFETCH(DesignError, error);
        QFETCH(QString, where);
        const auto result = vorquel::ReadDesign(text.toStdString());
        QCOMPARE(result.problem.error, error);
        QCOMPARE(QString::fromStdString(result.problem.where), where);
        // A refused file gives a default document, even when the problem lies in a section and the
        // ten texts before it were good.
        QVERIFY(result.document == DesignDocument{});
    }

    void messagesNameTheFile()
    {
        using vorquel::DesignErrorMessage;
        const std::string name = "filtro 1.vorquel";
        // The loop goes by the enumerators' numbers, so it covers just the errors declared from
        // FileMissing to TooLong; one added outside that range would go unchecked.
        for (int e = int(DesignError::FileMissing); e <= int(DesignError::TooLong); ++e) {
            const std::string m = DesignErrorMessage({DesignError(e), "fields.Text3"}, name);
            QVERIFY2(m.find("\"filtro 1.vorquel\"") != std::string::npos, m.c_str());
        }
        // The key passed in does not show in the message for a newer version, while the WrongType
        // message below quotes it.
        QCOMPARE(DesignErrorMessage({DesignError::Newer, "version"}, name),
                 std::string("Il file \"filtro 1.vorquel\" è stato creato con una versione più recente di "
                             "Vorquel: aggiornare il programma per aprirlo."));
        QCOMPARE(DesignErrorMessage({DesignError::WrongType, "fields.Text3"}, name),
                 std::string("Il file \"filtro 1.vorquel\" non si può aprire: il valore di \"fields.Text3\" è "
                             "di un tipo sbagliato."));
    }
};

// Supplies main with a QCoreApplication, so no display is needed. The .moc file is included
// because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestDesignIo)
#include "tst_designio.moc"
