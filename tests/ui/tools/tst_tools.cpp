// The tool windows reached from the main window's menus: each action by its
// object name and text, each window made once and owned by the main window,
// the Bode view following the verification fields' circuit, the standard
// values following "Calcola", the tolerance and amplifier settings kept in
// design files, and every tool window closed with the main window.
#include "filedialogs.h"
#include "formbode.h"
#include "formstandard.h"
#include "formtolerance.h"
#include "formtime.h"
#include "messages.h"
#include "savedialog.h"
#include "session.h"
#include "shown.h"
#include "window.h"
#include "workbench.h"
#include "formlimits.h"
#include "formnoise.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QComboBox>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using testing::Window;

namespace {

// A text written with a point, as shown under the locale's separator.
QString local(QString withPoint)
{
    return withPoint.replace('.', QLocale::system().decimalPoint());
}

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

QAction* action(const Window& w, const QString& name)
{
    return w.form.findChild<QAction*>(name);
}

// The design-file dialogs answered with one path.
struct SaveTo {
    explicit SaveTo(const QString& path)
    {
        vorquel::ui::FileDialogs d;
        d.openFileName = [path](QWidget*, const QString&) { return path; };
        d.saveFileName = [path](QWidget*, const QString&) { return path; };
        d.saveChanges = [](QWidget*, const QString&) { return vorquel::ui::SaveChoice::Discard; };
        vorquel::ui::setFileDialogs(std::move(d));
    }
    ~SaveTo() { vorquel::ui::setFileDialogs({}); }
};

} // namespace

