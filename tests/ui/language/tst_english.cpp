// The program in English, as a person whose interface language is English
// sees it: every window reached from the main window's commands and menus,
// walked widget by widget and action by action, holds no Italian text; the
// described windows keep their controls; a message comes in English; the
// choice under "Aiuto → Lingua" is stored for the next start.
#include "english.h"
#include "savechooser.h"
#include "language.h"
#include "window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using testing::Window;
using namespace vorquel::ui;

namespace {

// The texts meant to stay as they are in any language.
const QStringList Allowed{QStringLiteral("Italiano")};

// Every top-level window shown now, with the Italian texts found in it.
QStringList italianInShownWindows()
{
    QStringList found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() && !qobject_cast<QMenu*>(window))
            continue;
        for (const QString& text : vorquel::test::italianAmong(vorquel::test::readableTexts(window), Allowed))
            found << window->objectName() + QStringLiteral(" / ") + text;
    }
    return found;
}

// The lines of a PDF as pdftotext reads them, ligatures ("ﬁ") written as
// their letters.
QStringList pdfLines(const QString& path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestEnglish : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        QVERIFY(useLanguage(Language::English));
        QVERIFY(!vorquel::test::italianSourceTexts().isEmpty());
    }

    // The main window's commands, then each tool of its menu, one at a time.
    void noItalianLeft_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("main window") << QString();
        Window w;
        for (QAction* action : w.form.findChild<QMenu*>(QStringLiteral("menuTools"))->actions())
            if (!action->isSeparator() && action->objectName() != QLatin1String("actionCheckSpice"))
                QTest::newRow(qPrintable(action->objectName())) << action->objectName();
    }
    void noItalianLeft()
    {
        QFETCH(QString, action);
        Window w;
        for (const char* command : {"Command4", "Command1", "Command5", "Command6"})
            w.click(command);
        if (!action.isEmpty())
            w.choose(qPrintable(action));
        QCoreApplication::processEvents();
        const QStringList italian = italianInShownWindows();
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(QLatin1Char('\n'))));
    }

    // The whole report, with a section of every tool that has results for
    // its circuit, line by line: no Italian in it.
    void wholeReportInEnglish()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        testing::SaveChooser chooser(dir.filePath(QStringLiteral("report.pdf")));
        Window w;
        for (const char* command : {"Command4", "Command1", "Command5", "Command6"})
            w.click(command);
        for (QAction* action : w.form.findChild<QMenu*>(QStringLiteral("menuTools"))->actions())
            if (!action->isSeparator() && action->objectName() != QLatin1String("actionCheckSpice"))
                action->trigger();
        QWidget* tolerance = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("FormTolerance"))
                tolerance = top;
        QVERIFY(tolerance);
        tolerance->findChild<QLineEdit*>(QStringLiteral("toleranceRuns"))->setText(QStringLiteral("500"));
        auto* run = tolerance->findChild<QPushButton*>(QStringLiteral("toleranceRun"));
        run->click();
        QVERIFY(QTest::qWaitFor([run] { return run->isEnabled(); }, 30000));
        w.choose("actionReport");
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(QLatin1Char('\n'))));
        const QStringList lines = pdfLines(chooser.answer);
        QVERIFY(lines.size() > 100);
        for (const char* heading : {"Tolerance", "Bode", "Standard values"})
            QVERIFY2(lines.join(QLatin1Char('\n')).contains(QLatin1String(heading)), heading);
        const QStringList italian = vorquel::test::italianAmong(lines, Allowed);
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
    }

    // The described controls by their names, in English.
    void describedControlsInEnglish_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("english");
        QTest::newRow("Calcola") << "Command1" << "Calculate";
        QTest::newRow("Esci") << "Command3" << "Exit";
    }
    void describedControlsInEnglish()
    {
        QFETCH(QString, name);
        QFETCH(QString, english);
        Window w;
        QCOMPARE(w.form.findChild<QPushButton*>(name)->text().trimmed(), english);
    }

    // The words English, the numbers with the regional setting's separator.
    void numbersKeepTheRegionalSeparator()
    {
        Window w;
        w.click("Command1");
        w.click("Command5");
        // |Vo/Vi| of the designed circuit at the default f.
        const QString magnitude = w.label("Label17");
        const QChar separator = qEnvironmentVariableIsSet("VORQUEL_COMMA_LOCALE") ? QLatin1Char(',') : QLatin1Char('.');
        QVERIFY2(magnitude.contains(separator), qPrintable(magnitude));
        QVERIFY2(!magnitude.contains(separator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',')),
                 qPrintable(magnitude));
    }

    void aMessageInEnglish()
    {
        Window w;
        w.type(2, QString());
        w.click("Command1");
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(vorquel::test::italianAmong(w.messages).isEmpty(), qPrintable(w.messages.first()));
    }

    // "Aiuto → Lingua": the choice is stored, said to apply at the next
    // start, and the language in use stays as it is.
    void languageChosenForTheNextStart()
    {
        Window w;
        QAction* italian = w.form.findChild<QAction*>(QStringLiteral("actionLanguageItalian"));
        QVERIFY(italian);
        italian->trigger();
        QCOMPARE(chosenLanguage(), Language::Italian);
        QCOMPARE(currentLanguage(), Language::English);
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages.first().contains(QStringLiteral("next start")), qPrintable(w.messages.first()));
        w.form.findChild<QAction*>(QStringLiteral("actionLanguageEnglish"))->trigger();
        QCOMPARE(chosenLanguage(), Language::English);
        QCOMPARE(QSettings(QStringLiteral("Vorquel"), QStringLiteral("Vorquel")).value("language").toString(),
                 QStringLiteral("en"));
    }
};

QTEST_MAIN(TestEnglish)
#include "tst_english.moc"
