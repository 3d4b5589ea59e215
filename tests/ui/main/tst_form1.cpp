// The main window driven as a person would: type into the fields, click
// the buttons, read the labels, catch the message. Run once with a point and
// once under an Italian regional setting (comma). Last, the window in
// English: its captions in their fixed places, its menus, messages and
// report.
#include "english.h"
#include "language.h"
#include "messages.h"
#include "savechooser.h"
#include "shown.h"
#include "twips.h"
#include "window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using testing::local;
using testing::message;
using testing::Window;
namespace msg = vorquel::msg;
using vorquel::ui::Form1;

namespace {

// "Calcola" after typing RA, fo, B and R.
void design(Window& w, const QString& ra, const QString& fo, const QString& b, const QString& r)
{
    // The box numbers do not follow the order on screen: Text1 holds RA and Text2, Text3 and Text4
    // hold fo, B and R, while the Tab key visits fo, B, R and then RA.
    w.type(1, ra);
    w.type(2, fo);
    w.type(3, b);
    w.type(4, r);
    w.click("Command1");
}

QString sep()
{
    // Read from the system locale, so it follows the environment the test was started in. The
    // other tests do not call it: they pass the expected number through local(), written with a
    // point.
    return QLocale::system().decimalPoint();
}

QString u(const char* s)
{
    // The bytes are taken as UTF-8 whatever the system's own 8-bit encoding is, so Ω, °, φ and ≥
    // in the expected texts compare as single characters.
    return QString::fromUtf8(s);
}

// Built before main runs, when no translator can be installed yet. Having the text in a constant
// also helps inside the tests that fetch a column called message: that local variable hides the
// function of the same name.
const QString RAMissing = message(msg::RADesign.missing);
const QString FoZero = message(msg::FoZero);

using vorquel::test::InEnglish;

// Whether text drawn with font keeps inside area: on its one line within
// the width, or broken at its spaces when the control wraps it, its lines
// within the height and no word wider than the area.
bool fitsIn(const QFont& font, const QRect& area, const QString& text, bool wraps)
{
    // These are the metrics of the font passed in, not those of the control, so a caller can
    // measure at a natural width a caption that the control itself draws condensed.
    const QFontMetrics metrics(font);
    // A caption on one line is judged by its width alone. The height counts only once the text may
    // break into several lines.
    if (!wraps)
        return metrics.horizontalAdvance(text) <= area.width();
    // A word longer than the line cannot be broken by TextWordWrap, so the rectangle comes back
    // wider than the area and the width test below fails. Too many lines make it taller and the
    // height test fails.
    const QSize needed = metrics.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text).size();
    return needed.width() <= area.width() && needed.height() <= area.height();
}

// Where a control draws its caption, and with which font, at its natural
// width (a label condensed to fit counts as not fitting).
std::pair<QRect, QFont> captionArea(const QWidget* w)
{
    // A copy of the font, so that taking the stretch away here leaves the control as it is drawn.
    QFont font = w->font();
    font.setStretch(QFont::AnyStretch);
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        QStyleOptionButton option;
        // The style works out the contents from the option, so the option must carry the button's
        // own size, state and text before subElementRect is asked.
        option.initFrom(button);
        option.text = button->text();
        // Push buttons and radio buttons share the base class but not the layout: a radio button
        // loses room on one side to its indicator, so each kind needs its own sub-element.
        const bool push = qobject_cast<const QPushButton*>(w) != nullptr;
        const QRect area = w->style()->subElementRect(
            push ? QStyle::SE_PushButtonContents : QStyle::SE_RadioButtonContents, &option, w);
        return {area, font};
    }
    // No check is made here: whatever is not a button must be a QLabel, so a caller may pass only
    // these two kinds.
    const auto* label = static_cast<const QLabel*>(w);
    // contentsRect leaves out the frame but not the label's margin, which is taken off on all four
    // sides by hand.
    return {label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin()),
            font};
}

