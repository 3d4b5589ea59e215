// Designs as files through the real main window: the menu bar above the
// client area, save and open of every field, the title and its modified
// mark, the question before changes are dropped, every kind of bad file,
// the atomic save, recent files, tool sections and the command line. The
// dialogs are answered through their seam, messages caught through the
// window's. Run once with a point and once under an Italian regional
// setting; the recent files go to a settings folder of the test's own.
// Last, the questions, dialogs, messages and command line in English.
#include "commandline.h"
#include "designfiles.h"
#include "english.h"
#include "filedialogs.h"
#include "formbode.h"
#include "language.h"
#include "messages.h"
#include "savechooser.h"
#include "shown.h"
#include "window.h"
#include "workbench.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <fcntl.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>

using testing::Window;
using vorquel::ui::SaveChoice;

// The question test keeps this type in a column of its data table, and QTest carries column values
// through the meta-type system. The macro specialises a Qt template, so it must stand at global
// scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(SaveChoice)

namespace {

// The literals of this test hold characters such as Ω, è, … and —, which are several bytes each in
// UTF-8. Reading them as Latin-1 would give two or three wrong characters for each and the
// comparisons would fail.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// What the person answers to the dialogs, and how often each was asked.
struct Answers {
    // An empty path stands for a dialog the person dismissed, which is how Qt's own file dialogs
    // report it. A test that leaves these two alone therefore only counts how often the dialog
    // came.
    QString open;
    QString save;
    // The defaults of both questions are the cautious ones: a question that a test did not expect
    // keeps the design and the file, and the checks that follow then fail.
    SaveChoice choice = SaveChoice::Cancel;
    bool overwrite = false;
    int opens = 0, saves = 0, questions = 0, overwrites = 0;
    // Both questions write here, so it holds the name given to the last one of either kind.
    QString askedAbout;
    QString suggested; // the path "Salva con nome…" offered last

    // The four functions capture this object, not the answers, so a test may change an answer
    // between two commands and the next dialog gives the new one. For the same reason an Answers
    // must stay where it was built while the seam holds its functions.
    Answers()
    {
        vorquel::ui::FileDialogs d;
        d.openFileName = [this](QWidget*, const QString&) { ++opens; return open; };
        d.saveFileName = [this](QWidget*, const QString& suggestion) {
            ++saves;
            suggested = suggestion;
            return save;
        };
        d.saveChanges = [this](QWidget*, const QString& name) {
            ++questions;
            askedAbout = name;
            return choice;
        };
        d.overwriteChanged = [this](QWidget*, const QString& name) {
            ++overwrites;
            askedAbout = name;
            return overwrite;
        };
        vorquel::ui::setFileDialogs(std::move(d));
    }
    // Takes the functions out of the seam, since they point to this object. The English tests
    // further down call the real dialogs and count on nothing being left here by an earlier test.
    ~Answers() { vorquel::ui::setFileDialogs({}); }
};

// A file that cannot be opened gives a text that no design holds, so it cannot be confused with a
// file that exists and is empty.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Replaces what the file held. The checks return from this helper alone: a failure is recorded,
// but the calling test goes on to its next line.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Texts no command would write, one per field, and the view not at start.
const QStringList Typed = {u("1,5"), u(" 2000 "), u(""), u("abc"), u("Ω1E3"), u("1E-5"), u("-0"),
                           u("12.5E+02"), u("\"q\"\\"), u("7")};

void typeAll(Window& w)
{
    // Controls count from 1 and the list from 0: Text3 gets Typed[2], the empty text, and Text10
    // gets Typed[9], "7".
    for (int n = 1; n <= 10; ++n)
        w.type(n, Typed[n - 1]);
    w.view20fo();
}

// Gives the texts in the order Text1 to Text10, the order of Typed, Defaults and the argument of
// designJson, so the lists compare directly and a failure names the first index that differs.
QStringList fieldTexts(const Window& w)
{
    QStringList texts;
    for (int n = 1; n <= 10; ++n)
        texts << w.text(n)->text();
    return texts;
}

// Option2 is the button of the view that the file writes as "20fo"; when it is not checked the
// tests take the view to be "2fo".
bool view20fo(const Window& w)
{
    return w.form.findChild<QRadioButton*>("Option2")->isChecked();
}

// A design file as another program would write it, with the fields given.
QByteArray designJson(const QStringList& texts, const char* view)
{
    QJsonObject fields;
    for (int n = 1; n <= 10; ++n)
        fields[QStringLiteral("Text%1").arg(n)] = texts[n - 1];
    QJsonObject root{{"format", "vorquel"}, {"version", 1}, {"fields", fields}, {"view", view}};
    // The default indented form puts one space after each colon. The tests that patch these bytes
    // search for pieces such as "version": 1 with that space, and a replace that finds nothing
    // changes nothing without a word.
    return QJsonDocument(root).toJson();
}

// Permissions stop no one who runs as root: there the rows that need them
// run as "nobody" for the moment (the group stays root's, so folders are
// opened to the group as to others), and root comes back after.
class WithoutRoot {
public:
    // The real and effective user change while the saved one stays 0; that is what allows the
    // destructor to become root again. For a process that is not root nothing happens, and
    // m_dropped stays false.
    WithoutRoot()
    {
        if (::geteuid() == 0)
            m_dropped = ::setresuid(65534, 65534, 0) == 0;
    }
    // Only a change that succeeded is undone. Held in a std::optional, it is undone by reset(), or
    // at the latest when the test returns early through a failed check.
    ~WithoutRoot()
    {
        if (m_dropped)
            (void)::setresuid(0, 0, 0);
    }
    // True for an ordinary user as well as for a root that was dropped. It is false only when the
    // process is root and could not change, and the rows that need permissions are skipped then.
    bool ok() const { return ::geteuid() != 0; }

private:
    bool m_dropped = false;
};

// The texts of a window just opened, Text1 to Text10: fields 5 to 9 start empty. "Nuovo" has to
// bring back exactly these.
const QStringList Defaults = {u("10000"), u("2000"), u("100"), u("10000"), {}, {}, {}, {}, {}, u("1000")};

using vorquel::test::InEnglish;

// Runs answer on the modal window of type W as soon as one shows, while
// it lives; the window is shown by the code under test, which waits on it.
template <class W>
struct WhenShown {
    QTimer timer;
    // The code under test blocks in the dialog's own event loop, which still runs timers, so a
    // poll every 10 ms reaches the window from inside. Build this before the call that opens the
    // dialog; afterwards is too late. The lambda holds this, so the object must not be copied or
    // moved.
    explicit WhenShown(std::function<void(W*)> answer)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, answer] {
            // A modal window of another type does not match the cast and is left alone, and the
            // poll goes on.
            if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget())) {
                // Stopped before the answer runs, so that an answer which itself lets events
                // through is not given twice.
                timer.stop();
                answer(window);
            }
        });
        timer.start();
    }
};

} // namespace

