// What the windows share: the one message seam, the twips geometry, the
// common controls' texts, and the texts of the plain libraries in English
// (their translation lives with this folder's).
#include "amplifiermessages.h"
#include "amplifiers.h"
#include "bom.h"
#include "circuittext.h"
#include "designfile.h"
#include "english.h"
#include "form1.h"
#include "language.h"
#include "look.h"
#include "message.h"
#include "messages.h"
#include "netlist.h"
#include "numtext.h"
#include "stale.h"
#include "tolerancefields.h"
#include "tolerancetexts.h"
#include "toolwindow.h"
#include "trimfields.h"
#include "twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include <limits>

using namespace vorquel::ui;

namespace {

// The view carries its own length and need not end in a null, so the size goes along with the
// pointer. The bytes are read as UTF-8 because the Italian texts hold letters such as à and signs
// such as ≥.
QString u(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// English for the guard's lifetime, Italian again after it.
struct InEnglish {
    // QVERIFY leaves just this constructor when it fails: the failure is recorded, the test body
    // goes on, and the destructor still runs at the end of the scope.
    InEnglish() { QVERIFY(useLanguage(Language::English)); }
    // Runs on early returns too, so a QCOMPARE that fails while the guard is alive still leaves
    // Italian for the next test.
    ~InEnglish() { useLanguage(Language::Italian); }
    InEnglish(const InEnglish&) = delete;
    InEnglish& operator=(const InEnglish&) = delete;
};

// The tool window's close button, for the test to make.
class Tool : public ToolWindow {
public:
    using ToolWindow::closeButton;
};

// The run of the tolerance window's example and one where no single part
// helps.
vorquel::ToleranceResult exampleRun(bool partsHelp)
{
    // The figures agree with each other: 9125 stable runs of 10000 leave 875 unstable, which is
    // the 8.75 % below.
    vorquel::ToleranceResult r;
    r.runs = 10000;
    r.stableRuns = 9125;
    r.unstableShare = 8.75;
    r.windowFo = 2000;
    r.windowB = 100;
    r.windowOnTargets = true;
    // The number beside a part is the share that would still oscillate with that part exact, so a
    // figure below unstableShare means the part helps. All three are below 8.75 here.
    r.causes = {{vorquel::Part::C1, 4.91}, {vorquel::Part::C2, 5.15}, {vorquel::Part::R3, 7.4}};
    if (!partsHelp) {
        r.windowOnTargets = false;
        r.unstableShare = 7.02;
        // With R2 exact the share stays at 7.02, the same as unstableShare, so nothing is gained
        // and the text has to advise lowering K instead.
        r.causes = {{vorquel::Part::R2, 7.02}};
    }
    return r;
}

// The notes of a bill of materials, one after the other.
std::string bomNotes(const vorquel::BomInput& input)
{
    std::string notes;
    // Lines without a note are skipped and leave no empty slot between separators, so an expected
    // text shows the order of the notes but not which line each came from.
    for (const vorquel::BomLine& line : vorquel::BillOfMaterials(input, ","))
        if (!line.note.empty())
            notes += (notes.empty() ? "" : " | ") + line.note;
    return notes;
}

// Values straight from a calculation, outside the standard series. K = 1 + 29293/10000 = 3.9293,
// just under the limit of 4 where the circuit oscillates, which makes Q very sensitive to RB/RA.
vorquel::BomInput verificationBom()
{
    vorquel::BomInput in;
    in.parts = vorquel::EqualParts(10e3, 11.254e-9, 10e3, 29293);
    return in;
}

// The same 30e3 for RB gives K = 4 and an oscillation note in oscillatingBom, but with a trim
// present the expected notes have none. The amplifier name adds a line with a note of its own.
vorquel::BomInput trimmedBom()
{
    vorquel::BomInput in;
    in.parts = vorquel::EqualParts(10e3, 12e-9, 10e3, 30e3);
    // RB is split into a fixed 27e3 and a 5e3 trimmer in series, a span from 27e3 to 32e3 that has
    // the wanted 30e3 inside.
    in.trim = vorquel::BomTrim{vorquel::Part::RB, 27e3, 5e3, 20, true};
    in.amplifier = "TL072";
    return in;
}

// RB decides the case, since K = 1 + RB/10e3: 30e3 gives K = 4 and the oscillation note, while 0
// gives K = 1 and the jumper note without any oscillation.
vorquel::BomInput oscillatingBom(double RB)
{
    vorquel::BomInput in;
    in.parts = vorquel::EqualParts(10e3, 12e-9, 10e3, RB);
    return in;
}

// The sentences and messages the plain libraries compose, by row.
std::string composed(int which)
{
    using vorquel::AmplifierError;
    using vorquel::DesignError;
    // The numbers must match the second argument of the rows in composedTextsInEnglish_data. A
    // number without a case falls to the default and yields the jumper's notes, so a new row needs
    // its case here before the default.
    switch (which) {
    case 0:
        return vorquel::OscillationWarning(4.0, ",");
    case 1:
        // An infinite K cannot be printed as a figure, so the expected sentence drops the part
        // with K altogether.
        return vorquel::OscillationWarning(std::numeric_limits<double>::infinity(), ",");
    case 2:
        return vorquel::WindowCentreText(exampleRun(true), ",");
    case 3:
        return vorquel::OscillationText(exampleRun(true), ",");
    case 4:
        return vorquel::OscillationText(exampleRun(false), ",");
    case 5:
        return vorquel::DesignErrorMessage({DesignError::Empty, {}}, "filtro.vorquel");
    case 6:
        return vorquel::DesignErrorMessage({DesignError::WrongType, "fields.Text3"}, "filtro.vorquel");
    case 7:
        return vorquel::SaveErrorMessage(vorquel::SaveError::Denied, {}, "vecchio.vorquel");
    case 8:
        return vorquel::AmplifierErrorMessage({AmplifierError::MissingField, 1, "Mio", "gbw_Hz"}, "amplifiers.json");
    // An entry that has a name is called by it in the message; the 1 given here does not show up
    // in the expected text.
    case 9:
        // Without a name the message falls back on the entry's number, printed as it is given: 2
        // becomes "n. 2".
        return vorquel::AmplifierErrorMessage({AmplifierError::NotObject, 2, {}, {}}, "amplifiers.json");
    case 10:
        return bomNotes(verificationBom());
    case 11:
        return bomNotes(trimmedBom());
    case 12:
        return bomNotes(oscillatingBom(30e3));
    default:
        return bomNotes(oscillatingBom(0));
    }
}

// The placeholders %1 .. %9 of a text, in order.
QStringList placeholders(const QString& text)
{
    // Matches one digit after the percent sign, so %10 would count as %1. Being static, the
    // expression is compiled once for all the calls.
    static const QRegularExpression number(QStringLiteral("%[1-9]"));
    QStringList found;
    for (const QRegularExpressionMatch& m : number.globalMatch(text))
        found << m.captured();
    // Sorting lets a translation change the word order: "%2 of %1" and "%1 of %2" both give %1,
    // %2. Repeated placeholders stay in the list, so a lost or doubled one still shows as a
    // difference.
    found.sort();
    return found;
}

} // namespace

// QtTest runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot without that ending. Language and message sink are global to the process, so a test
// that changes either must not leave it changed for those after it.
class TestCommon : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each test function and each data row, failed ones included. The
    // sinks set below capture a local list by reference, so one left installed would write to a
    // list that is gone.
    void cleanup() { setMessageSink({}); }

