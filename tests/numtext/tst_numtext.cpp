// Checks, conversions and formats of the number texts, with the decimal
// separator as a column of the tables.
#include "circuittext.h"
#include "engineering.h"
#include "fields.h"
#include "messages.h"
#include "numtext.h"
#include "tolerancetexts.h"
#include "translate.h"
#include "trimfields.h"
#include "quantity.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace vorquel;

// Checks the functions that read numbers from text, write numbers with a chosen decimal separator
// and compose the Italian sentences around them. A slot named with _data fills a table of named
// rows, and Qt Test then runs the slot of the same name without that ending once per row; the
// columns are fetched by name and type, so both slots must agree on them. Rows share no state
// except the translator set through numtext::SetTranslator, which MarkedTexts installs and takes
// away again. TextCheck is declared to Qt's metatypes because checkNumber has it as a column.
Q_DECLARE_METATYPE(TextCheck)

namespace {

// A translator that shows what it was asked: each text of the context
// "vorquel" comes back between ⟦ and ⟧, so a test sees which pieces were
// translated, and that each was translated whole before its values went in.
std::string marked(const char* context, const char* text)
{
    // The view compares characters; two const char pointers compared with != would compare
    // addresses. A wrong context comes back as readable text instead of stopping the test, so the
    // comparison that fails shows which context was asked for: "altro" gives "(context altro)".
    if (std::string_view(context) != "vorquel")
        return "(context " + std::string(context) + ")";
    // The translator gets the bare pattern and the values are filled in after it returns, so the
    // brackets end up around the finished text. A piece translated on its own before being filled
    // in brings its own pair, which is why the expected texts show brackets within brackets.
    return "⟦" + std::string(text) + "⟧";
}

// Installs the marking translator for its lifetime.
struct MarkedTexts {
    // The translator is global to the number texts, so while this object lives every text composed
    // through Tr is marked, whoever asks for it.
    MarkedTexts() { numtext::SetTranslator(&marked); }
    // Resets to no translator, not to the one set before, so two of these must not overlap: the
    // first to end would switch off the marks of the other. Being a destructor, it also runs when
    // a failing QCOMPARE leaves the slot early, so later tests still start without marks.
    ~MarkedTexts() { numtext::SetTranslator(nullptr); }
    // A copy would have a destructor too, and the translator would be cleared as soon as the copy
    // ended, while the first object still counts on it.
    MarkedTexts(const MarkedTexts&) = delete;
    MarkedTexts& operator=(const MarkedTexts&) = delete;
};

// The run of the tolerance window's example: 8,75 % oscillate; C1, C2, R3
// exact would leave 4,91, 5,15, 7,40 %.
ToleranceResult defaultRun()
{
    ToleranceResult r;
    // The counts and the share are set separately and must agree by hand: 10000 runs less 9125
    // stable ones leave 875, which is 8.75 %.
    r.runs = 10000;
    r.stableRuns = 9125;
    r.unstableShare = 8.75;
    r.windowFo = 2000;
    r.windowB = 100;
    // Picks the ending of the window's sentence: true gives "del progetto", false, as in
    // twoExactPartsRun, gives "del circuito nominale".
    r.windowOnTargets = true;
    // The shares rise along the list and the sentence names the parts in this order. It has room
    // for three: the expected text stops at R3 and leaves out RA with 7.42.
    r.causes = {{Part::C1, 4.91}, {Part::C2, 5.15}, {Part::R3, 7.4}, {Part::RA, 7.42}};
    return r;
}

// Two parts each of which alone removes every oscillator.
ToleranceResult twoExactPartsRun()
{
    // Starts from the default run so that runs stays 10000; with 9298 stable, 702 oscillate, which
    // is the 7.02 % set below.
    ToleranceResult r = defaultRun();
    r.stableRuns = 9298;
    r.unstableShare = 7.02;
    r.windowOnTargets = false;
    // Not a round number on purpose of the check: the expected sentence shows 1998.71 as 1999 and
    // the band 70.711 as 70,71, so the rounding to four digits is seen too.
    r.windowFo = 1998.71;
    r.windowB = 70.711;
    // A share of 0 is worded "nessuno" instead of as a percentage. R2 has the same 7.02 as the
    // whole run, so making it exact would gain nothing, and the expected sentence leaves it out.
    r.causes = {{Part::RB, 0}, {Part::RA, 0}, {Part::R2, 7.02}};
    return r;
}

QString text(const std::string& s)
{
    // Takes the bytes as UTF-8, which the signs Ω, ≥ and ⟦ need. Several slots below have a
    // column, variable or lambda that is also called text; there the local name hides this
    // function, and the conversion is written out.
    return QString::fromStdString(s);
}

} // namespace

// Qt Test calls the private slots in the order they are declared and finds them through the
// meta-object, so a new test has to stand in the slots section. A check that fails returns from
// its slot; the rows and slots after it still run.
class TestNumText : public QObject {
    Q_OBJECT

private slots:
    // The trimming plan's settings: defaults, the edges of each range, and
    // the one message of the first refused setting.
    void trimTexts_data()
    {
        // In the three setting columns an empty text means that the setting is not given at all,
        // and the text <empty> means that it is given with nothing in it. The two differ: a
        // tolerance left out takes its default, an empty one is refused.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QString>("refused"); // empty: read
        QTest::newRow("defaults") << "" << "" << "" << "";
        QTest::newRow("fo, smallest step, exact trimmer") << "fo" << "0.01" << "0" << "";
        // The upper ends belong to the ranges: 50 is read, while 50.5 three rows below is refused.
        // At the lower end a tolerance of 0 is read but a resolution of 0 is not.
        QTest::newRow("largest step and tolerance") << "B" << "50" << "50" << "";
        QTest::newRow("target Q refused") << "Q" << "" << "" << "trimTarget";
        QTest::newRow("step 0 refused") << "B" << "0" << "" << "trimResolution";
        QTest::newRow("step over 50 refused") << "B" << "50.5" << "" << "trimResolution";
        // These settings take the decimal point whatever the separator used for showing numbers,
        // so 0,5 is refused and not read as 0 or 5.
        QTest::newRow("comma refused") << "B" << "0,5" << "" << "trimResolution";
        QTest::newRow("empty tolerance refused") << "B" << "1" << "<empty>" << "trimTrimmerTolerance";
        QTest::newRow("negative tolerance refused") << "B" << "1" << "-1" << "trimTrimmerTolerance";
    }
    void trimTexts()
    {
        QFETCH(QString, target);
        QFETCH(QString, resolution);
        QFETCH(QString, tolerance);
        QFETCH(QString, refused);
        std::map<std::string, std::string> texts;
        // Leaves the name out of the map for an empty column, so that ReadTrimTexts meets a
        // missing key and has to fall back to the default.
        const auto put = [&](const char* name, const QString& text) {
            if (!text.isEmpty())
                texts[name] = text == "<empty>" ? std::string() : text.toStdString();
        };
        put("trimTarget", target);
        put("trimResolution", resolution);
        put("trimTrimmerTolerance", tolerance);
        vorquel::TrimTexts out;
        // A resolution that no accepted text can give. If it is still there after a refusal, the
        // function has not written a half-read result into out.
        out.resolution = -7;
        std::string name;
        // The return value is the message of the refusal, and nothing when all settings were read;
        // the name of the refused setting comes back through the last argument.
        const std::optional<std::string_view> message = vorquel::ReadTrimTexts(texts, out, &name);
        if (refused.isEmpty()) {
            QVERIFY(!message);
            QCOMPARE(out.fo, target == "fo");
            // A setting left out must come back as its default: 0.5 for the resolution here, 20
            // for the trimmer's tolerance below.
            QCOMPARE(out.resolution, resolution.isEmpty() ? 0.5 : resolution.toDouble());
            QCOMPARE(out.trimmerTolerance, tolerance.isEmpty() ? 20.0 : tolerance.toDouble());
            // Rows that are read end here; what follows dereferences the message, which exists
            // only after a refusal.
            return;
        }
        QVERIFY(message);
        QCOMPARE(QString::fromStdString(name), refused);
        // The resolution stays untouched also when it was fine itself, as in the rows where the
        // tolerance is refused after a resolution of 1 was given.
        QCOMPARE(out.resolution, -7.0);
        // A few words of the message are enough to tell which setting it speaks of. The last
        // branch serves trimTrimmerTolerance and would also take any new name, so a further
        // setting needs a branch of its own.
        const char* words = refused == "trimTarget" ? "grandezza da tarare"
            : refused == "trimResolution"           ? "risoluzione della taratura"
                                                    : "tolleranza del trimmer";
        // The message is a string_view and carries its own length, so it is converted with that
        // length and not as a text ending in a null.
        QVERIFY(QString::fromUtf8(message->data(), qsizetype(message->size())).contains(QLatin1String(words)));
    }