class TestTools : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings; // the recent files of the saves below

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }

    void menusHoldTheTools_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("standard values") << "menuTools" << "actionStandardValues" << u("&Valori commerciali…");
        QTest::newRow("tolerance") << "menuTools" << "actionTolerance" << u("Analisi delle &tolleranze…");
        QTest::newRow("Bode") << "menuTools" << "actionBode" << u("Diagramma di &Bode…");
        QTest::newRow("time response") << "menuTools" << "actionTimeResponse" << u("&Risposta nel tempo…");
        QTest::newRow("noise") << "menuTools" << "actionNoise" << u("R&umore…");
        QTest::newRow("largest signal") << "menuTools" << "actionLimits" << u("&Segnale massimo…");
        QTest::newRow("ngspice") << "menuTools" << "actionCheckSpice" << u("Verifica con &ngspice");
        QTest::newRow("netlist") << "menuFile" << "actionExportSpice" << u("Esporta netlist &SPICE…");
        QTest::newRow("report") << "menuFile" << "actionReport" << u("&Relazione PDF…");
    }
    void menusHoldTheTools()
    {
        QFETCH(QString, menu);
        QFETCH(QString, name);
        QFETCH(QString, text);
        Window w;
        auto* m = w.form.findChild<QMenu*>(menu);
        QVERIFY(m);
        QAction* a = action(w, name);
        QVERIFY2(a, qPrintable(name));
        QVERIFY(m->actions().contains(a));
        QCOMPARE(a->text(), text);
    }

    // Each action shows its window, made once, top-level, named as asked.
    void eachWindowIsMadeOnceAndShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("window");
        QTest::newRow("standard values") << "actionStandardValues" << "FormStandard";
        QTest::newRow("tolerance") << "actionTolerance" << "FormTolerance";
        QTest::newRow("Bode") << "actionBode" << "FormBode";
        QTest::newRow("time response") << "actionTimeResponse" << "FormTime";
        QTest::newRow("noise") << "actionNoise" << "FormNoise";
        QTest::newRow("largest signal") << "actionLimits" << "FormLimits";
    }
    void eachWindowIsMadeOnceAndShown()
    {
        QFETCH(QString, name);
        QFETCH(QString, window);
        Window w;
        w.click("Command1"); // the verification fields get the design's circuit
        const vorquel::ui::Workbench* tools = w.form.workbench();
        QVERIFY(!tools->madeWindow<vorquel::ui::FormStandard>() && !tools->madeWindow<vorquel::ui::FormTolerance>()
                && !tools->madeWindow<vorquel::ui::FormBode>());
        w.choose(qPrintable(name));
        QVERIFY(w.messages.isEmpty());
        const auto shown = [&]() -> QWidget* {
            if (window == "FormStandard")
                return w.form.workbench()->madeWindow<vorquel::ui::FormStandard>();
            if (window == "FormTolerance")
                return w.form.workbench()->madeWindow<vorquel::ui::FormTolerance>();
            if (window == "FormTime")
                return w.form.workbench()->madeWindow<vorquel::ui::FormTime>();
            if (window == "FormNoise")
                return w.form.workbench()->madeWindow<vorquel::ui::FormNoise>();
            if (window == "FormLimits")
                return w.form.workbench()->madeWindow<vorquel::ui::FormLimits>();
            return w.form.workbench()->madeWindow<vorquel::ui::FormBode>();
        };
        QWidget* first = shown();
        QVERIFY(first && first->isVisible() && first->isWindow());
        QCOMPARE(first->objectName(), window);
        QTest::keyClick(first, Qt::Key_Escape);
        QVERIFY(!first->isVisible());
        w.choose(qPrintable(name));
        QCOMPARE(shown(), first);
        QVERIFY(first->isVisible());
        w.form.close();
        QVERIFY(!first->isVisible());
    }

    // Without a circuit in the verification fields the Bode view is not
    // opened: the verification's first message, in its order (C first).
    void bodeAsksForTheVerificationFields()
    {
        Window w;
        w.choose("actionBode");
        QCOMPARE(w.messages, QStringList{QString::fromUtf8(vorquel::msg::C.missing.data())});
        QVERIFY(!w.form.workbench()->madeWindow<vorquel::ui::FormBode>());
        w.type(6, "1E-8");
        w.type(7, "10000");
        w.type(8, "x");
        w.messages.clear();
        w.choose("actionBode");
        QCOMPARE(w.messages, QStringList{QString::fromUtf8(vorquel::msg::RB.bad.data())});
        QVERIFY(!w.form.workbench()->madeWindow<vorquel::ui::FormBode>());
    }

    // The Bode view draws the verification fields' circuit and follows it
    // through "Calcola", "Calcola Vo/Vi " and "Usa questi valori".
    void bodeFollowsTheVerificationCircuit()
    {
        Window w;
        w.click("Command1");
        w.choose("actionBode");
        vorquel::ui::FormBode* bode = w.form.workbench()->madeWindow<vorquel::ui::FormBode>();
        QVERIFY(bode && bode->scene().hasCircuit());
        QCOMPARE(bode->scene().circuit().C, 1.1254e-8); // "112.54E-10" from "Calcola"
        QCOMPARE(bode->scene().circuit().R, 10000.0);

        w.type(4, "4700"); // a new design: R and C change
        w.click("Command1");
        QCOMPARE(bode->scene().circuit().R, 4700.0);

        w.type(9, "22000"); // verified by hand
        w.type(5, "1000");
        w.click("Command5");
        QCOMPARE(bode->scene().circuit().R, 22000.0);

        // A verification field that is not a number leaves the last circuit.
        w.type(9, "abc");
        w.click("Command5");
        QCOMPARE(w.messages.size(), 1);
        QCOMPARE(bode->scene().circuit().R, 22000.0);

        w.messages.clear();
        w.click("Command1");
        w.choose("actionStandardValues");
        QTest::mouseClick(w.form.workbench()->madeWindow<vorquel::ui::FormStandard>()->findChild<QPushButton*>("useNearest"), Qt::LeftButton);
        // R 4700: C = sqrt2 / (2 pi 2000 4700) = 23.94 nF, whose nearest E12
        // value by ratio is 22 nF (27 nF is farther).
        QCOMPARE(bode->scene().circuit().C, 2.2e-8);
        QVERIFY(w.messages.isEmpty());
    }

    // A hidden Bode view does not sweep the circuits it is handed: it
    // shows the last one when it is shown again, as a window that was
    // shown all along shows it.
    void hiddenBodeViewSweepsWhenShown()
    {
        Window w;
        w.click("Command1");
        w.choose("actionBode");
        vorquel::ui::FormBode* bode = w.form.workbench()->madeWindow<vorquel::ui::FormBode>();
        auto* figures = bode->findChild<QLabel*>("bodeFigures");
        const QString designed = figures->text();
        QTest::keyClick(bode, Qt::Key_Escape);
        w.type(9, "20000");
        w.type(5, "1000");
        w.click("Command5");
        QCOMPARE(figures->text(), designed);
        w.choose("actionBode");
        vorquel::ui::FormBode shownAllAlong;
        shownAllAlong.show();
        shownAllAlong.setCircuit({20000, 1.1254e-8, 10000, 29293});
        QCOMPARE(figures->text(), shownAllAlong.findChild<QLabel*>("bodeFigures")->text());
        QVERIFY(figures->text() != designed);
        QVERIFY(w.messages.isEmpty());
    }

    // The tolerance and amplifier settings go into the design file and come
    // back from it; "Nuovo" gives their defaults.
    void toolSettingsTravelInTheDesignFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("progetto.vorquel");
        SaveTo answers(path);
        {
            Window w;
            w.click("Command1");
            w.choose("actionTolerance");
            w.choose("actionBode");
            vorquel::ui::FormTolerance* tolerance = w.form.workbench()->madeWindow<vorquel::ui::FormTolerance>();
            tolerance->findChild<QLineEdit*>("toleranceR")->setText("2.5");
            tolerance->findChild<QLineEdit*>("toleranceRuns")->setText("500");
            tolerance->findChild<QLineEdit*>("trimResolution")->setText("1.5");
            tolerance->findChild<QComboBox*>("trimTarget")->setCurrentIndex(1);
            vorquel::ui::FormBode* bode = w.form.workbench()->madeWindow<vorquel::ui::FormBode>();
            bode->findChild<QLineEdit*>("bodeGbw")->setText("3E6");
            bode->findChild<QCheckBox*>("bodeRealAmp")->setChecked(true);
            w.choose("actionSaveAs");
            QVERIFY(w.messages.isEmpty());
        }
        Window w;
        QVERIFY(w.form.openFile(path));
        w.choose("actionTolerance");
        w.choose("actionBode");
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('\n')));
        vorquel::ui::FormTolerance* tolerance = w.form.workbench()->madeWindow<vorquel::ui::FormTolerance>();
        QCOMPARE(tolerance->findChild<QLineEdit*>("toleranceR")->text(), QStringLiteral("2.5"));
        QCOMPARE(tolerance->findChild<QLineEdit*>("toleranceRuns")->text(), QStringLiteral("500"));
        QCOMPARE(tolerance->findChild<QLineEdit*>("trimResolution")->text(), QStringLiteral("1.5"));
        QCOMPARE(tolerance->findChild<QComboBox*>("trimTarget")->currentText(), QStringLiteral("fo"));
        vorquel::ui::FormBode* bode = w.form.workbench()->madeWindow<vorquel::ui::FormBode>();
        QCOMPARE(bode->findChild<QLineEdit*>("bodeGbw")->text(), QStringLiteral("3E6"));
        QVERIFY(bode->findChild<QCheckBox*>("bodeRealAmp")->isChecked());

        w.choose("actionNew");
        QCOMPARE(tolerance->findChild<QLineEdit*>("toleranceR")->text(), QStringLiteral("1"));
        QCOMPARE(tolerance->findChild<QLineEdit*>("trimResolution")->text(), QStringLiteral("0.5"));
        QVERIFY(!bode->findChild<QCheckBox*>("bodeRealAmp")->isChecked());
    }

    // An opened file's real amplifier counts for the netlist before the Bode
    // window has been opened, and no window is made to read it.
    void realAmplifierFromAFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("reale.vorquel");
        SaveTo answers(path);
        {
            Window w;
            w.click("Command1");
            w.choose("actionBode");
            vorquel::ui::FormBode* bode = w.form.workbench()->madeWindow<vorquel::ui::FormBode>();
            bode->findChild<QLineEdit*>("bodeGbw")->setText("3E6");
            bode->findChild<QLineEdit*>("bodeA0")->setText("1E5");
            bode->findChild<QCheckBox*>("bodeRealAmp")->setChecked(true);
            w.choose("actionSaveAs");
        }
        Window w;
        QVERIFY(w.form.openFile(path));
        QVERIFY(!w.form.workbench()->madeWindow<vorquel::ui::FormBode>());
        const std::optional<vorquel::Amplifier> amplifier = w.form.session().realAmplifier();
        QVERIFY(amplifier);
        QCOMPARE(amplifier->gbw, 3e6);
        QCOMPARE(amplifier->a0, 1e5);
        QVERIFY(!w.form.workbench()->madeWindow<vorquel::ui::FormBode>());
        QVERIFY(w.messages.isEmpty());
    }

    // The standard values are of the last design and the Bode view of the
    // circuit drawn: each says which, and greys its results with the tooltip
    // once the fields hold another, or the amplifier typed is not the one
    // drawn, until the command that draws them again.
    void toolResultsTurnGreyWhenStale_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("standardStale");
        QTest::addColumn<bool>("bodeStale");
        using L = QStringList;
        QTest::newRow("as drawn") << L{} << false << false;
        QTest::newRow("fo typed") << L{"type 2 2100"} << true << false;
        QTest::newRow("fo typed, Calcola") << L{"type 2 2100", "click Command1"} << false << false;
        QTest::newRow("RB typed") << L{"type 8 30000"} << false << true;
        QTest::newRow("RB typed, Calcola Vo/Vi") << L{"type 8 30000", "click Command5"} << false << false;
        QTest::newRow("RB typed, graph") << L{"type 8 30000", "click Command6"} << false << false;
        QTest::newRow("f typed: not the circuit") << L{"type 5 1000"} << false << false;
        QTest::newRow("Azzera") << L{"click Command2"} << true << true;
        QTest::newRow("GBW typed, not entered") << L{"real", "gbw 2E6"} << false << true;
        QTest::newRow("GBW typed and entered") << L{"real", "gbw 2E6", "enter"} << false << false;
        QTest::newRow("GBW typed, real amplifier off") << L{"gbw 2E6"} << false << false;
        QTest::newRow("GBW not a number") << L{"real", "gbw 2E6x"} << false << true;
    }
    void toolResultsTurnGreyWhenStale()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, standardStale);
        QFETCH(bool, bodeStale);
        Window w;
        w.click("Command1");
        w.choose("actionStandardValues");
        w.choose("actionBode");
        auto* standard = w.form.workbench()->madeWindow<vorquel::ui::FormStandard>();
        auto* bode = w.form.workbench()->madeWindow<vorquel::ui::FormBode>();
        QVERIFY(standard && bode);
        const QString designed = testing::local(u("R = 10 kΩ, C = 11.25 nF, RA = 10 kΩ, RB = 29.29 kΩ"));
        QCOMPARE(standard->findChild<QLabel*>("standardDesign")->text(),
                 u("Progetto: fo = 2 kHz, B = 100 Hz; ") + designed);
        QCOMPARE(bode->findChild<QLabel*>("bodeCircuit")->text(), u("Circuito: ") + designed);

        for (const QString& step : steps) {
            const QStringList part = step.split(' ');
            if (part[0] == "type")
                w.type(part[1].toInt(), part[2]);
            else if (part[0] == "click")
                w.click(part[1].toLatin1().constData());
            else if (part[0] == "real")
                bode->findChild<QCheckBox*>("bodeRealAmp")->click();
            else if (part[0] == "gbw")
                bode->findChild<QLineEdit*>("bodeGbw")->setText(part[1]);
            else if (part[0] == "enter")
                QTest::keyClick(bode->findChild<QLineEdit*>("bodeGbw"), Qt::Key_Return);
        }
        w.messages.clear();
        const auto grey = [](const QLabel* l) {
            return l->palette().color(QPalette::WindowText) == QColor(128, 128, 128) &&
                   l->toolTip() == u("Valore non aggiornato: ricalcola");
        };
        for (const char* name : {"standardBestFo", "standardNearestRB", "standardIdealQ", "standardSensitivity"})
            QVERIFY2(grey(standard->findChild<QLabel*>(name)) == standardStale, name);
        QVERIFY(!grey(standard->findChild<QLabel*>("standardDesign")));
        for (const char* name : {"bodeFigures", "bodeMarkerFo", "bodeMarkerF2"})
            QVERIFY2(grey(bode->findChild<QLabel*>(name)) == bodeStale, name);
        QVERIFY(!grey(bode->findChild<QLabel*>("bodeCircuit")));
    }

    // After a complete tolerance run of the verification fields' circuit,
    // the time-response window's pole view draws 2000 of its circuits.
    void toleranceRunGivesThePoleViewItsCloud()
    {
        Window w;
        w.click("Command1");
        w.choose("actionTolerance");
        auto* tolerance = w.form.workbench()->madeWindow<vorquel::ui::FormTolerance>();
        QSignalSpy finished(tolerance, &vorquel::ui::FormTolerance::runFinished);
        QTest::mouseClick(tolerance->findChild<QPushButton*>(QStringLiteral("toleranceRun")), Qt::LeftButton);
        QVERIFY(finished.wait(60000) && finished.at(0).at(0).toBool());
        w.choose("actionTimeResponse");
        auto* time = w.form.workbench()->madeWindow<vorquel::ui::FormTime>();
        QVERIFY(time && time->isVisible());
        QCOMPARE(time->scene().boardCount(), vorquel::ui::TimeScene::MaxBoards);
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('\n')));
    }

    // File -> "Relazione PDF…" holds the standard values and the Bode view
    // worked out for its circuit, whether their windows were opened or not,
    // and the tolerance analysis only once one has run.
    void reportHoldsTheToolsSections()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const auto reportText = [&](Window& w, const QString& name) {
            const QString pdf = dir.filePath(name + ".pdf");
            vorquel::ui::setSaveFileChooser([pdf](QWidget*, const QString&, const QString&, const QString&, vorquel::ui::SaveOption*) { return pdf; });
            w.choose("actionReport");
            vorquel::ui::setSaveFileChooser({});
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            text.waitForFinished(30000);
            return QString::fromUtf8(text.readAllStandardOutput());
        };
        Window w;
        w.click("Command1");
        w.click("Command5");
        const QString plain = reportText(w, "plain");
        QVERIFY2(plain.contains(u("Verifica")), qPrintable(plain.left(400)));
        QVERIFY(plain.contains(u("Valori commerciali")));
        QVERIFY(plain.contains(u("Diagramma di Bode")));
        QVERIFY(!plain.contains(u("Analisi delle tolleranze")));
        QVERIFY(!w.form.workbench()->madeWindow<vorquel::ui::FormTolerance>());
        QVERIFY(!plain.contains(u("Risposta nel tempo")));

        w.choose("actionStandardValues");
        w.choose("actionBode");
        w.choose("actionTolerance");
        w.choose("actionTimeResponse");
        const QString tools = reportText(w, "tools");
        QVERIFY(tools.contains(u("Valori commerciali")));
        QVERIFY(tools.contains(u("Diagramma di Bode")));
        QVERIFY(tools.contains(u("Risposta nel tempo")));
        QVERIFY(!tools.contains(u("Analisi delle tolleranze"))); // made but never run
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('\n')));
    }

    // The bill of materials offers the last design's standard rows once there
    // is one: "Calcola" with the defaults, the nearest parts (12 nF for the
    // designed 11.25 nF, 30 k for 29.29 k), then a new design of R = 4.7 k.
    void billOfMaterialsFollowsTheDesign()
    {
        Window w;
        w.click("Command1");
        w.choose("actionTolerance");
        auto* tolerance = w.form.workbench()->madeWindow<vorquel::ui::FormTolerance>();
        tolerance->findChild<QLineEdit*>("toleranceRuns")->setText("500");
        QSignalSpy finished(tolerance, &vorquel::ui::FormTolerance::runFinished);
        QTest::mouseClick(tolerance->findChild<QPushButton*>("toleranceRun"), Qt::LeftButton);
        QVERIFY(finished.count() == 1 || finished.wait(20000));
        auto* row = tolerance->findChild<QComboBox*>("bomRow");
        auto* table = tolerance->findChild<QTableWidget*>("bomTable");
        QCOMPARE(table->item(1, 1)->text(), local("11.25 nF"));
        row->setCurrentIndex(1);
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("12 nF"));
        QCOMPARE(table->item(2, 1)->text(), QStringLiteral("30 kΩ"));
        w.type(4, QStringLiteral("4700"));
        w.click("Command1");
        QCOMPARE(table->item(0, 1)->text(), local("4.7 kΩ"));
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('\n')));
    }

    // The acceptance window is centred on the design's fo and B while the
    // circuit is the design's or one of its standard rows, on the circuit's
    // own once parts are typed; a result turns grey once the session's
    // circuit is another.
    void toleranceWindowFollowsTheDesign_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("centre");
        const QString design = u("Finestra centrata su fo = 2000 Hz, B = 100 Hz del progetto");
        QTest::newRow("after Calcola") << 0 << design;
        QTest::newRow("the best standard row") << 1 << design;
        QTest::newRow("C typed after Calcola") << 2 << u("del circuito nominale");
    }
    void toleranceWindowFollowsTheDesign()
    {
        QFETCH(int, how);
        QFETCH(QString, centre);
        Window w;
        w.click("Command1");
        if (how == 1) {
            w.choose("actionStandardValues");
            auto* standard = w.form.workbench()->madeWindow<vorquel::ui::FormStandard>();
            QTest::mouseClick(standard->findChild<QPushButton*>("useBest"), Qt::LeftButton);
        } else if (how == 2) {
            w.type(6, QStringLiteral("1.2E-08"));
        }
        w.choose("actionTolerance");
        vorquel::ui::FormTolerance* tolerance = w.form.workbench()->madeWindow<vorquel::ui::FormTolerance>();
        QVERIFY(tolerance);
        tolerance->findChild<QLineEdit*>("toleranceRuns")->setText("500");
        QSignalSpy finished(tolerance, &vorquel::ui::FormTolerance::runFinished);
        QTest::mouseClick(tolerance->findChild<QPushButton*>("toleranceRun"), Qt::LeftButton);
        QVERIFY(!finished.isEmpty() || finished.wait(10000));
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('\n')));
        const QString shown = tolerance->findChild<QLabel*>("toleranceCentre")->text();
        QVERIFY2(shown.endsWith(centre), qPrintable(shown));
        auto* yield = tolerance->findChild<QLabel*>("toleranceYield");
        QVERIFY(yield->toolTip().isEmpty());
        w.type(6, QStringLiteral("1.3E-08"));
        w.click("Command5");
        QCOMPARE(yield->toolTip(), u("Valore non aggiornato: ricalcola"));
    }

    // "Verifica con ngspice" draws ngspice's points over the Bode view of
    // the verified circuit, which it opens.
    void ngspiceCheckDrawsOverTheBodeView()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ngspice")).isEmpty())
            QSKIP("ngspice is not installed");
        Window w;
        w.click("Command1");
        w.click("Command5");
        w.choose("actionCheckSpice");
        vorquel::ui::FormBode* bode = w.form.workbench()->madeWindow<vorquel::ui::FormBode>();
        QVERIFY(bode && bode->isVisible());
        QCOMPARE(bode->scene().circuit().C, 1.1254e-8);
        QVERIFY(!bode->scene().spicePoints().f.empty());
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages[0].startsWith(u("Scarto massimo rispetto a ngspice: ")), qPrintable(w.messages[0]));
    }
};

QTEST_MAIN(TestTools)
#include "tst_tools.moc"
