// What the windows share: the one message seam and the twips geometry.
#include "form1.h"
#include "language.h"
#include "look.h"
#include "message.h"
#include "twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace vorquel::ui;

class TestCommon : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setMessageSink({}); }

    // Once a described window is set up, Qt's own dialogs and buttons
    // speak Italian: the file dialog's captions and the buttons' texts.
    void qtsOwnTextsInItalian_data()
    {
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
        QTest::newRow("German, then Italian") << QStringList{"de-DE", "it-IT"} << "de_DE.UTF-8" << false;
        QTest::newRow("French, then English") << QStringList{"fr-FR", "en-US", "it"} << "fr_FR.UTF-8" << true;
        QTest::newRow("neither") << QStringList{"de-DE", "de"} << "de_DE.UTF-8" << true;
        QTest::newRow("none at all") << QStringList{} << "ja_JP.UTF-8" << true;
        QTest::newRow("C") << QStringList{"C"} << "C" << false;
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
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        QVERIFY(useLanguage(Language::Italian));
        showMessage(nullptr, std::string_view("La capacità C non può essere 0!"));
        QCOMPARE(caught, (QStringList{QStringLiteral("The capacitance C cannot be 0!"),
                                      QString::fromUtf8("La capacità C non può essere 0!")}));
        QCOMPARE(cancel, QStringLiteral("Cancel"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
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
        Form1::setMessageSink([&](const QString& m) { caught << m; });
        showMessage(nullptr, QStringLiteral("due"));
        QCOMPARE(caught, QStringList{QStringLiteral("due")});
    }

    void withoutASinkAModalBoxTitledVorquel()
    {
        QString title, text;
        int buttons = -1;
        bool modal = false;
        QMessageBox::Icon icon = QMessageBox::Critical;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            buttons = static_cast<int>(box->buttons().size());
            modal = box->isModal();
            icon = box->icon();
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
        QTest::addColumn<QRect>("pixels");
        // 15 twips a pixel; right and bottom edges rounded on their own.
        QTest::newRow("Text2") << QList<int>{8880, 510, 2055, 285} << QRect(592, 34, 137, 19);
        QTest::newRow("Image1") << QList<int>{90, 1830, 6705, 3480} << QRect(6, 122, 447, 232);
        QTest::newRow("Form2 Picture1") << QList<int>{270, 240, 12255, 8445} << QRect(18, 16, 817, 563);
        QTest::newRow("a width under half a pixel") << QList<int>{0, 0, 7, 7} << QRect(0, 0, 0, 0);
        QTest::newRow("the same width from 7 twips spans a pixel") << QList<int>{7, 7, 7, 7} << QRect(0, 0, 1, 1);
    }
    void twipsRectRoundsEachEdge()
    {
        QFETCH(QList<int>, twips);
        QFETCH(QRect, pixels);
        QCOMPARE(twipsRect(twips[0], twips[1], twips[2], twips[3]), pixels);
    }
};

QTEST_MAIN(TestCommon)
#include "tst_common.moc"
