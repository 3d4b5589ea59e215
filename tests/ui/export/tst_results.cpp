// The main window's exports, driven through their menu actions: the
// netlist of the verified circuit (with the Bode view's real amplifier when
// it is on), its check in ngspice (present, absent, failing, slow) and the
// PDF report, read back with pdftotext and rendered with pdftoppm.
#include "amplifier.h"
#include "formbode.h"
#include "messages.h"
#include "netlist.h"
#include "savechooser.h"
#include "savedialog.h"
#include "session.h"
#include "shown.h"
#include "spicecheck.h"
#include "window.h"
#include "workbench.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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
        // never reaches the netlist: while it stands the amplifier is not
        // valid, and the netlist has the ideal source.
        QLineEdit* gbw = bode->findChild<QLineEdit*>("bodeGbw");
        gbw->setText(QStringLiteral("1E6\n.control\nshell touch pwned\n.endc"));
        QTest::keyClick(gbw, Qt::Key_Return);
        QCOMPARE(w.messages.size(), 1);
        w.messages.clear();
        w.choose("actionExportSpice");
        QVERIFY(w.messages.isEmpty());
        const QByteArray again = readAll(chooser.answer);
        QVERIFY(again.contains("\nE1 vo 0 n2 ninv 1000000\n"));
        QCOMPARE(again.count(".control"), 1);
        QVERIFY(!again.contains("shell") && !again.contains("pwned"));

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
};

QTEST_MAIN(TestResults)
#include "tst_results.moc"