// The words of a PDF as pdftotext reads them, each run of white space one space.
QString pdfWords(const QString& path)
{
    // The lone dash makes pdftotext write to standard output instead of a file beside the PDF. If
    // the program does not start or gives no output, the result is an empty string, so the caller
    // looks for the program first and skips without it.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    text.waitForFinished(20000);
    // simplified() turns line ends into spaces too, so a phrase the page breaks over two lines is
    // still found as one.
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data only fills
// the table for the test of the same name, which then runs once per row, and each QFETCH name must
// match a column. Tests of the window build a new Window per run, so nothing typed in one row
// reaches the next. Messages collect in w.messages, which lets a test go on without a box to
// close.
class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void separatorFollowsTheRegionalSetting()
    {
        // ctest names the Italian setting of the comma runs in VORQUEL_COMMA_LOCALE.
        if (qEnvironmentVariableIsSet("VORQUEL_COMMA_LOCALE"))
            QCOMPARE(sep(), QStringLiteral(","));
        else
            QCOMPARE(sep(), QStringLiteral("."));
    }

    void startsWithItsDefaults()
    {
        // A Window just built, with no command run: the design fields and N come filled, the
        // verification fields Text5 to Text9 come empty until "Calcola" copies values into them.
        Window w;
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Vorquel"));
        QCOMPARE(w.text(2)->text(), QStringLiteral("2000"));
        QCOMPARE(w.text(3)->text(), QStringLiteral("100"));
        QCOMPARE(w.text(4)->text(), QStringLiteral("10000"));
        QCOMPARE(w.text(1)->text(), QStringLiteral("10000"));
        QCOMPARE(w.text(10)->text(), QStringLiteral("1000"));
        for (int n = 5; n <= 9; ++n)
            QVERIFY(w.text(n)->text().isEmpty());
        QVERIFY(w.form.findChild<QRadioButton*>("Option1")->isChecked());
        QVERIFY(!w.form.findChild<QRadioButton*>("Option2")->isChecked());
        // The alignment also carries vertical flags, so it is masked before the comparison.
        QCOMPARE(w.text(2)->alignment() & Qt::AlignRight, Qt::AlignRight);
        // Places come from twips at 15 per pixel, each edge rounded alone.
        QCOMPARE(w.text(2)->geometry(), QRect(592, 34, 137, 19));
        // All four numbers are multiples of 15 (90 / 15 = 6, 1830 / 15 = 122, 6705 / 15 = 447,
        // 3480 / 15 = 232), so rounding plays no part in this one.
        QCOMPARE(w.form.findChild<QWidget*>("Image1")->geometry(), vorquel::ui::twipsRect(90, 1830, 6705, 3480));
        QCOMPARE(w.label("Label8(11)"), u("[Ω]"));
        QCOMPARE(w.label("Label22"), u("[°]"));
        // Every control of the window is there under its own name.
        for (const char* name : {"Label1", "Label8(1)", "Label2", "Label3", "Label4", "Label6", "Image1",
                                 "Label5", "Label10", "Label23", "Label7(2)", "Label8(2)", "Label7(1)",
                                 "Label8(3)", "Label8(8)", "Label8(11)", "Label8(4)", "Label9", "Label8(5)",
                                 "Label8(10)", "Label11", "Label8(13)", "Label8(0)", "Label8(7)", "Label8(6)",
                                 "Label16", "Label8(14)", "Image2", "Label15", "Command4", "Label13",
                                 "Label12", "Label14", "Command1", "Command2", "Command3", "Label18",
                                 "Label8(9)", "Label24", "Label8(12)", "Label8(15)", "Label8(16)",
                                 "Label8(18)", "Label8(17)", "Label8(20)", "Label8(19)", "Command5",
                                 "Label20", "Label17", "Label21", "Label19", "Label22", "Command6", "Label25",
                                 "Label26", "Option1", "Option2"})
            QVERIFY2(w.form.findChild<QWidget*>(QString::fromLatin1(name)), name);
        // The client area holds the bottom row whole.
        QCOMPARE(w.text(2)->parentWidget(), w.client());
        // Only direct children: geometry() is given in the parent's coordinates, and a deeper
        // widget would be compared with the wrong rectangle.
        for (const QWidget* child : w.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(w.client()->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }

    // The status bar under the client area warns while the verification
    // fields hold an oscillator: 4 - K <= 0, K = 1 + RB/RA worked by hand.
    // The labels stay as they are; the graph's title says the same.
    void statusBarWarnsOfAnOscillator_data()
    {
        QTest::addColumn<QString>("ra");
        QTest::addColumn<QString>("rb");
        QTest::addColumn<QString>("k"); // as the warning shows it, with a point
        // An empty k marks a row where no warning may appear, whether the circuit is a filter or
        // the fields cannot be read.
        const QString none;
        QTest::newRow("K = 3.9293 below 4: a filter") << "10000" << "29293" << none;
        QTest::newRow("K = 3.99999 just below 4") << "10000" << "29999.9" << none;
        QTest::newRow("K = 4 at the edge") << "10000" << "30000" << "4.000";
        QTest::newRow("K = 4 with RA 8200, RB 24600") << "8200" << "24600" << "4.000";
        QTest::newRow("K = 5 above") << "10000" << "40000" << "5.000";
        QTest::newRow("K = 4.0005 rounds to 4.001") << "10000" << "30005" << "4.001";
        // The second character is a capital letter O and not a zero, so the text is not a number.
        QTest::newRow("RB not a number: nothing to judge") << "10000" << "3O000" << none;
        QTest::newRow("RA empty: nothing to judge") << "" << "30000" << none;
    }
    void statusBarWarnsOfAnOscillator()
    {
        QFETCH(QString, ra);
        QFETCH(QString, rb);
        QFETCH(QString, k);
        Window w;
        auto* bar = w.form.findChild<QWidget*>("StatusBar");
        QVERIFY(bar);
        auto* status = bar->findChild<QLabel*>("StatusMessage");
        QVERIFY(status);
        // The verification fields are still empty at the start, so there is no K and no text.
        QCOMPARE(status->text(), QString());
        // Kept to compare again once the warning shows: a bar that took its room from the client
        // area would move the layout made in twips.
        const int clientHeight = w.client()->height();
        // Under the client area, the window grown by it; the twips layout kept.
        QCOMPARE(bar->geometry().top(), w.client()->geometry().bottom() + 1);
        QCOMPARE(w.form.height(), w.client()->geometry().bottom() + 1 + bar->height());
        QVERIFY(bar->height() >= status->fontMetrics().height());
        // The expected size in pixels is 11985 / 15 = 799 by 7965 / 15 = 531.
        QCOMPARE(w.client()->size(), QSize(vorquel::ui::twipsToPixels(12105 - 120),
                                           vorquel::ui::twipsToPixels(7845 + 120)));

        w.click("Command1");
        QCOMPARE(status->text(), QString()); // the design, K = 3.9293
        // No command follows these two edits: the warning has to come from the typing itself. With
        // RA 10000 and RB 40000, K = 1 + 4 = 5 and the text reads 5.000.
        w.type(7, ra);
        w.type(8, rb);
        const QString warning =
            k.isEmpty() ? QString()
                        : u("Attenzione: con K = %1 ≥ 4 il circuito oscilla; i valori mostrati non descrivono un filtro")
                              .arg(local(k));
        QCOMPARE(status->text(), warning);
        // Checked in the rows without a warning too: the red belongs to the label and does not
        // come and go with the text.
        QCOMPARE(status->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // The same height with and without the text, so a warning cannot push the fields about.
        QCOMPARE(w.client()->height(), clientHeight);

        // The graph of that circuit says it in its title.
        if (!ra.isEmpty() && rb != "3O000") {
            // An oscillator is not an input error: the graph is drawn and no message comes, even
            // at K = 5. The two rows left out here hold an RA or RB that cannot be read.
            w.click("Command6");
            QVERIFY(w.messages.isEmpty());
            // The default view is Option1, so the graph opens in form2. Its title adds the same
            // sentence the status bar shows, after a dash.
            QCOMPARE(w.form.form2()->windowTitle(),
                     k.isEmpty() ? u("graficoVorquel") : u("graficoVorquel — ") + warning);
        }
        // Emptied, the fields hold no circuit to warn about.
        w.click("Command2");
        // After "Azzera" RA and RB are empty, which has to take the warning away along with the
        // values that caused it.
        QCOMPARE(status->text(), QString());
    }

    void designWithTheDefaults()
    {
        Window w;
        w.click("Command1");
        QVERIFY(w.messages.isEmpty());
        // Design results always show a point: they are copied into fields.
        QCOMPARE(w.label("Label9"), QStringLiteral("112.54E-10"));
        // K = 1 + RB/RA = 3.92929, so the gain at the centre is K / (4 - K) = 3.92929 / 0.0707107
        // = 55.57, and 20 log10 of it is 34.897 dB.
        QCOMPARE(w.label("Label11"), QStringLiteral("348.97E-01"));
        // RB = RA (3 - 1.41421 B/fo) = 10000 (3 - 0.0707107) = 29292.89, shown as 292.93E+02.
        QCOMPARE(w.label("Label16"), QStringLiteral("292.93E+02"));
        QCOMPARE(w.text(5)->text(), QStringLiteral("2000"));
        QCOMPARE(w.text(6)->text(), QStringLiteral("112.54E-10"));
        QCOMPARE(w.text(7)->text(), QStringLiteral("10000"));
        // The field receives the rounded text of the label, so a verification works with 29293
        // while the state still holds 29292.8932 after the design.
        QCOMPARE(w.text(8)->text(), QStringLiteral("292.93E+02"));
        QCOMPARE(w.text(9)->text(), QStringLiteral("10000"));
        const Form1::State& s = w.form.state();
        QCOMPARE(s.Fo, 2000.0);
        QCOMPARE(s.R, 10000.0);
        QCOMPARE(s.RA, 10000.0);
        // The state keeps RB before it is rounded for display; a comparison with the shown 29293
        // would miss by about 0.1.
        QVERIFY(qAbs(s.RB - 29292.8932) < 1e-3);
        QCOMPARE(s.C, 0.0); // the design keeps C to itself
    }

    void designChecksInOrder_data()
    {
        QTest::addColumn<QString>("ra");
        QTest::addColumn<QString>("fo");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("r");
        QTest::addColumn<QString>("message");
        QTest::newRow("RA first, even before fo 0") << "" << "0" << "100" << "10000" << RAMissing;
        // A decimal comma is refused under both regional settings: the expected message does not
        // depend on the run.
        QTest::newRow("RA bad") << "1,5" << "2000" << "100" << "10000"
                                << message(msg::RADesign.bad);
        QTest::newRow("fo 0") << "10000" << "0" << "100" << "10000" << FoZero;
        // Zero is judged by value and not by spelling, so 0.0, 00 and 0E5 bring the message for
        // zero and not the one for a bad number.
        QTest::newRow("fo 0.0 is zero too") << "10000" << "0.0" << "100" << "10000" << FoZero;
        QTest::newRow("fo missing") << "10000" << "" << "100" << "10000"
                                    << message(msg::Fo.missing);
        // 1E999 is well formed but beyond what a double can hold, and counts as a bad number.
        QTest::newRow("fo too large") << "10000" << "1E999" << "100" << "10000"
                                      << message(msg::Fo.bad);
        QTest::newRow("B 0") << "10000" << "2000" << "0" << "10000"
                             << message(msg::BZero);
        QTest::newRow("B 00") << "10000" << "2000" << "00" << "10000"
                              << message(msg::BZero);
        QTest::newRow("B missing") << "10000" << "2000" << "" << "10000"
                                   << message(msg::B.missing);
        QTest::newRow("R 0E5") << "10000" << "2000" << "100" << "0E5"
                               << message(msg::RZero);
        QTest::newRow("R leading space") << "10000" << "2000" << "100" << " 5"
                                         << message(msg::RDesign.bad);
        QTest::newRow("R missing") << "10000" << "2000" << "100" << ""
                                   << message(msg::RDesign.missing);
        // The limit is where RB would turn negative: 3 - 1.41421 B/fo < 0. With fo 1000 that is B
        // above about 2121.3, and 2200 is past it.
        QTest::newRow("B limit") << "10000" << "1000" << "2200" << "10000"
                                 << message(msg::BandLimit);
        QTest::newRow("B bad") << "10000" << "2000" << "1,5" << "10000" << message(msg::B.bad);
        // Two later fields wrong at once: the earlier one speaks.
        QTest::newRow("fo missing before B 0") << "10000" << "" << "0" << "10000" << message(msg::Fo.missing);
        QTest::newRow("B bad before R missing") << "10000" << "2000" << "1,5" << "" << message(msg::B.bad);
        // The limit compares two fields, yet it waits until every field has been read: with R
        // missing, B 2200 at fo 1000 is not reported.
        QTest::newRow("R missing before the B limit") << "10000" << "1000" << "2200" << ""
                                                      << message(msg::RDesign.missing);
    }
    void designChecksInOrder()
    {
        QFETCH(QString, ra);
        QFETCH(QString, fo);
        QFETCH(QString, b);
        QFETCH(QString, r);
        QFETCH(QString, message);
        Window w;
        design(w, ra, fo, b, r);
        // Comparing the whole list also proves that the check stops at the first fault, since a
        // second message would make the list longer.
        QCOMPARE(w.messages, QStringList{message});
        // Label9 and Label16 stand for the results of a design: a refused one must not leave some
        // of them written.
        QVERIFY(w.label("Label9").isEmpty());
        QVERIFY(w.label("Label16").isEmpty());
        // What the user typed stays as typed.
        QCOMPARE(w.text(1)->text(), ra);
        QCOMPARE(w.text(2)->text(), fo);
    }

    void bandLimitKeepsTheCopiedFields()
    {
        Window w;
        design(w, "4700", "1000", "2200", "22000");
        // B 2200 is over the limit of about 2121.3 for fo 1000, so the design is refused after its
        // fields were read.
        QCOMPARE(w.messages.size(), 1);
        // fo, R and RA are copied into the verification fields before the limit is tested, and
        // stay there after the refusal. C comes from the calculation itself, so Text6 is still
        // empty.
        QCOMPARE(w.text(5)->text(), QStringLiteral("1000"));
        QCOMPARE(w.text(9)->text(), QStringLiteral("22000"));
        QCOMPARE(w.text(7)->text(), QStringLiteral("4700"));
        QVERIFY(w.text(6)->text().isEmpty());
    }

    void designEdges()
    {
        Window w;
        // RA has no zero test: RA 0 gives RB 0.
        design(w, "0", "2000", "100", "10000");
        QVERIFY(w.messages.isEmpty());
        // RB is RA times a factor, so RA 0 gives 0 whatever the band is, and zero has its own full
        // form with three digits before the point.
        QCOMPARE(w.label("Label16"), QStringLiteral("000.00E+00"));
        // D = 0 is accepted.
        design(w, "10000", "1000", "2121.32", "10000");
        QVERIFY(w.messages.isEmpty());
        // B 2121.32 lies just inside the limit: 1.41421356 x 2121.32 / 1000 = 2.9999995, so RB is
        // about 10000 x 4.9E-07 = 0.0049. It must come out small and positive, with a negative
        // exponent and no minus in front.
        QVERIFY(!w.label("Label16").startsWith(QLatin1Char('-')));
        QVERIFY(w.label("Label16").contains(QStringLiteral("E-")));
        // A result that overflows shows a word, never "inf", and its field
        // keeps what it held.
        const QString before = w.text(6)->text();
        // B/fo is 0.1, well inside the limit, so only C fails: 1.414 / (2 pi 1E-300 1E-10) is
        // about 2.3E+309, past the largest double of about 1.8E+308.
        design(w, "10000", "1E-300", "1E-301", "1E-10");
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(w.label("Label9"), QStringLiteral("non definito"));
        QCOMPARE(w.text(6)->text(), before);
    }

    void resetEmptiesFieldsAndKeepsState()
    {
        Window w;
        w.click("Command1");
        // The view is moved off its default, otherwise a reset that put Option1 back would pass
        // unseen.
        w.form.findChild<QRadioButton*>("Option2")->setChecked(true);
        w.click("Command2");
        for (int n = 1; n <= 10; ++n)
            QVERIFY(w.text(n)->text().isEmpty());
        for (const char* name : {"Label9", "Label16", "Label11", "Label12", "Label17", "Label19"})
            QVERIFY(w.label(name).isEmpty());
        // "Azzera" clears what is shown but not the state: the R read by the last design is still
        // there.
        QCOMPARE(w.form.state().R, 10000.0);
        QVERIFY(w.form.findChild<QRadioButton*>("Option2")->isChecked());
        // "Calcola" on the empty fields reports RA first.
        w.click("Command1");
        // The state still holds an RA, so this message proves that "Calcola" reads the fields
        // again and does not fall back on old values.
        QCOMPARE(w.messages, QStringList{RAMissing});
    }

    void resetAfterEveryCommand()
    {
        // Every result filled first: design, suggestion, verification, both
        // graphs.
        Window w;
        w.click("Command1");
        // "Dimensiona" is part of the run because Label12 is filled by no other command, and the
        // checks below want all six results filled.
        w.click("Command4");
        w.click("Command5");
        w.click("Command6");
        w.form.findChild<QRadioButton*>("Option2")->setChecked(true);
        // The second graph goes to the other window: form2 takes the view chosen by Option1, form3
        // the one chosen by Option2.
        w.click("Command6");
        QVERIFY(w.messages.isEmpty());
        const char* const results[] = {"Label9", "Label16", "Label11", "Label12", "Label17", "Label19"};
        // If a field were empty already, finding it empty after the reset would prove nothing.
        for (int n = 1; n <= 10; ++n)
            QVERIFY2(!w.text(n)->text().isEmpty(), qPrintable(w.text(n)->objectName()));
        for (const char* name : results)
            QVERIFY2(!w.label(name).isEmpty(), name);

        QMap<QString, QString> captions;
        for (const QLabel* label : w.form.findChildren<QLabel*>())
            captions[label->objectName()] = label->text();
        // The six results are meant to be emptied, so they are taken out of the captions that must
        // not change.
        for (const char* name : results)
            captions.remove(QString::fromLatin1(name));
        // A copy and not a reference: the state is read again after the reset and must be compared
        // with how it was.
        const Form1::State before = w.form.state();
        const QString gmax2 = w.form.form2()->label("Label1")->text();
        const QString fo3 = w.form.form3()->label("Label7")->text();

        w.click("Command2");

        for (int n = 1; n <= 10; ++n)
            QVERIFY2(w.text(n)->text().isEmpty(), qPrintable(w.text(n)->objectName()));
        for (const char* name : results)
            QVERIFY2(w.label(name).isEmpty(), name);
        // Every other caption, the window state, the blue of R, the view
        // and both graphs stay.
        for (auto it = captions.cbegin(); it != captions.cend(); ++it)
            QCOMPARE(w.form.findChild<QLabel*>(it.key())->text(), it.value());
        const Form1::State& after = w.form.state();
        QCOMPARE(after.R, before.R);
        QCOMPARE(after.C, before.C);
        QCOMPARE(after.RA, before.RA);
        QCOMPARE(after.RB, before.RB);
        QCOMPARE(after.K, before.K);
        QCOMPARE(after.Fo, before.Fo);
        QCOMPARE(after.InputError, before.InputError);
        // The sample containers are compared whole, so a reset that emptied or recomputed them
        // differently would show here.
        QCOMPARE(after.GainSamples, before.GainSamples);
        QCOMPARE(after.PhaseSamples, before.PhaseSamples);
        QCOMPARE(w.text(4)->palette().color(QPalette::Text), QColor(0, 0, 255));
        QVERIFY(w.form.findChild<QRadioButton*>("Option2")->isChecked());
        QVERIFY(!w.form.findChild<QRadioButton*>("Option1")->isChecked());
        QVERIFY(w.form.form2()->isVisible() && w.form.form3()->isVisible());
        QCOMPARE(w.form.form2()->label("Label1")->text(), gmax2);
        QCOMPARE(w.form.form3()->label("Label7")->text(), fo3);
        // Each graph still holds its two curves, so the drawings are kept and not just the windows
        // around them.
        QCOMPARE(w.form.form2()->picture1()->curves().size(), std::size_t(2));
        QCOMPARE(w.form.form3()->picture1()->curves().size(), std::size_t(2));
    }

    void exitClosesEveryWindow()
    {
        Window w;
        w.click("Command1");
        w.click("Command6");
        QVERIFY(w.form.form2() && w.form.form2()->isVisible());
        w.click("Command3");
        QVERIFY(!w.form.isVisible());
        // The graph window is closed but still exists, so form2() can be asked about it after the
        // exit.
        QVERIFY(!w.form.form2()->isVisible());
    }

    void deletingTheWindowDeletesTheGraphs()
    {
        // Created with new so that the test can choose the moment of destruction and look at the
        // graph afterwards.
        auto* w = new Window;
        w->click("Command1");
        w->form.findChild<QRadioButton*>("Option2")->setChecked(true);
        w->click("Command6");
        // A QPointer turns null by itself when its object is destroyed. A plain pointer would keep
        // its old value and could not tell.
        QPointer<QWidget> graph = w->form.form3();
        QVERIFY(graph);
        delete w;
        QVERIFY(!graph);
    }

    // ---- keyboard and screen readers ----

    void tabFollowsReadingOrder()
    {
        Window w;
        w.form.activateWindow();
        // Focus moves only inside an active window, so the keys wait for the activation.
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        w.text(2)->setFocus();
        QStringList order{w.form.focusWidget()->objectName()};
        // The start plus 23 presses gives 24 names. The last must be Text2 again, which shows that
        // the chain closes after 23 different stops.
        for (int i = 0; i < 23; ++i) {
            QTest::keyClick(w.form.focusWidget(), Qt::Key_Tab);
            order << w.form.focusWidget()->objectName();
        }
        // Each result follows the button that writes it. The unselected view
        // button is reached with the arrow keys, as in any group of option
        // buttons.
        const QStringList expected{"Text2",   "Text3",    "Text4",   "Text1",    "Command4", "Label12",
                                   "Command1", "Label9",  "Label11", "Label16",  "Command2", "Command3",
                                   "Text5",   "Text7",    "Text9",   "Text6",    "Text8",    "Command5",
                                   "Label17", "Label19",  "Text10",  "Option1",  "Command6", "Text2"};
        QCOMPARE(order, expected);
    }

    void enterRunsTheSectionsCommand()
    {
        Window w;
        // Enter belongs to the section the field is in: from B it runs the design, from C the
        // verification and from N the graph. Each step uses what the one before it filled in.
        QTest::keyClick(w.text(3), Qt::Key_Return);
        QCOMPARE(w.label("Label9"), QStringLiteral("112.54E-10"));
        QTest::keyClick(w.text(6), Qt::Key_Enter);
        QCOMPARE(w.label("Label17"), local("55.58E+00"));
        // Checked before Enter in N, so the graph that appears next can only come from that key
        // press.
        QVERIFY(!w.form.form2());
        QTest::keyClick(w.text(10), Qt::Key_Return);
        QVERIFY(w.form.form2() && w.form.form2()->isVisible());
        QVERIFY(w.messages.isEmpty());
        // Enter in an empty design field reports like "Calcola" does.
        w.type(1, "");
        // RA is the first field "Calcola" checks, so emptying it is enough to know which message
        // must come.
        QTest::keyClick(w.text(1), Qt::Key_Return);
        QCOMPARE(w.messages, QStringList{RAMissing});
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("fo") << "Text2" << "fo [Hz]";
        QTest::newRow("B") << "Text3" << "B [Hz]";
        QTest::newRow("R") << "Text4" << u("R [Ω]");
        QTest::newRow("RA") << "Text1" << u("RA [Ω]");
        QTest::newRow("C result") << "Label9" << "C [F]";
        QTest::newRow("A result") << "Label11" << "A [dB]";
        QTest::newRow("RB result") << "Label16" << u("RB [Ω]");
        QTest::newRow("suggested R") << "Label12" << u("R [Ω]");
        QTest::newRow("f") << "Text5" << "f [Hz]";
        QTest::newRow("verification C") << "Text6" << "C [F]";
        QTest::newRow("verification RB") << "Text8" << u("RB [Ω]");
        QTest::newRow("magnitude") << "Label17" << "|Vo/Vi|";
        QTest::newRow("phase") << "Label19" << u("fase [°]");
        QTest::newRow("N") << "Text10" << "N punti";
        QTest::newRow("Calcola") << "Command1" << "Calcola";
        QTest::newRow("Dimensiona") << "Command4" << "Dimensiona";
        QTest::newRow("Grafico") << "Command6" << "Grafico di Vo/Vi";
    }
    void accessibleNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        Window w;
        QWidget* widget = w.form.findChild<QWidget*>(control);
        // Asked through the accessibility interface and not the widget's property, because this is
        // what a screen reader receives.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), name);
        // The description tells apart controls with the same name: "R [Ω]" names both the field
        // Text4 and the suggestion in Label12.
        QVERIFY(!face->text(QAccessible::Description).isEmpty());
    }

    void everyFieldAndButtonIsNamed()
    {
        Window w;
        for (const QWidget* widget : w.form.findChildren<QWidget*>()) {
            // The property itself is read here. Through the interface a button without a name
            // would answer with its caption and the gap would not show.
            if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractButton*>(widget))
                QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
    }

    // ---- "Dimensiona " ----

    void suggestionLadder_data()
    {
        QTest::addColumn<QString>("fo");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("R");
        // The ladder starts just above 0.5, which is itself refused. Each step includes its upper
        // bound: 5, 50, 500, 5000, 50000 and 100000 still get the larger R, and a value just over
        // gets the next one.
        QTest::newRow("0.51") << "0.51" << "20E+04" << 200000.0;
        QTest::newRow("5 upper bound included") << "5" << "20E+04" << 200000.0;
        QTest::newRow("5.01") << "5.01" << "15E+04" << 150000.0;
        QTest::newRow("50") << "50" << "15E+04" << 150000.0;
        QTest::newRow("50.01") << "50.01" << "10E+04" << 100000.0;
        QTest::newRow("500") << "500" << "10E+04" << 100000.0;
        QTest::newRow("2000") << "2000" << "10E+03" << 10000.0;
        QTest::newRow("5000") << "5000" << "10E+03" << 10000.0;
        QTest::newRow("5000.5") << "5000.5" << "75E+02" << 7500.0;
        QTest::newRow("50000") << "50000" << "75E+02" << 7500.0;
        QTest::newRow("50001") << "50001" << "50E+02" << 5000.0;
        QTest::newRow("100000") << "100000" << "50E+02" << 5000.0;
        QTest::newRow("100000.1") << "100000.1" << "25E+02" << 2500.0;
        QTest::newRow("1E9") << "1E9" << "25E+02" << 2500.0;
    }
    void suggestionLadder()
    {
        QFETCH(QString, fo);
        QFETCH(QString, shown);
        QFETCH(double, R);
        Window w;
        w.type(2, fo);
        w.click("Command4");
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(w.label("Label12"), shown);
        // The field receives the same text as the label, for example 75E+02, so the design must be
        // able to read that notation.
        QCOMPARE(w.text(4)->text(), shown);
        // The suggestion goes into the state as a number as well, without waiting for "Calcola".
        QCOMPARE(w.form.state().R, R);
        QCOMPARE(w.text(4)->palette().color(QPalette::Text), QColor(0, 0, 255));
    }

    void suggestionBelowTheLadderKeepsThePreviousR()
    {
        Window w;
        // The design comes first to put 10000 into the state: otherwise there would be no earlier
        // R to keep.
        w.click("Command1");
        w.type(2, "0.5");
        w.click("Command4");
        QCOMPARE(w.messages, QStringList{message(msg::NoSuggestion)});
        QVERIFY(w.label("Label12").isEmpty());
        QCOMPARE(w.form.state().R, 10000.0);
    }

    void suggestionMessages_data()
    {
        QTest::addColumn<QString>("fo");
        QTest::addColumn<QString>("message");
        QTest::newRow("0") << "0" << FoZero;
        QTest::newRow("empty") << "" << message(msg::Fo.missing);
        QTest::newRow("comma") << "2,5"
                               << message(msg::Fo.bad);
    }
    void suggestionMessages()
    {
        QFETCH(QString, fo);
        QFETCH(QString, message);
        Window w;
        w.type(2, fo);
        w.click("Command4");
        QCOMPARE(w.messages, QStringList{message});
        QVERIFY(w.label("Label12").isEmpty());
        // A refused suggestion leaves R as it was in the field, here the default.
        QCOMPARE(w.text(4)->text(), QStringLiteral("10000"));
    }

    void suggestionChecksFoAlone()
    {
        // The other design fields may be empty or wrong: only fo is read.
        Window w;
        w.type(1, "");
        w.type(3, "1,5");
        w.type(4, "");
        w.type(2, "60");
        w.click("Command4");
        QVERIFY(w.messages.isEmpty());
        // 60 lies between 50 and 500, so the suggestion is 100000, written 10E+04.
        QCOMPARE(w.label("Label12"), QStringLiteral("10E+04"));
        QCOMPARE(w.text(3)->text(), QStringLiteral("1,5"));
        QCOMPARE(w.text(1)->text(), QString());
    }

    void suggestionGoesOnIntoTheDesign()
    {
        Window w;
        w.type(2, "3");
        w.click("Command4");
        QCOMPARE(w.text(4)->text(), QStringLiteral("20E+04"));
        // The default B of 100 would be refused here: with fo 3 the limit is about 2.1213 x 3 =
        // 6.4. B 1 stays under it.
        w.type(3, "1");
        w.click("Command1");
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(w.form.state().R, 200000.0);
        // The copy carries the text 20E+04 and not the number written out as 200000.
        QCOMPARE(w.text(9)->text(), QStringLiteral("20E+04"));
        // The blue stays after "Azzera" and a new value.
        w.click("Command2");
        w.type(4, "4700");
        QCOMPARE(w.text(4)->palette().color(QPalette::Text), QColor(0, 0, 255));
    }

    // ---- "Calcola Vo/Vi " ----

    void verificationOfTheDesign_data()
    {
        QTest::addColumn<QString>("f");
        QTest::addColumn<QString>("rb");
        QTest::addColumn<QString>("magnitude");
        QTest::addColumn<QString>("phase");
        // At the centre |Vo/Vi| is K / (4 - K) = 3.9293 / 0.0707 = 55.58. The phase is not quite
        // zero because the C that is read was rounded to 112.54E-10.
        QTest::newRow("at fo") << "2000" << "" << "55.58E+00" << "-93.79E-04";
        QTest::newRow("f 20") << "20" << "" << "27.79E-03" << "89.97E+00";
        QTest::newRow("f 200000") << "200000" << "" << "27.79E-03" << "-89.97E+00";
        // RB 0 makes K = 1, and 1 / (4 - 1) = 0.3333. The phase is left empty, which means it is
        // not compared.
        QTest::newRow("RB 0 gives a third") << "2000" << "0" << "33.33E-02" << "";
        QTest::newRow("negative f mirrors the phase") << "-2000" << "" << "55.58E+00" << "93.79E-04";
    }
    void verificationOfTheDesign()
    {
        QFETCH(QString, f);
        QFETCH(QString, rb);
        QFETCH(QString, magnitude);
        QFETCH(QString, phase);
        Window w;
        w.click("Command1");
        w.type(5, f);
        // An empty rb keeps the value "Calcola" copied into Text8, so the row checks the design
        // itself.
        if (!rb.isEmpty())
            w.type(8, rb);
        w.click("Command5");
        QVERIFY(w.messages.isEmpty());
        // The results of the verification follow the regional decimal sign, unlike those of the
        // design, and have two digits before it where the design has three.
        QCOMPARE(w.label("Label17"), local(magnitude));
        if (!phase.isEmpty())
            QCOMPARE(w.label("Label19"), local(phase));
        const Form1::State& s = w.form.state();
        // C now comes from the text in Text6, 112.54E-10, so the comparison can be exact; after a
        // design alone the state's C is still 0.
        QCOMPARE(s.C, 1.1254e-8);
        QCOMPARE(s.K, 1 + s.RB / s.RA);
    }

    void verificationChecksInOrder_data()
    {
        QTest::addColumn<QStringList>("fields"); // f, C, RA, RB, R
        QTest::addColumn<QString>("message");
        // Values that would pass every check. Most rows spoil one of them, so the message can only
        // come from that field.
        const QStringList ok{"2000", "112.54E-10", "10000", "292.93E+02", "10000"};
        // Changes a copy, so ok stays whole for the next row. The index counts in the column's
        // order: 0 is f, 1 is C, 2 is RA, 3 is RB, 4 is R.
        const auto with = [&](int i, const QString& s) {
            QStringList l = ok;
            l[i] = s;
            return l;
        };
        QTest::newRow("f 0") << with(0, "0")
                             << message(msg::FZero);
        QTest::newRow("f missing") << with(0, "")
                                   << message(msg::F.missing);
        QTest::newRow("f bad") << with(0, "2k")
                               << message(msg::F.bad);
        QTest::newRow("C 0") << with(1, "0") << message(msg::CZero);
        QTest::newRow("C 0.0") << with(1, "0.0") << message(msg::CZero);
        QTest::newRow("C missing") << with(1, "")
                                   << message(msg::C.missing);
        QTest::newRow("C bad") << with(1, "1 nF")
                               << message(msg::C.bad);
        QTest::newRow("RA 0") << with(2, "0") << message(msg::RAZero);
        QTest::newRow("RA 00") << with(2, "00") << message(msg::RAZero);
        QTest::newRow("RA missing") << with(2, "")
                                    << message(msg::RAVerify.missing);
        QTest::newRow("RA bad") << with(2, "1E999")
                                << message(msg::RAVerify.bad);
        // RB has messages for missing and bad but no row for zero: RB 0 is accepted and gives K =
        // 1.
        QTest::newRow("RB missing") << with(3, "")
                                    << message(msg::RB.missing);
        QTest::newRow("RB bad") << with(3, "29k")
                                << message(msg::RB.bad);
        QTest::newRow("R 0") << with(4, "0") << message(msg::RZero);
        QTest::newRow("R missing") << with(4, "")
                                   << message(msg::RVerify.missing);
        QTest::newRow("R bad") << with(4, "10,5")
                               << message(msg::RVerify.bad);
        QTest::newRow("f checked before C") << QStringList{"", "0", "", "", ""}
                                            << message(msg::F.missing);
        QTest::newRow("C missing before RA 0") << QStringList{"2000", "", "0", "292.93E+02", "10000"}
                                               << message(msg::C.missing);
        QTest::newRow("RA bad before RB missing") << QStringList{"2000", "112.54E-10", "10k", "", "10000"}
                                                  << message(msg::RAVerify.bad);
        QTest::newRow("RB missing before R 0") << QStringList{"2000", "112.54E-10", "10000", "", "0"}
                                               << message(msg::RB.missing);
    }
    void verificationChecksInOrder()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        Window w;
        const int order[] = {5, 6, 7, 8, 9};
        // fields[0] to fields[4] go into Text5 to Text9, the same order in which the checks are
        // expected to speak.
        for (int i = 0; i < 5; ++i)
            w.type(order[i], fields[i]);
        w.click("Command5");
        QCOMPARE(w.messages, QStringList{message});
        QVERIFY(w.label("Label17").isEmpty());
        // K is still at its starting value, so nothing was calculated, not even from the fields
        // that were good.
        QCOMPARE(w.form.state().K, 0.0);
    }

    void verificationWithoutAResponse_data()
    {
        QTest::addColumn<QString>("f");
        QTest::addColumn<QString>("rb");
        QTest::addColumn<QString>("magnitude");
        QTest::addColumn<QString>("phase");
        // K = 4 at the one frequency where 2 - (wRC)^2 is exactly 0: a pole
        // on the frequency axis.
        QTest::newRow("K 4 at fo") << "225.0790790098873" << "3000" << "non definito" << "non definito";
        // K = 0: nothing comes through and the phase has no value.
        QTest::newRow("K 0") << "225" << "-1000" << "non definito" << "non definito";
        // K = 4 elsewhere: x = 0 exactly, the phase is a true -90.
        QTest::newRow("K 4 above fo") << "450" << "3000" << "" << "-90.00E+00";
    }
    // With R 1000 and C 1E-6, RC is 0.001. At f 225.079 the square of 2 pi f RC is 2, and RA 1000
    // with RB 3000 gives K = 4, so both 2 - (wRC)^2 and 4 - K vanish. At f 450 the square is about
    // 7.99, so 2 - 7.99 is negative and the phase is -90 and not +90.
    void verificationWithoutAResponse()
    {
        QFETCH(QString, f);
        QFETCH(QString, rb);
        QFETCH(QString, magnitude);
        QFETCH(QString, phase);
        Window w;
        const QStringList fields{f, "1E-6", "1000", rb, "1000"};
        for (int i = 0; i < 5; ++i)
            w.type(5 + i, fields[i]);
        w.click("Command5");
        // A circuit without a response is not an input error: the negative RB of the K = 0 row is
        // accepted and the answer is given in the labels.
        QVERIFY(w.messages.isEmpty());
        if (!magnitude.isEmpty())
            QCOMPARE(w.label("Label17"), magnitude);
        QCOMPARE(w.label("Label19"), local(phase));
        for (const char* name : {"Label17", "Label19"})
            QVERIFY(!w.label(name).contains("inf") && !w.label(name).contains("nan"));
    }

    // ---- what a desktop user expects ----

    void focusReturnsToTheFieldOfTheMessage_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fo"); // typed into fo first when not empty
        QTest::newRow("Calcola: RA missing") << "Command1" << 1 << "" << "";
        QTest::newRow("Calcola: fo 0") << "Command1" << 2 << "0" << "";
        QTest::newRow("Calcola: B bad") << "Command1" << 3 << "1,5" << "";
        QTest::newRow("Calcola: R zero by value") << "Command1" << 4 << "0.0" << "";
        // The limit depends on B and fo together, and the focus goes to B: the fault is reported
        // on the band.
        QTest::newRow("Calcola: B limit") << "Command1" << 3 << "2200" << "1000";
        QTest::newRow("Dimensiona: fo bad") << "Command4" << 2 << "2 k" << "";
        QTest::newRow("Calcola Vo/Vi: f 0") << "Command5" << 5 << "0" << "";
        QTest::newRow("Calcola Vo/Vi: C bad") << "Command5" << 6 << "1 nF" << "";
        QTest::newRow("Calcola Vo/Vi: RA missing") << "Command5" << 7 << "" << "";
        QTest::newRow("Calcola Vo/Vi: RB bad") << "Command5" << 8 << "29k" << "";
        QTest::newRow("Calcola Vo/Vi: R 0") << "Command5" << 9 << "0" << "";
        QTest::newRow("Grafico: C 0E0") << "Command6" << 6 << "0E0" << "";
        QTest::newRow("Grafico: R bad") << "Command6" << 9 << "10,5" << "";
        QTest::newRow("Grafico: N refused") << "Command6" << 10 << "-5" << "";
    }
    void focusReturnsToTheFieldOfTheMessage()
    {
        QFETCH(QString, command);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, fo);
        Window w;
        w.click("Command1"); // the verification fields filled
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        if (!fo.isEmpty())
            w.type(2, fo);
        w.type(field, typed);
        auto* button = w.form.findChild<QPushButton*>(command);
        // The focus is put on the button first. Without this it could already be in the field and
        // the test would prove nothing.
        button->setFocus();
        w.click(qPrintable(command));
        QCOMPARE(w.messages.size(), 1);
        // The field must be the focus of the whole application, which is why the window had to be
        // active before the command.
        QCOMPARE(QApplication::focusWidget(), w.text(field));
        QCOMPARE(w.text(field)->text(), typed);
        // The whole faulty text is selected, so the next key typed replaces it. In the rows where
        // the field is empty the selection is empty as well.
        QCOMPARE(w.text(field)->selectedText(), typed);
    }

    void focusReturnsAfterTheRealMessageBox_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("Calcola: B bad") << "Command1" << 3 << "1,5" << message(msg::B.bad);
        QTest::newRow("Calcola Vo/Vi: RB bad") << "Command5" << 8 << "29k" << message(msg::RB.bad);
        QTest::newRow("Grafico: N refused") << "Command6" << 10 << "-5" << message(msg::N);
    }
    void focusReturnsAfterTheRealMessageBox()
    {
        // The modal box itself, closed with Enter as a person would.
        QFETCH(QString, command);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Window w;
        w.click("Command1");
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        w.type(field, typed);
        // With the sink taken away the message opens as a box and no longer lands in w.messages,
        // so the text is collected in shown.
        vorquel::ui::setMessageSink({});
        QStringList shown;
        QTimer closer;
        // The box runs its own event loop and the key press below does not return until it closes.
        // The timer fires inside that loop, which is the one place from which the box can be
        // answered.
        QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
            // There is no modal widget before the box opens and none after it closes, so those
            // ticks do nothing.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->windowTitle() + QLatin1String(": ") + box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        closer.start(20);
        auto* button = w.form.findChild<QPushButton*>(command);
        button->setFocus();
        // The space bar presses the button as a person would, and the call comes back only after
        // the timer has closed the box.
        QTest::keyClick(button, Qt::Key_Space);
        closer.stop();
        // Exactly one entry: a box shown twice, or a second message after the first, would
        // lengthen the list.
        QCOMPARE(shown, QStringList{QLatin1String("Vorquel: ") + message});
        // The window manager makes the window active again (offscreen has
        // none to do it): the field has the focus and its text is selected.
        QCOMPARE(w.form.focusWidget(), static_cast<QWidget*>(w.text(field)));
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.text(field)));
        QCOMPARE(w.text(field)->selectedText(), typed);
    }

    void resultsCanBeSelectedAndCopied_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("shown");
        QTest::newRow("C") << "Label9" << "112.54E-10";
        QTest::newRow("A") << "Label11" << "348.97E-01";
        QTest::newRow("RB") << "Label16" << "292.93E+02";
        QTest::newRow("suggested R") << "Label12" << "10E+03";
        QTest::newRow("|Vo/Vi|") << "Label17" << local("55.58E+00");
        QTest::newRow("fase") << "Label19" << local("-93.79E-04");
    }
    void resultsCanBeSelectedAndCopied()
    {
        QFETCH(QString, result);
        QFETCH(QString, shown);
        Window w;
        // The three commands together fill all six results, so one body serves every row.
        w.click("Command1");
        w.click("Command4");
        w.click("Command5");
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        auto* label = w.form.findChild<QLabel*>(result);
        QCOMPARE(label->text(), shown);
        // An exact comparison: the text can be selected by mouse and by keyboard but has no
        // editing flag.
        QCOMPARE(label->textInteractionFlags(), Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Taken before the label has the focus, to be compared once it has: taking the focus must
        // not draw a cursor or a frame on the result.
        const QImage look = label->grab().toImage();

        // By the keyboard: focus, select all, copy; or the cursor keys, a
        // character at a time with Shift, then copy.
        QGuiApplication::clipboard()->clear();
        label->setFocus();
        QCOMPARE(label->grab().toImage(), look);
        QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(label->selectedText(), shown);
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), shown);
        // Home drops the selection and puts the cursor at the start, so two steps with Shift
        // select the first two characters, such as "11" of 112.54E-10.
        QTest::keyClick(label, Qt::Key_Home);
        QTest::keyClick(label, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(label, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(label->selectedText(), shown.left(2));
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), shown.left(2));

        // By the mouse: a drag across the box selects the whole text.
        label->setSelection(0, 0);
        QVERIFY(label->selectedText().isEmpty());
        const int y = label->height() / 2;
        // The events are built by hand so that the moves say the left button is still down, which
        // is what makes them a drag. On release no button is left, so that list is empty.
        const auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) {
            const QPointF at(x, y);
            QMouseEvent e(type, at, label->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(label, &e);
        };
        // The drag runs from one pixel inside the left edge to just inside the right one, starting
        // and ending within the box.
        send(QEvent::MouseButtonPress, 1, Qt::LeftButton);
        send(QEvent::MouseMove, label->width() / 2, Qt::LeftButton);
        send(QEvent::MouseMove, label->width() - 2, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, label->width() - 2, Qt::NoButton);
        QCOMPARE(label->selectedText(), shown);
    }

    void enterOnAButtonPressesIt_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::newRow("Calcola, Return") << "Command1" << int(Qt::Key_Return);
        QTest::newRow("Calcola, Enter") << "Command1" << int(Qt::Key_Enter);
        QTest::newRow("Dimensiona, Return") << "Command4" << int(Qt::Key_Return);
        QTest::newRow("Calcola Vo/Vi, Enter") << "Command5" << int(Qt::Key_Enter);
        QTest::newRow("Grafico, Return") << "Command6" << int(Qt::Key_Return);
        QTest::newRow("Azzera, Return") << "Command2" << int(Qt::Key_Return);
        QTest::newRow("Vista panoramica, Return") << "Option2" << int(Qt::Key_Return);
        QTest::newRow("Vista in 2fo, Enter") << "Option1" << int(Qt::Key_Enter);
    }
    void enterOnAButtonPressesIt()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        Window w;
        w.click("Command1");
        // fo changes after the design, so a repeated "Calcola" has a new C to show. The
        // verification fields still hold the 2000 Hz circuit, which is why "Calcola Vo/Vi" must
        // answer 55.58.
        w.type(2, "1000");
        // The view button under test must start unselected, or finding it selected would prove
        // nothing: Option2 is set beforehand for the Option1 row and left off for the others.
        w.form.findChild<QRadioButton*>("Option2")->setChecked(control == QLatin1String("Option1"));
        auto* button = w.form.findChild<QAbstractButton*>(control);
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        button->setFocus();
        QTest::keyClick(button, Qt::Key(key));
        QVERIFY(w.messages.isEmpty());
        if (control == QLatin1String("Command1")) // C for fo 1000 Hz: 1.4142136 / (2 pi 1000 10000)
            QCOMPARE(w.label("Label9"), QStringLiteral("225.08E-10"));
        else if (control == QLatin1String("Command4"))
            QCOMPARE(w.label("Label12"), QStringLiteral("10E+03"));
        else if (control == QLatin1String("Command5"))
            QCOMPARE(w.label("Label17"), local("55.58E+00"));
        else if (control == QLatin1String("Command6"))
            QVERIFY(w.form.form2() && w.form.form2()->isVisible());
        else if (control == QLatin1String("Command2"))
            QVERIFY(w.text(2)->text().isEmpty() && w.label("Label9").isEmpty());
        else
            QVERIFY(button->isChecked());
    }

    void staleResultsTurnGreyUntilRecomputed_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("stale");
        // Results go stale as a group. B does not enter into C, yet editing B greys C with the
        // rest, because the three belong to one run of "Calcola".
        const QStringList design{"Label9", "Label11", "Label16"};
        const QStringList verification{"Label17", "Label19"};
        QTest::newRow("RA edited") << 1 << design;
        QTest::newRow("fo edited: the suggestion too") << 2 << design + QStringList{"Label12"};
        QTest::newRow("B edited") << 3 << design;
        QTest::newRow("R edited") << 4 << design;
        QTest::newRow("f edited") << 5 << verification;
        QTest::newRow("C edited") << 6 << verification;
        QTest::newRow("RA of the verification edited") << 7 << verification;
        QTest::newRow("RB edited") << 8 << verification;
        QTest::newRow("R of the verification edited") << 9 << verification;
        QTest::newRow("N edited: nothing") << 10 << QStringList{};
    }
    void staleResultsTurnGreyUntilRecomputed()
    {
        QFETCH(int, field);
        QFETCH(QStringList, stale);
        const QString tip = u("Valore non aggiornato: ricalcola");
        const QStringList results{"Label9", "Label11", "Label16", "Label12", "Label17", "Label19"};
        Window w;
        // "Dimensiona" must come first: it writes R, which would turn the results of a design
        // already shown grey. "Calcola" in turn fills the fields "Calcola Vo/Vi" reads.
        w.click("Command4");
        w.click("Command1");
        w.click("Command5");
        QMap<QString, QString> shown;
        for (const QString& name : results) {
            const QLabel* label = w.form.findChild<QLabel*>(name);
            shown[name] = label->text();
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
            QVERIFY(label->toolTip().isEmpty());
        }
        // A real key press and not a change from code, so the greying is tested the way a user
        // sets it off.
        QTest::keyClicks(w.text(field), QStringLiteral("5"));
        for (const QString& name : results) {
            const QLabel* label = w.form.findChild<QLabel*>(name);
            // The old number stays readable: only its colour and its tip say that it no longer
            // matches the fields.
            QCOMPARE(label->text(), shown[name]);
            const bool grey = stale.contains(name);
            QCOMPARE(label->palette().color(QPalette::WindowText), grey ? QColor(128, 128, 128) : QColor(Qt::black));
            QCOMPARE(label->toolTip(), grey ? tip : QString());
        }
        // Each command that runs again brings its own results back.
        w.click("Command4");
        w.click("Command1");
        w.click("Command5");
        QVERIFY(w.messages.isEmpty());
        for (const QString& name : results) {
            const QLabel* label = w.form.findChild<QLabel*>(name);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
            QVERIFY(label->toolTip().isEmpty());
        }
    }

    void staleAfterTheCommandsThemselves()
    {
        const QColor grey(128, 128, 128);
        const auto colour = [](const Window& w, const char* name) {
            return w.form.findChild<QLabel*>(name)->palette().color(QPalette::WindowText);
        };
        Window w;
        w.click("Command1");
        // An empty result has nothing to be out of date: "Calcola" filled the
        // verification fields before any |Vo/Vi| was shown.
        for (const char* name : {"Label17", "Label19"}) {
            // Black and without a tip although "Calcola" has just written all the fields these two
            // results depend on.
            QCOMPARE(colour(w, name), QColor(Qt::black));
            QVERIFY(w.form.findChild<QLabel*>(name)->toolTip().isEmpty());
        }
        w.click("Command5");
        // "Calcola" of another circuit puts new values under the old |Vo/Vi|.
        w.type(3, "200");
        // C is 1.41421 / (2 pi fo R) and has not changed with B, but it turns grey with the design
        // it belongs to.
        QCOMPARE(colour(w, "Label9"), grey);
        w.click("Command1");
        QCOMPARE(colour(w, "Label9"), QColor(Qt::black));
        // B 200 gives RB = 10000 (3 - 0.141421) = 28585.79 in place of 29292.89. The new RB lands
        // in Text8, so the old |Vo/Vi| belongs to another circuit.
        QCOMPARE(colour(w, "Label17"), grey);
        QCOMPARE(colour(w, "Label19"), grey);
        // The suggestion writes R: the design shown is not that of R any more.
        w.click("Command4");
        QCOMPARE(colour(w, "Label12"), QColor(Qt::black));
        // The suggestion for fo 2000 is 10E+03, the same value as the 10000 it replaces. The new
        // text in the field is enough to turn the design grey.
        QCOMPARE(colour(w, "Label16"), grey);
        // A design refused by the limit leaves its old results grey.
        w.type(3, "5000");
        w.click("Command1");
        // With fo 2000 the limit is about 4242.6, so B 5000 is refused and nothing new is shown.
        QCOMPARE(w.messages.size(), 1);
        QCOMPARE(colour(w, "Label9"), grey);
        // "Calcola" with unchanged fields leaves the verification as it was.
        w.type(3, "100");
        // Three commands on purpose: the first two bring design and verification into step, the
        // third writes the same texts again and must not turn the verification grey.
        w.click("Command1");
        w.click("Command5");
        w.click("Command1");
        QCOMPARE(colour(w, "Label17"), QColor(Qt::black));
    }

    void everyCaptionKeepsToItsBox()
    {
        Window w;
        w.click("Command1");
        w.click("Command4");
        w.click("Command5");
        // Inside a border the text keeps a pixel clear of it on each side.
        for (const QLabel* label : w.form.findChildren<QLabel*>()) {
            // Wrapped labels need another measure, empty ones have nothing to measure, and a label
            // under 4 pixels high has no room for a line of text.
            if (label->wordWrap() || label->text().isEmpty() || label->height() < 4)
                continue;
            const int clear = label->frameWidth() > 0 ? 2 : 0;
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) + clear <= label->contentsRect().width(),
                     qPrintable(label->objectName()));
        }
    }

    // English from here on: the tests above run with no translation at all.

    // Form1 keeps its geometry in English: each caption fits its control's
    // fixed box (twips / 15 pixels), wrapped only where the control wraps,
    // and a label sized to its text ends before the control beside it.
    void englishCaptionsFitTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("beside"); // the control a label sized to its text must not reach
        // An empty name of the control beside means that the caption is measured against its own
        // box.
        const QString own;
        QTest::newRow("Label1 title") << "Label1"
                                      << "Second-order active band-pass filter with positive feedback: design"
                                      << own;
        QTest::newRow("Label2 data") << "Label2" << "Given: fo; B; R; RA find: C; A; RB" << own;
        QTest::newRow("Label3 A") << "Label3" << "A= gain at the centre frequency fo in dB" << own;
        QTest::newRow("Label4 B") << "Label4" << "B= bandwidth at -3 dB in Hz" << own;
        QTest::newRow("Label6 fo") << "Label6" << "fo = centre frequency" << own;
        QTest::newRow("Label5 heading") << "Label5" << "Check" << own;
        QTest::newRow("Label10 data") << "Label10" << "Given: R;C;RA;RB; f find: |Vo/Vi| and phase" << own;
        QTest::newRow("Label15 wraps") << "Label15" << "To suggest a value for R, choose fo and click \"Size R\""
                                       << own;
        QTest::newRow("Command4") << "Command4" << "Size R" << own;
        QTest::newRow("Command1") << "Command1" << "Calculate" << own;
        QTest::newRow("Command2") << "Command2" << "Clear" << own;
        QTest::newRow("Command3") << "Command3" << "Exit" << own;
        QTest::newRow("Command5 wraps") << "Command5" << "Calculate Vo/Vi" << own;
        QTest::newRow("Command6") << "Command6" << "Graph of Vo/Vi" << own;
        QTest::newRow("Label21 before Label19") << "Label21" << u("φ") << "Label19";
        QTest::newRow("Label26 before Option1") << "Label26" << "points" << "Option1";
        QTest::newRow("Option1") << "Option1" << "View in 2fo" << own;
        QTest::newRow("Option2") << "Option2" << "Wide view in 20fo" << own;
    }
    void englishCaptionsFitTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, english);
        QFETCH(QString, beside);
        // Stands before the Window so that the translation is in place while the captions are
        // made. Destruction runs the other way round, so the window goes first.
        const InEnglish language;
        QVERIFY(language.installed);
        Window w;
        const QWidget* control = w.form.findChild<QWidget*>(name);
        QVERIFY(control);
        const auto* label = qobject_cast<const QLabel*>(control);
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        // One of the two casts gives null: the control is a label or a button, and the text is
        // asked of the one that it is.
        QCOMPARE(label ? label->text() : button->text(), english);
        auto [area, font] = captionArea(control);
        if (!beside.isEmpty()) {
            const QWidget* next = w.form.findChild<QWidget*>(beside);
            // The room runs from where the caption starts to the left edge of the next control.
            // With a control at 100, its text starting 2 inside and the next one at 140, that is
            // 140 - 100 - 2 = 38 pixels.
            area.setWidth(next->geometry().left() - control->geometry().left() - area.left());
        }
        // A button has no wordWrap to ask, so it is measured as one that wraps, and the height in
        // fitsIn then limits how many lines it may take.
        const bool wraps = button || label->wordWrap();
        QVERIFY2(fitsIn(font, area, english, wraps),
                 qPrintable(QStringLiteral("%1 px needed, %2 x %3 px there")
                                .arg(QFontMetrics(font).horizontalAdvance(english))
                                .arg(area.width())
                                .arg(area.height())));
        // The control keeps its twips place.
        QCOMPARE(control->parentWidget(), w.client());
    }

    // The whole window and its menus, after each command, with no Italian
    // left; the menus' access keys each once in their menu.
    void englishWindowAndMenus()
    {
        const InEnglish language;
        QVERIFY(language.installed);
        Window w;
        // The results, their tips and the words around them are part of what is read below, so the
        // commands fill them first.
        for (const char* command : {"Command4", "Command1", "Command5"})
            w.click(command);
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('\n')));
        const QStringList italian =
            vorquel::test::italianAmong(vorquel::test::readableTexts(&w.form), {QStringLiteral("Italiano")});
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join('\n')));

        const auto text = [&](const char* action) { return w.form.findChild<QAction*>(action)->text(); };
        QCOMPARE(text("actionNew"), QStringLiteral("&New"));
        QCOMPARE(text("actionSaveAs"), u("Save &As…"));
        QCOMPARE(text("actionQuit"), QStringLiteral("E&xit"));
        QCOMPARE(text("actionBode"), u("&Bode plot…"));
        QCOMPARE(text("actionStandardValues"), u("&Standard values…"));
        QCOMPARE(text("actionCheckSpice"), QStringLiteral("&Check with ngspice"));
        QCOMPARE(text("actionAbout"), QStringLiteral("&About Vorquel"));
        QCOMPARE(w.form.toolsMenu()->title(), QStringLiteral("&Tools"));

        // Takes the character after the ampersand: "Save &As…" gives a and "E&xit" gives x. They
        // are put in lower case below, because an access key does not tell capitals apart.
        static const QRegularExpression key(QStringLiteral("&([^&])"));
        // The menu bar counts as a menu of its own: its titles share one set of keys, and each
        // menu found under the form is checked apart from it.
        QList<const QWidget*> menus{w.form.findChild<QMenuBar*>("MenuBar")};
        for (const QMenu* menu : w.form.findChildren<QMenu*>())
            menus << menu;
        for (const QWidget* menu : menus) {
            QStringList keys;
            for (const QAction* action : menu->actions())
                if (const QRegularExpressionMatch m = key.match(action->text()); m.hasMatch())
                    keys << m.captured(1).toLower();
            // The set drops repeated keys, so two entries with the same letter make it smaller
            // than the list and the sizes differ.
            const QStringList once(QSet<QString>(keys.begin(), keys.end()).values());
            QVERIFY2(keys.size() == once.size(), qPrintable(menu->objectName() + ": " + keys.join(' ')));
        }
    }

    // What a screen reader says: the caption and the section, in English.
    void englishAccessibleNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("section");
        // The name comes from the caption beside the control and the section goes into the
        // description, so both have to be translated.
        QTest::newRow("Text2") << "Text2" << "fo [Hz]" << "Design";
        QTest::newRow("Command4") << "Command4" << "Size R" << "Suggested value of R";
        QTest::newRow("Label19") << "Label19" << u("phase [°]") << "Check";
        QTest::newRow("Text10") << "Text10" << "N points" << "Graph";
    }
    void englishAccessibleNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        QFETCH(QString, section);
        const InEnglish language;
        Window w;
        const QWidget* control = w.form.findChild<QWidget*>(name);
        QCOMPARE(control->accessibleName(), spoken);
        QCOMPARE(control->accessibleDescription(), section);
    }

    void englishMessages_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("english");
        QTest::newRow("about") << "actionAbout"
                               << QStringLiteral("Vorquel 1.0.0\n"
                                                 "Design and check of a second-order active band-pass filter with "
                                                 "positive feedback.\n\n"
                                                 "Licence: GNU General Public License, version 3 or later.\n"
                                                 "Contact: vorquel@example.org\n"
                                                 "Qt %1")
                                      .arg(QString::fromLatin1(qVersion()));
        // No command has run in this test, so there are no checked values for a netlist and the
        // action answers with this message.
        QTest::newRow("netlist before a check")
            << "actionExportSpice"
            << "First check the circuit with \"Calculate Vo/Vi\" (or draw its graph): the netlist uses the "
               "checked values of R, C, RA and RB.";
    }
    void englishMessages()
    {
        QFETCH(QString, action);
        QFETCH(QString, english);
        const InEnglish language;
        Window w;
        // The action is chosen by its object name, which stays the same in every language; its
        // text does not.
        w.choose(qPrintable(action));
        QCOMPARE(w.messages, QStringList{english});
    }

    // The report's own sections, its title and its date in English, under
    // the English file name offered.
    void englishReport()
    {
        // The report is read back through an outside program. Where it is missing the test is
        // skipped, since an empty text would look like a report with every phrase lost.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        const InEnglish language;
        QTemporaryDir dir;
        // Set up before the action is chosen, so that the request for a file name is answered
        // without a dialog. It gives the path in the temporary folder and keeps the name that was
        // offered.
        testing::SaveChooser chooser(dir.filePath("report.pdf"));
        Window w;
        for (const char* command : {"Command4", "Command1", "Command5"})
            w.click(command);
        w.choose("actionReport");
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('\n')));
        // The offered name is checked and not the name of the file written, which is the test's
        // own report.pdf.
        QCOMPARE(QFileInfo(chooser.offered).fileName(), QStringLiteral("vorquel_report.pdf"));
        const QString words = pdfWords(chooser.answer);
        const QString N = QStringLiteral("1000");
        // Each phrase is looked for in the text with its white space evened out. When one is
        // missing, the first 2000 characters are printed to show what the report does say.
        for (const QString& english :
             {QStringLiteral("Report: second-order active band-pass filter with positive feedback"),
              QStringLiteral("Design: fo = 2 kHz, B = 100 Hz"),
              QStringLiteral("Given: fo, B, R, RA. Results: C, A (centre-band gain), RB."),
              QStringLiteral("Suggested R"), QStringLiteral("The circuit checked below is the design's:"),
              QStringLiteral("Schematic"), QStringLiteral("Check: R ="), u("phase [°]"),
              QStringLiteral("Graph in 2fo: R ="), QStringLiteral("Wide graph in 20fo: R ="),
              QStringLiteral("Magnitude (black) and phase (red) of G(f) = Vo/Vi from 0 to 20fo, with %1 points.")
                  .arg(N),
              QLocale(QLocale::English).monthName(QDate::currentDate().month())})
            QVERIFY2(words.contains(english), qPrintable(english + QStringLiteral("\n") + words.left(2000)));
        // Whole words are asked for because "Schema" is also the start of the English "Schematic",
        // which must not count. The escape makes the brackets in "Modulo (nero)" plain characters.
        for (const char* italian : {"Relazione", "Dati:", "Risultati", "R suggerita", "Il circuito verificato",
                                    "Schema", "Verifica:", "Grafico in 2fo", "Grafico panoramico", "Modulo (nero)"})
            QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(
                         QRegularExpression::escape(u(italian))))),
                     italian);
    }

    // The words the window writes among its numbers, in English: the
    // undefined result (its field keeps what it held) and the warning of
    // an oscillator in the status bar.
    void englishWordsAmongTheNumbers()
    {
        const InEnglish language;
        Window w;
        // No design has run yet, so Text6 is empty here and has to stay empty: the word
        // "undefined" must not be copied into a field that is read as a number.
        const QString before = w.text(6)->text();
        // The overflow of C again: about 2.3E+309 does not fit in a double, while B/fo = 0.1
        // passes the limit.
        design(w, "10000", "1E-300", "1E-301", "1E-10");
        QCOMPARE(w.label("Label9"), QStringLiteral("undefined"));
        QCOMPARE(w.text(6)->text(), before);
        const QStringList fields{"225", "1E-6", "1000", "-1000", "1000"}; // K = 0: no response
        for (int i = 0; i < 5; ++i)
            w.type(5 + i, fields[i]);
        w.click("Command5");
        QCOMPARE(w.label("Label17"), QStringLiteral("undefined"));
        QCOMPARE(w.label("Label19"), QStringLiteral("undefined"));
        w.type(7, "10000");
        w.type(8, "30000"); // K = 4
        // K = 1 + 30000 / 10000 = 4, exactly on the edge, where the warning already applies. It
        // appears on typing, without another command, and its number follows the regional decimal
        // sign.
        QCOMPARE(w.form.findChild<QLabel*>("StatusMessage")->text(),
                 u("Warning: with K = %1 ≥ 4 the circuit oscillates; the values shown do not describe a filter")
                     .arg(local("4.000")));
        // Neither the overflow, nor K = 0, nor the oscillator is an input error, so no message may
        // have come from any of the steps.
        QVERIFY(w.messages.isEmpty());
    }
};

// Supplies the main function with a QApplication, which the widgets need before the first Window
// is built. The moc include below is needed because the class with Q_OBJECT is declared in a
// source file and not in a header.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