    // Once a described window is set up, Qt's own dialogs and buttons
    // speak Italian: the file dialog's captions and the buttons' texts.
    void qtsOwnTextsInItalian_data()
    {
        // Context and English text together are the lookup key in Qt's own catalogue, so they must
        // match it to the letter, ampersands and colon included.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("english");
        QTest::newRow("file dialog") << "QFileDialog" << "Look in:";
        QTest::newRow("file name") << "QFileDialog" << "File &name:";
        QTest::newRow("cancel button") << "QPlatformTheme" << "Cancel";
        QTest::newRow("field menu") << "QLineEdit" << "&Copy";
    }
    void qtsOwnTextsInItalian()
    {
        QFETCH(QString, context);
        QFETCH(QString, english);
        QWidget window;
        setUpWindow(&window, "Form9", "Vorquel", 1000, 1000, 0, 0);
        QCOMPARE(currentLanguage(), Language::Italian);
        const QString shown = QCoreApplication::translate(qPrintable(context), qPrintable(english));
        // translate() hands back the source text when no catalogue has the key, so a result that
        // differs from the English shows that Qt's Italian translation is really installed.
        QVERIFY2(shown != english && !shown.isEmpty(), qPrintable(shown));
    }

    // The language from the user's interface languages and the setting of
    // the messages (LC_ALL, LC_MESSAGES, LANG).
    void languageOfTheSystem_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("english");
        QTest::newRow("Italian") << QStringList{"it-IT", "it"} << "it_IT.UTF-8" << false;
        QTest::newRow("English") << QStringList{"en-GB", "en"} << "en_GB.UTF-8" << true;
        // Languages that are neither Italian nor English are passed over, and the first of the two
        // in the list decides: German is skipped and Italian wins.
        QTest::newRow("German, then Italian") << QStringList{"de-DE", "it-IT"} << "de_DE.UTF-8" << false;
        // Order counts, not mere presence: en-US comes before it, so the result is English
        // although Italian is listed too.
        QTest::newRow("French, then English") << QStringList{"fr-FR", "en-US", "it"} << "fr_FR.UTF-8" << true;
        QTest::newRow("neither") << QStringList{"de-DE", "de"} << "de_DE.UTF-8" << true;
        // With nothing to choose from the answer is English, as it is for a list with neither
        // language.
        QTest::newRow("none at all") << QStringList{} << "ja_JP.UTF-8" << true;
        QTest::newRow("C") << QStringList{"C"} << "C" << false;
        // A plain C or POSIX setting, with or without an encoding suffix, outweighs the interface
        // languages: en-US is listed and the result is still Italian.
        QTest::newRow("C.UTF-8") << QStringList{"en-US"} << "C.UTF-8" << false;
        QTest::newRow("POSIX") << QStringList{"en-US"} << "POSIX" << false;
    }
    void languageOfTheSystem()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, setting);
        QFETCH(bool, english);
        QCOMPARE(systemLanguage(uiLanguages, setting) == Language::English, english);
    }

    // In English, the texts of the plain libraries and Qt's own buttons are
    // English too; back in Italian, both are Italian again.
    void englishAndBack()
    {
        QStringList caught;
        setMessageSink([&](const QString& m) { caught << m; });
        QVERIFY(useLanguage(Language::English));
        showMessage(nullptr, std::string_view("La capacità C non può essere 0!"));
        // Looked up while English is installed and compared further down; the same lookup at the
        // end of the test must give the Italian text again.
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        QVERIFY(useLanguage(Language::Italian));
        showMessage(nullptr, std::string_view("La capacità C non può essere 0!"));
        // The outer parentheses keep the macro from taking the comma inside the braces as an
        // argument separator. The Italian text itself is the key of the translation, so the same
        // call gives two different messages.
        QCOMPARE(caught, (QStringList{QStringLiteral("The capacitance C cannot be 0!"),
                                      QString::fromUtf8("La capacità C non può essere 0!")}));
        QCOMPARE(cancel, QStringLiteral("Cancel"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    }

    // The sentences and messages the plain libraries compose, in English
    // with the English installed and in Italian, as before, without it.
    // Numbers keep the decimal separator they are given.
    void composedTextsInEnglish_data()
    {
        // The row carries a number and not the composed text, because the sentence has to be built
        // anew under each language; a text built here would be fixed in the language of the
        // moment.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("italian");
        QTest::addColumn<QString>("english");
        const auto row = [](const char* name, int which, const char* italian, const char* english) {
            QTest::newRow(name) << which << QString::fromUtf8(italian) << QString::fromUtf8(english);
        };
        // The decimal comma in the English text is intended: the separator is an argument of the
        // call and does not follow the language.
        row("oscillation warning", 0,
            "Attenzione: con K = 4,000 ≥ 4 il circuito oscilla; i valori mostrati non descrivono un filtro",
            "Warning: with K = 4,000 ≥ 4 the circuit oscillates; the values shown do not describe a filter");
        row("oscillation warning without K", 1,
            "Attenzione: il circuito oscilla; i valori mostrati non descrivono un filtro",
            "Warning: the circuit oscillates; the values shown do not describe a filter");
        row("acceptance window", 2, "Finestra centrata su fo = 2000 Hz, B = 100 Hz del progetto",
            "Window centred on the design's fo = 2000 Hz, B = 100 Hz");
        // The Italian article follows the number as spoken, "l'8,75" but "il 4,91", which the
        // English has no need of. The advice names C1 and C2, which leave 4,91 and 5,15 %, and not
        // R3, which still leaves 7,40 %.
        row("parts that drive the oscillation", 3,
            "Oscilla l'8,75 % dei circuiti (a1 ≤ 0). Con C1 esatto oscillerebbe il 4,91 %, con C2 il 5,15 %, con R3 "
            "il 7,40 %: riduci prima la tolleranza di C1 e C2.",
            "8,75 % of the circuits oscillate (a1 ≤ 0). With C1 exact 4,91 % would oscillate, with C2 5,15 %, with R3 "
            "7,40 %: reduce the tolerance of C1 and C2 first.");
        row("no part helps", 4,
            "Oscilla il 7,02 % dei circuiti (a1 ≤ 0). Nessuna parte esatta da sola lo eviterebbe: riduci il "
            "guadagno K.",
            "7,02 % of the circuits oscillate (a1 ≤ 0). No single exact part would prevent it: reduce the gain K.");
        row("empty design file", 5, "Il file \"filtro.vorquel\" è vuoto.", "The file \"filtro.vorquel\" is empty.");
        row("design value of a wrong type", 6,
            "Il file \"filtro.vorquel\" non si può aprire: il valore di \"fields.Text3\" è di un tipo sbagliato.",
            "The file \"filtro.vorquel\" cannot be opened: the value of \"fields.Text3\" is of the wrong type.");
        row("design not saved", 7,
            "Il progetto non è stato salvato in \"vecchio.vorquel\": manca il permesso di scrittura. Il file di "
            "prima, se c'era, è intatto.",
            "The design was not saved in \"vecchio.vorquel\": write permission is missing. The previous file, if "
            "there was one, is intact.");
        row("amplifier figure missing", 8,
            "Il file \"amplifiers.json\" non si può usare come libreria di amplificatori: nell'amplificatore "
            "\"Mio\" manca il valore di \"gbw_Hz\".",
            "The file \"amplifiers.json\" cannot be used as an amplifier library: in the amplifier \"Mio\" the "
            "value of \"gbw_Hz\" is missing.");
        row("amplifier entry not an object", 9,
            "Il file \"amplifiers.json\" non si può usare come libreria di amplificatori: l'amplificatore n. 2 non "
            "è un oggetto JSON.",
            "The file \"amplifiers.json\" cannot be used as an amplifier library: amplifier no. 2 is not a JSON "
            "object.");
        // The 41 % follows from the nearness to K = 4: 1 % of RB/RA = 2.9293 moves K by 0.0293,
        // and the distance left is 4 - 3.9293 = 0.0707, so Q shifts by 0.0293/0.0707, about 41 %.
        row("bill of materials, parts out of series", 10,
            "valore fuori serie; C0G/NP0 consigliato: la capacità dei multistrato X7R varia con la tensione | "
            "valore fuori serie; un errore dell'1 % in RB/RA sposta Q di circa 41 %",
            "value outside the series; C0G/NP0 recommended: the capacitance of X7R multilayer capacitors varies "
            "with voltage | value outside the series; a 1 % error in RB/RA shifts Q by about 41 %");
        row("bill of materials, RB trimmed", 11,
            "C0G/NP0 consigliato: la capacità dei multistrato X7R varia con la tensione | in serie al trimmer RV1 | "
            "trimmer multigiro per la taratura di B, in serie a RB1 | amplificatore operazionale",
            "C0G/NP0 recommended: the capacitance of X7R multilayer capacitors varies with voltage | in series "
            "with trimmer RV1 | multi-turn trimmer for trimming B, in series with RB1 | operational amplifier");
        row("bill of materials, K = 4", 12,
            "C0G/NP0 consigliato: la capacità dei multistrato X7R varia con la tensione | con questi valori il "
            "circuito oscilla",
            "C0G/NP0 recommended: the capacitance of X7R multilayer capacitors varies with voltage | with these "
            "values the circuit oscillates");
        row("bill of materials, RB a jumper", 13,
            "C0G/NP0 consigliato: la capacità dei multistrato X7R varia con la tensione | ponticello: K = 1",
            "C0G/NP0 recommended: the capacitance of X7R multilayer capacitors varies with voltage | jumper: K = 1");
    }
    void composedTextsInEnglish()
    {
        QFETCH(int, which);
        QFETCH(QString, italian);
        QFETCH(QString, english);
        QCOMPARE(u(composed(which)), italian);
        {
            // The inner block ends the guard's life before the last comparison, which checks that
            // the Italian comes back.
            InEnglish inEnglish;
            QCOMPARE(u(composed(which)), english);
        }
        QCOMPARE(u(composed(which)), italian);
    }

    // Every message of the design and amplifier files names the file and
    // is English through and through.
    void fileMessagesInEnglish()
    {
        using vorquel::AmplifierError;
        using vorquel::DesignError;
        InEnglish inEnglish;
        QStringList messages;
        // Walks the enumerators as consecutive integers between the two named ends, so an error
        // added outside that range is not tested until the bounds are moved.
        for (int e = int(DesignError::FileMissing); e <= int(DesignError::TooLong); ++e)
            messages << u(vorquel::DesignErrorMessage({DesignError(e), "fields.Text3"}, "filtro.vorquel"));
        // Listed by hand, so a new SaveError has to be added here to be covered.
        for (auto e : {vorquel::SaveError::TooLong, vorquel::SaveError::Denied, vorquel::SaveError::Full,
                       vorquel::SaveError::NotRegularFile, vorquel::SaveError::Failed})
            messages << u(vorquel::SaveErrorMessage(e, "fields.Text3", "filtro.vorquel"));
        // Every error is composed both without and with an amplifier name, since the wording can
        // take the number or the name.
        for (int e = int(AmplifierError::Folder); e <= int(AmplifierError::Duplicate); ++e)
            for (const char* name : {"", "Mio"})
                messages << u(vorquel::AmplifierErrorMessage({AmplifierError(e), 3, name, "gbw_Hz"}, "filtro.vorquel"));
        for (const QString& m : messages) {
            QVERIFY2(m.contains(QStringLiteral("\"filtro.vorquel\"")), qPrintable(m));
            QVERIFY2(vorquel::test::italianAmong({QStringLiteral("message: ") + m}).isEmpty(), qPrintable(m));
        }
    }

    // Every message constant and table text of the plain libraries has its
    // English, with no Italian left in it; the constants themselves stay
    // Italian.
    void everyConstantInEnglish_data()
    {
        namespace msg = vorquel::msg;
        QTest::addColumn<QString>("italian");
        // The row's name comes from a temporary string; that is enough, because newRow makes its
        // own copy before the statement ends.
        const auto row = [](const QString& name, std::string_view text) { QTest::newRow(qPrintable(name)) << u(text); };
        row("FoZero", msg::FoZero);
        row("BZero", msg::BZero);
        row("RZero", msg::RZero);
        row("FZero", msg::FZero);
        row("CZero", msg::CZero);
        row("RAZero", msg::RAZero);
        row("BandLimit", msg::BandLimit);
        row("NoSuggestion", msg::NoSuggestion);
        const std::pair<const char*, const msg::FieldMessages*> fields[] = {
            {"RADesign", &msg::RADesign}, {"Fo", &msg::Fo}, {"B", &msg::B},         {"RDesign", &msg::RDesign},
            {"F", &msg::F},               {"C", &msg::C},   {"RAVerify", &msg::RAVerify}, {"RB", &msg::RB},
            {"RVerify", &msg::RVerify},   {"Gbw", &msg::Gbw}, {"A0", &msg::A0}};
        for (const auto& [name, m] : fields) {
            row(QString::fromLatin1(name) + " missing", m->missing);
            row(QString::fromLatin1(name) + " bad", m->bad);
            // Not all fields have a message for zero. An empty one gets no row, as there is
            // nothing to translate and the check that English differs from Italian would have no
            // meaning.
            if (!m->zero.empty())
                row(QString::fromLatin1(name) + " zero", m->zero);
        }
        row("N", msg::N);
        row("Cycles", msg::Cycles);
        row("Span", msg::Span);
        row("TimePoints", msg::TimePoints);
        row("SpanTooLong", msg::SpanTooLong);
        row("TimeOverflow", msg::TimeOverflow);
        row("GbwNegative", msg::GbwNegative);
        row("GbwOutsideNetlist", msg::GbwOutsideNetlist);
        row("A0Negative", msg::A0Negative);
        row("UndefinedWord", vorquel::UndefinedWord);
        row("NominalUnstableMessage", vorquel::NominalUnstableMessage);
        for (const vorquel::ToleranceField& f : vorquel::ToleranceFields()) {
            row(QString::fromLatin1(f.name) + " caption", f.caption);
            row(QString::fromLatin1(f.name) + " message", f.message);
        }
        row("uniform spread", vorquel::SpreadName(vorquel::Spread::Uniform));
        row("gaussian spread", vorquel::SpreadName(vorquel::Spread::Gaussian));
        for (const vorquel::TrimField& f : vorquel::TrimFields) {
            row(QString::fromLatin1(f.name) + " caption", f.caption);
            row(QString::fromLatin1(f.name) + " message", f.message);
        }
        row("TrimTargetMessage", vorquel::TrimTargetMessage);
        row("CustomAmplifierName", vorquel::CustomAmplifierName);
    }
    void everyConstantInEnglish()
    {
        QFETCH(QString, italian);
        // Must stand before the guard: with no English installed the text has to come back
        // unchanged.
        QCOMPARE(translated(italian.toStdString()), italian);
        InEnglish inEnglish;
        const QString english = translated(italian.toStdString());
        // A constant without an entry in the translation would come back in Italian, so equality
        // here means a missing translation.
        QVERIFY2(english != italian, qPrintable(english));
        QVERIFY2(vorquel::test::italianAmong({QStringLiteral("constant: ") + english}).isEmpty(), qPrintable(english));
    }

    // The English of every text of this folder's translation keeps the
    // placeholders of its Italian, each as often.
    void translationsKeepTheirPlaceholders()
    {
        // The path is a string literal that must come from the build as a macro; it points to the
        // translation source, not to the compiled catalogue.
        QFile file(QStringLiteral(VORQUEL_COMMON_TS));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString source;
        int checked = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source")) {
                // Kept until the translation element that follows it in the same message.
                // readElementText moves the reader past the element, so the text can be read just
                // once.
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString translation = xml.readElementText();
                QVERIFY2(placeholders(translation) == placeholders(source), qPrintable(source + " / " + translation));
                ++checked;
            }
        }
        // The loop also ends when the XML is malformed, because atEnd() is true after an error.
        // Without this check a file broken halfway would pass on the messages read so far.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // A file with no translations at all would otherwise pass without a single comparison.
        QVERIFY(checked > 0);
    }

    // What files hold stays as it is in any language: the netlist, the CSV
    // header, the design file, the spread's name, the undefined value as
    // the formats give it (a window translates it when it shows it).
    void fileFormatsStayTheSame()
    {
        const vorquel::Circuit circuit{10000, 1.1253954249919755e-08, 10000, 29292.8932};
        // A lambda so that the same four outputs can be produced under both languages. Of the CSV
        // just the header line is taken, because the notes in the lines below it are translated.
        const auto written = [&] {
            vorquel::DesignDocument design;
            design.texts[0] = "10000";
            design.sections["tolerance"]["toleranceSpread"] = std::string(vorquel::SpreadName(vorquel::Spread::Gaussian));
            return QStringList{u(vorquel::SpiceNetlist(circuit, 2000)),
                               u(vorquel::BomCsv(vorquel::BillOfMaterials(trimmedBom(), "."))).section("\r\n", 0, 0),
                               u(vorquel::WriteDesign(design)), u(vorquel::NumberFormat(std::nan(""), "0.00", ","))};
        };
        // Taken before the guard and pinned to fixed texts first; otherwise the last comparison
        // could pass with outputs that are equal but wrong in both languages.
        const QStringList italian = written();
        QVERIFY(italian[0].contains(QStringLiteral("* Vorquel: filtro attivo passa banda")));
        QCOMPARE(italian[1], QStringLiteral("riferimento,valore,serie,tolleranza,quantita,nota"));
        QVERIFY(italian[2].contains(QStringLiteral("\"toleranceSpread\": \"gaussiana\"")));
        QCOMPARE(italian[3], QStringLiteral("non definito"));
        InEnglish inEnglish;
        QCOMPARE(written(), italian);
    }

    // The common controls' texts: the tool window's close button, the
    // tooltip of a stale result, a window's caption.
    void commonControlsInEnglish_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("stale");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Italian") << false << "Chiudi" << "Valore non aggiornato: ricalcola" << "non definito";
        QTest::newRow("English") << true << "Close" << "Value out of date: recalculate" << "undefined";
    }
    void commonControlsInEnglish()
    {
        QFETCH(bool, english);
        QFETCH(QString, close);
        QFETCH(QString, stale);
        QFETCH(QString, caption);
        // The guard can be neither copied nor moved, so emplace builds it in place, and for the
        // English row alone. Declared before the widgets, it outlives them.
        std::optional<InEnglish> inEnglish;
        if (english)
            inEnglish.emplace();
        Tool tool;
        QCOMPARE(tool.closeButton("toolClose", &tool)->text(), close);
        QLabel result(QStringLiteral("2000"));
        markStale(&result, true);
        QCOMPARE(result.toolTip(), stale);
        QWidget window;
        // data() passes a bare pointer, so UndefinedWord has to be backed by a null-terminated
        // literal. The title follows the language already chosen: setting up a window does not
        // bring back Italian.
        setUpWindow(&window, "Form9", vorquel::UndefinedWord.data(), 1000, 1000, 0, 0);
        QCOMPARE(window.windowTitle(), caption);
    }

    void aSinkTakesEveryMessage()
    {
        QStringList caught;
        setMessageSink([&](const QString& m) { caught << m; });
        showMessage(nullptr, QStringLiteral("uno"));
        showMessage(nullptr, std::string_view("La capacità C non può essere 0!"));
        QCOMPARE(caught, (QStringList{QStringLiteral("uno"), QString::fromUtf8("La capacità C non può essere 0!")}));
    }

    void formOnesSinkIsTheSameSeam()
    {
        QStringList caught;
        // Set through Form1 but reached through the free showMessage, which proves there is one
        // sink and not two.
        Form1::setMessageSink([&](const QString& m) { caught << m; });
        showMessage(nullptr, QStringLiteral("due"));
        QCOMPARE(caught, QStringList{QStringLiteral("due")});
    }

    void withoutASinkAModalBoxTitledVorquel()
    {
        QString title, text;
        // This and the icon below start with values the test does not expect, so the comparisons
        // fail if the timer's code never gets to read the box.
        int buttons = -1;
        bool modal = false;
        QMessageBox::Icon icon = QMessageBox::Critical;
        // Queued before showMessage, which blocks in the box's own event loop; the timer fires
        // inside that loop, while the box is open.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Leaves the lambda and not the test when it fails; the starting values then make the
            // comparisons below fail as well.
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            buttons = static_cast<int>(box->buttons().size());
            modal = box->isModal();
            icon = box->icon();
            // Comes last because the click ends the box, which must not be read afterwards.
            // Without it showMessage would not return and the test would hang.
            box->button(QMessageBox::Ok)->click();
        });
        QWidget parent;
        showMessage(&parent, QStringLiteral("tre"));
        QCOMPARE(title, QStringLiteral("Vorquel"));
        QCOMPARE(text, QStringLiteral("tre"));
        QCOMPARE(buttons, 1);
        QVERIFY(modal);
        QCOMPARE(icon, QMessageBox::NoIcon);
    }

    void twipsRectRoundsEachEdge_data()
    {
        QTest::addColumn<QList<int>>("twips");
        // Twips are left, top, width and height. For Text2 the left edge is 8880/15 = 592 and the
        // right one (8880 + 2055)/15 = 729, so the width is 729 - 592 = 137.
        QTest::addColumn<QRect>("pixels");
        // 15 twips a pixel; right and bottom edges rounded on their own.
        QTest::newRow("Text2") << QList<int>{8880, 510, 2055, 285} << QRect(592, 34, 137, 19);
        QTest::newRow("Image1") << QList<int>{90, 1830, 6705, 3480} << QRect(6, 122, 447, 232);
        QTest::newRow("Form2 Picture1") << QList<int>{270, 240, 12255, 8445} << QRect(18, 16, 817, 563);
        // 7/15 is about 0.47 and rounds to 0, so both edges fall on pixel 0 and the size is
        // nothing.
        QTest::newRow("a width under half a pixel") << QList<int>{0, 0, 7, 7} << QRect(0, 0, 0, 0);
        // The left edge 7/15 rounds to 0, but the right edge 14/15, about 0.93, rounds to 1.
        // Rounding the width on its own would give 0 here as well.
        QTest::newRow("the same width from 7 twips spans a pixel") << QList<int>{7, 7, 7, 7} << QRect(0, 0, 1, 1);
    }
    void twipsRectRoundsEachEdge()
    {
        QFETCH(QList<int>, twips);
        QFETCH(QRect, pixels);
        QCOMPARE(twipsRect(twips[0], twips[1], twips[2], twips[3]), pixels);
    }
};

// With Qt Widgets in use this main creates a QApplication, which the windows and the message box
// need. The moc include below is required because the Q_OBJECT class lives in a source file.
QTEST_MAIN(TestCommon)
#include "tst_common.moc"
