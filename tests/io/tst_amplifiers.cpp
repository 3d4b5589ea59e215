// The amplifier library on texts written by hand: the shipped file, what a
// user's file gives merged with it, the text the library is written as, and
// every kind of file that is refused with its one message. (moc reads raw
// strings as plain ones: a raw string here holds an even number of quotes.)
#include "amplifiers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <string>

#include <sys/stat.h>

using vorquel::AmplifierError;
using vorquel::OpAmp;

// The error travels through the table of refusesBadFiles as a column, so its type has to be known
// to Qt's metatype system before the class uses it.
Q_DECLARE_METATYPE(AmplifierError)

namespace {

// Both arguments are pasted into the JSON text as they are, so the caller writes any escape in
// JSON's own form, and gbw may be any JSON value. The other figures are fixed and valid, which
// leaves one thing wrong at a time in the refusal cases.
std::string entry(const std::string& name, const std::string& gbw = "1e6")
{
    return R"({"name": ")" + name + R"(", "gbw_Hz": )" + gbw +
           R"(, "a0": 2e5, "slew_V_per_us": 0.5, "en_nV_rtHz": 20, "in_pA_rtHz": 0.5, "rail_margin_V": 1.5, "iout_mA": 20, "supply_min_V": 10, "supply_max_V": 36})";
}

// The caller puts the commas between the entries. An empty string gives a valid library with an
// empty list.
std::string library(const std::string& entries)
{
    return R"({"amplifiers": [)" + entries + "]}";
}

// The entry with one key's value replaced, or the key left out for an empty json.
std::string withFigure(const std::string& key, const std::string& json)
{
    std::string text = entry("Mio");
    const std::string from = "\"" + key + "\": ";
    std::size_t at = text.find(from);
    // The value ends at the next comma, or at the closing brace for supply_max_V, the last key.
    // This holds for plain numbers, which contain neither character.
    std::size_t end = text.find_first_of(",}", at + from.size());
    if (json.empty()) {
        // The key, its value and the comma before it.
        const std::size_t comma = text.rfind(',', at);
        // Taking the comma before the key away keeps the JSON valid even for the last key. For
        // gbw_Hz the text goes from "Mio", straight to "a0". The key must not be the first one, as
        // name is, because no comma stands before it.
        return library(text.erase(comma, end - comma));
    }
    // Moves from the key's opening quote to the first character of its value, so that only the
    // value is replaced.
    at += from.size();
    return library(text.replace(at, end - at, json));
}

// QVERIFY returns from the function it stands in, so a file that cannot be opened marks the test
// as failed but ends only this helper, not the slot that called it. QVERIFY also needs the
// function to return void.
void writeFile(const QString& path, const std::string& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// The order is kept, so comparing the names also checks the order of the library.
QStringList namesOf(const std::vector<OpAmp>& list)
{
    QStringList names;
    for (const OpAmp& a : list)
        names << QString::fromStdString(a.name);
    return names;
}

// Only the name and gbw are set: the merge goes by name, and gbw tells which list an entry came
// from.
OpAmp amplifier(const std::string& name, double gbw)
{
    OpAmp a;
    a.name = name;
    a.gbw = gbw;
    return a;
}

} // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data only fills the table
// for the slot of the same name, which then runs once for each row.
class TestAmplifiers : public QObject {
    Q_OBJECT

private slots:
    void readsTheShippedLibrary()
    {
        // VORQUEL_SOURCE_DIR is a string literal set by the build and joined to the path at
        // compile time, so the test reads the file in the source tree, not an installed one.
        QFile file(QStringLiteral(VORQUEL_SOURCE_DIR "/share/vorquel/amplifiers.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto result = vorquel::ReadAmplifiers(file.readAll().toStdString());
        QCOMPARE(result.problem.error, AmplifierError::None);
        QStringList names;
        for (const OpAmp& a : result.amplifiers)
            names << QString::fromStdString(a.name);
        QCOMPARE(names, QStringList({"Bipolare d'uso generale (tipico)", "JFET a basso rumore (tipico)",
                                     "CMOS rail-to-rail (tipico)", "Bipolare veloce (tipico)"}));
        // The file's units into SI: the first entry as written there.
        const OpAmp& a = result.amplifiers.front();
        // QCOMPARE allows doubles a small relative difference, so rounding in the conversion does
        // no harm even at 0.5e-12. The slew rate of 0.5 V per microsecond becomes 0.5e6 V per
        // second.
        QCOMPARE(a.gbw, 1e6);
        QCOMPARE(a.a0, 2e5);
        QCOMPARE(a.slewRate, 0.5e6);
        QCOMPARE(a.en, 20e-9);
        QCOMPARE(a.in, 0.5e-12);
        QCOMPARE(a.railMargin, 1.5);
        QCOMPARE(a.outputCurrent, 20e-3);
        QCOMPARE(a.supplyMin, 10.0);
        QCOMPARE(a.supplyMax, 36.0);
        // The range of this entry is 10 to 36 V, so 12 lies inside and 4.9 below it.
        QVERIFY(a.takesSupply(12));
        QVERIFY(!a.takesSupply(4.9));
        QVERIFY(!result.amplifiers[2].takesSupply(12)); // the CMOS part: 5.5 V at most
    }

    void refusesBadFiles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<AmplifierError>("error");
        QTest::addColumn<QString>("message");
        const QString head = QStringLiteral("Il file \"amplifiers.json\" non si può usare come libreria di amplificatori: ");
        // Every message starts with the same words and the file's name, so a row gives only what
        // follows them.
        const auto row = [&](const char* name, const std::string& text, AmplifierError error, const QString& tail) {
            QTest::newRow(name) << QString::fromStdString(text) << error << head + tail;
        };
        row("not JSON", "amplificatori: uno", AmplifierError::NotJson, "non contiene un testo JSON valido.");
        // Sixty characters end the text two characters into the key "slew_V_per_us", inside a
        // string. Text that stops too early is told apart from text that is not JSON at all.
        row("truncated", library(entry("Mio")).substr(0, 60), AmplifierError::Truncated,
            "è incompleto, il testo finisce prima della fine dell'elenco.");
        // White space alone counts as empty.
        row("empty", " \n", AmplifierError::Empty, "è vuoto.");
        row("a list, not a library", "[" + entry("Mio") + "]", AmplifierError::NotLibrary,
            "manca l'elenco \"amplifiers\".");
        row("amplifiers not a list", R"({"amplifiers": {}})", AmplifierError::NotLibrary,
            "manca l'elenco \"amplifiers\".");
        // The place in the list is counted from 1. The first entry is good, yet the whole file is
        // refused.
        row("an entry not an object", library(entry("Mio") + ", 3"), AmplifierError::NotObject,
            "l'amplificatore n. 2 non è un oggetto JSON.");
        row("missing gbw", withFigure("gbw_Hz", ""), AmplifierError::MissingField,
            "nell'amplificatore \"Mio\" manca il valore di \"gbw_Hz\".");
        row("missing supply max", withFigure("supply_max_V", ""), AmplifierError::MissingField,
            "nell'amplificatore \"Mio\" manca il valore di \"supply_max_V\".");
        // A message names the amplifier where it can; without a usable name it gives the place in
        // the list instead.
        row("missing name", library(R"({"gbw_Hz": 1})"), AmplifierError::MissingField,
            "nell'amplificatore n. 1 manca il valore di \"name\".");
        row("gbw a text", withFigure("gbw_Hz", "\"1 MHz\""), AmplifierError::WrongType,
            "nell'amplificatore \"Mio\" il valore di \"gbw_Hz\" non è un numero.");
        // The figures are missing here too, but the error is about the name, so the name is
        // checked before them.
        row("name a number", library(R"({"name": 741})"), AmplifierError::WrongType,
            "nell'amplificatore n. 1 il valore di \"name\" non è un testo.");
        row("negative gbw", withFigure("gbw_Hz", "-1e6"), AmplifierError::NotPositive,
            "nell'amplificatore \"Mio\" il valore di \"gbw_Hz\" deve essere maggiore di zero.");
        row("zero slew rate", withFigure("slew_V_per_us", "0"), AmplifierError::NotPositive,
            "nell'amplificatore \"Mio\" il valore di \"slew_V_per_us\" deve essere maggiore di zero.");
        // Noise may be 0 but not negative, while gbw and slew rate must be above 0, hence two
        // different errors.
        row("negative en", withFigure("en_nV_rtHz", "-4"), AmplifierError::Negative,
            "nell'amplificatore \"Mio\" il valore di \"en_nV_rtHz\" non può essere negativo.");
        // 1e305 is a valid double, but a million times that, in V per second, is 1e311 and passes
        // the largest double, about 1.8e308. The check has to cover the converted value, not only
        // the one read.
        row("slew rate beyond a double", withFigure("slew_V_per_us", "1e305"), AmplifierError::TooLargeValue,
            "nell'amplificatore \"Mio\" il valore di \"slew_V_per_us\" è troppo grande.");
        row("supply min over max", withFigure("supply_min_V", "40"), AmplifierError::SupplyRange,
            "nell'amplificatore \"Mio\" \"supply_min_V\" è maggiore di \"supply_max_V\".");
        // The two entries differ in gbw, so the name alone makes a duplicate, and they need not be
        // neighbours.
        row("duplicate name", library(entry("Mio") + ", " + entry("Tuo") + ", " + entry("Mio", "2e6")),
            AmplifierError::Duplicate, "il nome \"Mio\" compare più di una volta.");
        row("reserved name", library(entry("Personalizzato")), AmplifierError::ReservedName,
            "il nome \"Personalizzato\" è riservato ai valori scritti a mano.");
        row("blank name", library(entry("  ")), AmplifierError::BadName,
            "nell'amplificatore n. 1 il nome è vuoto, contiene caratteri di controllo o supera i 100 caratteri.");
        // The doubled backslash leaves \t in the JSON text, which the parser turns into a real
        // tab. A raw tab inside a string would not be valid JSON and would test something else.
        row("name with a tab", library(entry("a\\tb")), AmplifierError::BadName,
            "nell'amplificatore n. 1 il nome è vuoto, contiene caratteri di controllo o supera i 100 caratteri.");
        std::string many;
        // One entry more than the 1000 allowed. The names A0 to A1000 all differ, so no duplicate
        // can be reported first.
        for (int i = 0; i < 1001; ++i)
            many += (i ? ", " : "") + entry("A" + std::to_string(i));
        row("1001 entries", library(many), AmplifierError::TooMany, "contiene più di 1000 amplificatori.");
    }
    void refusesBadFiles()
    {
        QFETCH(QString, text);
        QFETCH(AmplifierError, error);
        QFETCH(QString, message);
        const auto result = vorquel::ReadAmplifiers(text.toStdString());
        QCOMPARE(result.problem.error, error);
        // A refused file gives no amplifiers at all, not even the good ones before the faulty
        // entry.
        QVERIFY(result.amplifiers.empty());
        QCOMPARE(QString::fromStdString(vorquel::AmplifierErrorMessage(result.problem, "amplifiers.json")), message);
    }

    void acceptsTheEdges()
    {
        // A 100-character name (two bytes a character), 0 noise and margin, an
        // empty list, an unknown key.
        std::string longName;
        for (int i = 0; i < 100; ++i)
            longName += "è";
        std::string text = library(entry(longName));
        // 16 is the length of the text "en_nV_rtHz": 20 with its quotes, so exactly that pair is
        // replaced. If the figure in entry() changes, this search and length must change with it.
        text.replace(text.find("\"en_nV_rtHz\": 20"), 16, "\"en_nV_rtHz\": 0, \"nota\": \"x\"");
        const auto result = vorquel::ReadAmplifiers(text);
        QCOMPARE(result.problem.error, AmplifierError::None);
        QCOMPARE(result.amplifiers.size(), std::size_t(1));
        QCOMPARE(result.amplifiers[0].en, 0.0);
        // An empty list is a valid library, unlike an empty file, which is refused.
        QCOMPARE(vorquel::ReadAmplifiers(library("")).problem.error, AmplifierError::None);
        // One more letter makes 101 characters and is refused. The 100 accepted above take 200
        // bytes, so the limit counts characters, not bytes.
        QCOMPARE(vorquel::ReadAmplifiers(library(entry(longName + "è"))).problem.error, AmplifierError::BadName);
    }

    void mergesByName()
    {
        const std::vector<OpAmp> shipped{amplifier("A", 1), amplifier("B", 2), amplifier("C", 3)};
        const std::vector<OpAmp> user{amplifier("D", 40), amplifier("B", 20)};
        // A user's entry takes the place of the shipped one with its name, so B stays second but
        // has 20. A new name goes to the end, so D comes last though the user's list starts with
        // it.
        const std::vector<OpAmp> merged = vorquel::MergeAmplifiers(shipped, user);
        QStringList got;
        for (const OpAmp& a : merged)
            got << QStringLiteral("%1 %2").arg(QString::fromStdString(a.name)).arg(a.gbw);
        QCOMPARE(got, QStringList({"A 1", "B 20", "C 3", "D 40"}));
    }

    // The keys in the file's order and each figure as typed, though it went
    // through SI units and back.
    void writesTheLibrary()
    {
        std::string text = library(entry("Mio"));
        // 7.9 is stored as 7.9e-9, and the products with the unit factors can leave an error in
        // the last digit. The written text must not show it as a long row of decimals.
        text.replace(text.find("\"en_nV_rtHz\": 20"), 16, "\"en_nV_rtHz\": 7.9");
        const auto result = vorquel::ReadAmplifiers(text);
        QCOMPARE(result.problem.error, AmplifierError::None);
        // The text is compared whole, so the indent of two spaces, the .0 on whole numbers and the
        // line break at the end all count. What was read as 1e6 is written as 1000000.0: the value
        // is kept, not its spelling.
        const std::string expected = R"({
  "amplifiers": [
    {
      "name": "Mio",
      "gbw_Hz": 1000000.0,
      "a0": 200000.0,
      "slew_V_per_us": 0.5,
      "en_nV_rtHz": 7.9,
      "in_pA_rtHz": 0.5,
      "rail_margin_V": 1.5,
      "iout_mA": 20.0,
      "supply_min_V": 10.0,
      "supply_max_V": 36.0
    }
  ]
}
)";
        QCOMPARE(QString::fromStdString(vorquel::WriteAmplifiers(result.amplifiers)),
                 QString::fromStdString(expected));
    }

