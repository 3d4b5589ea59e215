// The main window's exports, driven through their menu actions: the
// netlist of the verified circuit (with the Bode view's real amplifier when
// it is on), its check in ngspice (present, absent, failing, slow) and the
// PDF report, read back with pdftotext and rendered with pdftoppm; the
// check's messages in English.
#include "amplifier.h"
#include "amplifiermessages.h"
#include "english.h"
#include "formbode.h"
#include "formtolerance.h"
#include "language.h"
#include "messages.h"
#include "netlist.h"
#include "savechooser.h"
#include "savedialog.h"
#include "session.h"
#include "shown.h"
#include "spicecheck.h"
#include "uitext.h"
#include "window.h"
#include "workbench.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QPushButton>
#include <QTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cmath>
#include <complex>

using namespace vorquel::ui;
using testing::local;
using testing::Window;

using testing::SaveChooser;

namespace {

// PATH for the length of a scope.
struct Path {
    QByteArray saved = qgetenv("PATH");
    explicit Path(const QByteArray& path) { qputenv("PATH", path); }
    ~Path() { qputenv("PATH", saved); }
};

// A stand-in for ngspice: a shell script that prints and exits as told.
QString fakeSpice(const QTemporaryDir& dir, const QByteArray& body)
{
    QFile script(dir.filePath("ngspice"));
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir.path();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The check's message and its two figures.
QRegularExpression said()
{
    return QRegularExpression(
        QString::fromUtf8("^Scarto massimo rispetto a ngspice: ([0-9.,E+-]+) dB, ([0-9.,E+-]+)°$"));
}

double number(QString text)
{
    return text.replace(',', '.').toDouble();
}

// The peak resident memory of the process so far (VmHWM), in KiB.
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Runs one of the main window's exports into the chooser's answer: the
// netlist, the report, or a picture or the data of the 2fo graph.
void runExport(Window& w, const QString& kind)
{
    if (kind == "cir") {
        w.choose("actionExportSpice");
    } else if (kind == "pdf") {
        w.choose("actionReport");
    } else {
        QWidget* graph = reinterpret_cast<QWidget*>(w.form.form2());
        graph->findChild<QAction*>(kind == "csv" ? "actionExportCsv" : "actionSaveImage")->trigger();
    }
}

// A file-size limit stands in for a full disk while it lives: a write
// past it fails (SIGXFSZ ignored) as one on a full disk does.
struct SizeLimit {
    rlimit saved{};
    explicit SizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~SizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved); }
};

bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) == "Z"; // a zombie no one has reaped yet
}

const QString NotEnough = QString::fromUtf8(
    "I dati scritti da ngspice non bastano per un confronto: %1 punti confrontabili su 801 attesi (%2 letti). Un "
    "punto vale se frequenza e modulo sono positivi e finiti e la risposta del circuito vi è definita.");

// The words of a PDF as pdftotext reads them, in reading order, each run of
// white space one space.
QString pdfWords(const QString& path)
{
    QProcess text;
    text.start("pdftotext", {path, "-"});
    text.waitForFinished(20000);
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

// Its lines as pdftotext -layout lays them out, each run of white space one
// space: a row of the report is "name value".
QStringList pdfLines(const QString& path)
{
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    text.waitForFinished(20000);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split('\n'))
        lines << line.simplified();
    return lines;
}

// |G(f)| = |jK wRC / (2 - (wRC)^2 + j(4 - K) wRC)|, the closed form.
double closedMagnitude(double f, double R, double C, double K)
{
    const double wrc = 2 * M_PI * f * R * C;
    return std::abs(std::complex<double>(0, K * wrc) / std::complex<double>(2 - wrc * wrc, (4 - K) * wrc));
}

// The largest of samples 0 .. 2N of a view of span factor S: sample i at
// (i + 1) S Fo / N.
double closedGmax(double R, double C, double K, double S, int N)
{
    const double fo = std::sqrt(2.0) / (2 * M_PI * R * C);
    double top = 0;
    for (int i = 0; i <= 2 * N; ++i)
        top = std::max(top, closedMagnitude((i + 1) * S * fo / N, R, C, K));
    return top;
}

// x as the program's "00.00E+00" shows it, worked out here: two digits,
// two decimals, a signed two-digit exponent; the regional separator.
QString fourDigits(double x)
{
    int e = int(std::floor(std::log10(std::fabs(x)))) - 1;
    double m = x / std::pow(10.0, e);
    if (std::round(m * 100) >= 10000) {
        ++e;
        m /= 10;
    }
    return local(QString::asprintf("%05.2fE%+03d", m, e).replace(',', '.'));
}

} // namespace

