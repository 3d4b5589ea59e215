// vorquel-cli as a script runs it: the real executable through QProcess,
// its exit status, its one stderr line and its stdout. Its numbers are held
// to closed forms and, bit for bit, to what the windows compute for the same
// inputs (the main window, the standard values, the Bode view, the graph's
// CSV export and the tolerance analysis, driven as a person drives them).
#include "cli.h"
#include "noise.h"
#include "signallimits.h"
#include "formbode.h"
#include "formstandard.h"
#include "formtime.h"
#include "formtolerance.h"
#include "messages.h"
#include "amplifiermessages.h"
#include "tolerancefields.h"
#include "trim.h"
#include "trimfields.h"
#include "trimpanel.h"
#include "window.h"
#include "workbench.h"

#include "designfile.h"
#include "filter.h"
#include "csv.h"
#include "plotexport.h"
#include "timeplot.h"

#include <QProcess>
#include <QPushButton>
#include <QBuffer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <charconv>
#include <cmath>
#include <cstring>

using namespace vorquel;
using Json = nlohmann::json;

namespace {

// The outcome of one run of the executable, with both streams as raw bytes. A status of -1 stands
// for a run that did not finish or crashed; no test expects it, so comparing the status first
// reports such a run.
struct Ran {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the executable and waits for it. The arguments go as a list without a shell, so spaces and
// quotes need no escaping. LC_ALL and LANG are both set, which keeps the tester's own regional
// settings out of the result. A non-empty configHome moves the configuration folder, so that a
// test can supply its own amplifier library; an empty one inherits the environment.
Ran runCli(const QStringList& args, const QString& locale = QStringLiteral("C.UTF-8"),
           const QString& configHome = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!configHome.isEmpty())
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VORQUEL_CLI), args);
    // A program that cannot start or runs for more than a minute gives the default Ran with status
    // -1; the QProcess destructor then ends a process that is still running.
    if (!p.waitForFinished(60000))
        return {};
    // After a crash exitCode() means nothing, so it is read only for a normal exit.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Splits at '|' so that a value with a space, such as "100 Hz", stays one argument. An empty text
// would give a list with one empty argument and not an empty list, which is why some callers test
// for emptiness themselves.
QStringList words(const char* line)
{
    return QString::fromUtf8(line).split(QLatin1Char('|'));
}

// Throws on text that is not JSON, an empty output included, so tests mostly compare the status
// before calling it. This Json type sorts its keys: the written order is lost here.
Json json(const Ran& r)
{
    return Json::parse(r.out.toStdString());
}

// Exactly the same double: same bits, NaN (JSON null) included.
bool same(const Json& value, double expected)
{
    // null is accepted only where NaN is expected, so a figure that went missing cannot pass as a
    // number.
    if (value.is_null())
        return std::isnan(expected);
    const double x = value.get<double>();
    // Comparing bytes is stricter than ==: it also tells 0.0 from -0.0, and there is no tolerance
    // at all.
    return std::memcmp(&x, &expected, sizeof x) == 0;
}

// The tolerance is relative to the expected value. With an expected 0 only an exact 0 passes, so
// figures that cross zero need an absolute comparison instead. A NaN fails, since the comparison
// is false.
bool near(double x, double expected, double relative)
{
    return std::fabs(x - expected) <= relative * std::fabs(expected);
}

// The verification circuit shared by many tests. K = 1 + 29293 / 10000 = 3.9293, so 4 - K =
// 0.0707, Q = 1.41421 / 0.0707 = 20.0 and fo is about 2000 Hz, hence a band of about 100 Hz. The
// small 4 - K makes the results very sensitive to RB.
constexpr const char* Default = "--c|1.1254E-08|--r|10000|--ra|10000|--rb|29293";

} // namespace

// Qt Test runs the private slots in order of declaration and pairs a slot with the one of the same
// name ending in _data, which supplies its rows. The class has no members: each test starts its
// own processes and builds its own windows, so tests do not depend on one another.
class TestCli : public QObject {
    Q_OBJECT

private slots:
    // Runs before the tests. When it fails Qt Test skips them, so a missing executable gives one
    // clear failure and not a long list of runs with status -1.
    void initTestCase() { QVERIFY(QFileInfo(QStringLiteral(VORQUEL_CLI)).isExecutable()); }