    // The files as the program finds them: the user's missing, good, bad,
    // a folder, a pipe, too large; the shipped one missing, with the copy compiled in.
    void loadsTheLibraryFiles_data()
    {
        QTest::addColumn<QString>("user");    // "missing", "good", "bad", "folder", "pipe", "large"
        QTest::addColumn<bool>("shippedThere");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("message"); // its start, after the quoted path
        const QStringList shipped{"Bipolare d'uso generale (tipico)", "JFET a basso rumore (tipico)",
                                  "CMOS rail-to-rail (tipico)", "Bipolare veloce (tipico)"};
        QTest::newRow("no user file") << "missing" << true << shipped << "";
        QTest::newRow("a user file") << "good" << true << (QStringList(shipped) << "Mio") << "";
        QTest::newRow("a bad user file: the shipped list stays")
            << "bad" << true << shipped << " non si può usare come libreria di amplificatori: nell'amplificatore \"Mio\" il valore di \"gbw_Hz\" deve essere maggiore di zero.";
        QTest::newRow("a folder") << "folder" << true << shipped << " è una cartella, non una libreria di amplificatori.";
        // Opening a pipe for reading waits until someone writes to it, so a loader that simply
        // opened this one would hang. The kind of file has to be found out first.
        QTest::newRow("a pipe") << "pipe" << true << shipped
                                << " non è un file normale e non si può usare come libreria di amplificatori.";
        // The file holds a good library followed by as many spaces as the limit has bytes. It is
        // valid JSON, so only its size can be the reason for refusing it.
        QTest::newRow("over 1 MiB") << "large" << true << shipped
                                    << " non si può usare come libreria di amplificatori: è più grande di 1 MiB.";
        QTest::newRow("no shipped file: the compiled-in copy") << "good" << false << (QStringList(shipped) << "Mio")
                                                               << "";
    }
    void loadsTheLibraryFiles()
    {
        QFETCH(QString, user);
        QFETCH(bool, shippedThere);
        QFETCH(QStringList, names);
        QFETCH(QString, message);
        // Each row gets a folder of its own, removed with its contents when dir goes out of scope,
        // so no row sees the file of another.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString userPath = dir.filePath("amplifiers.json");
        // For "missing" no branch applies and no file is made; that is the normal case of a user
        // without a library, and it must give no message.
        if (user == "good")
            writeFile(userPath, library(entry("Mio")));
        else if (user == "bad")
            writeFile(userPath, withFigure("gbw_Hz", "-1e6"));
        else if (user == "folder")
            QVERIFY(QDir(dir.path()).mkdir("amplifiers.json"));
        else if (user == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(userPath).constData(), 0600), 0);
        else if (user == "large")
            writeFile(userPath, library(entry("Mio")) + std::string(vorquel::MaxAmplifierFileBytes, ' '));
        // none.json is never created, so this path stands for a shipped file that is not
        // installed.
        const QString shippedPath = shippedThere ? QStringLiteral(VORQUEL_SOURCE_DIR "/share/vorquel/amplifiers.json")
                                                 : dir.filePath("none.json");
        // The compiled-in copy stands in only when the file is not there.
        const std::string builtIn = shippedThere ? std::string("not used") : std::string(vorquel::ShippedAmplifiersText());
        const vorquel::AmplifierLibrary loaded =
            vorquel::LoadAmplifierLibrary(shippedPath.toStdString(), builtIn, userPath.toStdString());
        // The names are checked in every row: a bad user's file adds its message but takes nothing
        // away from the shipped list.
        QCOMPARE(namesOf(loaded.amplifiers), names);
        if (message.isEmpty()) {
            QVERIFY(loaded.messages.empty());
        } else {
            QCOMPARE(loaded.messages.size(), std::size_t(1));
            // The messages for a folder and a pipe begin with the quoted path itself; the others
            // have "Il file " before it.
            const QString expected = (user == "folder" || user == "pipe" ? QString() : QStringLiteral("Il file ")) + "\"" + userPath +
                                     "\"" + message;
            QCOMPARE(QString::fromStdString(loaded.messages[0]), expected);
        }
    }

    // The copy compiled in is the shipped file as it is.
    void compiledInCopyIsTheShippedFile()
    {
        QFile file(QStringLiteral(VORQUEL_SOURCE_DIR "/share/vorquel/amplifiers.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The comparison is byte for byte, so even a change of white space in the shipped file
        // shows until the compiled-in copy is made again.
        QCOMPARE(QByteArray::fromStdString(std::string(vorquel::ShippedAmplifiersText())), file.readAll());
    }
};

// No display is needed, as the tests use only files and texts. The moc file follows because the
// test class is defined in this source file.
QTEST_GUILESS_MAIN(TestAmplifiers)
#include "tst_amplifiers.moc"