class TestResults : public QObject {
    Q_OBJECT

private slots:
    void netlistAsksForAVerifiedCircuitFirst()
    {
        Window w;
        SaveChooser chooser;
        QTemporaryDir dir;
        chooser.answer = dir.filePath("filtro.cir");
        w.click("Command1"); // the design alone verifies nothing
        w.choose("actionExportSpice");
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].contains(QStringLiteral("Calcola Vo/Vi")));
        QVERIFY(!QFile::exists(chooser.answer));
    }

    void netlistOfTheVerifiedCircuit()
    {
        Window w;
        SaveChooser chooser;
        QTemporaryDir dir;
        chooser.answer = dir.filePath("filtro"); // the extension is added
        w.click("Command1");
        w.click("Command5");
        // What the fields hold now is not what was verified: it plays no part.
        w.type(8, "1\n.control\nshell touch pwned\n.endc");
        w.choose("actionExportSpice");
        QVERIFY(w.messages.isEmpty());
        const QString netlist = QString::fromUtf8(readAll(chooser.answer + ".cir"));
        QVERIFY(netlist.contains("\nR1 vi n1 10000\n"));
        QVERIFY(netlist.contains("\nC1 n1 0 1.1253999999999999e-08\n"));
        QVERIFY(netlist.contains("\nRB vo ninv 29293\n"));
        QCOMPARE(netlist.count(".control"), 1);
        QVERIFY(!netlist.contains("shell") && !netlist.contains("pwned"));
        // Such a text is refused by the verification itself.
        w.click("Command5");
        QCOMPARE(w.messages, QStringList{testing::message(vorquel::msg::RB.bad)});

        // `ngspice -b filtro.cir` runs the file as it is, in its folder. Its
        // amplifier is a source of gain A = 1e6, so the circuit's gain is
        // K' = A / (1 + A / K), not K: near fo, at this Q, that alone moves
        // the response some 2e-4 from the ideal one, so ngspice is held to
        // the closed form with K' within 1e-6.
        if (ngspiceProgram().isEmpty())
            return;
        QProcess spice;
        spice.setWorkingDirectory(dir.path());
        spice.start(ngspiceProgram(), {"-b", chooser.answer + ".cir"});
        QVERIFY(spice.waitForFinished(30000));
        QCOMPARE(spice.exitCode(), 0);
        const std::vector<vorquel::SpicePoint> points =
            vorquel::ReadSpiceData(readAll(dir.filePath("vorquel_ac.txt")).toStdString());
        QCOMPARE(points.size(), std::size_t(801));
        const double R = 10000, C = 1.1254e-8, A = 1e6, K = 1 + 29293.0 / 10000, finiteK = A / (1 + A / K);
        double worst = 0;
        for (const vorquel::SpicePoint& p : points) {
            // G(jw) = jK' wRC / (2 - (wRC)^2 + j(4 - K') wRC)
            const double wrc = 2 * M_PI * p.f * R * C;
            const std::complex<double> g =
                std::complex<double>(0, finiteK * wrc) / std::complex<double>(2 - wrc * wrc, (4 - finiteK) * wrc);
            const std::complex<double> spiced = std::polar(p.magnitude, p.phaseDegrees * M_PI / 180);
            worst = std::max(worst, std::abs(spiced - g) / std::abs(g));
        }
        QVERIFY2(worst <= 1e-6, qPrintable(QString::number(worst)));
    }

    // With the Bode view's real amplifier on, the netlist holds the
    // one-pole op-amp of its settings (GBW 1E6, A0 2E5 by default): ngspice
    // then agrees with AmplifierResponse to its own precision and the check
    // says so; off again, the ideal source comes back.
    void realAmplifierInTheNetlist()
    {
        Window w;
        SaveChooser chooser;
        QTemporaryDir dir;
        chooser.answer = dir.filePath("reale.cir");
        w.click("Command1");
        w.click("Command5");
        w.choose("actionBode");
        FormBode* bode = w.form.workbench()->madeWindow<FormBode>();
        QVERIFY(bode);
        bode->findChild<QCheckBox*>("bodeRealAmp")->click();
        w.choose("actionExportSpice");
        QVERIFY(w.messages.isEmpty());
        const QString netlist = QString::fromUtf8(readAll(chooser.answer));
        for (const char* line : {"\nGA 0 np n2 ninv 1\n", "\nRP np 0 200000\n", "\nCP np 0 1.5915494309189535e-07\n",
                                 "\nEO vo 0 np 0 1\n"})
            QVERIFY2(netlist.contains(QLatin1String(line)), qPrintable(netlist));
        QVERIFY(!netlist.contains("\nE1 "));

        if (!ngspiceProgram().isEmpty()) {
            const std::atomic<bool> cancel = false;
            const SpiceRun run = runNgspice(netlist.toStdString(), cancel);
            QCOMPARE(run.status, SpiceRun::Done);
            QCOMPARE(run.points.size(), std::size_t(801));
            const vorquel::Circuit& c = *w.form.session().verified();
            double worst = 0;
            for (const vorquel::SpicePoint& p : run.points) {
                const std::complex<double> spice = std::polar(p.magnitude, p.phaseDegrees * M_PI / 180);
                const std::complex<double> model = vorquel::AmplifierResponse(p.f, c.R, c.C, c.K(), {1e6, 2e5});
                worst = std::max(worst, std::abs(spice - model) / std::abs(model));
            }
            QVERIFY2(worst <= 1e-6, qPrintable(QString::number(worst)));

            w.choose("actionCheckSpice");
            QCOMPARE(w.messages.size(), 1);
            const QRegularExpressionMatch m = said().match(w.messages[0]);
            QVERIFY2(m.hasMatch(), qPrintable(w.messages[0]));
            QVERIFY2(number(m.captured(1)) < 1e-5 && number(m.captured(2)) < 1e-4, qPrintable(w.messages[0]));
            w.messages.clear();
        }

        // A GBW text with lines of its own is refused where it is typed and
        // again by the export, which stops: the netlist written before stays
        // as it was, and nothing of the text reaches a file.
        const QByteArray before = readAll(chooser.answer);
        QLineEdit* gbw = bode->findChild<QLineEdit*>("bodeGbw");
        gbw->setText(QStringLiteral("1E6\n.control\nshell touch pwned\n.endc"));
        QTest::keyClick(gbw, Qt::Key_Return);
        QCOMPARE(w.messages.size(), 1);
        w.messages.clear();
        w.choose("actionExportSpice");
        QCOMPARE(w.messages, QStringList{QString::fromUtf8(vorquel::msg::Gbw.bad.data(), qsizetype(vorquel::msg::Gbw.bad.size()))});
        w.messages.clear();
        QCOMPARE(readAll(chooser.answer), before);
        QVERIFY(!before.contains("shell") && !before.contains("pwned"));

        // A good text again, then the box off: the ideal source.
        gbw->setText(QStringLiteral("1E6"));
        QTest::keyClick(gbw, Qt::Key_Return);
        w.choose("actionExportSpice");
        QVERIFY(readAll(chooser.answer).contains("\nGA 0 np n2 ninv 1\n"));
        bode->findChild<QCheckBox*>("bodeRealAmp")->click();
        w.choose("actionExportSpice");
        QVERIFY(w.messages.isEmpty());
        QVERIFY(readAll(chooser.answer).contains("\nE1 vo 0 n2 ninv 1000000\n"));
    }

    void checkInNgspice()
    {
        if (ngspiceProgram().isEmpty())
            QSKIP("ngspice is not installed (scripts/setup test installs it)");
        Window w;
        w.click("Command1");
        w.click("Command5");
        std::size_t points = 0;
        QObject::connect(&w.form.session(), &Session::simulatedChanged, &w.form,
                         [&] { points = w.form.session().simulated().f.size(); });
        w.choose("actionCheckSpice");
        QCOMPARE(points, std::size_t(801));
        QCOMPARE(w.messages.size(), 1);
        // The source's gain of 1e6 in K's place moves the peak by about 2e-4
        // relative, some 0.002 dB: that is what the check reports.
        const QRegularExpressionMatch m = said().match(w.messages[0]);
        QVERIFY2(m.hasMatch(), qPrintable(w.messages[0]));
        const double dB = number(m.captured(1));
        QVERIFY2(dB > 1e-4 && dB < 0.01, qPrintable(w.messages[0]));
    }

    void withoutNgspiceItSaysHowToInstallIt()
    {
        Window w;
        w.click("Command1");
        w.click("Command5");
        QTemporaryDir empty;
        Path path(empty.path().toUtf8());
        w.choose("actionCheckSpice");
        QCOMPARE(w.messages,
                 QStringList{QString::fromUtf8("ngspice non è installato. Per installarlo: sudo apt install ngspice")});
        QVERIFY(!w.form.workbench()->madeWindow<FormBode>() || w.form.workbench()->madeWindow<FormBode>()->scene().spicePoints().f.empty());
    }

    // A stand-in ngspice that fails in each way; the message is the
    // command's own text and ngspice's first error line.
    void ngspicesOwnErrorIsShown_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("said");
        QTest::newRow("it fails")
            << QByteArray("echo 'Circuit: x'\necho 'Error on line 4 : c1 n1 0 bad'\necho 'Error: again'\nexit 1")
            << QString::fromUtf8("ngspice non è riuscito a simulare il circuito: Error on line 4 : c1 n1 0 bad");
        QTest::newRow("killed, its error on stderr")
            << QByteArray("echo 'ERROR: out of memory' >&2\nkill -9 $$")
            << QString::fromUtf8("ngspice non è riuscito a simulare il circuito: ERROR: out of memory");
        QTest::newRow("ends well, writes no data")
            << QByteArray("echo 'Error: no such vector vo'\nexit 0")
            << QStringLiteral("I dati scritti da ngspice non si possono leggere: Error: no such vector vo");
        QTest::newRow("writes what is not numbers")
            << QByteArray("echo 'nan nan nan' > vorquel_ac.txt\necho '1 2' >> vorquel_ac.txt\nexit 0")
            << QStringLiteral("I dati scritti da ngspice non si possono leggere");
    }
    void ngspicesOwnErrorIsShown()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, said);
        Window w;
        w.click("Command1");
        w.click("Command5");
        QTemporaryDir dir;
        Path path(fakeSpice(dir, script).toUtf8() + ":/usr/bin:/bin");
        bool drawn = false;
        QObject::connect(&w.form.session(), &Session::simulatedChanged, &w.form, [&] { drawn = true; });
        w.choose("actionCheckSpice");
        QCOMPARE(w.messages, QStringList{said});
        QVERIFY(!drawn);
    }

    // The real ngspice on a netlist it refuses: its first error line.
    void realNgspicesErrorLine()
    {
        if (ngspiceProgram().isEmpty())
            QSKIP("ngspice is not installed (scripts/setup test installs it)");
        const std::atomic<bool> cancel = false;
        const SpiceRun bad = runNgspice("* x\nV1 vi 0 DC 0 AC 1\nR1 vi 0 abc\n.ac dec 10 1 10\n.control\nrun\n"
                                        "wrdata vorquel_ac.txt vm(vi) vp(vi)\nquit\n.endc\n.end\n",
                                        cancel);
        QVERIFY(bad.status == SpiceRun::Failed || bad.status == SpiceRun::Unreadable);
        QVERIFY2(bad.errorLine.startsWith(QStringLiteral("Error")), qPrintable(bad.errorLine));
        QVERIFY2(bad.errorLine.contains(QStringLiteral("abc")), qPrintable(bad.errorLine)); // the faulty line
        QVERIFY(spiceRunMessage(bad).endsWith(QStringLiteral(": ") + bad.errorLine));
    }

    void aSlowOrCancelledRunIsStopped()
    {
        QTemporaryDir dir;
        Path path(fakeSpice(dir, "echo 'Error: stuck'\nexec sleep 20").toUtf8() + ":/usr/bin:/bin");
        std::atomic<bool> cancel = false;
        QElapsedTimer timer;
        timer.start();
        const SpiceRun slow = runNgspice("* x\n.end\n", cancel, 300);
        QCOMPARE(slow.status, SpiceRun::TimedOut);
        QCOMPARE(spiceRunMessage(slow),
                 QString::fromUtf8("ngspice non ha finito entro 30 secondi ed è stato fermato: Error: stuck"));
        cancel = true;
        QCOMPARE(runNgspice("* x\n.end\n", cancel, 30000).status, SpiceRun::Cancelled);
        QVERIFY(timer.elapsed() < 5000);
    }

    // The progress window comes up after some 0.2 s of work (Qt's own
    // default would be 4 s; 2 s leaves room for a loaded machine), its
    // "Annulla" stops ngspice at once, and a run the person cancelled says
    // nothing.
    void theCheckIsCancelledFromItsProgressWindow()
    {
        Window w;
        w.click("Command1");
        w.click("Command5");
        QTemporaryDir dir;
        Path path(fakeSpice(dir, "exec sleep 20").toUtf8() + ":/usr/bin:/bin");
        QElapsedTimer timer;
        qint64 shownAfter = -1, cancelledAfter = -1;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(top); progress && progress->isVisible()
                                                                           && shownAfter < 0) {
                    shownAfter = timer.elapsed();
                    QCOMPARE(progress->labelText(), QString::fromUtf8("Simulazione con ngspice…"));
                    for (QPushButton* button : progress->findChildren<QPushButton*>())
                        if (button->text() == QStringLiteral("Annulla"))
                            button->click();
                    cancelledAfter = timer.elapsed();
                }
        });
        poll.start(20);
        timer.start();
        w.choose("actionCheckSpice");
        const qint64 done = timer.elapsed();
        QVERIFY(shownAfter >= 0);
        QVERIFY2(shownAfter < 2000, qPrintable(QString::number(shownAfter)));
        QVERIFY2(done - cancelledAfter < 2000, qPrintable(QString::number(done - cancelledAfter)));
        QVERIFY(w.messages.isEmpty());
    }

    // Every export over an existing file, on a "full disk" or onto a pipe:
    // one message with the reason, the old file as it was, nothing beside
    // it (and the pipe still a pipe).
    void aFailedExportKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        for (const char* kind : {"cir", "pdf", "png", "svg", "csv"}) {
            QTest::addRow("%s, disk full", kind) << kind << "full" << "errore di scrittura";
            QTest::addRow("%s, onto a pipe", kind)
                << kind << "fifo"
                << QString::fromUtf8("non è un file normale ma una periferica, una pipe o un socket, e non viene "
                                     "sostituito");
        }
    }
    void aFailedExportKeepsTheOldFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, target);
        QFETCH(QString, reason);
        Window w;
        w.click("Command1");
        w.click("Command5");
        w.click("Command6");
        QTemporaryDir dir;
        SaveChooser chooser(dir.filePath("vecchio." + kind));
        const QByteArray old = "vecchio\n";
        if (target == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(chooser.answer).constData(), 0600), 0);
        } else {
            QFile file(chooser.answer);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        {
            std::optional<SizeLimit> limit;
            if (target == "full")
                limit.emplace(200);
            runExport(w, kind);
        }
        QCOMPARE(w.messages, QStringList{QString::fromUtf8("Impossibile salvare il file \"%1\": %2.").arg(chooser.answer, reason)});
        if (target == "fifo") {
            struct stat info {};
            QVERIFY(::lstat(QFile::encodeName(chooser.answer).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
        } else {
            QCOMPARE(readAll(chooser.answer), old);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"vecchio." + kind});
    }

    // A bare name is completed with the export's suffix; when that file
    // exists the program asks before replacing it.
    void aBareNameAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("replace");
        for (const char* kind : {"cir", "pdf", "png", "csv"}) {
            QTest::addRow("%s, kept", kind) << kind << false;
            QTest::addRow("%s, replaced", kind) << kind << true;
        }
    }
    void aBareNameAsksBeforeReplacing()
    {
        QFETCH(QString, kind);
        QFETCH(bool, replace);
        Window w;
        w.click("Command1");
        w.click("Command5");
        w.click("Command6");
        QTemporaryDir dir;
        SaveChooser chooser(dir.filePath("relazione"));
        chooser.replace = replace;
        const QString completed = dir.filePath("relazione." + kind);
        {
            QFile file(completed);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("vecchio\n") == 8);
        }
        runExport(w, kind);
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(chooser.replaceAsked, QStringList{completed});
        QCOMPARE(readAll(completed) == "vecchio\n", !replace);
        QVERIFY(!QFile::exists(chooser.answer));
        // A new name is not asked about.
        chooser.answer = dir.filePath("nuova");
        chooser.replaceAsked.clear();
        runExport(w, kind);
        QVERIFY(chooser.replaceAsked.isEmpty());
        QVERIFY(QFileInfo(dir.filePath("nuova." + kind)).size() > 0);
    }

    // The check compares only points that can be compared, wants nine in ten
    // of the sweep's 801, and otherwise says what was wrong with the data.
    void theCheckNeedsComparablePoints_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("RB");
        QTest::addColumn<QString>("expected"); // empty: the largest difference
        const QByteArray points = "seq 1 801 | sed 's/$/ 1 0/' > vorquel_ac.txt";
        QTest::newRow("all good") << points << "" << "";
        QTest::newRow("every magnitude 0")
            << QByteArray("seq 1 801 | sed 's/$/ 0 0/' > vorquel_ac.txt") << "" << NotEnough.arg(0).arg(801);
        QTest::newRow("negative magnitudes")
            << QByteArray("seq 1 801 | sed 's/$/ -1 0/' > vorquel_ac.txt") << "" << NotEnough.arg(0).arg(801);
        QTest::newRow("negative frequencies")
            << QByteArray("seq 1 801 | sed 's/^/-/; s/$/ 1 0/' > vorquel_ac.txt") << "" << NotEnough.arg(0).arg(801);
        QTest::newRow("ten points of 801")
            << QByteArray("seq 1 10 | sed 's/$/ 1 0/' > vorquel_ac.txt") << "" << NotEnough.arg(10).arg(10);
        QTest::newRow("half of them zero")
            << QByteArray("seq 1 400 | sed 's/$/ 0 0/' > vorquel_ac.txt; seq 401 801 | sed 's/$/ 1 0/' >> "
                          "vorquel_ac.txt")
            << "" << NotEnough.arg(401).arg(801);
        QTest::newRow("RB = -RA, no response") << points << "-10000" << NotEnough.arg(0).arg(801);
    }
    void theCheckNeedsComparablePoints()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, RB);
        QFETCH(QString, expected);
        Window w;
        w.click("Command1");
        if (!RB.isEmpty())
            w.type(8, RB);
        w.click("Command5");
        QVERIFY(w.messages.isEmpty());
        QTemporaryDir dir;
        Path path(fakeSpice(dir, script + "\nexit 0").toUtf8() + ":/usr/bin:/bin");
        bool drawn = false;
        QObject::connect(&w.form.session(), &Session::simulatedChanged, &w.form, [&] { drawn = true; });
        w.choose("actionCheckSpice");
        QCOMPARE(w.messages.size(), 1);
        if (expected.isEmpty()) {
            QVERIFY2(said().match(w.messages[0]).hasMatch(), qPrintable(w.messages[0]));
            QVERIFY(drawn);
        } else {
            QCOMPARE(w.messages[0], expected);
            QVERIFY(!drawn);
        }
    }

    // The netlist and the check take the amplifier the Bode view draws: a
    // GBW typed without Enter is drawn first; a text that is no GBW, or a
    // GBW whose pole cannot be written, gets its message and stops them.
    void theNetlistHasTheAmplifierDrawn_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("gbw");
        QTest::addColumn<double>("written"); // 0: refused
        QTest::addColumn<QString>("said");
        const QString range = QString::fromUtf8(vorquel::msg::GbwOutsideNetlist.data(),
                                                qsizetype(vorquel::msg::GbwOutsideNetlist.size()));
        const QString bad = QString::fromUtf8(vorquel::msg::Gbw.bad.data(), qsizetype(vorquel::msg::Gbw.bad.size()));
        QTest::newRow("3E6 without Enter") << "actionExportSpice" << "3E6" << 3e6 << "";
        QTest::newRow("1 Hz, the lowest") << "actionExportSpice" << "1" << 1.0 << "";
        QTest::newRow("1E12 Hz, the highest") << "actionExportSpice" << "1E12" << 1e12 << "";
        QTest::newRow("abc") << "actionExportSpice" << "abc" << 0.0 << bad;
        QTest::newRow("1E-310") << "actionExportSpice" << "1E-310" << 0.0 << range;
        QTest::newRow("0.5 Hz") << "actionExportSpice" << "0.5" << 0.0 << range;
        QTest::newRow("2E12 Hz") << "actionExportSpice" << "2E12" << 0.0 << range;
        QTest::newRow("check with abc") << "actionCheckSpice" << "abc" << 0.0 << bad;
        QTest::newRow("check with 1E-310") << "actionCheckSpice" << "1E-310" << 0.0 << range;
    }
    void theNetlistHasTheAmplifierDrawn()
    {
        QFETCH(QString, action);
        QFETCH(QString, gbw);
        QFETCH(double, written);
        QFETCH(QString, said);
        Window w;
        w.click("Command1");
        w.click("Command5");
        w.choose("actionBode");
        FormBode* bode = w.form.workbench()->madeWindow<FormBode>();
        bode->findChild<QCheckBox*>("bodeRealAmp")->click();
        QTemporaryDir dir;
        // A stand-in that would say so if it ran.
        Path path(fakeSpice(dir, "echo 'Error: ran'\nexit 1").toUtf8() + ":/usr/bin:/bin");
        SaveChooser chooser(dir.filePath("reale.cir"));
        bode->findChild<QLineEdit*>("bodeGbw")->setText(gbw);
        w.choose(action.toLatin1().constData());
        if (written == 0) {
            QCOMPARE(w.messages, QStringList{said});
            QCOMPARE(chooser.asked, 0);
            QCOMPARE(bode->scene().amplifier()->gbw, 1e6); // the curve as it was
            return;
        }
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(bode->scene().amplifier()->gbw, written);
        const QString netlist = QString::fromUtf8(readAll(chooser.answer));
        const QRegularExpressionMatch cp = QRegularExpression("\nCP np 0 (\\S+)\n").match(netlist);
        QVERIFY2(cp.hasMatch(), qPrintable(netlist));
        const double farads = cp.captured(1).toDouble();
        QVERIFY2(std::fabs(farads * 2 * M_PI * written - 1) < 1e-14, qPrintable(cp.captured(1)));
    }

    // An ngspice that misbehaves cannot hang or exhaust the program: a pipe
    // or a link to /dev/zero as its data file, a flood of output, a wrapper
    // whose child outlives it, an error line that a cut would split inside
    // a character.
    void aMisbehavingNgspiceIsContained_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorLine");
        const QString notRegular = QString::fromUtf8("il file dei dati non è un file normale");
        QTest::newRow("data file is a pipe")
            << QByteArray("mkfifo vorquel_ac.txt") << 30000 << int(SpiceRun::Unreadable) << notRegular;
        QTest::newRow("data file links to /dev/zero")
            << QByteArray("ln -s /dev/zero vorquel_ac.txt") << 30000 << int(SpiceRun::Unreadable) << notRegular;
        QTest::newRow("96 MiB of output")
            << QByteArray("echo 'Error: first'\nhead -c 100663296 /dev/zero | tr '\\000' x\nexit 1") << 30000
            << int(SpiceRun::Failed) << "Error: first";
        QTest::newRow("a child that outlives it")
            << QByteArray("sleep 300 &\necho $! > \"$CHILD_PID\"\necho 'Error: stuck'\nwait") << 300
            << int(SpiceRun::TimedOut) << "Error: stuck";
        const QString cut = "Error: " + QString(292, 'x') + QString::fromUtf8("èèè");
        QTest::newRow("an error line cut in a character")
            << QByteArray("echo '" + cut.toUtf8() + "'\nexit 1") << 30000 << int(SpiceRun::Failed)
            << cut.left(300 - 1);
    }
    void aMisbehavingNgspiceIsContained()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, timeoutMs);
        QFETCH(int, status);
        QFETCH(QString, errorLine);
        QTemporaryDir dir;
        const QString childPid = dir.filePath("child.pid");
        qputenv("CHILD_PID", QFile::encodeName(childPid));
        Path path(fakeSpice(dir, script).toUtf8() + ":/usr/bin:/bin");
        const std::atomic<bool> cancel = false;
        const long peakBefore = peakKiB();
        QElapsedTimer timer;
        timer.start();
        const SpiceRun run = runNgspice("* x\n.end\n", cancel, timeoutMs);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(int(run.status), status);
        QCOMPARE(run.errorLine, errorLine);
