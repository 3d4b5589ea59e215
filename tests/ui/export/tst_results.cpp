// The main window's exports: the netlist of the verified circuit, its
// check in ngspice (present, absent, failing, slow) and the PDF report,
// read back with pdftotext and rendered with pdftoppm.
#include "messages.h"
#include "savedialog.h"
#include "shown.h"
#include "spicecheck.h"
#include "window.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorquel::ui;
using testing::local;
using testing::Window;

namespace {

struct Chooser {
    QString answer;
    Chooser()
    {
        setSaveFileChooser([this](QWidget*, const QString&, const QString&, const QString&) { return answer; });
    }
    ~Chooser() { setSaveFileChooser({}); }
};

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

} // namespace

class TestResults : public QObject {
    Q_OBJECT

private slots:
    void netlistAsksForAVerifiedCircuitFirst()
    {
        Window w;
        Chooser chooser;
        QTemporaryDir dir;
        chooser.answer = dir.filePath("filtro.cir");
        w.click("Command1"); // the design alone verifies nothing
        w.form.exportSpice();
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].contains(QStringLiteral("Calcola Vo/Vi")));
        QVERIFY(!QFile::exists(chooser.answer));
    }

    void netlistOfTheVerifiedCircuit()
    {
        Window w;
        Chooser chooser;
        QTemporaryDir dir;
        chooser.answer = dir.filePath("filtro"); // the extension is added
        w.click("Command1");
        w.click("Command5");
        // What the fields hold now is not what was verified: it plays no part.
        w.type(8, "1\n.control\nshell touch pwned\n.endc");
        w.form.exportSpice();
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
    }

    void checkInNgspice()
    {
        if (ngspiceProgram().isEmpty())
            QSKIP("ngspice is not installed (scripts/setup test installs it)");
        Window w;
        w.click("Command1");
        w.click("Command5");
        std::size_t points = 0;
        w.form.setSpiceViewer([&](const std::vector<double>& f, const std::vector<double>&, const std::vector<double>&) {
            points = f.size();
        });
        w.form.checkSpice();
        QCOMPARE(points, std::size_t(801));
        QCOMPARE(w.messages.size(), 1);
        // The source's gain of 1e6 in K's place moves the peak by about 2e-4
        // relative, some 0.002 dB: that is what the check reports.
        const QRegularExpression said(QString::fromUtf8("^Scarto massimo rispetto a ngspice: ([0-9.,E+-]+) dB, ([0-9.,E+-]+)°$"));
        const QRegularExpressionMatch m = said.match(w.messages[0]);
        QVERIFY2(m.hasMatch(), qPrintable(w.messages[0]));
        const double dB = QString(m.captured(1)).replace(',', '.').toDouble();
        QVERIFY2(dB > 1e-4 && dB < 0.01, qPrintable(w.messages[0]));
    }

    void withoutNgspiceItSaysHowToInstallIt()
    {
        Window w;
        w.click("Command1");
        w.click("Command5");
        QTemporaryDir empty;
        Path path(empty.path().toUtf8());
        w.form.checkSpice();
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].contains(QStringLiteral("sudo apt install ngspice")));
    }

    void ngspicesOwnErrorIsShown()
    {
        Window w;
        w.click("Command1");
        w.click("Command5");
        QTemporaryDir dir;
        Path path(fakeSpice(dir, "echo 'Circuit: x'\necho 'Error on line 4 : c1 n1 0 bad'\nexit 1").toUtf8() + ":/usr/bin:/bin");
        w.form.checkSpice();
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages[0].contains(QStringLiteral("Error on line 4 : c1 n1 0 bad")), qPrintable(w.messages[0]));
        // A run that ends well but writes no data.
        w.messages.clear();
        Path quiet(fakeSpice(dir, "exit 0").toUtf8() + ":/usr/bin:/bin");
        w.form.checkSpice();
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].startsWith(QStringLiteral("I dati scritti da ngspice")));
    }

    void aSlowOrCancelledRunIsStopped()
    {
        QTemporaryDir dir;
        Path path(fakeSpice(dir, "sleep 20").toUtf8() + ":/usr/bin:/bin");
        std::atomic<bool> cancel = false;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(runNgspice("* x\n.end\n", cancel, 300).status, SpiceRun::TimedOut);
        cancel = true;
        QCOMPARE(runNgspice("* x\n.end\n", cancel, 30000).status, SpiceRun::Cancelled);
        QVERIFY(timer.elapsed() < 5000);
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
        Chooser chooser;
        QTemporaryDir dir;
        chooser.answer = dir.filePath("relazione.pdf");
        w.form.saveReport();
        QVERIFY(w.messages.isEmpty());
        QVERIFY(readAll(chooser.answer).startsWith("%PDF"));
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
                                        QStringLiteral("Pagina 1 di"), QStringLiteral("Gmax")})
            QVERIFY2(words.contains(expected), qPrintable(expected + "\n" + words));

        QProcess render;
        render.start("pdftoppm", {"-png", "-r", "40", "-f", "1", "-l", "1", chooser.answer, dir.filePath("pagina")});
        QVERIFY(render.waitForFinished(20000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page(dir.filePath("pagina-1.png"));
        QVERIFY(!page.isNull());
        QVERIFY(page.height() > page.width()); // A4 upright
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        QVERIFY(dark > 500);
        if (!qEnvironmentVariableIsEmpty("VORQUEL_KEEP_REPORT"))
            QFile::copy(chooser.answer, qEnvironmentVariable("VORQUEL_KEEP_REPORT"));
    }
};

QTEST_MAIN(TestResults)
#include "tst_results.moc"