    // The number texts: each reads back to its double, and with one
    // significant digit fewer (the nearest such decimal, correctly rounded
    // by to_chars in precision mode) it would not: the shortest.
    void jsonNumbersAreShortest_data()
    {
        // The rows mix ordinary values with the ends of the double range, a negative number and
        // values with few digits, for which the shortening check below takes its short path.
        QTest::addColumn<double>("x");
        QTest::newRow("7.1235294117647054, where Grisu2 gives 17 digits") << 7.1235294117647054;
        QTest::newRow("190.22356495468279") << 190.22356495468279;
        QTest::newRow("C of the default design") << 1.125395424991976e-08;
        QTest::newRow("0.1") << 0.1;
        QTest::newRow("2000") << 2000.0;
        QTest::newRow("1e21") << 1e21;
        // One digit, 5e-324, is enough to read back to this value, so the check with one digit
        // fewer does not apply to it.
        QTest::newRow("smallest subnormal") << 4.9406564584124654e-324;
        QTest::newRow("largest double") << 1.7976931348623157e308;
        QTest::newRow("-2.5229237582082789e-228") << -2.5229237582082789e-228;
    }
    void jsonNumbersAreShortest()
    {
        QFETCH(double, x);
        // The number is cut out of a one-member object: it starts after ": " and ends at the line
        // break. The test thus depends on JsonText putting an object's member on a line of its
        // own.
        const std::string text = vorquel::cli::JsonText(vorquel::cli::Json{{"x", x}});
        const auto colon = text.find(": ");
        const std::string number = text.substr(colon + 2, text.find('\n', colon) - colon - 2);
        double back = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), back);
        // The reader must consume the whole text; a leftover character would mean that the cut
        // above or the written number is wrong.
        QVERIFY(ec == std::errc() && end == number.data() + number.size());
        QCOMPARE(std::memcmp(&back, &x, sizeof x), 0);
        // Reduces the number to its significant digits: exponent, sign and point go first, then
        // the zeros at both ends. 0.1 becomes "01" and then "1"; 2000 becomes "2";
        // 1.125395424991976e-08 keeps 16 digits.
        std::string digits = number.substr(0, number.find_first_of("eE"));
        std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
        // For a text of zeros alone the search returns npos; the minimum turns that into erasing
        // the whole string.
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        // A single digit cannot be shortened, and the precision computed below would be -1.
        if (digits.size() > 1) {
            char buffer[64];
            // In scientific form the precision counts the digits after the point, so size - 2
            // yields size - 1 significant digits: 16 digits give a precision of 14 and a text of
            // 15 digits.
            const auto fewer = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific,
                                             int(digits.size()) - 2);
            double shorter = 0;
            std::from_chars(buffer, fewer.ptr, shorter);
            // If the shorter text read back to the same double, the written number would not have
            // been the shortest.
            QVERIFY2(shorter != x, number.c_str());
        }
    }
    // nlohmann's own dump (Grisu2) is not always the shortest; that is
    // why the numbers are written with to_chars.
    void nlohmannDumpIsLonger()
    {
        // Pins the 17 digits of the library's own dump next to the 16 of JsonText for the same
        // double. If this first comparison fails after a library update, the need for a separate
        // number writer has to be looked at again.
        QCOMPARE(QString::fromStdString(Json(7.1235294117647054).dump()), QStringLiteral("7.1235294117647054"));
        QCOMPARE(QString::fromStdString(vorquel::cli::JsonText(vorquel::cli::Json::array({7.1235294117647054}))),
                 QStringLiteral("[7.123529411764705]"));
    }

    // Every refusal: its status, its one stderr line, nothing on stdout.
    void refusals_data()
    {
        // Each row holds the arguments, the exit status and the message without its program
        // prefix. The status does not follow from the value alone: --fo 0 is refused with 1 and
        // the window's message, while --fo-target 0 is refused with 2 and a message of the command
        // line.
        QTest::addColumn<QString>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        // Adds the "vorquel-cli: " prefix once for all rows. The message is converted with its
        // explicit length, because a string_view need not end in a null character.
        const auto row = [](const char* name, const char* args, int status, std::string_view line) {
            QTest::newRow(name) << QString::fromUtf8(args) << status
                                << QStringLiteral("vorquel-cli: ") + QString::fromUtf8(line.data(), qsizetype(line.size()));
        };
        row("no command", "", 2, "manca il comando; per l'aiuto: vorquel-cli --help");
        row("unknown command", "frob", 2, "comando sconosciuto: frob; per l'aiuto: vorquel-cli --help");
        row("unknown option", "design|--zz|1", 2, "design: opzione sconosciuta: --zz");
        row("format of a CSV command", "sweep|--format|table", 2, "sweep: opzione sconosciuta: --format");
        row("positional argument", "design|2000", 2, "design: argomento inatteso: 2000");
        row("missing value", "design|--fo", 2, "--fo: manca il valore");
        // A comma is refused, never read as a decimal separator, so the same command line means
        // the same under each regional setting.
        row("comma is not a number", "design|--fo|2,5k|--bandwidth|100|--r|10k|--ra|10k", 2,
            "--fo: \"2,5k\" non è un numero");
        // The prefix k is fine, but a frequency does not take the unit F: the unit has to fit the
        // option.
        row("wrong unit", "design|--fo|2kF|--bandwidth|100|--r|10k|--ra|10k", 2, "--fo: \"2kF\" non è un numero");
        row("missing option", "design|--fo|2000|--bandwidth|100|--r|10k", 2,
            "--ra: manca il valore: scrivi --ra o dai un progetto con --design");
        row("format unknown", "design|--format|xml", 2, "--format: \"xml\" non è un formato: json o table");
        row("flag with a value", "bode|--points=1", 2, "--points: non prende un valore");
        row("series not offered for resistors", "standard|--resistors|E6", 2,
            "--resistors: \"E6\" non è una delle serie offerte: E12, E24, E48, E96, E192");
        row("spread unknown", "tolerance|--spread|normal|--c|1n|--r|1k|--ra|1k|--rb|1k", 2,
            "--spread: \"normal\" non è una distribuzione: uniform o gaussian");
        row("threads not whole", "tolerance|--threads|1.5|--c|1n|--r|1k|--ra|1k|--rb|1k", 2,
            "--threads: scrivi un numero intero da 0 a 4096");
        row("fo 0", "design|--fo|0|--bandwidth|100|--r|10k|--ra|10k", 1, msg::FoZero);
        row("R 0.0 in the verification", "verify|--f|2k|--c|1n|--r|0.0|--ra|1k|--rb|1k", 1, msg::RZero);
        row("RA 0 passes as in the window, then fo 0", "design|--fo|0|--bandwidth|100|--r|10k|--ra|0", 1, msg::FoZero);
        row("RA checked before fo: the window's order", "design|--fo|0|--bandwidth|100|--r|10k|--ra|x", 2,
            "--ra: \"x\" non è un numero");
        // By the design formula D = 3 - sqrt2 B / fo this band gives 3 - 1.4142 · 5000 / 2000 =
        // -0.54, which would ask for a negative RB.
        row("band too wide", "design|--fo|2000|--bandwidth|5k|--r|10k|--ra|10k", 1, msg::BandLimit);
        row("standard band too wide", "standard|--fo|2000|--bandwidth|5k|--r|10k|--ra|10k", 1, msg::BandLimit);
        // K = 1 + 30 / 10 = 4 is exactly the edge: 4 - K is 0, so Q and B have no finite value to
        // analyse. The sensitivity row uses the same circuit.
        row("K = 4 has no tolerance analysis", "tolerance|--c|1n|--r|10k|--ra|10k|--rb|30k", 1,
            NominalUnstableMessage);
        row("K = 4 has no sensitivities of B", "sensitivity|--c|1n|--r|10k|--ra|10k|--rb|30k", 1,
            NominalUnstableMessage);
        row("trim target Q", "trim|--target|Q|--c|1n|--r|10k|--ra|10k|--rb|20k", 1, TrimTargetMessage);
        row("trim step 0", "trim|--resolution|0|--c|1n|--r|10k|--ra|10k|--rb|20k", 1, TrimFields[0].message);
        row("trim target frequency 0", "trim|--fo-target|0|--c|1n|--r|10k|--ra|10k|--rb|20k", 2,
            "--fo-target: scrivi una frequenza maggiore di zero");
        row("bom trims no capacitor", "bom|--trim|C1|--c|1n|--r|10k|--ra|10k|--rb|20k", 2,
            "--trim: \"C1\" non è una resistenza del circuito: R1, R2, R3, RA o RB");
        row("bom row unknown", "bom|--row|ideal|--fo|2k|--bandwidth|100|--r|10k|--ra|10k", 2,
            "--row: \"ideal\" non è una riga: nearest o best");
        // With fo = sqrt2 / (2 Pi R C) the centre does not contain RB, so no trimmer in that place
        // can move it.
        row("bom trim of fo by RB", "bom|--trim|RB|--target|fo|--c|1n|--r|10k|--ra|10k|--rb|20k", 1,
            "Con RB non si può tarare fo: la parte non la sposta, o nessun trimmer fino a 1 MΩ basta.");
        row("tolerance out of range", "tolerance|--tol-c|60|--c|1n|--r|10k|--ra|10k|--rb|20k", 1,
            "Errore di inserimento dati per la tolleranza di C: scrivi un numero da 0 a 50 (per cento), con il punto "
            "come separatore decimale.");
        row("runs not whole", "tolerance|--runs|2.5|--c|1n|--r|10k|--ra|10k|--rb|20k", 1,
            "Errore di inserimento dati per il numero di prove: scrivi un numero intero da 1 a 1000000.");
        row("N 0", "sweep|--n|0|--c|1n|--r|10k|--ra|10k|--rb|20k", 1, msg::N);
        row("N over a million", "sweep|--n|1.5meg|--c|1n|--r|10k|--ra|10k|--rb|20k", 1, msg::N);
        // "-10k" begins with a dash but is still taken as the value of --r. The refusal is
        // therefore about the missing graph and not about an unknown option.
        row("negative R has no graph", "sweep|--c|1n|--r|-10k|--ra|10k|--rb|20k", 1,
            "Con questi valori di R e C la frequenza di centro banda non è un numero positivo: non c'è un grafico "
            "da campionare.");
        row("GBW 0", "bode|--gbw|0|--c|1n|--r|10k|--ra|10k|--rb|20k", 1, msg::Gbw.zero);
        row("negative A0", "netlist|--a0|-5|--c|1n|--r|10k|--ra|10k|--rb|20k", 1, msg::A0Negative);
        // The message carries the file's name alone, without its folder; the row for a folder
        // shows the same.
        row("design file missing", "design|--design|/nonexistent/prova.vorquel", 1,
            "Il file \"prova.vorquel\" non esiste.");
        row("design file a folder", "verify|--design|/tmp", 1, "\"tmp\" è una cartella, non un progetto di Vorquel.");
    }
    void refusals()
    {
        QFETCH(QString, args);
        QFETCH(int, status);
        QFETCH(QString, line);
        // Splitting an empty text would pass one empty argument, which is not the same as running
        // without a command.
        const Ran r = runCli(args.isEmpty() ? QStringList{} : args.split(QLatin1Char('|')));
        QCOMPARE(r.status, status);
        // The whole stderr is compared, so a second line or a stray warning fails as well.
        QCOMPARE(QString::fromUtf8(r.err), line + QLatin1Char('\n'));
        // A refused command must leave stdout empty, or a script reading it through a pipe could
        // take a partial result for a good one.
        QCOMPARE(r.out, QByteArray());
    }

    // The same values typed with prefixes and units give the same output,
    // byte for byte, under any regional setting.
    void prefixesAndUnits_data()
    {
        // Both columns must read to the same doubles, since the outputs are compared byte for
        // byte. A prefix scaled with a rounding in the last bit can already show in the printed
        // digits.
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("prefixed");
        QTest::newRow("design: k, kΩ, ohm") << "design|--fo|2000|--bandwidth|100|--r|10000|--ra|10000"
                                           << "design|--fo|2kHz|--bandwidth|100 Hz|--r|10k|--ra|10 kΩ";
        QTest::newRow("verify: n and nF, E form") << "verify|--f|2000|--c|1.1254E-08|--r|10000|--ra|10000|--rb|29293"
                                                   << "verify|--f|2k|--c|11.254nF|--r|10kohm|--ra|10K|--rb|29.293k";
        // Case matters for one letter: m is milli, so 100mHz is 0.1 Hz, while M is mega, so 2.2M
        // is 2200000. meg means mega in either case.
        QTest::newRow("verify: µF, meg, M") << "verify|--f|0.1|--c|4.7E-6|--r|1000000|--ra|2200000|--rb|1000000"
                                             << "verify|--f|100mHz|--c|4.7µF|--r|1meg|--ra|2.2M|--rb|1MEG";
        QTest::newRow("verify: u for micro") << "verify|--f|10|--c|0.0000047|--r|1000|--ra|1000|--rb|1000"
                                              << "verify|--f|10|--c|4.7u|--r|1k|--ra|1k|--rb|1k";
        QTest::newRow("bode: --opt=value") << "bode|--c|1.1254E-08|--r|10000|--ra|10000|--rb|29293|--gbw|1000000"
                                           << "bode|--c=11.254n|--r=10k|--ra=10k|--rb=29.293k|--gbw=1meg";
    }
    void prefixesAndUnits()
    {
        QFETCH(QString, plain);
        QFETCH(QString, prefixed);
        const Ran a = runCli(plain.split(QLatin1Char('|')));
        const Ran b = runCli(prefixed.split(QLatin1Char('|')));
        // The Italian setting writes decimals with a comma. Neither the reading of "11.254n" nor
        // the printed numbers may follow it.
        const Ran comma = runCli(prefixed.split(QLatin1Char('|')), QStringLiteral("it_IT.UTF-8"));
        QCOMPARE(a.status, 0);
        QCOMPARE(b.status, 0);
        QCOMPARE(b.out, a.out);
        QCOMPARE(comma.out, a.out);
        // Two outputs full of null would be equal too; this makes sure that real figures were
        // compared.
        QVERIFY(!a.out.contains("null"));
    }

    // An output that cannot be written is a failure, not a success.
    void fullOutputFails_data()
    {
        // The two rows fail at different moments. The JSON is short and may sit in a buffer until
        // the final flush, while N = 1e5 gives about 200000 CSV rows, which have to be written
        // along the way.
        QTest::addColumn<QString>("args");
        QTest::newRow("JSON") << "design|--fo|2k|--bandwidth|100|--r|10k|--ra|10k";
        QTest::newRow("CSV") << "sweep|--n|1e5|--c|1n|--r|1k|--ra|1k|--rb|1k";
    }
    void fullOutputFails()
    {
        QFETCH(QString, args);
        // /dev/full is a Linux device that refuses each write as if the disk were full; other
        // systems may not have it.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full");
        QProcess p;
        // The redirection has to be set before start(). runCli cannot be used here because it
        // captures stdout.
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(VORQUEL_CLI), args.split(QLatin1Char('|')));
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(p.readAllStandardError(), QByteArray("vorquel-cli: impossibile scrivere sull'uscita standard\n"));
    }

    // The design against its closed form: C = sqrt2 / (2 Pi fo R),
    // D = 3 - sqrt2 B / fo, RB = RA D, A = 20 log10(fo (1 + D) / (sqrt2 B)),
    // K = 1 + D, Q = sqrt2 / (4 - K).
    void designClosedForm()
    {
        const Ran r = runCli(words("design|--fo|2000|--bandwidth|100|--r|10k|--ra|10k"));
        QCOMPARE(r.status, 0);
        const Json j = json(r);
        // These rounded constants are deliberate parts of the expected values: 1.4142136 differs
        // from sqrt2 by about 3 in 10^8, far more than the tolerances of 1e-15 below. More digits
        // here would make the test fail. D is 3 - 0.07071068 = 2.92928932, so RB comes to
        // 29292.89.
        const double pi = 3.141592654, s2 = 1.4142136, D = 3 - s2 * 100 / 2000;
        // 1e-15 leaves room for a few roundings only, a double's spacing being about 2.2e-16 of
        // its value.
        QVERIFY(near(j["C"], s2 / (2 * pi * 2000 * 10000), 1e-15));
        QVERIFY(near(j["RB"], 10000 * D, 1e-15));
        QVERIFY(near(j["D"], D, 1e-15));
        QVERIFY(near(j["A_dB"], 20 * std::log10(2000 * (1 + D) / (s2 * 100)), 1e-14));
        QVERIFY(near(j["K"], 1 + D, 1e-15));
        // Q uses the full sqrt2, unlike the lines above. 3 - D is only 0.0707, so a rounding in D
        // weighs about 40 times more in the quotient; hence the wider tolerance.
        QVERIFY(near(j["Q"], std::sqrt(2.0) / (3 - D), 1e-12));
        QCOMPARE(std::vector<std::string>({"C", "RB", "A_dB", "K", "Q", "D"}),
                 [&] {
                     // Parsed a second time with a type that keeps the order of the text, because
                     // the order of the keys is part of what is tested.
                     const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(r.out.toStdString());
                     std::vector<std::string> k;
                     for (auto& [key, v] : ordered.items())
                         k.push_back(key);
                     return k;
                 }());
    }

    // Bode figures against the closed form of the ideal circuit:
    // fo = sqrt2 / (2 Pi R C), Q = sqrt2 / (4 - K), f1,2 = fo (sqrt(1 + 1/(4Q^2)) -+ 1/(2Q)),
    // A = 20 log10(K / (4 - K)).
    void bodeClosedForm()
    {
        const Ran b = runCli(QStringList{QStringLiteral("bode")} + words(Default));
        QCOMPARE(b.status, 0);
        const Json j = json(b);
        // Here sqrt2 has full precision but Pi is the rounded 3.141592654. Its relative error of
        // about 1.3e-10 is well above the 1e-13 allowed below, so the expected value needs this
        // same constant.
        const double pi = 3.141592654, K = 1 + 29293.0 / 10000, fo = std::sqrt(2.0) / (2 * pi * 10000 * 1.1254e-8);
        const double Q = std::sqrt(2.0) / (4 - K);
        QVERIFY(near(j["fo_Hz"], fo, 1e-13));
        QVERIFY(near(j["Q"], Q, 1e-12));
        // With fo = 2000 and Q = 20 the root is 1.0003125 and 1 / (2Q) is 0.025, so f1 is about
        // 1950.6 Hz and f2 about 2050.6 Hz. Their difference is fo / Q = 100 Hz and their product
        // is fo squared.
        QVERIFY(near(j["f1_Hz"], fo * (std::sqrt(1 + 1 / (4 * Q * Q)) - 1 / (2 * Q)), 1e-13));
        QVERIFY(near(j["f2_Hz"], fo * (std::sqrt(1 + 1 / (4 * Q * Q)) + 1 / (2 * Q)), 1e-13));
        // 3.9293 / 0.0707 = 55.58, or about 34.9 dB.
        QVERIFY(near(j["A_dB"], 20 * std::log10(K / (4 - K)), 1e-13));
        QVERIFY(j["stable"].get<bool>());
        // Without an amplifier option the output has no "real" object at all, rather than one
        // filled with null.
        QVERIFY(!j.contains("real"));
        // With an unstable circuit the figures are null, and so is "stable".
        const Ran k4 = runCli(words("bode|--c|1n|--r|10k|--ra|10k|--rb|30k"));
        QCOMPARE(k4.status, 0);
        // At K = 4 the circuit has no finite Q, so B is null. The command still ends with status 0
        // and "stable" is a plain false: unlike the tolerance analysis, bode reports such a
        // circuit instead of refusing it.
        QVERIFY(json(k4)["B_Hz"].is_null());
        QVERIFY(!json(k4)["stable"].get<bool>());
    }

    // The sweep's rows: f_i = i steps accumulated, step = fo / N, and
    // |Vo/Vi| = K u / sqrt((2 - u^2)^2 + ((4 - K) u)^2), u = 2 Pi f R C.
    void sweepClosedForm()
    {
        // N need not be whole. 7.5 gives steps of fo / 7.5, about 266.7 Hz, and floor(2 · 7.5 + 1)
        // = 16 as the last sample's index.
        const Ran r = runCli(QStringList{QStringLiteral("sweep"), QStringLiteral("--n"), QStringLiteral("7.5")} + words(Default));
        QCOMPARE(r.status, 0);
        const QList<QByteArray> lines = r.out.split('\n');
        // Rows end in CR LF. Splitting at the line feed leaves the CR on each piece, so the header
        // is compared with it and the data rows are trimmed.
        QCOMPARE(lines.front(), QByteArray("f_Hz,modulo,fase_gradi\r"));
        QCOMPARE(lines.size(), 2 + 16 + 1); // header, samples 0 .. floor(2N + 1), the empty tail
        const double pi = 3.141592654, R = 10000, C = 1.1254e-8, K = 1 + 29293.0 / 10000;
        const double step = std::sqrt(2.0) / (2 * pi * R * C) / 7.5;
        double f = 0;
        for (int i = 1; i <= 16; ++i) {
            // f grows before the comparison, so the first data row holds one step and not 0. The
            // sum must be accumulated as the sweep does it: i * step would round differently and
            // break the exact comparison below.
            f += step;
            const QList<QByteArray> cells = lines[i].trimmed().split(',');
            QCOMPARE(cells.size(), 3);
            QCOMPARE(cells[0].toDouble(), f);
            // At the centre u is sqrt2 and 2 - u^2 vanishes, which leaves K / (4 - K), the gain of
            // about 55.58.
            const double u = 2 * pi * f * R * C;
            QVERIFY(near(cells[1].toDouble(), K * u / std::hypot(2 - u * u, (4 - K) * u), 1e-12));
        }
    }

    // step and impulse against g e^(-sigma t) sin(wd t) / wd and its slope,
    // g = K/RC, sigma = (4 - K)/2RC, w0 = sqrt2/RC; the burst's rows and span.
    void timeResponsesClosedForm_data()
    {
        // All three commands share the checks of header, row count and times. Only step and
        // impulse have their values compared here; the burst's values are held to the window's
        // export in burstIsTheWindowsCsv.
        QTest::addColumn<QString>("command");
        QTest::newRow("step") << "step";
        QTest::newRow("impulse") << "impulse";
        QTest::newRow("burst") << "burst";
    }
    void timeResponsesClosedForm()
    {
        QFETCH(QString, command);
        // 101 points over 0.01 s make 100 intervals of 0.1 ms, since both ends are included.
        const Ran r = runCli(QStringList{command} + words(Default) + words("--points|101|--span|0.01"));
        QCOMPARE(r.status, 0);
        const QList<QByteArray> lines = r.out.split('\n');
        QCOMPARE(lines.front(), QByteArray("t_s,vo\r"));
        QCOMPARE(lines.size(), 1 + 101 + 1);
        const double R = 10000, C = 1.1254e-8, K = 1 + 29293.0 / 10000, g = K / (R * C);
        // For this circuit RC is 1.1254e-4 s, which gives sigma of about 314 per second and w0 of
        // about 12566 rad/s. The oscillation has therefore decayed to e^-3.14, about 4 %, at the
        // end of the span.
        const double sigma = (4 - K) / (2 * R * C), w0 = std::sqrt(2.0) / (R * C), wd = std::sqrt(w0 * w0 - sigma * sigma);
        for (int i = 1; i <= 101; ++i) {
            const QList<QByteArray> cells = lines[i].trimmed().split(',');
            QCOMPARE(cells.size(), 2);
            const double t = cells[0].toDouble(), v = cells[1].toDouble();
            QVERIFY(near(t, 0.01 * (i - 1) / 100, 1e-15) || (i == 1 && t == 0));
            const double e = std::exp(-sigma * t);
            // The limits are absolute because the curves pass through zero. They differ in size
            // because the step's amplitude is g / wd, about 2.8, while the impulse's is g, about
            // 35000.
            if (command == "step")
                QVERIFY(std::fabs(v - g * e * std::sin(wd * t) / wd) < 1e-12);
            else if (command == "impulse")
                QVERIFY(std::fabs(v - g * e * (std::cos(wd * t) - sigma / wd * std::sin(wd * t))) < 1e-7);
        }
        // The last time must be 0.01 to the bit, so it may not carry the rounding of a running
        // sum.
        QCOMPARE(lines[101].trimmed().split(',')[0].toDouble(), 0.01);
    }

    // The poles of s^2 + 2 sigma s + w0^2: -sigma +- j wd; with the real
    // amplifier a third, real one; K = 4.2 grows.
    void polesClosedForm()
    {
        const Ran r = runCli(QStringList{QStringLiteral("poles")} + words(Default));
        QCOMPARE(r.status, 0);
        const Json j = json(r);
        const double R = 10000, C = 1.1254e-8, K = 1 + 29293.0 / 10000;
        const double sigma = (4 - K) / (2 * R * C), w0 = std::sqrt(2.0) / (R * C), wd = std::sqrt(w0 * w0 - sigma * sigma);
        QCOMPARE(j["poles"].size(), std::size_t(2));
        // The pole with the positive imaginary part comes first. The real part is about 40 times
        // smaller than the pole's modulus, so an equal absolute error weighs more in it; this is
        // why sigma gets 1e-9 and wd 1e-12.
        QVERIFY(near(j["poles"][0][0], -sigma, 1e-9) && near(j["poles"][0][1], wd, 1e-12));
        QVERIFY(near(j["poles"][1][0], -sigma, 1e-9) && near(j["poles"][1][1], -wd, 1e-12));
        // The single zero at the origin is that of a band-pass, whose response vanishes at zero
        // frequency.
        QCOMPARE(j["zeros"], Json::parse("[[0, 0]]"));
        QVERIFY(near(j["w0_rad_s"], w0, 1e-14));
        QVERIFY(near(j["Q"], std::sqrt(2.0) / (4 - K), 1e-9));
        QVERIFY(j["stable"].get<bool>());
        const Ran real = runCli(QStringList{QStringLiteral("poles")} + words(Default) + words("--gbw|1meg"));
        QCOMPARE(json(real)["poles"].size(), std::size_t(3));
        // The amplifier's real pole is listed between the two complex ones, and its imaginary part
        // is an exact 0, not a small remainder.
        QCOMPARE(json(real)["poles"][1][1].get<double>(), 0.0);
        const Ran grows = runCli(words("poles|--c|1.1254E-08|--r|10k|--ra|10k|--rb|32k"));
        QCOMPARE(grows.status, 0);
        QVERIFY(!json(grows)["stable"].get<bool>());
        // RB = 32k gives K = 4.2, so 4 - K = -0.2 and the real part is +0.2 / (2RC), about 889 per
        // second: a growing oscillation, reported with status 0.
        QVERIFY(near(json(grows)["poles"][0][0], 0.2 / (2 * R * C), 1e-9));
    }

    // The extra options are added to a burst of the usual circuit. An empty message means that
    // only the status and the empty stdout are checked.
    void timeRefusals_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no cycles") << "--cycles|0" << 1 << QString::fromUtf8(msg::Cycles.data(), msg::Cycles.size());
        QTest::newRow("half a cycle") << "--cycles|2.5" << 1 << QString::fromUtf8(msg::Cycles.data(), msg::Cycles.size());
        QTest::newRow("one point") << "--points|1" << 1 << QString::fromUtf8(msg::TimePoints.data(), msg::TimePoints.size());
        QTest::newRow("negative span") << "--span|-1" << 1 << QString::fromUtf8(msg::Span.data(), msg::Span.size());
        QTest::newRow("span not a number") << "--span|abc" << 2 << QString();
        QTest::newRow("span too long") << "--span|1e300" << 1 << QString::fromUtf8(msg::SpanTooLong.data(), msg::SpanTooLong.size());
        // RB = 40k gives K = 5, so the response grows like e^(t / (2RC)). Over 10 s the exponent
        // is about 44000, while a double overflows near 709.
        QTest::newRow("grows out of range") << "--rb|40k|--span|10" << 1
                                            << QString::fromUtf8(msg::TimeOverflow.data(), msg::TimeOverflow.size());
    }
    void timeRefusals()
    {
        QFETCH(QString, extra);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The usual --rb is left out when the row brings its own, so that the option appears once.
        const Ran r = runCli(QStringList{QStringLiteral("burst")} + words("--c|1.1254E-08|--r|10000|--ra|10000") +
                             (extra.contains(QStringLiteral("--rb")) ? QStringList() : words("--rb|29293")) +
                             extra.split(QLatin1Char('|')));
        QCOMPARE(r.status, status);
        QVERIFY(r.out.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(QString::fromUtf8(r.err).trimmed(), QStringLiteral("vorquel-cli: ") + message);
    }

    // burst with the real amplifier is, bit for bit, the CSV the window's
    // burst tab exports for the same circuit and amplifier.
    void burstIsTheWindowsCsv()
    {
        const Ran r = runCli(QStringList{QStringLiteral("burst")} + words(Default) + words("--gbw|1meg|--a0|2e5"));
        QCOMPARE(r.status, 0);
        ui::FormTime window;
        // The values stand in the order R, C, RA, RB, then the GBW and A0. They are the numbers of
        // the command above, written as doubles instead of texts.
        window.setCircuit({10000, 1.1254e-8, 10000, 29293}, Amplifier{1e6, 2e5});
        // The export follows the tab in front: currentPlot() gives the burst only once the tab
        // with index 2 is selected.
        window.findChild<QTabWidget*>(QStringLiteral("timeTabs"))->setCurrentIndex(2);
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // The export wants a flag through which it could be cancelled; it stays false here.
        const std::atomic<bool> cancel{false};
        QVERIFY(ui::writePlotCsv(window.currentPlot(), buffer, cancel));
        QCOMPARE(r.out, buffer.data());
    }

    // Checks the layout for people: one line per figure, the names on the left and the values
    // starting in one column.
    void tableForPeople()
    {
        const Ran r = runCli(QStringList{QStringLiteral("verify"), QStringLiteral("--f"), QStringLiteral("2k"),
                                      QStringLiteral("--format"), QStringLiteral("table")}
                          + words(Default));
        QCOMPARE(r.status, 0);
        const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        // The longest names, such as phase_deg, have nine letters; with two spaces the values
        // start at column 11. "stable" is therefore padded with five spaces. The table says sì
        // where the JSON has true.
        QCOMPARE(lines[3], QStringLiteral("stable     sì"));
        // The first space must come before column 11 and column 11 itself must be filled, so that
        // no line is shifted.
        for (const QString& l : lines)
            QCOMPARE(l.indexOf(QLatin1Char(' ')) < 11 && l.at(11) != QLatin1Char(' '), true);
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("starts");
        QTest::newRow("--help") << "--help" << "Uso: vorquel-cli COMANDO";
        QTest::newRow("-h") << "-h" << "Uso: vorquel-cli COMANDO";
        // Only the leading "1." is compared, so a minor release does not touch this test.
        QTest::newRow("--version") << "--version" << "vorquel-cli (Vorquel) 1.";
        // --zz alone would be refused with status 2; --help after it wins, and the command's own
        // help is shown.
        QTest::newRow("command --help, other options passed over") << "tolerance|--zz|--help"
                                                                   << "Uso: vorquel-cli tolerance [opzioni]";
    }
    void helpAndVersion()
    {
        QFETCH(QString, args);
        QFETCH(QString, starts);
        const Ran r = runCli(args.split(QLatin1Char('|')));
        QCOMPARE(r.status, 0);
        QVERIFY2(QString::fromUtf8(r.out).startsWith(starts), r.out.constData());
        // Help that was asked for goes to stdout and leaves stderr empty, unlike the refusals.
        QCOMPARE(r.err, QByteArray());
    }

    // The list of commands: each name, then at least one space, then its
    // summary, every summary in one column.
    void commandListInColumns()
    {
        const Ran r = runCli({QStringLiteral("--help")});
        const QString help = QString::fromUtf8(r.out);
        // Cuts out the list between its heading and the next blank line. A changed heading leaves
        // an empty text, which the count below catches.
        const QString list = help.section(QStringLiteral("Comandi:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
        const QStringList lines = list.split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 10);
        // Two spaces, a name of lower-case letters, at least one space, then the summary. A
        // command with a digit or a hyphen in its name would need a wider pattern.
        const QRegularExpression row(QStringLiteral("^  ([a-z]+) +(\\S.*)$"));
        // -1 means that no line has been seen yet; the first one sets the column for the rest.
        qsizetype column = -1;
        for (const QString& line : lines) {
            const QRegularExpressionMatch m = row.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            QVERIFY(column < 0 || m.capturedStart(2) == column);
            column = m.capturedStart(2);
        }
        // "sensitivity" has 11 letters, so with the indent of two and a single space it fixes the
        // common column at 14. A list padded by less would run the name into its summary.
        QVERIFY(lines.join(QLatin1Char('\n')).contains(QStringLiteral("  sensitivity le sensibilit")));
    }

    // --design reads the fields as the windows do; options beside it win.
    void designFile()
    {
        QTemporaryDir dir;
        DesignDocument d;
        // The ten texts go by position, one below the numbers that the window tests use for the
        // fields: index 1 is fo, 2 the band, 5 C, 6 RA, 7 RB, 8 R and 9 N. Several hold the same
        // value, so a swap of those would go unnoticed.
        d.texts = {"10000", "2000", "100", "10000", "2000", "1.1254E-08", "10000", "29293", "10000", "1000"};
        // Other windows keep their settings in named sections, with the same object names and
        // texts that their fields have.
        d.sections["tolerance"] = {{"toleranceRuns", "500"}, {"toleranceSeed", "3"}};
        const QString path = dir.filePath(QStringLiteral("prova.vorquel"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(WriteDesign(d)));
        file.close();

        const QStringList design{QStringLiteral("--design"), path};
        // Comparing whole outputs with those of typed options shows that each value of the file
        // reached the command unchanged.
        QCOMPARE(runCli(QStringList{QStringLiteral("verify")} + design).out,
                 runCli(words("verify|--f|2000") + words(Default)).out);
        QCOMPARE(runCli(QStringList{QStringLiteral("design")} + design).out,
                 runCli(words("design|--fo|2000|--bandwidth|100|--r|10000|--ra|10000")).out);
        // The file's own verification frequency is replaced by the option, while the circuit still
        // comes from the file.
        QCOMPARE(runCli(words("verify|--f|1k") + design).out, runCli(words("verify|--f|1000") + words(Default)).out);
        const Json tolerance = json(runCli(QStringList{QStringLiteral("tolerance")} + design));
        QCOMPARE(tolerance["runs"].get<int>(), 500);
        // The seed and the remaining settings stay with the file; --runs replaces the 500 runs
        // alone.
        QCOMPARE(json(runCli(words("tolerance|--runs|200") + design))["runs"].get<int>(), 200);

        // A field the window would refuse: its own message.
        d.texts[5] = "1,1E-08";
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(WriteDesign(d)));
        file.close();
        const Ran bad = runCli(QStringList{QStringLiteral("verify")} + design);
        // A comma in a file's field gives status 1 and the window's message, whereas the same kind
        // of text typed as an option gives status 2 and names the option.
        QCOMPARE(bad.status, 1);
        QCOMPARE(QString::fromUtf8(bad.err), QStringLiteral("vorquel-cli: ") + QString::fromUtf8(msg::C.bad.data()) + "\n");
        QCOMPARE(bad.out, QByteArray());
        // With --c given the faulty field of the file is not needed, and it must not be refused
        // either.
        QCOMPARE(runCli(QStringList{QStringLiteral("verify"), QStringLiteral("--c"), QStringLiteral("11.254n")} + design).status,
                 0);
    }

    // Zero tolerances: every run is the nominal circuit.
    void toleranceWithoutSpread()
    {
        // With each tolerance at 0 the 300 circuits are identical. No targets are given, so all of
        // them have to fall inside the acceptance window.
        const Ran r = runCli(words("tolerance|--tol-r|0|--tol-c|0|--tol-ra|0|--tol-rb|0|--runs|300") + words(Default));
        QCOMPARE(r.status, 0);
        // No progress bar on a stderr that is not a terminal.
        QCOMPARE(r.err, QByteArray());
        const Json j = json(r);
        const double fo = std::sqrt(2.0) / (2 * 3.141592654 * 10000 * 1.1254e-8);
        QCOMPARE(j["accepted_pct"].get<double>(), 100.0);
        QCOMPARE(j["unstable_pct"].get<double>(), 0.0);
        // The mean is compared with a small tolerance because adding 300 equal values and dividing
        // can round.
        QVERIFY(near(j["fo_Hz"]["mean"], fo, 1e-13));
        // The two ends of the worst case meet in the nominal value when no part can move.
        QVERIFY(near(j["worst"]["fo_Hz"][0], fo, 1e-13));
        QVERIFY(near(j["worst"]["fo_Hz"][1], fo, 1e-13));
        QVERIFY(!j["worst"]["unstable"].get<bool>());
    }

    // The same numbers as the windows for the same inputs, bit for bit.
    void sameAsTheWindows()
    {
        // One long scenario with a single main window: the design comes first, and the later steps
        // read the fields and the state that it left. The order of the blocks therefore matters.
        testing::Window w;
        w.type(2, QStringLiteral("2000"));
        w.type(3, QStringLiteral("100"));
        w.type(4, QStringLiteral("10000"));
        w.type(1, QStringLiteral("10000"));
        w.click("Command1");
        // A refused field would have left a message and no new result; checking here keeps the
        // later comparisons from working on old values.
        QVERIFY(w.messages.isEmpty());
        w.choose("actionStandardValues");
        const ui::FormStandard* standard = w.form.workbench()->madeWindow<ui::FormStandard>();
        // QVERIFY leaves the test function on failure, so the pointer is not used when the window
        // was not made.
        QVERIFY(standard);
        const Json s = json(runCli(words("standard|--fo|2k|--bandwidth|100|--r|10k|--ra|10k")));
        const Json d = json(runCli(words("design|--fo|2k|--bandwidth|100|--r|10k|--ra|10k")));
        QVERIFY(same(d["C"], standard->shownRow(0).C));
        QVERIFY(same(d["RB"], w.form.state().RB));
        // The index is the row number in the window, the text the key in the JSON; both lists have
        // to keep the same order.
        const char* rows[] = {"ideal", "nearest", "best"};
        for (int i = 0; i < 3; ++i) {
            const StandardRow& row = standard->shownRow(i);
            const Json& j = s[rows[i]];
            QVERIFY2(same(j["R"], row.R) && same(j["C"], row.C) && same(j["RA"], row.RA) && same(j["RB"], row.RB), rows[i]);
            QVERIFY2(same(j["fo_Hz"], row.performance.fo) && same(j["B_Hz"], row.performance.B)
                         && same(j["A_dB"], row.performance.A) && same(j["Q"], row.performance.Q),
                     rows[i]);
            QVERIFY2(same(j["fo_error_pct"], row.foError) && same(j["B_error_pct"], row.BError)
                         && same(j["A_error_dB"], row.AError),
                     rows[i]);
        }

        // The verification fields as Calcola left them, typed into the CLI
        // as the same texts.
        const QStringList circuit{QStringLiteral("--c"), w.text(6)->text(), QStringLiteral("--r"), w.text(9)->text(),
                                  QStringLiteral("--ra"), w.text(7)->text(), QStringLiteral("--rb"), w.text(8)->text()};
        // Command5 runs the verification. Both sides start from the texts shown in the fields, so
        // a value rounded for display is rounded alike for window and command.
        w.click("Command5");
        double magnitude = 0, phase = 0;
        // The window's state supplies C, R and K, so the command has to read its texts to exactly
        // these doubles before the response can agree to the last bit.
        FilterResponse(2000, w.form.state().C, w.form.state().R, w.form.state().K, magnitude, phase);
        const Json v = json(runCli(QStringList{QStringLiteral("verify"), QStringLiteral("--f"), QStringLiteral("2000")} + circuit));
        QVERIFY(same(v["magnitude"], magnitude));
        QVERIFY(same(v["phase_deg"], phase));
        QVERIFY(same(v["K"], w.form.state().K));

        // The graph's CSV export and the sweep, byte for byte, in both views.
        for (const bool twenty : {false, true}) {
            // The first pass uses the view that the window starts with, up to 2 fo; the second
            // switches to 20 fo. Nothing switches back, so this order is needed.
            if (twenty)
                w.view20fo();
            w.type(10, QStringLiteral("250"));
            w.click("Command6");
            // The casts to the common base give both branches of the conditional one type.
            ui::GraphWindow* graph = twenty ? static_cast<ui::GraphWindow*>(w.form.form3())
                                            : static_cast<ui::GraphWindow*>(w.form.form2());
            QVERIFY(graph);
            std::string csv;
            // The writer hands its text over in blocks. The returned true tells it to go on, and
            // csv is compared only after finish() has succeeded.
            CsvWriter writer([&](std::string_view block) { csv += block; return true; });
            const std::atomic<bool> never{false};
            QVERIFY(graph->writeCsv(writer, never) && writer.finish());
            const Ran sweep = runCli(QStringList{QStringLiteral("sweep"), QStringLiteral("--n"), QStringLiteral("250"),
                                              QStringLiteral("--view"), twenty ? QStringLiteral("20fo") : QStringLiteral("2fo")}
                                  + circuit);
            QCOMPARE(sweep.out, QByteArray::fromStdString(csv));
        }

        // The Bode view with the real amplifier on: figures and its CSV.
        w.choose("actionBode");
        ui::FormBode* bode = w.form.workbench()->madeWindow<ui::FormBode>();
        QVERIFY(bode);
        // The window gets A0 = 2E5 explicitly while the command below gets only --gbw. The exact
        // comparison thus also fixes the command's default A0 at 2E5.
        bode->setSettings({{"reale", "1"}, {"gbw", "1E6"}, {"a0", "2E5"}});
        const Json b = json(runCli(QStringList{QStringLiteral("bode"), QStringLiteral("--gbw"), QStringLiteral("1meg")} + circuit));
        // Compares one trace's figures with a JSON object of the same shape. It serves the ideal
        // trace at the top level and the real one under "real".
        const auto markers = [&](const Json& j, const BodeTrace& t) {
            return same(j["fo_Hz"], t.markers.fo) && same(j["f1_Hz"], t.markers.f1) && same(j["f2_Hz"], t.markers.f2)
                   && same(j["A_dB"], t.markers.gainDb()) && same(j["Q"], t.markers.quality())
                   && j["stable"].get<bool>() == t.stable;
        };
        QVERIFY(markers(b, bode->scene().ideal()));
        // There is a real trace only while the amplifier is on; the check comes before the pointer
        // is followed.
        QVERIFY(bode->scene().real());
        QVERIFY(markers(b["real"], *bode->scene().real()));
        QVERIFY(same(b["min_gbw_Hz"], bode->scene().minimumGbw()));
        std::string csv;
        CsvWriter writer([&](std::string_view block) { csv += block; return true; });
        const std::atomic<bool> never{false};
        QVERIFY(bode->writeCsv(writer, never) && writer.finish());
        // For bode --points is a flag that selects the curve as CSV instead of the figures; for
        // step, impulse and burst the option of that name takes a count.
        QCOMPARE(runCli(QStringList{QStringLiteral("bode"), QStringLiteral("--points"), QStringLiteral("--gbw"),
                                 QStringLiteral("1E6")} + circuit).out,
                 QByteArray::fromStdString(csv));

        // The tolerance analysis, gaussian, on one thread and on three.
        w.choose("actionTolerance");
        ui::FormTolerance* tolerance = w.form.workbench()->madeWindow<ui::FormTolerance>();
        QVERIFY(tolerance);
        // The window takes the Italian name of the spread and the command the English one. Runs
        // and seed have to match too, since they decide which circuits are drawn.
        tolerance->setSettings({{"toleranceRuns", "3000"}, {"toleranceSeed", "7"}, {"toleranceSpread", "gaussiana"}});
        // The spy must exist before the click, or a run that finishes quickly could send its
        // signal unseen.
        QSignalSpy finished(tolerance, &ui::FormTolerance::runFinished);
        QTest::mouseClick(tolerance->findChild<QPushButton*>(QStringLiteral("toleranceRun")), Qt::LeftButton);
        QVERIFY(finished.wait(60000));
        QVERIFY(tolerance->result());
        const ToleranceResult& t = *tolerance->result();
        // The window's circuit is the design's: its acceptance window is on fo
        // = 2000 Hz, B = 100 Hz, as the CLI's with those targets.
        QVERIFY(t.windowOnTargets && t.windowFo == 2000 && t.windowB == 100);
        // Equal bits on one thread and on three mean that the result must not depend on how the
        // runs are shared out. Sums gathered in order of completion would round differently from
        // run to run.
        for (const char* threads : {"1", "3"}) {
            const Json j = json(runCli(QStringList{QStringLiteral("tolerance"), QStringLiteral("--runs"), QStringLiteral("3000"),
                                                QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--spread"),
                                                QStringLiteral("gaussian"), QStringLiteral("--threads"),
                                                QString::fromLatin1(threads), QStringLiteral("--fo-target"),
                                                QStringLiteral("2000"), QStringLiteral("--b-target"), QStringLiteral("100")}
                                    + circuit));
            QVERIFY(j["window_on_targets"].get<bool>());
            // The counts are read as 64-bit integers, so that they are compared as whole numbers.
            QCOMPARE(j["runs"].get<std::uint64_t>(), t.runs);
            QCOMPARE(j["stable_runs"].get<std::uint64_t>(), t.stableRuns);
            QVERIFY(same(j["accepted_pct"], t.yield));
            QVERIFY(same(j["unstable_pct"], t.unstableShare));
            // The pointers refer to the summaries inside the window's result; the text is both the
            // JSON key and the label shown on a failure.
            const std::pair<const char*, const Summary*> quantities[] = {
                {"fo_Hz", &t.fo}, {"B_Hz", &t.B}, {"A_dB", &t.A}, {"Q", &t.Q}};
            for (const auto& [key, q] : quantities) {
                const Json& e = j[key];
                QVERIFY2(same(e["mean"], q->mean) && same(e["sd"], q->sd) && same(e["min"], q->min)
                             && same(e["max"], q->max) && same(e["p5"], q->p5) && same(e["p95"], q->p95),
                         key);
            }
        }

        // The trimming plan of B on the same boards, as the window shows it.
        auto* trim = tolerance->findChild<ui::TrimPanel*>(QStringLiteral("trimPanel"));
        QVERIFY(trim);
        // As with the analysis, the spy is connected before the button is pressed.
        QSignalSpy planned(trim, &ui::TrimPanel::planFinished);
        QTest::mouseClick(tolerance->findChild<QPushButton*>(QStringLiteral("trimRun")), Qt::LeftButton);
        QVERIFY(planned.wait(60000));
        QVERIFY(trim->plan());
        const TrimPlan& plan = *trim->plan();
        // The panel plans on the finished analysis, while the command draws its own circuits. The
        // same runs, seed, spread and targets must be repeated here to get the same boards.
        const Json j = json(runCli(QStringList{QStringLiteral("trim"), QStringLiteral("--target"), QStringLiteral("B"),
                                            QStringLiteral("--runs"), QStringLiteral("3000"), QStringLiteral("--seed"),
                                            QStringLiteral("7"), QStringLiteral("--spread"), QStringLiteral("gaussian"),
                                            QStringLiteral("--fo-target"), QStringLiteral("2000"),
                                            QStringLiteral("--b-target"), QStringLiteral("100")}
                                + circuit));
        QVERIFY(same(j["yield_untrimmed_pct"], plan.yieldUntrimmed));
        // A mismatch ends the test here. The loop relies on it, because reading past the end of a
        // constant JSON array is undefined.
        QCOMPARE(j["candidates"].size(), plan.candidates.size());
        for (std::size_t i = 0; i < plan.candidates.size(); ++i) {
            const Json& c = j["candidates"][i];
            const TrimCandidate& e = plan.candidates[i];
            // The part is compared at each position, so the ranking of the candidates counts as
            // well as their figures.
            QCOMPARE(c["part"].get<std::string>(), std::string(PartName(e.part)));
            QVERIFY(same(c["fixed_ohm"], e.fixed) && same(c["trimmer_ohm"], e.trimmer) && same(c["range_pct"], e.range));
            QVERIFY(same(c["yield_pct"], e.yield) && same(c["unreachable_pct"], e.unreachable));
        }
    }

    // Equal parts: S^fo -1/4 for R1 and R3, -1/2 for R2, C1, C2, 0 for RA
    // and RB; S^Q_RB = -S^Q_RA = (K - 1)/(4 - K); the shares add up to 1.
    void sensitivityClosedForm()
    {
        // RB / RA = 2.5 gives K = 3.5 and 4 - K = 0.5, which keeps the expected sensitivities
        // small whole numbers or simple fractions. Only the capacitors get another tolerance, 2 %.
        const Ran r = runCli(words("sensitivity|--c|10n|--r|10k|--ra|10k|--rb|25k|--tol-c|2"));
        QCOMPARE(r.status, 0);
        const Json j = json(r);
        const double K = 3.5;
        const std::pair<const char*, double> fo[] = {{"R1", -0.25}, {"R2", -0.5}, {"R3", -0.25}, {"C1", -0.5},
                                                     {"C2", -0.5},  {"RA", 0},    {"RB", 0}};
        double shareFo = 0, shareB = 0;
        for (const auto& [part, S] : fo) {
            // An absolute limit, because RA and RB have an expected value of 0, where a relative
            // one would allow no error at all.
            QVERIFY2(std::fabs(j["parts"][part]["fo"].get<double>() - S) < 1e-12, part);
            shareFo += j["parts"][part]["share_fo"].get<double>();
            shareB += j["parts"][part]["share_B"].get<double>();
        }
        // 2.5 / 0.5 = 5: one per cent more in RB raises Q by about five per cent, and the same
        // change in RA lowers it by as much.
        QVERIFY(near(j["parts"]["RB"]["Q"], (K - 1) / (4 - K), 1e-12));
        QVERIFY(near(j["parts"]["RA"]["Q"], -(K - 1) / (4 - K), 1e-12));
        QVERIFY(std::fabs(shareFo - 1) < 1e-12 && std::fabs(shareB - 1) < 1e-12);
        // S^B: -1/(4-K), -2/(4-K), (K-1)/(4-K) for R1, R2, R3, 1/(4-K) - 1 and
        // -1/(4-K) for C1, C2, +-(K-1)/(4-K) for RA, RB: -2, -4, 5, 1, -2, 5, -5,
        // weighed by t^2 with C at 2 %: 4 + 16 + 25 + 4 + 16 + 25 + 25 = 115.
        QVERIFY(near(j["parts"]["RB"]["share_B"], 25.0 / 115, 1e-12));
        QVERIFY(near(j["parts"]["C2"]["share_B"], 16.0 / 115, 1e-12));
        // C at 2 % uniform: sigma(fo)/fo = sqrt(2 (1/2)^2 (0.02^2/3) + (1/16 + 1/4 + 1/16) (0.01^2/3)).
        const double fo0 = std::sqrt(2.0) / (2 * 3.141592654 * 1e4 * 1e-8);
        // The capacitors contribute 6.67e-5 and the resistors 1.25e-5, so the root is about
        // 0.0089. With fo0 of about 2251 Hz sigma is about 20 Hz. The division by 3 is the
        // variance of a uniform spread of half-width t.
        const double rel = std::sqrt(2 * 0.25 * 0.0004 / 3 + 0.375 * 0.0001 / 3);
        QVERIFY(near(j["sigma_fo_Hz"], fo0 * rel, 1e-9));
    }

    // The bill of materials of the default design's rows, as CSV.
    void billOfMaterials_data()
    {
        // The expected texts are whole files. Cells that contain a comma stand in quotes, parts of
        // equal value share a row with their count, and numbers keep the decimal point.
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("csv");
        const QString header = QStringLiteral("riferimento,valore,serie,tolleranza,quantita,nota\r\n");
        const QString c0g = QString::fromUtf8("C0G/NP0 consigliato: la capacità dei multistrato X7R varia con la tensione");
        const char* design = "|--fo|2000|--bandwidth|100|--r|10k|--ra|10k";
        // Rounding moves C from 11.25 to 12 nF and RB from 29.29 to 30 kΩ. With RA at 10 kΩ that
        // makes K = 4, hence the note about oscillation.
        QTest::newRow("nearest E24/E12, K = 4")
            << QStringLiteral("bom|--row|nearest") + design
            << header + QString::fromUtf8("\"R1, R2, R3, RA\",10 kΩ,E24,1 %,4,\r\n\"C1, C2\",12 nF,E12,5 %,2,") + c0g
                   + QString::fromUtf8("\r\nRB,30 kΩ,E24,1 %,1,con questi valori il circuito oscilla\r\n");
        // R = 9.1 kΩ and C = 12 nF give fo of about 2061 Hz. A band of 100 Hz then wants RB = 7.5
        // k · (3 - 0.0686), about 21.99 kΩ, inside the 20 to 25 kΩ of RB1 and RV1 in series.
        QTest::newRow("best E24/E12 with RB trimmed, an amplifier")
            << QStringLiteral("bom|--row|best|--trim|RB|--amplifier|TL072") + design
            << header + QString::fromUtf8("\"R1, R2, R3\",9.1 kΩ,E24,1 %,3,\r\n\"C1, C2\",12 nF,E12,5 %,2,") + c0g
                   + QString::fromUtf8("\r\nRA,7.5 kΩ,E24,1 %,1,\r\nRB1,20 kΩ,E24,1 %,1,in serie al trimmer RV1\r\n"
                                       "RV1,5 kΩ,1-2-5,20 %,1,\"trimmer multigiro per la taratura di B, in serie a "
                                       "RB1\"\r\nU1,TL072,,,1,amplificatore operazionale\r\n");
        // The note's 41 % is the sensitivity (K - 1) / (4 - K) = 2.9293 / 0.0707 = 41.4 for an
        // error of one per cent. Values are shown with four significant digits, so 11.254 nF
        // appears as 11.25.
        QTest::newRow("verification circuit at 0.5 %")
            << QStringLiteral("bom|--tol-r|0.5|--tol-ra|0.5|--tol-rb|0.5|") + QString::fromLatin1(Default)
            << header + QString::fromUtf8("\"R1, R2, R3, RA\",10 kΩ,E24,0.5 %,4,\r\n\"C1, C2\",11.25 nF,,5 %,2,"
                                          "valore fuori serie; ")
                   + c0g
                   + QString::fromUtf8("\r\nRB,29.29 kΩ,,0.5 %,1,valore fuori serie; un errore dell'1 % in RB/RA sposta "
                                       "Q di circa 41 %\r\n");
    }
    // A row of a design is trimmed back to the design's B, not its own:
    // E12/E12's best row (3.9 k, 33 n, 12 k, 33 k) gives B = 309 Hz; B = 100 Hz
    // wants 4 - K = sqrt2 100 / fo, RB = 12 k (3 - sqrt2 100 / 1748.87) = 35.03 k,
    // which the fixed part and the trimmer must span.
    void bomTrimsToTheDesign()
    {
        const Ran r = runCli(words("bom|--row|best|--resistors|E12|--capacitors|E12|--fo|2000|--bandwidth|100|--r|10k|"
                                   "--ra|10k|--trim|RB"));
        QCOMPARE(r.status, 0);
        // Both start at 0, so a list without an RB1 row fails the check fixed > 0 below.
        double fixed = 0, trimmer = 0;
        for (const QString& line : QString::fromUtf8(r.out).split(QStringLiteral("\r\n"))) {
            // A plain split breaks quoted cells, but the two rows read here have their reference
            // and value unquoted in the first two places. The piece after the last line break has
            // one empty cell and matches neither name.
            const QStringList f = line.split(QLatin1Char(','));
            // Takes the number before the space and multiplies it by 1000: "30 kΩ" becomes 30000.
            // It relies on the value being shown in kΩ and is called only for the two rows that
            // have the second cell.
            const auto kilo = [&] { return f[1].section(QLatin1Char(' '), 0, 0).toDouble() * 1000; };
            if (f[0] == QLatin1String("RB1"))
                fixed = kilo();
            if (f[0] == QLatin1String("RV1"))
                trimmer = kilo();
        }
        const double fo = std::sqrt(2.0) / (2 * 3.141592654 * 3900 * 33e-9);
        const double RB = 12000 * (3 - std::sqrt(2.0) * 100 / fo);
        QVERIFY2(fixed > 0 && fixed <= RB && RB <= fixed + trimmer, qPrintable(QString::fromUtf8(r.out)));
        // The range is centred on the boards' needs: nearer 35.03 k than the row's own 33 k.
        const double centre = fixed + trimmer / 2;
        // Spanning the value is not enough. 27 k with a 10 k trimmer would reach 35.03 k, but its
        // centre of 32 k lies nearer to 33 k and fails; 30 k with 10 k has its centre at 35 k and
        // passes.
        QVERIFY2(std::fabs(centre - RB) < std::fabs(centre - 33000), qPrintable(QString::fromUtf8(r.out)));
    }

    void billOfMaterials()
    {
        QFETCH(QString, args);
        QFETCH(QString, csv);
        const Ran r = runCli(args.split(QLatin1Char('|')));
        // stderr is compared before the status, so that a failure shows the program's own message.
        QCOMPARE(QString::fromUtf8(r.err), QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromUtf8(r.out), csv);
    }

    // The merged library: the shipped entries with their keys, a user file
    // in the configuration folder merged by name, and a bad one's message
    // on stderr with the shipped list still given.
    void amplifiersLibrary()
    {
        // An empty temporary configuration folder keeps a library of the person who runs the tests
        // out of the count of four.
        QTemporaryDir config;
        const Ran shipped = runCli({QStringLiteral("amplifiers")}, QStringLiteral("C.UTF-8"), config.path());
        QCOMPARE(shipped.status, 0);
        const Json list = json(shipped)["amplifiers"];
        QCOMPARE(list.size(), std::size_t(4));
        QCOMPARE(list[0]["name"].get<std::string>(), std::string("Bipolare d'uso generale (tipico)"));
        QCOMPARE(list[3]["name"].get<std::string>(), std::string("Bipolare veloce (tipico)"));
        QStringList keys;
        for (const auto& [key, value] : list[2].items())
            keys << QString::fromStdString(key);
        // Sorting makes the comparison independent of the order in which the keys come.
        keys.sort();
        QCOMPARE(keys, QStringList({"a0", "en_nV_rtHz", "gbw_Hz", "in_pA_rtHz", "iout_mA", "name", "rail_margin_V",
                                    "slew_V_per_us", "supply_max_V", "supply_min_V"}));
        QCOMPARE(list[2]["supply_max_V"].get<double>(), 5.5);

        QVERIFY(QDir(config.path()).mkpath("Vorquel"));
        QFile file(config.filePath("Vorquel/amplifiers.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"amplifiers": [{"name": "Mio", "gbw_Hz": 3e6, "a0": 1e5, "slew_V_per_us": 2, "en_nV_rtHz": 7, "in_pA_rtHz": 0.1, "rail_margin_V": 1, "iout_mA": 30, "supply_min_V": 5, "supply_max_V": 30}]})");
        file.close();
        const Ran merged = runCli({QStringLiteral("amplifiers")}, QStringLiteral("C.UTF-8"), config.path());
        // The user's entry has a new name, so it is added after the four shipped ones, at index 4.
        QCOMPARE(json(merged)["amplifiers"].size(), std::size_t(5));
        QCOMPARE(json(merged)["amplifiers"][4]["en_nV_rtHz"].get<double>(), 7.0);
        // The user's entry by name, its en over the noise.
        const Ran mine = runCli(QStringList{"noise", "--amplifier", "Mio"} + words(Default), QStringLiteral("C.UTF-8"),
                                config.path());
        QCOMPARE(mine.status, 0);

        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The negative gain-bandwidth makes the whole file unusable: the list falls back to four
        // entries.
        file.write(R"({"amplifiers": [{"name": "Mio", "gbw_Hz": -3e6}]})");
        file.close();
        const Ran bad = runCli({QStringLiteral("amplifiers")}, QStringLiteral("C.UTF-8"), config.path());
        // A bad user file is only a warning: the status stays 0 and stdout is complete. Its line
        // on stderr also lacks the "vorquel-cli: " prefix of the refusals.
        QCOMPARE(bad.status, 0);
        QCOMPARE(json(bad)["amplifiers"].size(), std::size_t(4));
        QCOMPARE(QString::fromUtf8(bad.err).trimmed(),
                 "Il file \"" + config.filePath("Vorquel/amplifiers.json") +
                     QString::fromUtf8("\" non si può usare come libreria di amplificatori: nell'amplificatore \"Mio\" il "
                                       "valore di \"gbw_Hz\" deve essere maggiore di zero. Restano disponibili gli "
                                       "amplificatori forniti con Vorquel."));
    }

    // The noise figures are the model's for the same op-amp, to the bit;
    // the shares add up to one; --points is the density curve in nV.
    void noiseFigures()
    {
        const Ran r = runCli(words("noise|--gbw|1meg|--a0|2e5|--en|20|--in|0.5|--band|1k|3k") + words(Default));
        QCOMPARE(r.status, 0);
        const Json j = json(r);
        // Starts from the ideal amplifier and sets just the four figures given on the command
        // line, so the others keep their ideal values on both sides.
        OpAmp a = IdealOpAmp();
        a.gbw = 1e6;
        a.a0 = 2e5;
        // Written as a product, the way a value in nV is scaled: the literal 20e-9 could differ in
        // the last bit, and the comparisons below are exact.
        a.en = 20 * 1e-9;
        a.in = 0.5 * 1e-12;
        const Parts p = EqualParts(10000, 1.1254e-8, 10000, 29293);
        // The 300 has no option in the command above, so the command has to use the same value by
        // itself for the bits to agree.
        const BandNoise n = IntegratedNoise(p, a, 300, 1000, 3000);
        const double fo = CentreFrequency(10000, 1.1254e-8);
        QVERIFY(same(j["integrated_uV"], n.rms() * 1e6));
        // The densities add up as squares; the root is taken of the total and only then scaled to
        // nV.
        QVERIFY(same(j["density_at_fo_nV_rtHz"], std::sqrt(OutputNoiseDensity(p, a, 300, fo).total()) * 1e9));
        QVERIFY(same(j["input_referred_at_fo_nV_rtHz"], InputReferredDensity(p, a, 300, fo) * 1e9));
        QCOMPARE(j["band_Hz"][0].get<double>(), 1000.0);
        QCOMPARE(j["band_Hz"][1].get<double>(), 3000.0);
        double sum = 0;
        QStringList names;
        for (const auto& [name, share] : j["shares"].items()) {
            names << QString::fromStdString(name);
            sum += share.get<double>();
        }
        // The JSON type sorts by character code, capitals before small letters, so the resistors
        // come ahead of en and in.
        QCOMPARE(names, QStringList({"R1", "R2", "R3", "RA", "RB", "en", "in"}));
        QVERIFY(std::fabs(sum - 1) < 1e-12);
        // Without an amplifier: noiseless and ideal, the design's band.
        const Json ideal = json(runCli(QStringList{"noise"} + words(Default)));
        QCOMPARE(ideal["shares"]["en"].get<double>(), 0.0);
        const BandMarkers band = IdealMarkers(10000, 1.1254e-8, 1 + 29293.0 / 10000);
        // Without --band the lower end is the ideal circuit's own f1, to the bit.
        QVERIFY(same(ideal["band_Hz"][0], band.f1));
        const Ran points = runCli(words("noise|--points") + words(Default));
        QVERIFY(points.out.startsWith("f_Hz,densita_nV_rtHz\r\n"));
        // 601 line ends: the header and 600 points.
        QCOMPARE(points.out.count('\n'), 601);
    }

    // Each limit made the one passed, against the closed form of the ideal
    // response at fo: |H| = K / (4 - K) = 55.58, 1 V in gives 55.58 V out.
    void limitsVerdicts_data()
    {
        // The rows change one limit at a time so that the expected name is unambiguous; an empty
        // name stands for a signal within the limits.
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("within");
        QTest::addColumn<QString>("limiting");
        QTest::newRow("100 mV, ideal op-amp") << "" << true << "";
        QTest::newRow("1 V, the swing of 12 - 1.5 V") << "--input-amplitude|1|--rail-margin|1.5" << false << "swing";
        // 0.1 V/us allows a sine at 2000 Hz an amplitude of 1e5 / (2 Pi 2000) = 7.96 V. That is
        // below the swing, so the slew rate is the limit named.
        QTest::newRow("1 V, slew rate 0.1 V/us: 7.96 V") << "--input-amplitude|1|--slew|0.1" << false << "slew";
        // 1 mA into 100 ohm allows just 0.1 V, far below the 5.56 V that 100 mV at the input would
        // give.
        QTest::newRow("100 mV, 1 mA into 100 ohm") << "--iout|1|--load|100" << false << "current";
        QTest::newRow("100 mV, a supply of 3 V") << "--supply|3" << false << "swing";
    }
    void limitsVerdicts()
    {
        QFETCH(QString, options);
        QFETCH(bool, within);
        QFETCH(QString, limiting);
        const Ran r = runCli(QStringList{"limits"} + (options.isEmpty() ? QStringList() : options.split('|')) +
                             words(Default));
        QCOMPARE(r.status, 0);
        const Json j = json(r);
        const double K = 1 + 29293.0 / 10000, pi = 3.141592654;
        const double fo = std::sqrt(2.0) / (2 * pi * 10000 * 1.1254e-8);
        // The expected amplitude is worked out from the row's text, with 0.1 V as the command's
        // default. The search also matches texts that merely begin with 1, so a row with another
        // amplitude needs this line changed.
        const double amplitude = options.contains("--input-amplitude|1") ? 1 : 0.1;
        QVERIFY(near(j["output_at_fo_V"], amplitude * K / (4 - K), 1e-9));
        QCOMPARE(j["within_limits"].get<bool>(), within);
        // Within the limits the key is still there but null, which is not the same as an empty
        // text.
        if (limiting.isEmpty())
            QVERIFY(j["limiting"].is_null());
        else
            QCOMPARE(QString::fromStdString(j["limiting"].get<std::string>()), limiting);
        // The steepest slope of a sine is 2 Pi f times its amplitude; 1e-6 turns V/s into V/us.
        // For 5.56 V at 2000 Hz that is about 0.07 V/us.
        QVERIFY(near(j["required"]["slew_V_per_us"], 2 * pi * fo * amplitude * K / (4 - K) * 1e-6, 1e-9));
        // The ideal amplifier's A0 is infinite; the GBW the model's search.
        QVERIFY(same(j["required"]["gbw_Hz"], MinimumGbw(10000, 1.1254e-8, K, HUGE_VAL, 0.01, 0.05)));
    }

    // With --design the Bode window's choice counts: its library entry and
    // its supply, the same as typing them; the options win over it.
    void opAmpFromTheDesign()
    {
        QTemporaryDir dir;
        DesignDocument d;
        d.texts = {"10000", "2000", "100", "10000", "2000", "1.1254E-08", "10000", "29293", "10000", "1000"};
        // "reale" set to "1" switches the amplifier on; the name selects the library entry and
        // "alimentazione" the supply. The circuit's fields equal the usual one, so typed options
        // can reproduce the run.
        d.sections["amplifier"] = {{"reale", "1"}, {"gbw", "5.0E+07"}, {"a0", "1.0E+05"},
                                   {"amplificatore", "Bipolare veloce (tipico)"}, {"alimentazione", "5"}};
        const QString path = dir.filePath(QStringLiteral("scelta.vorquel"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(WriteDesign(d)));
        file.close();
        const QStringList design{QStringLiteral("--design"), path};
        const QStringList typed = words("--amplifier|Bipolare veloce (tipico)") + words(Default);
        const Ran noise = runCli(QStringList{"noise"} + design);
        QCOMPARE(noise.status, 0);
        QCOMPARE(noise.out, runCli(QStringList{"noise"} + typed).out);
        const Ran limits = runCli(QStringList{"limits"} + design);
        QCOMPARE(limits.out, runCli(words("limits|--supply|5") + typed).out);
        QVERIFY(limits.out != runCli(QStringList{"limits"} + typed).out); // the supply counted
        // Off in the design: the ideal amplifier, as without it.
        d.sections["amplifier"]["reale"] = "0";
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(WriteDesign(d)));
        file.close();
        // The name and figures remain in the file, but with "reale" at "0" they must have no
        // effect.
        QCOMPARE(runCli(QStringList{"noise"} + design).out, runCli(QStringList{"noise"} + words(Default)).out);
        // An option wins over the design.
        QCOMPARE(runCli(words("noise|--en|3") + design).out, runCli(words("noise|--en|3") + words(Default)).out);
    }

    // Status 2 here goes with options that cannot be used as typed; the unknown name and the
    // unstable circuit, which need the library or the model, give 1.
    void opAmpRefusals_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown amplifier") << "noise|--amplifier|XYZ" << 1
                                           << "vorquel-cli: L'amplificatore \"XYZ\" non è nella libreria: vorquel-cli "
                                              "amplifiers li elenca.";
        // This row depends on its options coming last on the line: were another value to follow,
        // it would be taken into the band.
        QTest::newRow("a band of one value") << "noise|--band|1k" << 2
                                             << "vorquel-cli: --band: prende due valori, --band Hz1 Hz2";
        QTest::newRow("a band the wrong way") << "noise|--band|3k|1k" << 2
                                              << "vorquel-cli: --band: la banda va da una frequenza positiva a una più alta";
        QTest::newRow("negative en") << "noise|--en|-1" << 2 << "vorquel-cli: --en: deve essere un numero da 0 in su";
        // Zero is refused for a slew rate, while for the noise voltage above the message allows 0
        // and refuses only what is below it.
        QTest::newRow("zero slew rate") << "limits|--slew|0" << 2
                                        << "vorquel-cli: --slew: deve essere un numero maggiore di zero";
        // RB = 31k gives K = 4.1, above the limit of 4, so there is no steady output whose size
        // could be compared with a limit.
        QTest::newRow("an oscillator") << "limits|--rb|31k" << 1
                                       << "vorquel-cli: Il circuito è instabile con questo amplificatore: nessun "
                                          "segnale da limitare.";
    }
    void opAmpRefusals()
    {
        QFETCH(QString, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The circuit's options first: a later --rb wins.
        QStringList line = args.split('|');
        // The command has to stay first on the line, so it is taken off before the circuit's
        // options are put between it and the row's own.
        const QString command = line.takeFirst();
        const Ran r = runCli(QStringList{command} + words(Default) + line);
        QCOMPARE(r.status, status);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(QString::fromUtf8(r.err).trimmed(), message);
    }
};

// The tests build real windows, so this main creates a full widget application. The moc file is
// included below because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestCli)
#include "tst_cli.moc"