#ifndef __SANITIZE_ADDRESS__ // whose quarantine keeps freed memory resident
        QVERIFY2(peakKiB() - peakBefore < 32 * 1024, qPrintable(QString::number(peakKiB() - peakBefore)));
#endif
        if (QFile::exists(childPid)) {
            const qint64 pid = readAll(childPid).trimmed().toLongLong();
            QVERIFY(pid > 0);
            QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 3000);
        }
    }

    // Every section of the report is of the circuit the fields hold now,
    // not of what the windows last showed: the verification, both graphs
    // and the Bode view of it, each heading naming it; the standard values
    // of the design of the design fields; a tolerance run of another
    // circuit left out with its reason, one of this circuit kept.
    void reportDescribesOneCircuit_data()
    {
        QTest::addColumn<QString>("r");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("ra");
        QTest::addColumn<QString>("rb");
        QTest::addColumn<QString>("named"); // with a point
        QTest::newRow("the best standard parts") << "10000" << "1.2E-08" << "8200" << "24000"
                                                 << "R = 10 kΩ, C = 12 nF, RA = 8.2 kΩ, RB = 24 kΩ";
        QTest::newRow("the design's own parts") << "10000" << "112.54E-10" << "10000" << "292.93E+02"
                                                << "R = 10 kΩ, C = 11.25 nF, RA = 10 kΩ, RB = 29.29 kΩ";
        QTest::newRow("an oscillator, K = 4") << "10000" << "1.2E-08" << "10000" << "30000"
                                              << "R = 10 kΩ, C = 12 nF, RA = 10 kΩ, RB = 30 kΩ";
    }
    void reportDescribesOneCircuit()
    {
        QFETCH(QString, r);
        QFETCH(QString, c);
        QFETCH(QString, ra);
        QFETCH(QString, rb);
        QFETCH(QString, named);
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("poppler-utils is not installed (scripts/setup test installs it)");
        Window w;
        // The windows show a first circuit: 2fo graph, 20fo graph, Bode
        // view and a tolerance run of another circuit (R 20 k).
        w.click("Command1");
        w.click("Command6");
        w.view20fo();
        w.type(9, "20000");
        w.click("Command6");
        w.choose("actionBode");
        w.choose("actionTolerance");
        auto* tolerance = w.form.workbench()->madeWindow<vorquel::ui::FormTolerance>();
        QVERIFY(tolerance);
        tolerance->findChild<QLineEdit*>("toleranceRuns")->setText("500");
        QSignalSpy finished(tolerance, &vorquel::ui::FormTolerance::runFinished);
        tolerance->findChild<QPushButton*>("toleranceRun")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
        // Then other parts typed, no command run since.
        w.type(9, r);
        w.type(6, c);
        w.type(7, ra);
        w.type(8, rb);

        SaveChooser chooser;
        QTemporaryDir dir;
        chooser.answer = dir.filePath("relazione.pdf");
        w.choose("actionReport");
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('\n')));
        const QString words = pdfWords(chooser.answer);
        const QString circuit = local(named);
        for (const char* heading : {"Verifica: ", "Grafico in 2fo: ", "Grafico panoramico in 20fo: ", "Diagramma di Bode: "})
            QVERIFY2(words.contains(QString::fromUtf8(heading) + circuit), qPrintable(heading + ("\n" + words)));
        QVERIFY(words.contains(QStringLiteral("Progetto: fo = 2 kHz, B = 100 Hz")));
        QVERIFY(words.contains(QStringLiteral("Valori commerciali del progetto: fo = 2 kHz, B = 100 Hz")));
        QVERIFY2(words.contains(QStringLiteral("Analisi delle tolleranze Non compresa: i risultati della finestra sono "
                                               "di un altro circuito; ricalcolali per ") + circuit),
                 qPrintable(words));
        QVERIFY(!words.contains(QStringLiteral("—")));

        // The figures of this circuit, by the closed form: |Vo/Vi| at f =
        // 2000 and the two views' Gmax at N = 1000.
        const double R = r.toDouble(), C = c.toDouble(), K = 1 + rb.toDouble() / ra.toDouble();
        const bool oscillates = !(K < 4);
        const QString warning = QString::fromUtf8("Attenzione: con K = %1 ≥ 4 il circuito oscilla; i valori "
                                                  "mostrati non descrivono un filtro").arg(local(QString::number(K, 'f', 3)));
        QCOMPARE(words.count(warning), oscillates ? 3 : 0);
        const QStringList lines = pdfLines(chooser.answer);
        if (!oscillates) {
            QVERIFY2(lines.contains(QStringLiteral("|Vo/Vi| ") + fourDigits(closedMagnitude(2000, R, C, K))),
                     qPrintable(fourDigits(closedMagnitude(2000, R, C, K)) + "\n" + lines.join('\n')));
            for (double S : {1.0, 10.0})
                QVERIFY2(words.contains(QStringLiteral("Gmax ") + fourDigits(closedGmax(R, C, K, S, 1000))),
                         qPrintable(fourDigits(closedGmax(R, C, K, S, 1000))));
        }
        // The first circuit's Gmax (R 20 k and the design's 55.58) is in
        // no section unless it is this circuit's.
        if (named.contains("29.29"))
            QVERIFY(words.contains(local("55.58E+00")));
        else
            QVERIFY(!words.contains(local("55.58E+00")));

        // A run of this circuit goes in, under a heading that names it.
        if (oscillates)
            return;
        w.click("Command5");
        finished.clear();
        tolerance->findChild<QPushButton*>("toleranceRun")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
        w.choose("actionReport");
        QVERIFY2(pdfWords(chooser.answer).contains(QStringLiteral("Analisi delle tolleranze: ") + circuit),
                 qPrintable(pdfWords(chooser.answer)));
    }

    // Fields as a design file leaves them, no command run: the report
    // works out every result (the worked examples of the design and the
    // verification) instead of a dash.
    void reportAfterOpeningAFile()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("poppler-utils is not installed (scripts/setup test installs it)");
        Window w;
        w.type(5, "2000");
        w.type(6, "112.54E-10");
        w.type(7, "10000");
        w.type(8, "292.93E+02");
        w.type(9, "10000");
        SaveChooser chooser;
        QTemporaryDir dir;
        chooser.answer = dir.filePath("relazione.pdf");
        w.choose("actionReport");
        QVERIFY(w.messages.isEmpty());
        const QString words = pdfWords(chooser.answer);
        const QStringList lines = pdfLines(chooser.answer);
        for (const QString& expected : {QStringLiteral("C [F] 112.54E-10"), QStringLiteral("A [dB] 348.97E-01"),
                                        QStringLiteral("RB [Ω] 292.93E+02"), QStringLiteral("|Vo/Vi| ") + local("55.58E+00"),
                                        QStringLiteral("fase [°] ") + local("-93.79E-04"),
                                        QStringLiteral("Il circuito verificato qui sotto è quello del progetto")})
            QVERIFY2(lines.contains(expected) || words.contains(expected), qPrintable(expected + "\n" + lines.join('\n')));
        QVERIFY(!words.contains(QStringLiteral("—")));
    }

    // The report is of the fields' circuit: one that does not read gets
    // the verification's message and no report.
    void reportChecksItsCircuitFirst()
    {
        Window w;
        w.click("Command1");
        w.type(8, "3O000");
        SaveChooser chooser;
        QTemporaryDir dir;
        chooser.answer = dir.filePath("relazione.pdf");
        w.choose("actionReport");
        QCOMPARE(w.messages, QStringList{testing::message(vorquel::msg::RB.bad)});
        QVERIFY(!QFile::exists(chooser.answer));
    }

    void reportHoldsTheDesignAndItsGraphs()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("poppler-utils is not installed (scripts/setup test installs it)");
        Window w;
        w.click("Command1");
        w.click("Command5");
        w.click("Command6");
        w.view20fo();
        w.click("Command6");
        w.choose("actionBode");
        w.choose("actionStandardValues");
        w.choose("actionTolerance"); // made, never run: no section
        SaveChooser chooser;
        QTemporaryDir dir;
        chooser.answer = dir.filePath("relazione.pdf");
        w.choose("actionReport");
        QVERIFY(w.messages.isEmpty());
        QVERIFY(readAll(chooser.answer).startsWith("%PDF"));
        // Kept for the README's picture when asked (README, "Export").
        if (!qEnvironmentVariableIsEmpty("VORQUEL_KEEP_REPORT"))
            QFile::copy(chooser.answer, qEnvironmentVariable("VORQUEL_KEEP_REPORT"));

        QProcess text;
        text.start("pdftotext", {"-layout", chooser.answer, "-"});
        QVERIFY(text.waitForFinished(20000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& expected : {QStringLiteral("Progetto"), QStringLiteral("Verifica"), QStringLiteral("Schema"),
                                        QStringLiteral("112.54E-10"), QStringLiteral("348.97E-01"),
                                        QStringLiteral("292.93E+02"), local("55.58E+00"), local("-93.79E-04"),
                                        QStringLiteral("Grafico in 2fo"), QStringLiteral("Grafico panoramico in 20fo"),
                                        QStringLiteral("Diagramma di Bode"), QStringLiteral("Valori commerciali"),
                                        QStringLiteral("Pagina 1 di"), QStringLiteral("Gmax")})
            QVERIFY2(words.contains(expected), qPrintable(expected + "\n" + words));
        QVERIFY(!words.contains(QStringLiteral("Analisi delle tolleranze")));

        QProcess render;
        render.start("pdftoppm", {"-png", "-r", "40", "-f", "1", "-l", "1", chooser.answer, dir.filePath("pagina")});
        QVERIFY(render.waitForFinished(20000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page(dir.filePath("pagina-1.png"));
        QCOMPARE(page.size(), QSize(331, 468)); // A4 upright, 210 x 297 mm at 40 dpi
        // Ink in the title's band and in the schematic's (a third of the way
        // down), nothing in the margin left of the text.
        const auto ink = [&page](int x0, int x1, int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (qGray(page.pixel(x, y)) < 128)
                        return true;
            return false;
        };
        QVERIFY(ink(30, 300, 25, 60));
        QVERIFY(ink(30, 300, 160, 290));
        QVERIFY(!ink(0, 25, 0, 468));
    }

    // ---- in English ----

    // Each way a run of ngspice ends, told in English with ngspice's own
    // line when it gave one; the comparison's two messages with the
    // regional separator.
    void spiceMessagesInEnglish_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("english");
        QTest::newRow("not installed") << int(SpiceRun::NotInstalled) << QString()
                                       << "ngspice is not installed. To install it: sudo apt install ngspice";
        QTest::newRow("timed out") << int(SpiceRun::TimedOut) << "Error: stuck"
                                   << "ngspice did not finish within 30 seconds and was stopped: Error: stuck";
        QTest::newRow("timed out, silent") << int(SpiceRun::TimedOut) << QString()
                                           << "ngspice did not finish within 30 seconds and was stopped";
        QTest::newRow("unreadable") << int(SpiceRun::Unreadable) << "Error: no such vector vo"
                                    << "The data written by ngspice cannot be read: Error: no such vector vo";
        QTest::newRow("failed") << int(SpiceRun::Failed) << "ERROR: out of memory"
                                << "ngspice could not simulate the circuit: ERROR: out of memory";
        QTest::newRow("cancelled") << int(SpiceRun::Cancelled) << QString() << "Check with ngspice cancelled.";
    }
    void spiceMessagesInEnglish()
    {
        QFETCH(int, status);
        QFETCH(QString, line);
        QFETCH(QString, english);
        QVERIFY(useLanguage(Language::English));
        const auto italianAgain = qScopeGuard([] { useLanguage(Language::Italian); });
        SpiceRun run;
        run.status = SpiceRun::Status(status);
        run.errorLine = line;
        QCOMPARE(spiceRunMessage(run), english);
    }

    void spiceComparisonInEnglish()
    {
        QVERIFY(useLanguage(Language::English));
        const auto italianAgain = qScopeGuard([] { useLanguage(Language::Italian); });
        const QString sep = QString::fromStdString(decimalSeparator());
        QCOMPARE(spiceComparisonMessage({0.012, 0.5, 100}, 100, sep.toStdString(), 100),
                 QStringLiteral("Largest deviation from ngspice: 0#012 dB, 0#50°").replace(QLatin1Char('#'), sep));
        const QString few = spiceComparisonMessage({0.012, 0.5, 3}, 5, sep.toStdString(), 100);
        QVERIFY2(few.startsWith(QStringLiteral(
                     "The data written by ngspice are too few for a comparison: 3 comparable points of 100 expected "
                     "(5 read).")),
                 qPrintable(few));
        // A run that ends well and writes no data: the reason is the run's own.
        QTemporaryDir dir;
        Path path(fakeSpice(dir, "exit 0").toUtf8() + ":/usr/bin:/bin");
        const std::atomic<bool> cancel = false;
        const QString nothing = spiceRunMessage(runNgspice("* x\n.end\n", cancel));
        QCOMPARE(nothing, QStringLiteral("The data written by ngspice cannot be read: ngspice did not write the data file"));
        const QStringList italian =
            vorquel::test::italianAmong({QStringLiteral("few: ") + few, QStringLiteral("nothing: ") + nothing});
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestResults)
#include "tst_results.moc"