    // Fill puts its arguments in for %1 .. %9 as QString::arg does, in any
    // order and as often as the pattern names them; the arguments are not
    // read again, and what is not a placeholder stays as it is.
    void fill_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in order") << "%1 e %2" << QStringList{"a", "b"} << "a e b";
        QTest::newRow("the other way round") << "%2 prima di %1" << QStringList{"a", "b"} << "b prima di a";
        QTest::newRow("repeated") << "%1, %1 e %1" << QStringList{"x"} << "x, x e x";
        // %3 asks for a third argument where two are given. It stays in the text, where a gap
        // would hide the mistake.
        QTest::newRow("missing argument stays") << "%1 e %3" << QStringList{"a", "b"} << "a e %3";
        QTest::newRow("no arguments") << "%1 di %2" << QStringList{} << "%1 di %2";
        // One digit after the per cent sign is read and no more, so %10 is the first argument
        // followed by a plain 0. This is where Fill and QString::arg part, since arg takes up to
        // two digits.
        QTest::newRow("%10 is %1 then 0") << "%10" << QStringList{"a"} << "a0";
        QTest::newRow("%0 is no placeholder") << "%0 %" << QStringList{"a"} << "%0 %";
        QTest::newRow("per cent at the end") << "circa %1 %" << QStringList{"41"} << "circa 41 %";
        // The first sign is followed by another sign and not by a digit, so it stays as text; the
        // second one begins %1. A doubled sign is therefore no escape for a single one.
        QTest::newRow("per cent before a placeholder") << "%%1" << QStringList{"a"} << "%a";
        // Tells one pass over the pattern from repeated replacing: putting in %1 first would make
        // "%2 %2" and then "b b", while the right result keeps the %2 that came with the argument.
        QTest::newRow("a placeholder in an argument stays") << "%1 %2" << QStringList{"%2", "b"} << "%2 b";
        // Letters of more than one byte stand before, inside and after the placeholder. No byte of
        // such a letter equals the per cent sign in UTF-8, so a search byte by byte cannot cut one
        // in two.
        QTest::newRow("UTF-8 around and in") << QString::fromUtf8("Ω %1 µ") << QStringList{QString::fromUtf8("è")}
                                              << QString::fromUtf8("Ω è µ");
        QTest::newRow("empty pattern") << "" << QStringList{"a"} << "";
        QTest::newRow("nine, backwards") << "%9%8%7%6%5%4%3%2%1"
                                         << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"} << "987654321";
    }
    void fill()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        // Owns the converted arguments until the slot ends, so that they outlive the calls to
        // Fill, whatever form its list of arguments has.
        std::vector<std::string> a;
        for (const QString& arg : args)
            a.push_back(arg.toStdString());
        const std::string p = pattern.toStdString();
        std::string filled;
        // The arguments go to Fill as a braced list, whose length is fixed where it is written, so
        // each length found in the table needs its own case.
        switch (a.size()) {
        case 0:
            filled = numtext::Fill(p, {});
            break;
        case 1:
            filled = numtext::Fill(p, {a[0]});
            break;
        case 2:
            filled = numtext::Fill(p, {a[0], a[1]});
            break;
        case 9:
            filled = numtext::Fill(p, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]});
            break;
        default:
            // Ends the slot with a failure, so a new row with, say, three arguments is reported
            // until a case for it is added, and is not compared with an empty text.
            QFAIL("no row has that many arguments");
        }
        QCOMPARE(text(filled), expected);
    }

    // Tr asks the translator with the context and the text, and gives the
    // text itself without one.
    void trAsksTheTranslator()
    {
        // Relies on no translator being set when the slot starts, which holds because each
        // MarkedTexts in this class ends within its own block.
        QCOMPARE(text(numtext::Tr("vorquel", "Chiudi")), QStringLiteral("Chiudi"));
        {
            // The block limits the marks to the two comparisons inside it. The variable hides the
            // function marked here, which does no harm, since the constructor names the function
            // from outside this scope.
            MarkedTexts marked;
            QCOMPARE(text(numtext::Tr("vorquel", "Chiudi")), QString::fromUtf8("⟦Chiudi⟧"));
            QCOMPARE(text(numtext::Tr("altro", "Chiudi")), QStringLiteral("(context altro)"));
        }
        // Asked again after the block, the same text comes back bare: the translator is really
        // gone and the marked answer was not kept.
        QCOMPARE(text(numtext::Tr("vorquel", "Chiudi")), QStringLiteral("Chiudi"));
    }

    // The composed sentences go to the translator as whole patterns, their
    // numbers and names filled in afterwards; a piece used inside another
    // (a share with its article, a list of parts) is a pattern of its own.
    void composedTextsAreWholePatterns_data()
    {
        // The number selects a case of the switch in the test slot, so rows and cases must be
        // changed together.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("italian");
        QTest::addColumn<QString>("marked");
        const auto u = [](const char* s) { return QString::fromUtf8(s); };
        QTest::newRow("oscillation warning with K")
            << 0 << u("Attenzione: con K = 4,000 ≥ 4 il circuito oscilla; i valori mostrati non descrivono un filtro")
            << u("⟦Attenzione: con K = 4,000 ≥ 4 il circuito oscilla; i valori mostrati non descrivono un filtro⟧");
        QTest::newRow("oscillation warning without K")
            << 1 << u("Attenzione: il circuito oscilla; i valori mostrati non descrivono un filtro")
            << u("⟦Attenzione: il circuito oscilla; i valori mostrati non descrivono un filtro⟧");
        QTest::newRow("window on the design")
            << 2 << u("Finestra centrata su fo = 2000 Hz, B = 100 Hz del progetto")
            << u("⟦Finestra centrata su fo = 2000 Hz, B = 100 Hz del progetto⟧");
        QTest::newRow("window on the nominal circuit")
            << 3 << u("Finestra centrata su fo = 1999 Hz, B = 70,71 Hz del circuito nominale")
            << u("⟦Finestra centrata su fo = 1999 Hz, B = 70,71 Hz del circuito nominale⟧");
        // The article follows the way the number is spoken: l'8,75 but il 4,91, il 5,15 and il
        // 7,40. The share with its article, each part of the sentence and the pair "C1 e C2" have
        // their own brackets, so a translator may reorder or reword them separately.
        QTest::newRow("three parts named")
            << 4
            << u("Oscilla l'8,75 % dei circuiti (a1 ≤ 0). Con C1 esatto oscillerebbe il 4,91 %, con C2 il 5,15 %, "
                 "con R3 il 7,40 %: riduci prima la tolleranza di C1 e C2.")
            << u("⟦Oscilla ⟦l'8,75 %⟧ dei circuiti (a1 ≤ 0).⟧ ⟦⟦Con C1 esatto oscillerebbe ⟦il 4,91 %⟧⟧, "
                 "⟦con C2 ⟦il 5,15 %⟧⟧, ⟦con R3 ⟦il 7,40 %⟧⟧: riduci prima la tolleranza di ⟦C1 e C2⟧.⟧");
        // A part that leaves no oscillator gets a pattern without a number. RB is the one part
        // advised and its bare name carries no brackets, while a pair such as "C1 e C2" needs them
        // because the word between the names is translated.
        QTest::newRow("two parts each enough")
            << 5
            << u("Oscilla il 7,02 % dei circuiti (a1 ≤ 0). Con RB esatto non oscillerebbe nessuno, con RA nessuno: "
                 "riduci prima la tolleranza di RB.")
            << u("⟦Oscilla ⟦il 7,02 %⟧ dei circuiti (a1 ≤ 0).⟧ ⟦⟦Con RB esatto non oscillerebbe nessuno⟧, "
                 "⟦con RA nessuno⟧: riduci prima la tolleranza di RB.⟧");
        // A number that begins with zero takes the article lo, the third form after l' and il.
        QTest::newRow("share below one")
            << 6 << u("lo 0,50 %") << u("⟦lo 0,50 %⟧");
    }
    void composedTextsAreWholePatterns()
    {
        QFETCH(int, which);
        QFETCH(QString, italian);
        QFETCH(QString, marked);
        // Composes the text anew at each call. The slot calls it three times with and without the
        // translator, and a text stored once would show the translator of its first use three
        // times.
        const auto make = [which]() -> std::string {
            switch (which) {
            case 0:
                return OscillationWarning(4.0, ",");
            case 1:
                // An infinite K still means that the circuit oscillates but has no figure to show,
                // which selects the pattern without K.
                return OscillationWarning(std::numeric_limits<double>::infinity(), ",");
            case 2:
                return WindowCentreText(defaultRun(), ",");
            case 3:
                return WindowCentreText(twoExactPartsRun(), ",");
            case 4:
                return OscillationText(defaultRun(), ",");
            case 5:
                return OscillationText(twoExactPartsRun(), ",");
            default:
                // Serves row 6, but also any number without a case, so a new row has to get its
                // case above this one.
                return PercentWithArticle(0.5, ",");
            }
        };
        QCOMPARE(text(make()), italian);
        {
            // Named differently from the one in trAsksTheTranslator because marked is already the
            // fetched column in this slot.
            MarkedTexts translator;
            QCOMPARE(text(make()), marked);
        }
        // Back to the Italian text: nothing translated may be kept from the call before.
        QCOMPARE(text(make()), italian);
    }

    // Command-line values: the expected doubles are the decimal literals
    // themselves, so the prefix must move the exponent, not multiply.
    void quantityValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("expected");
        // The texts are plain literals with signs such as Ω and µ in them, so they are converted
        // from UTF-8 in one place; these rows are the ones that must be read.
        const auto row = [](const char* name, const char* text, const char* unit, double expected) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(unit) << true << expected;
        };
        // The expected value 0.0 fills the column and is not compared, because the slot looks at
        // it only when reads is true.
        const auto refused = [](const char* name, const char* text, const char* unit) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(unit) << false << 0.0;
        };
        row("plain 2000", "2000", "Hz", 2000);
        row("E form 1.1254E-08", "1.1254E-08", "F", 1.1254E-08);
        row("e form 11.254e-9", "11.254e-9", "F", 11.254e-9);
        row("10k", "10k", "\u03A9", 10e3);
        // One space between number and unit is allowed. Two spaces, or a space at either end, are
        // refused further down.
        row("10 k\u03A9 with a space", "10 k\u03A9", "\u03A9", 10e3);
        row("10kohm", "10kohm", "\u03A9", 10e3);
        // Unicode has two signs that look alike, the ohm sign U+2126 and the Greek capital omega
        // U+03A9. The option's unit is given as the Greek letter, and the text may use either, as
        // with the two forms of µ below.
        row("ohm sign U+2126", "4.7k\u2126", "\u03A9", 4.7e3);
        row("11.25n", "11.25n", "F", 11.25e-9);
        row("11.25nF: not 11.25 * 1e-9", "11.25nF", "F", 11.25e-9);
        row("4.7u", "4.7u", "F", 4.7e-6);
        row("4.7\u00B5F, micro sign", "4.7\u00B5F", "F", 4.7e-6);
        row("4.7\u03BCF, Greek mu", "4.7\u03BCF", "F", 4.7e-6);
        // Case matters for the single letters: M is 1E6 and m is 1E-3. The word meg is mega in
        // small and in capital letters, so 1meg does not become a thousandth.
        row("2.2M is mega", "2.2M", "\u03A9", 2.2e6);
        row("1m is milli", "1m", "\u03A9", 1e-3);
        row("1meg", "1meg", "\u03A9", 1e6);
        row("1MEG", "1MEG", "\u03A9", 1e6);
        row("100mHz", "100mHz", "Hz", 0.1);
        row("1 MHz", "1 MHz", "Hz", 1e6);
        row("unit alone", "2000 Hz", "Hz", 2000);
        // The small f is a prefix and the capital F the unit, even when the unit asked for is F.
        // Ignoring case here would move the value by fifteen decades.
        row("1f femto, not farad", "1f", "F", 1e-15);
        row("1 F farad", "1 F", "F", 1);
        row("3p3 is not read, 3.3p is", "3.3p", "F", 3.3e-12);
        row("G and T", "1.5G", "Hz", 1.5e9);
        row("T", "2T", "Hz", 2e12);
        row("negative", "-5k", "\u03A9", -5e3);
        row("plus sign", "+5", "", 5);
        row(".5", ".5", "", 0.5);
        row("5.", "5.", "", 5);
        // The prefix adds to the exponent already written: 3 and 3 make 6, so 1e3k is 1000000.
        row("exponent and prefix", "1e3k", "\u03A9", 1e6);
        // Too small and too large are treated differently: a value below the smallest double is
        // read as 0, while 1e309 is refused.
        row("below the double range reads as zero", "1e-400", "", 0);
        // 1e-320 alone is still a double, though a denormal one. The prefix f takes the exponent
        // to -335, and the result is 0, so the range is judged after the prefix has been applied.
        row("tiny with a prefix", "1e-320f", "", 0);
        refused("empty", "", "Hz");
        refused("comma", "1,5", "Hz");
        refused("two points", "1.2.3", "");
        refused("letters", "abc", "");
        // Number and prefix are fine, but what remains, F, is not the unit of the option. The unit
        // may be left out, yet a wrong one is never ignored.
        refused("wrong unit", "2kF", "Hz");
        refused("unit of another option", "10 \u03A9", "F");
        refused("prefix without number", "k", "\u03A9");
        refused("two spaces", "10  k", "\u03A9");
        refused("leading space", " 10", "");
        refused("trailing space", "10 ", "");
        refused("e without digits", "1e", "");
        // The prefix may not stand in the place of the decimal point; 1.5k is the form that is
        // read.
        refused("1k5 style", "1k5", "\u03A9");
        refused("above the double range", "1e309", "");
        // 1e306 fits in a double, but with k it becomes 1e309, above the largest one, so checking
        // the number before its prefix would let it through.
        refused("above with a prefix", "1e306k", "");
        refused("huge mantissa", "1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                  "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                  "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                  "000000000000000000000000000000000e-5", "");
        // The unit is whatever text the caller passes and need not be a known one; the k before it
        // is still read as a prefix.
        row("a prefix before the option's own unit", "1kx", "x", 1000);
    }
    void quantityValue()
    {
        QFETCH(QString, text);
        QFETCH(QString, unit);
        QFETCH(bool, reads);
        QFETCH(double, expected);
        const std::optional<double> v = QuantityValue(text.toStdString(), unit.toStdString());
        // Also guards the line below: on a mismatch the slot returns here, so the value is taken
        // out only when there is one.
        QCOMPARE(v.has_value(), reads);
        // Exactly, not QCOMPARE's fuzzy comparison of doubles.
        if (reads)
            QVERIFY2(*v == expected, qPrintable(QString::number(*v, 'g', 17)));
    }

    // CheckNumber answers in three ways, and the caller picks its message by them: Missing for an
    // empty text, Bad for a refused one, Ok for the rest. Ok promises permitted characters and a
    // size that fits, not a well-formed number.
    void checkNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextCheck>("expected");
        QTest::newRow("empty is missing") << "" << TextCheck::Missing;
        QTest::newRow("1.5 passes") << "1.5" << TextCheck::Ok;
        QTest::newRow("1,5 refused") << "1,5" << TextCheck::Bad;
        QTest::newRow("1e-5 passes") << "1e-5" << TextCheck::Ok;
        QTest::newRow("1E+5 passes") << "1E+5" << TextCheck::Ok;
        QTest::newRow("leading space refused") << " 5" << TextCheck::Bad;
        QTest::newRow("trailing space refused") << "5 " << TextCheck::Bad;
        // The characters are looked at one by one and their order is not. NumberValue then has to
        // make something of such texts, and for a similar one, 1.2.3, it stops at the second
        // point.
        QTest::newRow("order not tested: 1..2") << "1..2" << TextCheck::Ok;
        QTest::newRow("order not tested: +-") << "+-" << TextCheck::Ok;
        QTest::newRow("lone e") << "e" << TextCheck::Ok;
        QTest::newRow("suggestion output 20E+04") << "20E+04" << TextCheck::Ok;
        QTest::newRow("letters refused") << "12k" << TextCheck::Bad;
        // These are digits in Unicode but not the characters 0 to 9, so a test for digits in the
        // wider sense would accept them wrongly.
        QTest::newRow("non-ASCII digit refused") << QString::fromUtf8("١٢") << TextCheck::Bad;
        // Made of permitted characters only, yet refused, because its value does not fit in a
        // double. 1E-999 two rows down becomes 0 and passes.
        QTest::newRow("1E999 too large") << "1E999" << TextCheck::Bad;
        QTest::newRow("-1E999 too large") << "-1E999" << TextCheck::Bad;
        QTest::newRow("1E-999 is zero, passes") << "1E-999" << TextCheck::Ok;
        // The exponent itself is far too long for an int. It must count as too large, and must not
        // wrap round to some small exponent that would pass.
        QTest::newRow("huge exponent text") << "1E99999999999999999999999" << TextCheck::Bad;
    }
    void checkNumber()
    {
        QFETCH(QString, text);
        QFETCH(TextCheck, expected);
        QCOMPARE(CheckNumber(text.toStdString()), expected);
    }

    // NumberValue does not refuse anything: it reads as far as the text makes a number, leaves the
    // rest, and gives 0 when there is nothing to read. A result of 0 therefore does not tell
    // whether a 0 was written.
    void numberValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("10E+03") << "10E+03" << 10000.0;
        QTest::newRow("1E-5") << "1E-5" << 0.00001;
        QTest::newRow("1.2.3 stops at the second point") << "1.2.3" << 1.2;
        QTest::newRow("5-3 stops at the sign") << "5-3" << 5.0;
        QTest::newRow("empty") << "" << 0.0;
        // Blanks, tabs and line ends are dropped even between digits, so the three separate digits
        // make 123. CheckNumber refuses such spaces beforehand.
        QTest::newRow("spaces skipped anywhere") << " 1 2\t3\n" << 123.0;
        QTest::newRow("0.0") << "0.0" << 0.0;
        QTest::newRow("00") << "00" << 0.0;
        QTest::newRow("0E5") << "0E5" << 0.0;
        QTest::newRow("20E+04") << "20E+04" << 200000.0;
        QTest::newRow("+-") << "+-" << 0.0;
        QTest::newRow("lone e") << "e" << 0.0;
        // An E without digits after it is left out and the 5 before it counts; LocaleNumber
        // refuses the like.
        QTest::newRow("5E without digits") << "5E" << 5.0;
        QTest::newRow("5E+ without digits") << "5E+" << 5.0;
        QTest::newRow(".5") << ".5" << 0.5;
        QTest::newRow("-.5e1") << "-.5e1" << -5.0;
        QTest::newRow("112.54E-10") << "112.54E-10" << 1.1254e-8;
        QTest::newRow("comma stops") << "1,5" << 1.0;
        QTest::newRow("underflow") << "1E-999" << 0.0;
        QTest::newRow("hex prefix is no number") << "&H10" << 0.0;
    }
    void numberValue()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a small relative difference. Where 0 is expected that leaves no
        // room at all, so those rows are exact.
        QCOMPARE(NumberValue(text.toStdString()), expected);
    }

    void numberValueOverflow()
    {
        // A value too large becomes an infinity with the sign of the text, not an error and not
        // the largest double.
        QCOMPARE(NumberValue("1E999"), std::numeric_limits<double>::infinity());
        QCOMPARE(NumberValue("-1E400"), -std::numeric_limits<double>::infinity());
        // A zero stays zero whatever its exponent. Multiplying it by a power of ten that had
        // become infinite would give not-a-number.
        QCOMPARE(NumberValue("0.000E99999999"), 0.0);
        // Five thousand nines are far more than a double or any integer type holds. Alone they are
        // infinite; after "0." and with E-5000 they are below the smallest double and give 0, so
        // digits and exponent must be weighed together.
        const std::string manyDigits(5000, '9');
        QVERIFY(std::isinf(NumberValue(manyDigits)));
        QCOMPARE(NumberValue("0." + manyDigits + "E-5000"), 0.0);
    }

    void numberFormat_data()
    {
        // The code is a pattern of zeros. With E, the zeros before the point give the number of
        // leading digits and the exponent follows from them; without E the decimals are fixed and
        // the whole part takes the digits it needs.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        const QString p = ".", c = ",";
        // Three digits before the point: 1.1253954E-8 is 112.53954E-10, which rounds to 112.54.
        // The exponent need not be a multiple of three.
        QTest::newRow("C") << 1.1253954e-8 << "000.00E+00" << p << "112.54E-10";
        QTest::newRow("A") << 34.89658 << "000.00E+00" << p << "348.97E-01";
        QTest::newRow("RB") << 29292.8932 << "000.00E+00" << p << "292.93E+02";
        QTest::newRow("A, comma") << 34.89658 << "000.00E+00" << c << "348,97E-01";
        QTest::newRow("negative, comma") << -3.5218 << "000.00E+00" << c << "-352,18E-02";
        QTest::newRow("20E+04") << 200000.0 << "00E+00" << p << "20E+04";
        QTest::newRow("75E+02") << 7500.0 << "00E+00" << p << "75E+02";
        QTest::newRow("00E+00 at start") << 0.0 << "00E+00" << p << "00E+00";
        QTest::newRow("Fo rounds up") << 1999.99 << "00.00E+00" << p << "20.00E+02";
        // 99.996 would round to 100.00, one digit more than the code has before the point. The
        // number moves to the next decade and becomes 10.00E+01.
        QTest::newRow("99.996 next decade") << 99.996 << "00.00E+00" << p << "10.00E+01";
        QTest::newRow("999.996 next decade") << 999.996 << "00.00E+00" << p << "10.00E+02";
        QTest::newRow("phase") << 0.0093791 << "00.00E+00" << p << "93.79E-04";
        QTest::newRow("negative phase") << -0.0093791 << "00.00E+00" << p << "-93.79E-04";
        QTest::newRow("zero") << 0.0 << "00.00E+00" << p << "00.00E+00";
        QTest::newRow("zero, comma") << 0.0 << "000.00E+00" << c << "000,00E+00";
        QTest::newRow("power of ten 1000") << 1000.0 << "00.00E+00" << p << "10.00E+02";
        // 0.001 has no exact binary form and its logarithm sits on the edge between two decades;
        // the result must be 100.00E-05 and not 99 or 10 with another exponent.
        QTest::newRow("power of ten 0.001") << 0.001 << "000.00E+00" << p << "100.00E-05";
        QTest::newRow("power of ten 1") << 1.0 << "00E+00" << p << "10E-01";
        // The two zeros after E are the least number of digits, so a longer exponent is written in
        // full and not cut.
        QTest::newRow("three-digit exponent") << 1e-100 << "000.00E+00" << p << "100.00E-102";
        QTest::newRow("three-digit positive") << 1.5e200 << "00.00E+00" << p << "15.00E+199";
        // The rounding goes upwards, and 17.98E+307 is more than a double can hold. A formatted
        // text may therefore fail to read back, which is what ReadsBackAsNumber is asked about
        // further down.
        QTest::newRow("largest double") << 1.7976931348623157e308 << "00.00E+00" << p << "17.98E+307";
        QTest::newRow("fixed 0") << 2000.0 << "0" << p << "2000";
        QTest::newRow("fixed 0 rounds") << 1999.6 << "0" << p << "2000";
        QTest::newRow("fixed 0 negative") << -3.2 << "0" << p << "-3";
        QTest::newRow("fixed 0.00") << 55.58 << "0.00" << p << "55.58";
        QTest::newRow("fixed 0.00 small") << 0.004 << "0.00" << p << "0.00";
        QTest::newRow("fixed 0.00 comma") << -90.0 << "0.00" << c << "-90,00";
        // The sign is decided after rounding, or the text would read -0.00.
        QTest::newRow("negative rounding to zero has no sign") << -0.001 << "0.00" << p << "0.00";
        QTest::newRow("negative zero") << -0.0 << "00.00E+00" << p << "00.00E+00";
        // An infinity or not-a-number has no digits, so the code and separator are passed over and
        // the word is given.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "00.00E+00" << p
                                  << "non definito";
        QTest::newRow("nan") << std::nan("") << "0.00" << p << "non definito";
    }
    void numberFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, code);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(NumberFormat(value, code.toStdString(), separator.toStdString())),
                 expected);
    }

    // Replaces the given separator with a point and leaves the rest, so a text that does not
    // contain it, such as the word for an undefined value, passes through unchanged.
    void fixDecimalPoint()
    {
        QCOMPARE(FixDecimalPoint("348,97E-01", ","), std::string("348.97E-01"));
        QCOMPARE(FixDecimalPoint("-352,18E-02", ","), std::string("-352.18E-02"));
        QCOMPARE(FixDecimalPoint("112.54E-10", "."), std::string("112.54E-10"));
        QCOMPARE(FixDecimalPoint("non definito", ","), std::string("non definito"));
    }

    void localeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<double>("expected");
        QTest::newRow("Fo label") << "20.00E+02" << "." << 2000.0;
        QTest::newRow("Fo label, comma") << "20,00E+02" << "," << 2000.0;
        QTest::newRow("Gmax, comma") << "55,58E+00" << "," << 55.58;
        QTest::newRow("negative") << "-93.79E-04" << "." << -0.009379;
        QTest::newRow("plain digits") << "2000" << "." << 2000.0;
    }
    void localeNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(double, expected);
        // The comparison is relative and suits the sizes in the table, from thousandths to
        // thousands. A new row that expects 0 would need a test of its own, because nothing but an
        // exact 0 is near 0 in this sense.
        QVERIFY(qFuzzyCompare(LocaleNumber(text.toStdString(), separator.toStdString()), expected));
    }

    // LocaleNumber answers a text it cannot read in full with not-a-number, where NumberValue
    // would return the part it could read.
    void localeNumberRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        // The point is refused when the separator is a comma; skipping it or stopping at it would
        // give 2000E+02 or 20.
        QTest::newRow("point under a comma locale") << "20.00E+02" << ",";
        QTest::newRow("word") << "non definito" << ".";
        QTest::newRow("initial caption") << "Label7" << ".";
        QTest::newRow("empty") << "" << ".";
        // NumberValue reads "5E+" as 5, but here the whole text has to be a number.
        QTest::newRow("exponent without digits") << "20.00E+" << ".";
    }
    void localeNumberRefuses()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QVERIFY(std::isnan(LocaleNumber(text.toStdString(), separator.toStdString())));
    }

    void wholeNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("2000.0") << 2000.0 << 2000;
        // A half goes to the even neighbour: 5.5 up to 6, but 4.5 below it down to 4. Rounding
        // halves upwards would pass the first row and fail the second.
        QTest::newRow("5.5 to even") << 5.5 << 6;
        QTest::newRow("4.5 to even") << 4.5 << 4;
        QTest::newRow("2.5 to even") << 2.5 << 2;
        QTest::newRow("3.5 to even") << 3.5 << 4;
        QTest::newRow("-2.5 to even") << -2.5 << -2;
        QTest::newRow("1999.99") << 1999.99 << 2000;
        // The result is an int, and converting a double outside its range is undefined in C++, so
        // the value is held at the largest int. Not-a-number, in the next row, has to be caught
        // before the conversion as well and gives 0.
        QTest::newRow("too large clamps") << 1e12 << 2147483647;
        QTest::newRow("nan") << std::nan("") << 0;
    }
    void wholeNumber()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(WholeNumber(value), expected);
    }

    // Rounds as WholeNumber does but stays a double, so nothing has to be clamped.
    void wholeValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("2.5 to even") << 2.5 << 2.0;
        QTest::newRow("3.5 to even") << 3.5 << 4.0;
        QTest::newRow("-2.5 to even") << -2.5 << -2.0;
        QTest::newRow("1999.99") << 1999.99 << 2000.0;
        // One more than the largest int, the first value at which WholeNumber and WholeValue part.
        QTest::newRow("2^31 does not clamp") << 2147483648.4 << 2147483648.0;
        QTest::newRow("22.51E+08 / 1") << 2251000000.0 << 2251000000.0;
        QTest::newRow("18.01E+09 / 8") << 18010000000.0 / 8 << 2251250000.0;
        // Doubles of this size have no fractional part left, so the value must come back as it is;
        // a detour through an integer type would spoil it.
        QTest::newRow("1E300 stays") << 1e300 << 1e300;
        QTest::newRow("infinity stays") << HUGE_VAL << HUGE_VAL;
    }
    void wholeValue()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(WholeValue(value), expected);
        // Stands outside the table because it has no expected number to compare with; it is simply
        // repeated with each row.
        QVERIFY(std::isnan(WholeValue(std::nan(""))));
    }

    void readsBackAsNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zeroTested");
        QTest::addColumn<bool>("expected");
        QTest::newRow("a design C") << "112.54E-10" << true << true;
        // The text means 1.7977E308, and the largest double is about 1.79769E308, so rounding has
        // pushed it over the edge. 179.76E+306 in the next row still fits.
        QTest::newRow("largest double once rounded up") << "179.77E+306" << false << false;
        QTest::newRow("just below the largest double") << "179.76E+306" << false << true;
        // The second column says whether the reader of the text refuses zero. The same text is
        // usable where it does not, as the next row shows.
        QTest::newRow("zero where tested") << "000.00E+00" << true << false;
        QTest::newRow("zero where not tested") << "000.00E+00" << false << true;
        // Not a zero as written, but 1E-328 lies below the smallest double and is read as 0, so it
        // fails wherever zero is refused.
        QTest::newRow("below the smallest double") << "100.00E-330" << true << false;
        QTest::newRow("the word") << "non definito" << false << false;
        QTest::newRow("a comma") << "112,54E-10" << false << false;
    }
    void readsBackAsNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, zeroTested);
        QFETCH(bool, expected);
        QCOMPARE(ReadsBackAsNumber(text.toStdString(), zeroTested), expected);
    }

    void formatReadsBackWithinHalfADigit()
    {
        // Reading a formatted number back gives the value within half a unit
        // of its last shown digit, for every code and both separators.
        const char* codes[] = {"0", "0.00", "00E+00", "00.00E+00", "000.00E+00"};
        for (const char* sep : {".", ","}) {
            for (const char* code : codes) {
                // Dividing by -3.7 changes the sign at each step and shrinks the size from 1E7 to
                // just above 1E-9, 29 values in all. The factor is no power of ten, so the leading
                // digits vary along the way.
                for (double v = -1e7; std::fabs(v) > 1e-9; v /= -3.7) {
                    const std::string text = NumberFormat(v, code, sep);
                    const double back = LocaleNumber(text, sep);
                    double unit = 0;
                    if (std::string_view(code).find('E') == std::string_view::npos) {
                        // Without an exponent the last digit has a fixed worth: 1 for the code 0,
                        // and 0.01 for 0.00.
                        unit = std::string_view(code) == "0" ? 1 : 0.01;
                    } else {
                        const auto e = text.find('E');
                        // What follows E is a sign and digits, such as +02 or -10, and stoi reads
                        // both signs.
                        const int exponent = std::stoi(text.substr(e + 1));
                        // Two decimals make the last digit a hundredth of the power of ten. For
                        // 348.97E-01 it is worth 0.1 times 0.01, or 0.001, and the text may differ
                        // from its value by at most 0.0005.
                        unit = std::pow(10.0, exponent) * (std::string_view(code).find('.') == std::string_view::npos ? 1 : 0.01);
                    }
                    // The tiny factor leaves room for the rounding of the binary arithmetic when a
                    // value lies almost exactly half a digit away. For small values under the code
                    // 0 the text is 0, and the value itself is the difference.
                    QVERIFY2(std::fabs(back - v) <= unit / 2 * (1 + 1e-9),
                             qPrintable(QString::fromStdString(text) + " " + QString::number(v)));
                }
            }
        }
    }

    // Every message, letter for letter, as the user reads it; the window
    // tests compare with these constants.
    void everyMessageText_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        // Takes the length from the view, since a string_view need not end in a null. It hides the
        // function text of this file within the slot.
        const auto text = [](std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
        QTest::newRow("fo zero") << text(msg::FoZero)
                                << QString::fromUtf8("La frequenza di centro banda non può essere 0!");
        QTest::newRow("B zero") << text(msg::BZero)
                                << QString::fromUtf8("La larghezza di banda B non può essere 0!");
        QTest::newRow("R zero") << text(msg::RZero)
                                << QString::fromUtf8("La resistenza R non può essere 0!");
        QTest::newRow("f zero") << text(msg::FZero)
                                << QString::fromUtf8("La frequenza per cui vuoi calcolare modulo e fase non può essere 0!");
        QTest::newRow("C zero") << text(msg::CZero)
                                << QString::fromUtf8("La capacità C non può essere 0!");
        QTest::newRow("RA zero") << text(msg::RAZero)
                                << QString::fromUtf8("La resistenza RA non può essere 0!");
        QTest::newRow("band limit") << text(msg::BandLimit)
                                << QString::fromUtf8("Errore di inserimento dati, deve essere: B < 2.12 fo!");
        // Most fields have a pair of texts, missing for an empty field and bad for a refused one,
        // which match the answers Missing and Bad of CheckNumber.
        QTest::newRow("RA design missing") << text(msg::RADesign.missing)
                                << QString::fromUtf8("Hai dimenticato di scrivere il valore di RA in ohm!!");
        QTest::newRow("RA design bad") << text(msg::RADesign.bad)
                                << QString::fromUtf8("Errore di inserimento dati per il valore di RA. Puoi scrivere soltanto numeri razionali "
                 "con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , "
                 "5E3");
        QTest::newRow("fo missing") << text(msg::Fo.missing)
                                << QString::fromUtf8("Hai dimenticato di scrivere la frequenza di centro banda fo in Hz");
        QTest::newRow("fo bad") << text(msg::Fo.bad)
                                << QString::fromUtf8("Errore di inserimento dati per la frequenza di centro banda fo. Puoi scrivere soltanto "
                 "numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad "
                 "es: 1.23 , 1E-5 , 5E3");
        QTest::newRow("B missing") << text(msg::B.missing)
                                << QString::fromUtf8("Hai dimenticato di scrivere la larghezza di banda B!!");
        QTest::newRow("B bad") << text(msg::B.bad)
                                << QString::fromUtf8("Errore di inserimento dati per la larghezza di banda B. Puoi scrivere soltanto numeri "
                 "razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 "
                 ", 1E-5 , 5E3");
        QTest::newRow("R design missing") << text(msg::RDesign.missing)
                                << QString::fromUtf8("Hai dimenticato di scrivere il valore della resistenza R!!");
        QTest::newRow("R design bad") << text(msg::RDesign.bad)
                                << QString::fromUtf8("Errore di inserimento dati per la resistenza R. Puoi scrivere soltanto numeri razionali "
                 "con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , "
                 "5E3");
        QTest::newRow("f missing") << text(msg::F.missing)
                                << QString::fromUtf8("Hai dimenticato di scrivere la frequenza per cui vuoi calcolare modulo e fase");
        QTest::newRow("f bad") << text(msg::F.bad)
                                << QString::fromUtf8("Errore di inserimento dati per la frequenza per cui vuoi calcolare modulo e fase. Puoi "
                 "scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
                 "esponenziale. Ad es: 1.23 , 1E-5 , 5E3");
        QTest::newRow("C missing") << text(msg::C.missing)
                                << QString::fromUtf8("Hai dimenticato di scrivere il valore della capacità in Farad");
        QTest::newRow("C bad") << text(msg::C.bad)
                                << QString::fromUtf8("Errore di inserimento dati per il valore della capacità in Farad. Puoi scrivere soltanto "
                 "numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad "
                 "es: 1.23 , 1E-5 , 5E3");
        QTest::newRow("RA verification missing") << text(msg::RAVerify.missing)
                                << QString::fromUtf8("Hai dimenticato di scrivere il valore della resistenza RA in ohm");
        QTest::newRow("RA verification bad") << text(msg::RAVerify.bad)
                                << QString::fromUtf8("Errore di inserimento dati per il valore della resistenza RA in ohm. Puoi scrivere "
                 "soltanto numeri razionali con il punto come separatore decimale, anche in forma "
                 "esponenziale. Ad es: 1.23 , 1E-5 , 5E3");
        QTest::newRow("RB missing") << text(msg::RB.missing)
                                << QString::fromUtf8("Hai dimenticato di scrivere il valore della resistenza RB in ohm");
        QTest::newRow("RB bad, its own spacing") << text(msg::RB.bad)
                                << QString::fromUtf8("Errore di inserimento dati peril valore della resistenza RB in ohm . Puoi scrivere "
                 "soltanto numeri razionali con il punto come separatore decimale, anche in forma "
                 "esponenziale. Ad es: 1.23 , 1E-5 , 5E3");
        QTest::newRow("R verification missing") << text(msg::RVerify.missing)
                                << QString::fromUtf8("Hai dimenticato di scrivere il valore della resistenza R in ohm");
        QTest::newRow("R verification bad") << text(msg::RVerify.bad)
                                << QString::fromUtf8("Errore di inserimento dati per il valore della resistenza R in ohm. Puoi scrivere "
                 "soltanto numeri razionali con il punto come separatore decimale, anche in forma "
                 "esponenziale. Ad es: 1.23 , 1E-5 , 5E3");
        // From here on the zero texts are read through the fields' own sets. They repeat the
        // sentences of the single constants above, so a set that was given the wrong constant is
        // noticed.
        QTest::newRow("fo zero test") << text(msg::Fo.zero)
                                << QString::fromUtf8("La frequenza di centro banda non può essere 0!");
        QTest::newRow("B zero test") << text(msg::B.zero)
                                << QString::fromUtf8("La larghezza di banda B non può essere 0!");
        QTest::newRow("R design zero test") << text(msg::RDesign.zero)
                                << QString::fromUtf8("La resistenza R non può essere 0!");
        QTest::newRow("R verification zero test") << text(msg::RVerify.zero)
                                << QString::fromUtf8("La resistenza R non può essere 0!");
        QTest::newRow("f zero test") << text(msg::F.zero)
                                << QString::fromUtf8("La frequenza per cui vuoi calcolare modulo e fase non può essere 0!");
        QTest::newRow("C zero test") << text(msg::C.zero)
                                << QString::fromUtf8("La capacità C non può essere 0!");
        QTest::newRow("RA verification zero test") << text(msg::RAVerify.zero)
                                << QString::fromUtf8("La resistenza RA non può essere 0!");
        QTest::newRow("no suggestion below the ladder") << text(msg::NoSuggestion)
                                << QString::fromUtf8("Per fo ≤ 0.5 Hz non c'è un valore di R da suggerire");
        // The sentence names the limits of N, above 0 and up to 1000000, and gives 2.5 as an
        // example, so a number that is not whole is allowed there.
        QTest::newRow("N refused") << text(msg::N)
                                << QString::fromUtf8("Errore di inserimento dati per il numero di punti N. Puoi scrivere soltanto un numero "
                 "maggiore di 0 e non superiore a 1000000, con il punto come separatore decimale, anche in "
                 "forma esponenziale. Ad es: 1000 , 2.5 , 1E4");
    }
    void everyMessageText()
    {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    void messagesAreTheProgramsOwn()
    {
        QCOMPARE(QString::fromUtf8(msg::CZero.data(), msg::CZero.size()),
                 QString::fromUtf8("La capacità C non può essere 0!"));
        QCOMPARE(std::string(msg::RB.bad),
                 std::string("Errore di inserimento dati peril valore della resistenza RB in ohm . Puoi scrivere "
                             "soltanto numeri razionali con il punto come separatore decimale, anche in forma "
                             "esponenziale. Ad es: 1.23 , 1E-5 , 5E3"));
        // RA in the design and RB have no text for zero. The second rule in readFields has an
        // empty one too, and there the text 0 is read as a value.
        QVERIFY(msg::RADesign.zero.empty());
        QVERIFY(msg::RB.zero.empty());
    }

    // Short texts of the tool windows, worked by hand; the separator is a
    // column.
    void significantText_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1999.99 rounds up to 2000") << 1999.99 << 4 << "," << "2000";
        QTest::newRow("99.8712") << 99.8712 << 4 << "," << "99,87";
        QTest::newRow("12.3449 rounds down") << 12.3449 << 4 << "," << "12,34";
        // The zeros after the separator are kept to show the precision: four digits give 100,0.
        // EngineeringText drops them.
        QTest::newRow("zeros kept: 100") << 100.0 << 4 << "," << "100,0";
        QTest::newRow("point separator") << 100.0 << 4 << "." << "100.0";
        QTest::newRow("negative") << -1.05 << 3 << "," << "-1,05";
        QTest::newRow("below one") << 0.0012345 << 3 << "," << "0,00123";
        // The number of decimals depends on the size after rounding. Counted from 9.9996 it would
        // be three, and the text would be 10,000 with five digits.
        QTest::newRow("9.9996 carries into 10") << 9.9996 << 4 << "," << "10,00";
        // Four digits do not reach the units, so the places after them are filled with zeros and
        // 123456 becomes 123500, without an exponent.
        QTest::newRow("whole digits beyond the precision") << 123456.0 << 4 << "," << "123500";
        // Zero has no first significant digit to count from, so it is a case of its own and gets
        // no decimals.
        QTest::newRow("zero") << 0.0 << 4 << "," << "0";
        QTest::newRow("huge keeps an exponent") << 1.23456e20 << 4 << "," << "1,235E+20";
        QTest::newRow("tiny keeps an exponent") << -1.23456e-9 << 4 << "," << "-1,235E-09";
        QTest::newRow("largest double") << 1.7976931348623157e308 << 4 << "," << "1,798E+308";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 4 << "," << "non definito";
        QTest::newRow("inf") << std::numeric_limits<double>::infinity() << 4 << "," << "non definito";
    }
    void significantText()
    {
        QFETCH(double, x);
        QFETCH(int, digits);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(SignificantText(x, digits, separator.toStdString())), expected);
    }

    void engineeringText_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        // Closing zeros are dropped, so three digits give 10 kΩ and not 10,0 kΩ, while 10,5 in the
        // next row keeps its decimal.
        QTest::newRow("10 kΩ") << 10000.0 << "Ω" << 3 << "," << "10 kΩ";
        QTest::newRow("10,5 kΩ") << 10500.0 << "Ω" << 3 << "," << "10,5 kΩ";
        QTest::newRow("10.5 kΩ with a point") << 10500.0 << "Ω" << 3 << "." << "10.5 kΩ";
        QTest::newRow("12 nF") << 1.2e-8 << "F" << 3 << "," << "12 nF";
        QTest::newRow("1,2 nF") << 1.2e-9 << "F" << 3 << "," << "1,2 nF";
        QTest::newRow("4,7 µF") << 4.7e-6 << "F" << 3 << "," << "4,7 µF";
        QTest::newRow("2 kHz") << 2000.0 << "Hz" << 3 << "," << "2 kHz";
        QTest::newRow("200 Hz") << 200.0 << "Hz" << 3 << "," << "200 Hz";
        QTest::newRow("20 kHz") << 20000.0 << "Hz" << 3 << "," << "20 kHz";
        // The prefix is chosen after rounding: 999.96 at three digits is 1000, which must be shown
        // as 1 kHz and not as 1000 Hz.
        QTest::newRow("999.96 Hz carries to 1 kHz") << 999.96 << "Hz" << 3 << "," << "1 kHz";
        QTest::newRow("500 mV") << 0.5 << "V" << 3 << "," << "500 mV";
        QTest::newRow("1 mA") << 1e-3 << "A" << 3 << "," << "1 mA";
        QTest::newRow("100 µA") << 1e-4 << "A" << 3 << "," << "100 µA";
        QTest::newRow("11,25 nF at four digits") << 1.1253954e-8 << "F" << 4 << "," << "11,25 nF";
        QTest::newRow("1,5 pF") << 1.5e-12 << "F" << 3 << "," << "1,5 pF";
        QTest::newRow("1 fF") << 1e-15 << "F" << 3 << "," << "1 fF";
        // There is no prefix below femto here, so the number before it gets smaller than one
        // instead. At the other end 5E15 Hz grows to 5000 THz.
        QTest::newRow("below femto") << 1e-18 << "F" << 3 << "," << "0,001 fF";
        QTest::newRow("2,2 MΩ") << 2.2e6 << "Ω" << 3 << "," << "2,2 MΩ";
        QTest::newRow("1 GHz") << 1e9 << "Hz" << 3 << "," << "1 GHz";
        QTest::newRow("beyond tera") << 5e15 << "Hz" << 3 << "," << "5000 THz";
        QTest::newRow("last grown mantissa") << 9.99e17 << "Hz" << 3 << "," << "999000 THz";
        // From 1E18 on the prefixes are given up for an exponent, with the bare unit behind it;
        // 9.99E17 in the row above is still written in THz.
        QTest::newRow("E form from 1E18") << 1e18 << "Hz" << 3 << "," << "1E+18 Hz";
        QTest::newRow("E form of 2E300") << 2e300 << "Hz" << 3 << "," << "2E+300 Hz";
        // The exponents of the E form go in steps of three, as the prefixes do: 2.5E301 becomes
        // 25E+300.
        QTest::newRow("E form, point") << 2.5e301 << "Hz" << 3 << "." << "25E+300 Hz";
        QTest::newRow("E form of the largest double") << 1.7976931348623157e308 << "Hz" << 4 << ","
                                                      << "179,8E+306 Hz";
        QTest::newRow("E form below 1E-18") << 4.7e-20 << "F" << 3 << "," << "47E-21 F";
        QTest::newRow("E form of 1E-300") << -1e-300 << "F" << 3 << "," << "-1E-300 F";
        // A denormal number, too small to be scaled by dividing by 1E-324, which is itself no
        // ordinary double. The exponent -324 is a multiple of three, so the mantissa stays 4,9.
        QTest::newRow("E form of the smallest double") << 4.9406564584124654e-324 << "F" << 2 << ","
                                                       << "4,9E-324 F";
        QTest::newRow("negative") << -29292.8932 << "Ω" << 4 << "," << "-29,29 kΩ";
        QTest::newRow("zero") << 0.0 << "Ω" << 3 << "," << "0 Ω";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "Ω" << 3 << "," << "non definito";
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << "Hz" << 3 << "," << "non definito";
    }
    void engineeringText()
    {
        QFETCH(double, x);
        QFETCH(QString, unit);
        QFETCH(int, digits);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(
                     EngineeringText(x, unit.toStdString(), digits, separator.toStdString())),
                 expected);
    }

    // Fixed decimals with a unit, worked by hand; the separator is a column.
    void fixedText_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("it: percent") << 12.5 << 2 << "%" << "," << "12,50 %";
        QTest::newRow("C: percent") << 12.5 << 2 << "%" << "." << "12.50 %";
        QTest::newRow("it: 100 %") << 100.0 << 2 << "%" << "," << "100,00 %";
        // Slightly above the half, because 0.005 has no exact binary form and its rounding would
        // hang on the last bit.
        QTest::newRow("it: 0.005 % rounds up") << 0.00501 << 2 << "%" << "," << "0,01 %";
        QTest::newRow("it: 0.004 % is zero") << 0.004 << 2 << "%" << "," << "0,00 %";
        QTest::newRow("it: dB") << -6.0206 << 2 << "dB" << "," << "-6,02 dB";
        // The sign goes when the rounded digits are all zero. SignedText treats the same case
        // differently and writes a plus.
        QTest::newRow("it: -0.001 dB has no sign") << -0.001 << 2 << "dB" << "," << "0,00 dB";
        // Without a unit there must be no space left at the end of the text either.
        QTest::newRow("C: no unit") << 3.14159 << 3 << "" << "." << "3.142";
        // 2.5 is exact in binary, so this is a true half, and it goes to the even neighbour 2.
        QTest::newRow("it: no decimals") << 2.5 << 0 << "%" << "," << "2 %";
        QTest::newRow("it: nan drops the unit") << std::numeric_limits<double>::quiet_NaN() << 2 << "%" << ","
                                                << "non definito";
        QTest::newRow("C: inf drops the unit") << std::numeric_limits<double>::infinity() << 2 << "dB" << "."
                                               << "non definito";
    }
    void fixedText()
    {
        QFETCH(double, x);
        QFETCH(int, decimals);
        QFETCH(QString, unit);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(FixedText(x, decimals, unit.toStdString(), separator.toStdString())),
                 expected);
    }

    // The warning under the main window and in the graphs' titles: K = 4
    // is the edge (4 - K = 0 is no filter), just below it is none.
    void oscillationWarning_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        const QString tail = QString::fromUtf8(" il circuito oscilla; i valori mostrati non descrivono un filtro");
        // The %1 belongs to QString::arg, which the rows use to put in the expected figure; it has
        // nothing to do with the patterns of Fill.
        const QString with = QString::fromUtf8("Attenzione: con K = %1 ≥ 4") + tail;
        QTest::newRow("it: K = 3.9293 works") << 3.9293 << "," << "";
        // The largest double below 4. It would be shown as 4,000, so the comparison has to use the
        // value itself and not its rounded text. No warning means an empty text.
        QTest::newRow("it: K just below 4 works") << std::nextafter(4.0, 0.0) << "," << "";
        QTest::newRow("it: K = 4") << 4.0 << "," << with.arg("4,000");
        QTest::newRow("C: K = 4") << 4.0 << "." << with.arg("4.000");
        QTest::newRow("it: K = 4.0004 rounds") << 4.0004 << "," << with.arg("4,000");
        // Three decimals are kept here although that makes five digits; 2.5E7 in the next row has
        // no decimals, and 1E20 goes over to an exponent.
        QTest::newRow("it: K = 12.3456") << 12.3456 << "," << with.arg("12,346");
        QTest::newRow("C: K = 2.5E7 to four digits") << 2.5e7 << "." << with.arg("25000000");
        QTest::newRow("it: K = 1E20 in E form") << 1e20 << "," << with.arg("1,000E+20");
        QTest::newRow("it: K infinite, no figure") << std::numeric_limits<double>::infinity() << ","
                                                   << QString::fromUtf8("Attenzione:") + tail;
        // Any comparison with not-a-number is false, so a test for K ≥ 4 alone would stay silent
        // here. The warning without a figure must appear as it does for an infinite K.
        QTest::newRow("it: K not a number, no figure") << std::numeric_limits<double>::quiet_NaN() << ","
                                                       << QString::fromUtf8("Attenzione:") + tail;
    }
    void oscillationWarning()
    {
        QFETCH(double, K);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(OscillationWarning(K, separator.toStdString())), expected);
    }

    void circuitText_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("it") << "," << QString::fromUtf8("R = 10 kΩ, C = 11,25 nF, RA = 10 kΩ, RB = 29,29 kΩ");
        QTest::newRow("C") << "." << QString::fromUtf8("R = 10 kΩ, C = 11.25 nF, RA = 10 kΩ, RB = 29.29 kΩ");
    }
    void circuitText()
    {
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        // The values are given in the order R, C, RA, RB. C and RB have more digits than are
        // shown: four remain, 11,25 nF and 29,29 kΩ, while the zeros of 10 kΩ are dropped.
        const Circuit designed{10000, 1.1253954249919755e-08, 10000, 29292.8932};
        QCOMPARE(QString::fromStdString(CircuitText(designed, separator.toStdString())), expected);
    }

    void signedText_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("it: positive") << 1.234 << "%" << "," << "+1,23 %";
        QTest::newRow("C: positive") << 1.234 << "%" << "." << "+1.23 %";
        QTest::newRow("it: negative") << -0.256 << "dB" << "," << "-0,26 dB";
        QTest::newRow("it: half a unit rounds away") << -0.00501 << "dB" << "," << "-0,01 dB";
        // The sign is taken from the rounded number: -0.004 becomes zero, and zero is written with
        // a plus. Taken from the value itself it would give -0,00.
        QTest::newRow("it: below half a unit is +0") << -0.004 << "dB" << "," << "+0,00 dB";
        QTest::newRow("C: negative zero is +0") << -0.0 << "%" << "." << "+0.00 %";
        QTest::newRow("it: large") << 12345.678 << "%" << "," << "+12345,68 %";
        // The word stands alone, without a plus and without a unit, since neither means anything
        // for an undefined value.
        QTest::newRow("it: nan drops sign and unit") << std::numeric_limits<double>::quiet_NaN() << "%" << ","
                                                     << "non definito";
        QTest::newRow("C: -inf drops sign and unit") << -std::numeric_limits<double>::infinity() << "dB" << "."
                                                     << "non definito";
    }
    void signedText()
    {
        QFETCH(double, x);
        QFETCH(QString, unit);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(SignedText(x, 2, unit.toStdString(), separator.toStdString())), expected);
    }

    // The shortest texts worked by hand: two digits at least, then as many
    // as reading back needs; the separator is a column.
    void shortestText_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("C: 10500") << 10500.0 << "." << "1.05E+04";
        QTest::newRow("it: 10500") << 10500.0 << "," << "1,05E+04";
        // One digit would be enough to read 10000 back, but the text never has fewer than two.
        QTest::newRow("C: two digits at least") << 10000.0 << "." << "1.0E+04";
        QTest::newRow("C: 1.2E-8") << 1.2e-8 << "." << "1.2E-08";
        QTest::newRow("C: 0.1 needs no more") << 0.1 << "." << "1.0E-01";
        QTest::newRow("C: 1/3 takes 16 digits") << 1.0 / 3 << "." << "3.333333333333333E-01";
        // The sum is not the double nearest to 0.3, and 16 digits would read back as a neighbour.
        // Seventeen are enough for any double, so the search for a length can stop there.
        QTest::newRow("C: 0.1 + 0.2 takes 17 digits") << 0.1 + 0.2 << "." << "3.0000000000000004E-01";
        QTest::newRow("it: negative") << -29292.0 << "," << "-2,9292E+04";
        QTest::newRow("C: zero") << 0.0 << "." << "0.0E+00";
        QTest::newRow("C: largest double") << 1.7976931348623157e308 << "." << "1.7976931348623157E+308";
        // At the very end of the range the doubles lie so far apart that two digits already single
        // this one out.
        QTest::newRow("it: smallest double") << 4.9406564584124654e-324 << "," << "4,9E-324";
        QTest::newRow("C: nan") << std::numeric_limits<double>::quiet_NaN() << "." << "non definito";
    }
    void shortestText()
    {
        QFETCH(double, x);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        const std::string text = ShortestText(x, separator.toStdString());
        QCOMPARE(QString::fromStdString(text), expected);
        // The word for an undefined value cannot be read back as a number. For the others the
        // exact digits are fixed by the expected column, and this adds that LocaleNumber accepts
        // the text with the same separator.
        if (std::isfinite(x))
            QCOMPARE(LocaleNumber(text, separator.toStdString()), x);
    }

    // The field reader: two fields read in order, the first refusal with
    // its message and place. Messages are short stand-ins named for what
    // refuses; the values are the texts' own.
    void readFields_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The index of the refused field, counted from 0, which also tells how many values were
        // read before it.
        QTest::addColumn<int>("refused"); // -1: none
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("value"); // the second value when none is refused
        QTest::newRow("both read") << "1.5E3" << "-1" << -1 << "" << -1.0;
        QTest::newRow("first empty") << "" << "x" << 0 << "missing" << 0.0;
        // The second text is just as wrong, but reading stops at the first refusal, so one message
        // is given and not two.
        QTest::newRow("first bad, second bad: the first counts") << "1,5" << "x" << 0 << "bad" << 0.0;
        QTest::newRow("the text 0") << "0" << "1" << 0 << "zero" << 0.0;
        QTest::newRow("0.0 is zero") << "0.0" << "1" << 0 << "zero" << 0.0;
        // Zero is judged by value and not by its spelling, so 0, 0.0 and 0E5 all get the message
        // for zero.
        QTest::newRow("0E5 is zero") << "0E5" << "1" << 0 << "zero" << 0.0;
        QTest::newRow("negative first") << "-1" << "1" << 0 << "negative" << 0.0;
        QTest::newRow("second below its range") << "1" << "-0.5" << 1 << "range" << 0.0;
        QTest::newRow("second above its range") << "1" << "10.5" << 1 << "range" << 0.0;
        QTest::newRow("second at its ends") << "1" << "10" << -1 << "" << 10.0;
        // 2.5 lies well within -1 to 10 and is refused because the rule asks for a whole number.
        // It gets the same message as a text that cannot be read.
        QTest::newRow("second not whole") << "1" << "2.5" << 1 << "range" << 0.0;
        QTest::newRow("second empty, no zero test") << "1" << "" << 1 << "missing2" << 0.0;
        QTest::newRow("second zero, no zero test") << "1" << "0" << -1 << "" << 0.0;
        QTest::newRow("1E999 too large") << "1E999" << "1" << 0 << "bad" << 0.0;
    }
    void readFields()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, refused);
        QFETCH(QString, message);
        QFETCH(double, value);
        // The first rule has a message for zero and one for negative numbers. The second leaves
        // both empty, so 0 and negative numbers are allowed within its limits of -1 and 10, ends
        // included, and its last entry asks for whole numbers.
        const FieldRule rules[] = {
            {{"missing", "bad", "zero"}, "negative"},
            {{"missing2", "range", {}}, {}, -1, 10, true},
        };
        // Texts and rules are matched by position, so the two arrays must have the same order and
        // length.
        const std::string texts[] = {first.toStdString(), second.toStdString()};
        const FieldsRead read = ReadFields(texts, rules);
        QCOMPARE(read.ok(), refused < 0);
        if (refused >= 0) {
            QCOMPARE(int(read.refused), refused);
            QCOMPARE(QString::fromUtf8(read.message.data(), int(read.message.size())), message);
            // The values read before the refusal are kept and nothing is added for the refused
            // field: a refusal at 0 leaves none, a refusal at 1 leaves one.
            QCOMPARE(read.values.size(), std::size_t(refused));
            // Reading the one field by itself must refuse it as well, so ReadField and ReadFields
            // cannot drift apart in their rules.
            QVERIFY(!ReadField(texts[refused], rules[refused]));
        } else {
            QCOMPARE(read.values.size(), std::size_t(2));
            QCOMPARE(read.values[1], value);
            QCOMPARE(*ReadField(texts[1], rules[1]), value);
        }
    }
};

// Starts a QCoreApplication without a graphical interface, so the tests run on a machine without a
// display. The moc file is included after the class because a class with Q_OBJECT in a source file
// needs its generated code in the same unit.
QTEST_GUILESS_MAIN(TestNumText)
#include "tst_numtext.moc"