// QTest runs the private slots in the order they stand, filling the table of a test from the slot
// of the same name ending in _data. initTestCase runs once at the start and init before each test
// and each row. Tests share the two folders but build their own Window, so what passes from one
// test to another can only be files and what init does not clear.
class TestFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;
    // Not emptied between tests. A test that needs a name to be free has to use one of its own or
    // remove it afterwards: mkfifo, for one, fails on a name already taken.
    QTemporaryDir m_dir;

    // Only builds the name: the file need not exist, and the name may contain a slash, as
    // "nota.txt/progetto.vorquel" does further down.
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid() && m_dir.isValid());
        // Open to "nobody" too, for the rows about permissions.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                        | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                        | QFileDevice::ExeOther));
        // Has to come before the first window, because setPath acts only on QSettings objects made
        // after it. Both formats are redirected, so that neither reaches the settings of the
        // person who runs the test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }

    void init()
    {
        // Empties the recent files before each row; refusesBadFiles relies on this when it wants
        // the list still empty. The temporary object is destroyed at the end of the statement,
        // which writes the change out before a Window reads the settings.
        QSettings(QStringLiteral("Vorquel"), QStringLiteral("Vorquel")).clear();
    }

    void menuBarAboveTheClientArea()
    {
        Window w;
        auto* bar = w.form.findChild<QMenuBar*>("MenuBar");
        QVERIFY(bar);
        QStringList titles;
        // The ampersands are kept in the comparison, so the keyboard letters of the menus are
        // checked along with their names.
        for (QAction* menu : bar->actions())
            titles << menu->text();
        QCOMPARE(titles, (QStringList{"&File", "&Strumenti", "&Aiuto"}));
        QCOMPARE(w.form.toolsMenu()->title(), QStringLiteral("&Strumenti"));
        struct Expected {
            const char* name;
            const char* text;
            QKeySequence key;
        };
        // The keys are Qt's standard ones, so the table asks for whatever the running platform
        // uses. The empty braces of the last row demand that the action has no shortcut.
        const Expected actions[] = {
            {"actionNew", "&Nuovo", QKeySequence::New},
            {"actionOpen", "&Apri…", QKeySequence::Open},
            {"actionSave", "&Salva", QKeySequence::Save},
            {"actionSaveAs", "Salva &con nome…", QKeySequence::SaveAs},
            {"actionQuit", "&Esci", QKeySequence::Quit},
            {"actionAbout", "&Informazioni su Vorquel", {}},
        };
        for (const Expected& e : actions) {
            auto* a = w.form.findChild<QAction*>(e.name);
            QVERIFY2(a, e.name);
            QCOMPARE(a->text(), u(e.text));
            QCOMPARE(a->shortcut(), e.key);
        }
        QCOMPARE(w.form.findChild<QMenu*>("menuRecent")->title(), QStringLiteral("Apri &recenti"));

        // 11985 x 7965 twips of client area right under the bar, the status
        // bar under it; the window is the three together and nothing more.
        const QWidget* client = w.client();
        // A pixel is 15 twips here: 11985 / 15 = 799 and 7965 / 15 = 531.
        QCOMPARE(client->size(), QSize(799, 531));
        // QRect::bottom() is the last row inside the rectangle, top + height - 1, so the widget
        // below starts at bottom() + 1 when there is neither a gap nor an overlap.
        QCOMPARE(client->geometry().top(), bar->geometry().bottom() + 1);
        QCOMPARE(client->geometry().left(), 0);
        QVERIFY(bar->height() > 0);
        const QWidget* status = w.form.findChild<QWidget*>("StatusBar");
        QVERIFY(status && status->height() > 0);
        QCOMPARE(status->geometry().top(), client->geometry().bottom() + 1);
        QCOMPARE(w.form.size(), QSize(799, 531 + bar->height() + status->height()));
        // Equal limits mean that the window cannot be resized.
        QCOMPARE(w.form.minimumSize(), w.form.maximumSize());
        // A control keeps its place in the client area: Text2 at 8880, 510.
        QCOMPARE(w.text(2)->mapTo(client, QPoint(0, 0)), QPoint(592, 34));
        // 8880 / 15 = 592 and 510 / 15 = 34. Measured from the window instead of the client area,
        // only the height of the menu bar is added.
        QCOMPARE(w.text(2)->mapTo(&w.form, QPoint(0, 0)), QPoint(592, 34 + bar->height()));
    }

    void roundTripOfEveryField()
    {
        Answers answers;
        Window w;
        typeAll(w);
        answers.save = path("giro.vorquel");
        w.choose("actionSave"); // no file yet: asks where
        QCOMPARE(answers.saves, 1);
        QVERIFY(w.messages.isEmpty());

        // Read by another parser: texts, not numbers, exactly as typed.
        const QJsonObject root = QJsonDocument::fromJson(bytesOf(answers.save)).object();
        QCOMPARE(root["format"].toString(), QStringLiteral("vorquel"));
        QCOMPARE(root["version"].toInt(), 1);
        QCOMPARE(root["view"].toString(), QStringLiteral("20fo"));
        // toString() gives an empty string for a JSON number, so a field written as a number would
        // fail here, whatever its value; only the third text, empty in itself, could not tell the
        // difference.
        for (int n = 1; n <= 10; ++n)
            QCOMPARE(root["fields"][QStringLiteral("Text%1").arg(n)].toString(), Typed[n - 1]);

        // Nothing has changed since the save, so no question is due. If one came, the default
        // answer Cancel would keep the typed texts and the next check would fail.
        w.choose("actionNew");
        QCOMPARE(fieldTexts(w), Defaults);
        QVERIFY(!view20fo(w));

        answers.open = answers.save;
        w.choose("actionOpen");
        QCOMPARE(fieldTexts(w), Typed);
        QVERIFY(view20fo(w));
        QVERIFY(w.messages.isEmpty());
        // Not numbers, put back as they were: the command says so as usual.
        w.click("Command1");
        // The whole list is compared, so a second message, or an earlier one, fails the check too.
        QCOMPARE(w.messages, QStringList{testing::message(vorquel::msg::RADesign.bad)});
    }

    void shortcutsReachTheMenu()
    {
        Answers answers;
        Window w;
        // Shortcuts are delivered only to the active window. Without the wait the keys could
        // arrive before the window system has activated it.
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        answers.save = path("tasti.vorquel");
        QTest::keySequence(&w.form, QKeySequence::Save);
        QCOMPARE(answers.saves, 1);
        QVERIFY(QFile::exists(answers.save));
        // The path to open is left empty, so nothing is read: only the arrival of the command is
        // checked.
        QTest::keySequence(&w.form, QKeySequence::Open);
        QCOMPARE(answers.opens, 1);
    }

    void opensAFileOfAnotherLocale()
    {
        // Written by hand with points; the comma run opens the same texts.
        const QStringList texts = {u("1.5E4"), u("2000.5"), u("100"), u("1E4"), u("2000"),
                                   u("112.54E-10"), u("10000"), u("292.93E+02"), u("10000"), u("5")};
        writeBytes(path("punti.vorquel"), designJson(texts, "2fo"));
        Window w;
        // The file asks for "2fo", which is also the view at the start. Moving to the other view
        // first makes the change back visible.
        w.view20fo();
        QVERIFY(w.form.openFile(path("punti.vorquel")));
        // The texts must return letter for letter: "1.5E4" neither becomes 15000 nor gets a comma
        // in the run with the Italian setting.
        QCOMPARE(fieldTexts(w), texts);
        QVERIFY(!view20fo(w));
        // The fields work as typed: the verification reads them at once.
        w.click("Command5");
        QVERIFY(w.messages.isEmpty());
        QVERIFY(testing::showsNumberOrWord(w.label("Label17")));
    }

    void openClearsResultsAndNewPutsBackTheStart()
    {
        Answers answers;
        Window w;
        w.click("Command4"); // Dimensiona: R turns blue
        w.click("Command1");
        w.click("Command5");
        w.click("Command6");
        QVERIFY(w.form.form2() && w.form.form2()->isVisible());
        QVERIFY(!w.label("Label9").isEmpty() && !w.label("Label17").isEmpty());
        // Text2 serves as the sample of the ordinary colour; Text4 is the field that Command4
        // colours. Comparing the two avoids tying the test to a colour of the desktop theme.
        const QColor normal = w.text(2)->palette().color(QPalette::Text);
        QVERIFY(w.text(4)->palette().color(QPalette::Text) != normal);
        const double R = w.form.state().R;

        w.choose("actionNew"); // no file open: no question
        QCOMPARE(answers.questions, 0);
        QCOMPARE(fieldTexts(w), Defaults);
        // The results of the calculation and of the verification must all go, since they would
        // describe a design that is no longer in the fields.
        for (const char* label : {"Label9", "Label11", "Label12", "Label16", "Label17", "Label19"})
            QVERIFY2(w.label(label).isEmpty(), label);
        QCOMPARE(w.text(4)->palette().color(QPalette::Text), normal);
        QVERIFY(w.form.form2()->isVisible()); // no graph window closes
        QCOMPARE(w.form.state().R, R);         // the window state is the commands' own
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Vorquel"));
    }

    void titleAndModifiedMark()
    {
        Answers answers;
        Window w;
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Vorquel"));
        QVERIFY(w.form.windowFilePath().isEmpty());
        w.type(2, "3000");
        QVERIFY(!w.form.isWindowModified()); // no file: nothing to mark

        answers.save = path("titolo.vorquel");
        w.choose("actionSaveAs");
        // windowTitle() returns the text as it was set, with the [*] placeholder still in it. Qt
        // turns the placeholder into an asterisk, or into nothing, only in the title it shows.
        QCOMPARE(w.form.windowTitle(), u("titolo.vorquel[*] — Vorquel"));
        QCOMPARE(w.form.windowFilePath(), answers.save);
        QVERIFY(!w.form.isWindowModified());

        // The mark comes from comparing the design with the saved one, not from the act of typing:
        // 100 to 200 sets it, and 200 back to 100 takes it away.
        w.type(3, "200");
        QVERIFY(w.form.isWindowModified());
        w.type(3, "100"); // back as saved
        QVERIFY(!w.form.isWindowModified());
        w.view20fo();
        QVERIFY(w.form.isWindowModified());
        w.choose("actionSave");
        QCOMPARE(answers.saves, 1); // a file open: saved in place
        QVERIFY(!w.form.isWindowModified());
        w.click("Command1"); // results fill the verification fields
        QVERIFY(w.form.isWindowModified());
    }

    void asksOnceBeforeDroppingChanges_data()
    {
        // Holds "close" for the window frame, or else the object name of the button or menu action
        // that the test will trigger.
        QTest::addColumn<QString>("how");
        QTest::addColumn<SaveChoice>("choice");
        QTest::addColumn<bool>("dropped"); // the window closed or shows another design
        QTest::newRow("frame, Annulla") << "close" << SaveChoice::Cancel << false;
        QTest::newRow("frame, Non salvare") << "close" << SaveChoice::Discard << true;
        QTest::newRow("frame, Salva") << "close" << SaveChoice::Save << true;
        QTest::newRow("Esci button, Annulla") << "Command3" << SaveChoice::Cancel << false;
        QTest::newRow("Esci menu, Salva") << "actionQuit" << SaveChoice::Save << true;
        QTest::newRow("Nuovo, Annulla") << "actionNew" << SaveChoice::Cancel << false;
        QTest::newRow("Nuovo, Non salvare") << "actionNew" << SaveChoice::Discard << true;
        QTest::newRow("Apri, Annulla") << "actionOpen" << SaveChoice::Cancel << false;
        QTest::newRow("Apri, Salva") << "actionOpen" << SaveChoice::Save << true;
    }

    // Gives the window a file, changes one field and then tries to leave the design in the way the
    // row names. A single question must come whichever way is taken, and the answer decides three
    // things: whether the window or design goes, whether the open dialog follows, and whether the
    // file is written.
    void asksOnceBeforeDroppingChanges()
    {
        QFETCH(QString, how);
        QFETCH(SaveChoice, choice);
        QFETCH(bool, dropped);
        Answers answers;
        const QString file = path("domanda.vorquel");
        const QString other = path("altro.vorquel");
        // The other design has the starting texts, so its view, "20fo", is what shows later that
        // it has been opened.
        writeBytes(other, designJson(Defaults, "20fo"));
        Window w;
        answers.save = file;
        // The window needs a file first: without one no question would come, as noFileNoQuestion
        // shows.
        w.choose("actionSaveAs");
        const QByteArray saved = bytesOf(file);
        w.type(2, "4321");
        answers.choice = choice;
        answers.open = other;

        if (how == "close")
            w.form.close();
        else if (how == "Command3")
            w.click("Command3");
        else
            w.choose(how.toLatin1().constData());

        // Exactly one: the button and the menu command also close the window, and must not add a
        // question to the one that closing asks.
        QCOMPARE(answers.questions, 1);
        QCOMPARE(answers.askedAbout, QStringLiteral("domanda.vorquel"));
        QVERIFY(w.messages.isEmpty());
        const bool closing = how == "close" || how == "Command3" || how == "actionQuit";
        if (closing)
            QCOMPARE(w.form.isVisible(), !dropped);
        if (!dropped) {
            QCOMPARE(w.text(2)->text(), QStringLiteral("4321")); // nothing lost
            QVERIFY(w.form.isWindowModified());
            // The question comes before the open dialog, so after "Annulla" the person is not
            // asked for a file at all.
            QCOMPARE(answers.opens, 0);
        }
        if (how == "actionOpen" && dropped)
            QVERIFY(view20fo(w)); // the other file is open
        const bool written = choice == SaveChoice::Save;
        // The file may change only through "Salva". After "Non salvare" it must still hold the
        // bytes of the first save, although the window has closed or moved on.
        QCOMPARE(bytesOf(file) != saved, written);
        if (written)
            QVERIFY(bytesOf(file).contains("\"Text2\": \"4321\""));
    }

    // Text2 has been changed, but the design has no file, so the button closes the window without
    // asking.
    void noFileNoQuestion()
    {
        Answers answers;
        Window w;
        w.type(2, "4321");
        w.click("Command3");
        QCOMPARE(answers.questions, 0);
        QVERIFY(!w.form.isVisible());
    }

    void refusesBadFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // "" with a kind for the others
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // The name serves both as the row's name and as the file's, and the expected message
        // quotes it. Rows of a kind other than "file" and "unreadable" ignore the bytes, as the
        // test makes those files by other means.
        const auto row = [](const char* name, const QByteArray& bytes, const char* message,
                            const char* kind = "file") {
            QTest::newRow(name) << u(name) << bytes << QString::fromLatin1(kind) << u(message);
        };
        const QByteArray good = designJson(Defaults, "2fo");
        QByteArray longText = good;
        // One character over the limit of 1000. The search text exists because the sixth starting
        // text is empty.
        longText.replace("\"Text6\": \"\"", "\"Text6\": \"" + QByteArray(1001, '1') + "\"");
        QByteArray wrongType = good;
        // Without its quotes the value becomes a JSON number, so the file is still valid JSON and
        // only the type is wrong.
        wrongType.replace("\"Text3\": \"100\"", "\"Text3\": 100");
        QByteArray newer = good;
        newer.replace("\"version\": 1", "\"version\": 2");

        row("testo.vorquel", "fo = 2000\nB = 100\n",
            "Il file \"testo.vorquel\" non è un progetto di Vorquel: non contiene un testo JSON valido.");
        row("lista.vorquel", "[\"vorquel\", 1]", "Il file \"lista.vorquel\" non è un progetto di Vorquel.");
        // Half of a good design is a beginning without its end, and it must get a message of its
        // own, different from the one for text that is not JSON.
        row("troncato.vorquel", good.left(good.size() / 2),
            "Il file \"troncato.vorquel\" è incompleto: il testo finisce prima della fine del progetto.");
        row("vuoto.vorquel", "", "Il file \"vuoto.vorquel\" è vuoto.");
        // The length is given because the bytes contain zeros: built from the literal alone, the
        // array would stop at the first one, after 8 of the 20 bytes.
        row("immagine.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20),
            "Il file \"immagine.png\" non è un progetto di Vorquel: non contiene un testo JSON valido.");
        // A valid JSON object that even has a "version", but no "format": it must be turned away
        // as a foreign file, not as a Vorquel design with a field of the wrong type.
        row("package.json", "{\"name\": \"x\", \"version\": \"1.0.0\", \"dependencies\": {}}",
            "Il file \"package.json\" non è un progetto di Vorquel.");
        row("nuovo.vorquel", newer,
            "Il file \"nuovo.vorquel\" è stato creato con una versione più recente di Vorquel: aggiornare il "
            "programma per aprirlo.");
        row("tipo.vorquel", wrongType,
            "Il file \"tipo.vorquel\" non si può aprire: il valore di \"fields.Text3\" è di un tipo sbagliato.");
        row("lungo.vorquel", longText,
            "Il file \"lungo.vorquel\" non si può aprire: il testo di \"fields.Text6\" supera i 1000 caratteri.");
        row("grande.vorquel", {},
            "Il file \"grande.vorquel\" è troppo grande per essere un progetto di Vorquel (più di 1 MiB).", "large");
        row("enorme.vorquel", {},
            "Il file \"enorme.vorquel\" è troppo grande per essere un progetto di Vorquel (più di 1 MiB).", "sparse");
        row("assente.vorquel", {}, "Il file \"assente.vorquel\" non esiste.", "missing");
        // The content is a good design, so the permission alone can be the reason for the refusal.
        row("chiuso.vorquel", good,
            "Il file \"chiuso.vorquel\" non si può leggere: manca il permesso o il disco non risponde.",
            "unreadable");
        row("cartella.vorquel", {}, "\"cartella.vorquel\" è una cartella, non un progetto di Vorquel.", "folder");
        row("tubo.vorquel", {},
            "\"tubo.vorquel\" non è un file normale e non si può aprire come progetto di Vorquel.", "fifo");
        row("zeri.vorquel", {},
            "\"zeri.vorquel\" non è un file normale e non si può aprire come progetto di Vorquel.", "devzero");
    }

    // Makes the file of the row's kind, puts a window in a state unlike the start, with a result,
    // odd texts and the second view, then opens the file. One message must come and nothing in the
    // window may move: no field, view, result, title or recent file.
    void refusesBadFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString file = m_dir.filePath(name);
        if (kind == "file" || kind == "unreadable") {
            writeBytes(file, bytes);
        } else if (kind == "large") {
            // Good JSON, but one byte over the limit.
            QByteArray big = designJson(Defaults, "2fo");
            // The piece goes in right after the opening brace. It adds 8 bytes before the blanks
            // and 3 after them, 11 in all, and the blanks number 1048576 - size - 10. The total is
            // 1048577, one byte over 1 MiB.
            big.insert(1, "\"pad\": \"" + QByteArray((1 << 20) - big.size() - 10, ' ') + "\", ");
            writeBytes(file, big);
            QCOMPARE(QFileInfo(file).size(), qint64(1 << 20) + 1);
        } else if (kind == "sparse") {
            // 8 GiB that take no room on disk: reading it whole would not end well.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(8) << 30));
        } else if (kind == "folder") {
            QVERIFY(QDir(m_dir.path()).mkpath(name));
        } else if (kind == "fifo") {
            // Opening a pipe for reading in the ordinary way waits until someone writes to it. No
            // one does here, so a window that tried would hang the test instead of failing it.
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (kind == "devzero") {
            // /dev/zero has no end, so reading up to the end would not return. It is reached
            // through a link, and the message must give the link's name, the one the person chose.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        }
        std::optional<WithoutRoot> user;
        if (kind == "unreadable") {
            // The permissions go before root is dropped, as only the owner of the file or root may
            // change them. An ordinary user who owns the file loses the right to read it in the
            // same way.
            QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions{}));
            user.emplace();
            if (!user->ok())
                QSKIP("run as root, who reads any file, and cannot drop root here");
        }

        Answers answers;
        Window w;
        w.click("Command1"); // a result shows too
        typeAll(w);
        const QStringList before = fieldTexts(w);
        // Taken after the typing, so it is the label as it stands just before the failed open.
        const QString result = w.label("Label9");
        answers.open = file;
        // No file is open yet, so the changed texts raise no question and the path goes straight
        // to the reader.
        w.choose("actionOpen");
        QCOMPARE(w.messages, QStringList{message});
        QCOMPARE(fieldTexts(w), before);
        QVERIFY(view20fo(w));
        QCOMPARE(w.label("Label9"), result);
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Vorquel"));
        QVERIFY(w.form.files()->recentFiles().isEmpty());
        // Root must be back before the file is removed, since the folder can be written only by
        // its owner.
        user.reset();
        QFile::remove(file);
    }

    void saveFailureKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        const QString tail = u(" Il file di prima, se c'era, è intatto.");
        QTest::newRow("read-only folder")
            << "readonly"
            << u("Il progetto non è stato salvato in \"vecchio.vorquel\": manca il permesso di scrittura.") + tail;
        // A file-size limit makes the write fail half-way, as a full disk would.
        QTest::newRow("write stops half-way")
            << "sizelimit"
            << u("Il progetto non è stato salvato in \"vecchio.vorquel\": la scrittura non è riuscita.") + tail;
    }

    void saveFailureKeepsTheOldFile()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        // A folder of its own: one row takes away the right to write in it, and the end of the
        // test wants to find a single file there.
        QTemporaryDir dir;
        const QString file = dir.filePath("vecchio.vorquel");
        Answers answers;
        Window w;
        answers.save = file;
        w.choose("actionSaveAs");
        const QByteArray old = bytesOf(file);
        // Makes sure that the old file really holds the old value; otherwise the later comparison
        // of the bytes would prove little.
        QVERIFY(old.contains("\"Text2\": \"2000\""));
        w.type(2, "5000");

        rlimit saved{};
        std::optional<WithoutRoot> user;
        if (how == "readonly") {
            const auto readAndEnter = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
            // The folder can still be entered and read, so the old file is found as usual and only
            // the creation or replacement of a file in it fails.
            QVERIFY(QFile::setPermissions(dir.path(), readAndEnter));
            user.emplace();
            if (!user->ok())
                QSKIP("run as root, who writes into any folder, and cannot drop root here");
        } else {
            // The default action of this signal ends the process. Ignored, it lets the write past
            // the limit return with an error, which is what the window has to handle. It stays
            // ignored for the rest of the run.
            std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
            rlimit small = saved;
            // A design is longer than 64 bytes, so the write begins and then stops. Only the soft
            // limit is lowered; the hard one stays, which allows the old value to be put back.
            small.rlim_cur = 64;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        w.choose("actionSave");
        // Everything is put back before the first check, because a failed check returns at once.
        // The size limit holds for the whole process and would otherwise also stop the files of
        // the tests that follow.
        user.reset();
        if (how == "readonly")
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        else
            ::setrlimit(RLIMIT_FSIZE, &saved);

        QCOMPARE(w.messages, QStringList{message});
        QCOMPARE(bytesOf(file), old);
        // Hidden files are listed too, so a temporary file left behind by the failed save would
        // show up here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vecchio.vorquel"});
        QVERIFY(w.form.isWindowModified()); // still unsaved
        QCOMPARE(w.text(2)->text(), QStringLiteral("5000"));
    }

    void saveRefusesWhatCouldNotBeOpened()
    {
        Answers answers;
        Window w;
        // One character over the 1000 that opening accepts. The save must refuse it, or it would
        // write a file that this same program then turns away.
        w.type(3, QString(1001, QLatin1Char('1')));
        answers.save = path("troppo.vorquel");
        w.choose("actionSave");
        QCOMPARE(w.messages, QStringList{u("Il progetto non è stato salvato in \"troppo.vorquel\": il testo di "
                                           "\"fields.Text3\" supera i 1000 caratteri.")});
        QVERIFY(!QFile::exists(answers.save));
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Vorquel"));
    }

    // Uses an ordinary file as if it were a folder. Only the start of the message is checked, not
    // the reason it gives, and the file in the way must keep its content.
    void saveIntoAPathThroughAFile()
    {
        Answers answers;
        Window w;
        writeBytes(path("nota.txt"), "x");
        answers.save = path("nota.txt/progetto.vorquel");
        w.choose("actionSave");
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].startsWith(u("Il progetto non è stato salvato in \"progetto.vorquel\"")));
        QCOMPARE(bytesOf(path("nota.txt")), QByteArray("x"));
    }

    void recentFiles()
    {
        Answers answers;
        Window w;
        for (int i = 1; i <= 9; ++i) {
            // The number goes into Text10 so that, when a file is opened again, the field tells
            // which one it was.
            w.type(10, QString::number(i));
            answers.save = path(qPrintable(QStringLiteral("r%1.vorquel").arg(i)));
            w.choose("actionSaveAs");
        }
        auto* menu = w.form.findChild<QMenu*>("menuRecent");
        QStringList shown;
        // The menu may hold entries that are hidden, so only the visible ones count. Nine files
        // were saved and eight show, newest first: r1 has dropped off.
        for (QAction* a : menu->actions())
            if (a->isVisible())
                shown << a->text();
        QCOMPARE(shown, (QStringList{"&1 r9.vorquel", "&2 r8.vorquel", "&3 r7.vorquel", "&4 r6.vorquel",
                                     "&5 r5.vorquel", "&6 r4.vorquel", "&7 r3.vorquel", "&8 r2.vorquel"}));
        // A second window reads the same list.
        Window again;
        QCOMPARE(again.form.files()->recentFiles().size(), 8);
        QCOMPARE(again.form.files()->recentFiles().constFirst(), path("r9.vorquel"));

        // Entries count from 1, so the third of r9, r8, r7 is r7. Opening it moves it to the front
        // and the list becomes r7, r9, r8, r6 and so on.
        again.choose("actionRecent3"); // r7: N = 7
        QCOMPARE(again.text(10)->text(), QStringLiteral("7"));
        QCOMPARE(again.form.files()->recentFiles().constFirst(), path("r7.vorquel"));

        QFile::remove(path("r8.vorquel"));
        // The same position now means r8. Its file is gone, so the open fails with a message, the
        // entry leaves the list and the design of r7 stays in the window.
        again.choose("actionRecent3"); // now r8, gone
        QCOMPARE(again.messages, QStringList{u("Il file \"r8.vorquel\" non esiste.")});
        QVERIFY(!again.form.files()->recentFiles().contains(path("r8.vorquel")));
        QCOMPARE(again.text(10)->text(), QStringLiteral("7"));
    }

    void toolSections()
    {
        Answers answers;
        Window w;
        QString runs = "500";
        QStringList loads;
        // The first function gives the tool's texts for the file and for the comparison with the
        // saved design; the second puts texts back into the tool. Here the local runs plays the
        // tool, and loads records each time the second one is called.
        w.form.addFileSection(
            "tolerance", [&] { return std::map<std::string, std::string>{{"runs", runs.toStdString()}}; },
            [&](const std::map<std::string, std::string>& texts) {
                const auto it = texts.find("runs");
                // A section without the key means the tool's default, 100. "Nuovo" relies on this:
                // it calls the function with no "runs" and the tool goes back to its start.
                runs = it == texts.end() ? QStringLiteral("100") : QString::fromStdString(it->second);
                loads << runs;
            });
        answers.save = path("strumenti.vorquel");
        w.choose("actionSave");
        QCOMPARE(QJsonDocument::fromJson(bytesOf(answers.save))["tools"]["tolerance"]["runs"].toString(),
                 QStringLiteral("500"));
        runs = "900";
        // The variable changed behind the window's back, with no field to signal it, so the
        // comparison with the saved design has to be asked for.
        w.form.refreshModified();
        QVERIFY(w.form.isWindowModified());
        answers.choice = SaveChoice::Discard;
        w.choose("actionNew");
        // This is the first and only load so far: registering the section did not call the
        // function, as no texts were waiting for it.
        QCOMPARE(loads, QStringList{"100"}); // the tool's defaults
        answers.open = answers.save;
        w.choose("actionOpen");
        // The value saved was 500, so neither the dropped 900 nor the default 100 may appear here.
        QCOMPARE(loads, (QStringList{"100", "500"}));

        // A section no tool has claimed rides along to the next save, and a
        // tool made later gets it.
        QByteArray withLater = bytesOf(answers.save);
        withLater.replace("\"tools\": {", "\"tools\": {\"amplifier\": {\"gbw\": \"1E6\"}, ");
        writeBytes(path("dopo.vorquel"), withLater);
        QVERIFY(w.form.openFile(path("dopo.vorquel")));
        w.choose("actionSave");
        QCOMPARE(QJsonDocument::fromJson(bytesOf(path("dopo.vorquel")))["tools"]["amplifier"]["gbw"].toString(),
                 QStringLiteral("1E6"));
        QString gbw;
        // The section is waiting from the file just opened, so the function is called during the
        // registration itself. The variable gbw, empty until then, has its value on the very next
        // line.
        w.form.addFileSection(
            "amplifier", [&] { return std::map<std::string, std::string>{{"gbw", gbw.toStdString()}}; },
            [&](const std::map<std::string, std::string>& texts) { gbw = QString::fromStdString(texts.at("gbw")); });
        QCOMPARE(gbw, QStringLiteral("1E6"));
        // Handing a waiting section to its tool is not a change by the person, so the design must
        // still count as saved.
        QVERIFY(!w.form.files()->isModified());
    }

    // Settings of a later version, of any type, in a claimed section and at
    // the top, open without a word and go back into the file on "Salva".
    void keepsWhatItDoesNotKnow()
    {
        Window w;
        QString runs = "500";
        w.form.addFileSection(
            "tolerance", [&] { return std::map<std::string, std::string>{{"runs", runs.toStdString()}}; },
            [&](const std::map<std::string, std::string>& texts) {
                const auto it = texts.find("runs");
                runs = it == texts.end() ? QStringLiteral("100") : QString::fromStdString(it->second);
            });
        Answers answers;
        answers.save = path("dopo2.vorquel");
        w.choose("actionSave");
        QByteArray later = bytesOf(answers.save);
        // Adds a number and an object next to the one text that the tool knows. The tool's
        // function takes a map of strings, so values of these types cannot pass through it and
        // have to be kept elsewhere.
        later.replace("\"runs\": \"500\"", "\"runs\": \"700\", \"seed\": 42, \"curve\": {\"points\": [1, 2]}");
        later.replace("\"format\": \"vorquel\",", "\"format\": \"vorquel\", \"author\": {\"n\": 7},");
        writeBytes(answers.save, later);
        // Opened again, so that the window takes the patched file as the one it last saw and the
        // save below has nothing to ask about.
        QVERIFY(w.form.openFile(answers.save));
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(runs, QStringLiteral("700"));
        QVERIFY(!w.form.files()->isModified());
        runs = "800";
        w.choose("actionSave");
        const QJsonDocument saved = QJsonDocument::fromJson(bytesOf(answers.save));
        QCOMPARE(saved["tools"]["tolerance"]["runs"].toString(), QStringLiteral("800"));
        QCOMPARE(saved["tools"]["tolerance"]["seed"].toInt(), 42);
        // Index 1 is the second element of the list [1, 2], so the nested values have come back as
        // well.
        QCOMPARE(saved["tools"]["tolerance"]["curve"]["points"][1].toInt(), 2);
        QCOMPARE(saved["author"]["n"].toInt(), 7);
        w.choose("actionNew");
        answers.save = path("nuovo2.vorquel");
        w.choose("actionSaveAs");
        // The unknown entries belong to the design they were read with. After "Nuovo" they must
        // not slip into the next file.
        QVERIFY(!QJsonDocument::fromJson(bytesOf(answers.save)).object().contains("author"));
    }

    // The exports' dialog starts in the folder of the last export while no
    // design is open, and beside the open design once there is one.
    void exportsStartBesideTheOpenDesign()
    {
        QTemporaryDir designs, exports;
        const QString file = designs.filePath("progetto.vorquel");
        writeBytes(file, designJson(Defaults, "2fo"));
        Window w;
        // Calculates and verifies before exporting, so that each of the three exports has a
        // verified circuit to write.
        const auto exportVerified = [&w] {
            w.click("Command1");
            w.click("Command5");
            w.choose("actionExportSpice");
        };
        testing::SaveChooser chooser(exports.filePath("prima.cir"));
        exportVerified();
        // The first export has written prima.cir and so set the last folder used. From here on the
        // answer is empty, and only the folder that the dialog was offered matters.
        chooser.answer.clear();
        exportVerified();
        QCOMPARE(QFileInfo(chooser.offered).absolutePath(), exports.path());
        QVERIFY(w.form.openFile(file));
        exportVerified();
        QCOMPARE(QFileInfo(chooser.offered).absolutePath(), designs.path());
        QCOMPARE(chooser.asked, 3);
        QVERIFY(w.messages.isEmpty());
    }

    // "Salva con nome" onto a pipe: refused with its message, the pipe left.
    void saveAsRefusesWhatIsNotAFile()
    {
        Answers answers;
        Window w;
        answers.save = path("uscita.vorquel");
        // A save that writes straight into a pipe would wait for a reader, and one that renames a
        // new file over it would destroy it. The test expects neither.
        QCOMPARE(::mkfifo(QFile::encodeName(answers.save).constData(), 0600), 0);
        w.choose("actionSaveAs");
        QCOMPARE(w.messages, QStringList{u("Il progetto non è stato salvato in \"uscita.vorquel\": non è un file "
                                           "normale ma una periferica, una pipe o un socket, e non viene sostituito.")});
        struct stat info {};
        // lstat looks at the name itself, so the check would also notice if the pipe had been
        // replaced by a link or by a regular file.
        QVERIFY(::lstat(QFile::encodeName(answers.save).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Vorquel"));
        QFile::remove(answers.save);
    }

    // The title as the window system shows it: the modified mark where the
    // title puts it, whatever the file's name holds.
    void aMarkInTheNameStaysInTheName_data()
    {
        QTest::addColumn<QString>("name");
        // Qt reads [*] in a title as the place of the modified mark, and a doubled [*][*] as the
        // plain text [*]. A name put into the title as it is would therefore lose characters or
        // show the mark in the wrong place, and the two rows cover both cases.
        QTest::newRow("[*] inside") << u("a[*]b.vorquel");
        QTest::newRow("[*] twice") << u("[*][*].vorquel");
        QTest::newRow("plain") << u("piano.vorquel");
    }
    void aMarkInTheNameStaysInTheName()
    {
        QFETCH(QString, name);
        Answers answers;
        Window w;
        answers.save = m_dir.filePath(name);
        w.choose("actionSaveAs");
        QVERIFY(w.messages.isEmpty());
        // This is the title handed to the window system, with the placeholder already replaced:
        // nothing while the design is as saved, an asterisk after the name once Text3 has changed.
        QCOMPARE(w.form.windowHandle()->title(), name + u(" — Vorquel"));
        w.type(3, "200");
        QCOMPARE(w.form.windowHandle()->title(), name + u("* — Vorquel"));
        QFile::remove(answers.save);
    }

    // A design saved before a tool had settings: opening the tool later
    // neither marks the title nor makes closing ask.
    void aToolOpenedLaterLeavesTheDesignUnchanged()
    {
        Answers answers;
        const QString file = path("prima.vorquel");
        {
            Window before;
            before.click("Command1"); // a circuit to verify, for the Bode view
            answers.save = file;
            before.choose("actionSaveAs");
        }
        // As a Vorquel before the tools wrote it: no "tools".
        QJsonObject old = QJsonDocument::fromJson(bytesOf(file)).object();
        // Leaves a design with no section for any tool, so the windows opened below find nothing
        // of theirs in it and start from their own defaults.
        old.remove("tools");
        writeBytes(file, QJsonDocument(old).toJson());
        Window w;
        QVERIFY(w.form.openFile(file));
        w.choose("actionTolerance");
        w.choose("actionBode");
        QVERIFY(w.messages.isEmpty());
        QVERIFY(!w.form.isWindowModified());
        // maybeSave() returns true when the caller may go on and drop the design. With nothing
        // changed it must do so without asking; after the click below, the answer Cancel makes it
        // return false.
        QVERIFY(w.form.files()->maybeSave());
        QCOMPARE(answers.questions, 0);
        // A change to a tool's settings still counts, in both.
        w.form.workbench()->madeWindow<vorquel::ui::FormBode>()->findChild<QCheckBox*>("bodeRealAmp")->click();
        QVERIFY(w.form.isWindowModified());
        answers.choice = SaveChoice::Cancel;
        QVERIFY(!w.form.files()->maybeSave());
        QCOMPARE(answers.questions, 1);
    }

    // "Salva" over a file another program has changed since it was opened
    // asks first; a file only this window wrote does not.
    void asksBeforeOverwritingAChangedFile_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("kept") << false;
        QTest::newRow("overwritten") << true;
    }
    void asksBeforeOverwritingAChangedFile()
    {
        QFETCH(bool, overwrite);
        Answers answers;
        answers.overwrite = overwrite;
        const QString file = path("condiviso.vorquel");
        writeBytes(file, designJson(Defaults, "2fo"));
        Window w;
        QVERIFY(w.form.openFile(file));
        w.type(2, "3000");
        w.choose("actionSave");
        // The file is still as this window read it, so the save goes through without the question.
        // The window must then take its own new bytes as the known state, or the next save would
        // ask for no reason.
        QCOMPARE(answers.overwrites, 0);
        QVERIFY(bytesOf(file).contains("\"Text2\": \"3000\""));

        const QByteArray theirs = designJson(Typed, "20fo");
        // Plays the other program: the file changes behind the window after its last save.
        writeBytes(file, theirs);
        w.type(2, "4000");
        w.choose("actionSave");
        QCOMPARE(answers.overwrites, 1);
        QCOMPARE(answers.askedAbout, u("condiviso.vorquel"));
        QVERIFY(w.messages.isEmpty());
        // The two outcomes are opposite: kept, the file holds the other program's bytes and the
        // window stays marked; overwritten, the file holds this design and the mark goes.
        QCOMPARE(bytesOf(file) == theirs, !overwrite);
        QCOMPARE(w.form.isWindowModified(), !overwrite);
    }

    // A name that is not UTF-8 opens from the command line, by its bytes.
    void aNameThatIsNotUtf8OpensFromTheCommandLine()
    {
        // The bytes FF and FE do not occur in valid UTF-8, so decoding the name into a QString
        // loses them and the file could not be found again from that text.
        QByteArray native = QFile::encodeName(m_dir.path()) + "/progetto\xff\xfe.vorquel";
        QByteArray json = designJson(Typed, "20fo");
        {
            // Made with the system calls, because QFile takes its name as a QString and would
            // create a file with another name.
            const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, json.constData(), std::size_t(json.size())), ssize_t(json.size()));
            ::close(fd);
        }
        Window w;
        char program[] = "vorquel";
        // Shaped like the arguments of main: two entries and a closing null. The raw name travels
        // here, while line.file below carries only its decoded form.
        char* argv[] = {program, native.data(), nullptr};
        const vorquel::ui::CommandLine line =
            vorquel::ui::parseCommandLine({QStringLiteral("vorquel"), QString::fromLocal8Bit(native)});
        QVERIFY(line.error.isEmpty());
        QVERIFY(vorquel::ui::openFromCommandLine(w.form, 2, argv, line.file));
        QCOMPARE(fieldTexts(w), Typed);
        // The design opens and a message still comes: the file was read, but its name cannot be
        // kept as text, so the window stays without a file.
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages[0].contains(u("non è un testo UTF-8 valido")), qPrintable(w.messages[0]));
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Vorquel")); // "Salva" asks where
        ::unlink(native.constData());
    }

    void about()
    {
        Window w;
        w.choose("actionAbout");
        QCOMPARE(w.messages.size(), 1);
        const QString m = w.messages[0];
        // qVersion() is the version of the Qt library that is running, so the text must name that
        // one.
        for (const QString& part : {QStringLiteral("Vorquel 1.0.0"), QStringLiteral("Licenza"),
                                    QStringLiteral("vorquel@example.org"), QStringLiteral("Qt ") + qVersion()})
            QVERIFY2(m.contains(part), qPrintable(part));
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing") << QStringList{"vorquel"} << false << false << "" << "";
        QTest::newRow("a file") << QStringList{"vorquel", "a b.vorquel"} << false << false << "a b.vorquel" << "";
        QTest::newRow("--help") << QStringList{"vorquel", "--help"} << true << false << "" << "";
        QTest::newRow("-h") << QStringList{"vorquel", "-h"} << true << false << "" << "";
        QTest::newRow("--version") << QStringList{"vorquel", "--version"} << false << true << "" << "";
        QTest::newRow("-v") << QStringList{"vorquel", "-v"} << false << true << "" << "";
        // After "--" the arguments are no longer options, which leaves a way to open a file whose
        // name begins with a dash.
        QTest::newRow("a file named like an option")
            << QStringList{"vorquel", "--", "-x.vorquel"} << false << false << "-x.vorquel" << "";
        QTest::newRow("unknown long option")
            << QStringList{"vorquel", "--colore"} << false << false << "" << "opzione sconosciuta: --colore";
        QTest::newRow("unknown short option")
            << QStringList{"vorquel", "-q", "a.vorquel"} << false << false << "" << "opzione sconosciuta: -q";
        // An option that takes a value and stands last on the line is an error, not a file name
        // and not an unknown option.
        QTest::newRow("-style without its value")
            << QStringList{"vorquel", "-style"} << false << false << "" << "manca il valore dell'opzione -style";
        QTest::newRow("--platform without its value") << QStringList{"vorquel", "a.vorquel", "--platform"} << false
                                                      << false << "" << "manca il valore dell'opzione --platform";
        QTest::newRow("two files") << QStringList{"vorquel", "a.vorquel", "b.vorquel"} << false << false << ""
                                   << "si apre un solo FILE alla volta, non 2";
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, help);
        QFETCH(bool, version);
        QFETCH(QString, file);
        QFETCH(QString, error);
        const vorquel::ui::CommandLine line = vorquel::ui::parseCommandLine(arguments);
        QCOMPARE(line.help, help);
        QCOMPARE(line.version, version);
        QCOMPARE(line.file, file);
        QCOMPARE(line.error, error);
    }

    void aBadFileAtStartLeavesTheDefaults()
    {
        // Cut in the middle of a key, so the text ends inside an open string.
        writeBytes(path("rotto.vorquel"), "{\"format\": \"vorquel\", \"vers");
        Window w;
        QVERIFY(!w.form.openFile(path("rotto.vorquel")));
        QCOMPARE(w.messages, QStringList{u("Il file \"rotto.vorquel\" è incompleto: il testo finisce prima della "
                                           "fine del progetto.")});
        QCOMPARE(fieldTexts(w), Defaults);
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Vorquel"));
    }

    // English from here on: the tests above run with no translation at all.

    // The real questions, answered with their escape button.
    void englishQuestions_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("text");
        // Listed in alphabetical order, as the test sorts what it finds: the order of the buttons
        // in the box depends on the platform.
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("save changes") << false << "Save the changes to a.vorquel?"
                                      << QStringList{"Cancel", "Don't save", "Save"};
        QTest::newRow("overwrite a changed file")
            << true
            << "The file a.vorquel was changed by another program after Vorquel opened or saved it. Overwrite it "
               "with the design of this window?"
            << QStringList{"Cancel", "Overwrite"};
    }
    void englishQuestions()
    {
        QFETCH(bool, overwrite);
        QFETCH(QString, text);
        QFETCH(QStringList, buttons);
        const InEnglish language;
        QVERIFY(language.installed);
        QString shown;
        QStringList offered;
        // Set up before the question is asked, since the call below does not return until the box
        // has been answered.
        const WhenShown<QMessageBox> answer([&](QMessageBox* box) {
            shown = box->text();
            for (const QAbstractButton* button : box->buttons())
                offered << button->text();
            box->escapeButton()->click();
        });
        QWidget parent;
        // The two functions report refusal differently, one with false and the other with Cancel.
        // Both become one flag: true when the escape button left things as they were.
        const bool kept = overwrite ? !vorquel::ui::askOverwriteChanged(&parent, "a.vorquel")
                                    : vorquel::ui::askSaveChanges(&parent, "a.vorquel") == SaveChoice::Cancel;
        QVERIFY(kept);
        QCOMPARE(shown, text);
        offered.sort();
        QCOMPARE(offered, buttons);
    }

    void englishFileDialogs_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("title");
        QTest::newRow("open") << true << "Open design";
        QTest::newRow("save") << false << "Save design";
    }
    void englishFileDialogs()
    {
        QFETCH(bool, open);
        QFETCH(QString, title);
        const InEnglish language;
        QString shownTitle;
        QStringList filters;
        const WhenShown<QFileDialog> answer([&](QFileDialog* dialog) {
            shownTitle = dialog->windowTitle();
            filters = dialog->nameFilters();
            // A rejected dialog must come back as an empty path, the value by which the callers
            // recognise that nothing was chosen.
            dialog->reject();
        });
        QWidget parent;
        const QString chosen = open ? vorquel::ui::askOpenFileName(&parent, m_dir.path())
                                    : vorquel::ui::askSaveFileName(&parent, path("a.vorquel"));
        QVERIFY(chosen.isEmpty());
        QCOMPARE(shownTitle, title);
        QCOMPARE(filters, (QStringList{"Vorquel designs (*.vorquel)", "All files (*)"}));
    }

    // A design never saved is offered under an English name.
    void englishNameOffered()
    {
        // Stands before the window, so that the window is built with the translation already in
        // place.
        const InEnglish language;
        Answers answers;
        Window w;
        w.choose("actionSaveAs");
        QCOMPARE(answers.saves, 1);
        // The answer is empty, so nothing is saved; the name offered is recorded before the answer
        // is given.
        QCOMPARE(QFileInfo(answers.suggested).fileName(), QStringLiteral("filter.vorquel"));
    }

    void englishMessageOfANameThatIsNotUtf8()
    {
        const InEnglish language;
        const QByteArray native = QFile::encodeName(m_dir.path()) + "/nome\xff.vorquel";
        {
            const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            QVERIFY(fd >= 0);
            const QByteArray json = designJson(Defaults, "2fo");
            QCOMPARE(::write(fd, json.constData(), std::size_t(json.size())), ssize_t(json.size()));
            ::close(fd);
        }
        Window w;
        QVERIFY(w.form.files()->openNativeFile(native));
        // The message can only show the decoded name, so the expected text is built with the same
        // decoding, whatever character Qt puts in the place of the bad byte.
        const QString name = QFileInfo(QFile::decodeName(native)).fileName();
        QCOMPARE(w.messages, QStringList{QStringLiteral("The file name \"%1\" is not valid UTF-8 text: the design is "
                                                        "open without a name and \"Save\" will ask where to save it.")
                                             .arg(name)});
        ::unlink(native.constData());
    }

    void englishCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown long option") << QStringList{"vorquel", "--colore"} << "unknown option: --colore";
        QTest::newRow("unknown short option") << QStringList{"vorquel", "-q", "a.vorquel"} << "unknown option: -q";
        QTest::newRow("-style without its value") << QStringList{"vorquel", "-style"}
                                                  << "missing value of option -style";
        QTest::newRow("two files") << QStringList{"vorquel", "a.vorquel", "b.vorquel"}
                                   << "only one FILE opens at a time, not 2";
    }
    void englishCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const InEnglish language;
        QCOMPARE(vorquel::ui::parseCommandLine(arguments).error, error);
    }

    void englishHelp()
    {
        const InEnglish language;
        const QStringList lines = vorquel::ui::helpText().split('\n');
        QCOMPARE(lines.first(), QStringLiteral("Usage: vorquel [options] [FILE]"));
        // The whole help text is printed on failure, so that the line left in Italian can be seen
        // in its context.
        QVERIFY2(vorquel::test::italianAmong(lines).isEmpty(), qPrintable(lines.join('\n')));
    }
};

// Writes a main() that builds a QApplication, as the widgets need one, and runs the slots of the
// class. The .moc file is included below because a class with Q_OBJECT stands in a .cpp file,
// where its meta-object code has to be compiled in.
QTEST_MAIN(TestFiles)
#include "tst_files.moc"
