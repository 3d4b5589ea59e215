// What a hostile user found, pinned through the real windows: a minimized
// graph window drawn again, a centre frequency beyond 32 bits in the
// readout, readings too wide for their box, design results the fields
// would refuse, a response beyond the range of the plain division,
// "Dimensiona " at or below zero, and pasted texts longer than a field's
// default limit. Run once with a point and once with a comma.
#include "shown.h"
#include "window.h"
#include "messages.h"
#include "numtext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>

using namespace vorquel::ui;
using testing::local;
using testing::message;
using testing::moveTo;
using testing::Window;

namespace {

// The verification fields C, RA, RB, R, then "Grafico di Vo/Vi".
GraphWindow* draw(Window& w, const QStringList& cRaRbR, bool panoramic)
{
    for (int i = 0; i < 4; ++i)
        w.type(6 + i, cRaRbR[i]);
    if (panoramic)
        w.view20fo();
    w.click("Command6");
    return panoramic ? static_cast<GraphWindow*>(w.form.form3()) : w.form.form2();
}

// Pastes the text into the field with the keyboard, over what it held.
void paste(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    field->selectAll();
    QTest::keySequence(field, QKeySequence::Paste);
}

} // namespace

class TestHardening : public QObject {
    Q_OBJECT

private slots:
    // ---- the graph windows ----

    void drawingAgainRestoresAMinimizedWindow_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::newRow("2fo view") << false;
        QTest::newRow("20fo view") << true;
    }
    void drawingAgainRestoresAMinimizedWindow()
    {
        QFETCH(bool, panoramic);
        Window w;
        w.click("Command1");
        GraphWindow* g = draw(w, {"112.54E-10", "10000", "292.93E+02", "10000"}, panoramic);
        QVERIFY(g && g->isVisible());
        g->showMinimized();
        QVERIFY(g->isMinimized());
        w.click("Command6");
        QVERIFY(w.messages.isEmpty());
        QVERIFY(g->isVisible());
        QVERIFY(!g->isMinimized());
    }

    void phaseOnTheGridsScale_data()
    {
        QTest::addColumn<QString>("RB");
        QTest::addColumn<QString>("N");
        QTest::addColumn<int>("sample");
        QTest::addColumn<double>("phase"); // closed form at (sample + 1) Fo / N, degrees
        QTest::addColumn<QString>("reading");
        QTest::newRow("RB 0, N 10: first point 77.9, not on +90")
            << "0" << "10" << 0 << 77.90584177891294 << "77.91";
        QTest::newRow("RB 0, N 10: second point") << "0" << "10" << 1 << 66.1573639675693 << "66.16";
        QTest::newRow("design, N 1000: first point just below +90")
            << "292.93E+02" << "1000" << 0 << 89.99713562902699 << "90.00";
        // The largest phase sample is about -5E-13 here: on its own scale
        // the curve would leave the plot.
        QTest::newRow("design, N 1: at fo, about 0") << "292.93E+02" << "1" << 0 << 0.0 << "0.00";
        QTest::newRow("design, N 1: at 2 fo") << "292.93E+02" << "1" << 1 << -88.09113564598263 << "-88.09";
    }
    void phaseOnTheGridsScale()
    {
        QFETCH(QString, RB);
        QFETCH(QString, N);
        QFETCH(int, sample);
        QFETCH(double, phase);
        QFETCH(QString, reading);
        Window w;
        w.type(10, N);
        GraphWindow* g = draw(w, {"112.54E-10", "10000", RB, "10000"}, false);
        QVERIFY(w.messages.isEmpty());
        const auto& curves = g->picture1()->curves();
        const auto red = std::find_if(curves.begin(), curves.end(),
                                      [](const auto& c) { return c.color == QColor(255, 0, 0); });
        QVERIFY(red != curves.end());
        const std::vector<QPointF> points = red->allPoints();
        // 3000 twips per 90 degrees about 3780, as the grid and the readout.
        const QPointF p = points.at(static_cast<std::size_t>(sample));
        // Sample i is the response at i + 1 steps, drawn at that frequency.
        QCOMPARE(p.x(), qreal(float(120 + (sample + 1) * 5490 / N.toDouble())));
        QVERIFY2(qAbs(p.y() - (3780 - phase * 3000 / 90)) < 1e-3, qPrintable(QString::number(p.y())));
        for (const QPointF& q : points)
            QVERIFY2(q.y() >= 780 - 1e-3 && q.y() <= 6780 + 1e-3, qPrintable(QString::number(q.y())));
        g->option2()->setChecked(true);
        moveTo(g, p.x(), p.y());
        QCOMPARE(g->label("Label21")->text(), local(reading));
    }

    void readoutFrequencyBeyond32Bits_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::addColumn<QString>("C");
        QTest::addColumn<QString>("label7");
        QTest::addColumn<double>("foWhole");
        QTest::addColumn<QString>("frequency"); // at x 131 twips: FoWhole 2 S 11 / 10980
        // Fo = sqrt2 / (2 Pi R C) with R 1000.
        QTest::newRow("2fo: Fo 2.0E9 within 32 bits")
            << false << "1.1254E-13" << "20.00E+08" << 2000000000.0 << "4007286";
        QTest::newRow("2fo: Fo 2.25E9 beyond 32 bits")
            << false << "1E-13" << "22.51E+08" << 2251000000.0 << "4510200";
        QTest::newRow("20fo: 8 Fo 1.8E10, Fo beyond 32 bits")
            << true << "1E-13" << "18.01E+09" << 2251250000.0 << "45107013";
    }
    void readoutFrequencyBeyond32Bits()
    {
        QFETCH(bool, panoramic);
        QFETCH(QString, C);
        QFETCH(QString, label7);
        QFETCH(double, foWhole);
        QFETCH(QString, frequency);
        Window w;
        GraphWindow* g = draw(w, {C, "10000", "0", "1000"}, panoramic);
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(g->label("Label7")->text(), local(label7));
        moveTo(g, 131, 7980);
        QCOMPARE(g->FoWhole, foWhole);
        QCOMPARE(g->label(panoramic ? "Label29" : "Label18")->text(), frequency);
    }

    void readingsTooWideForTheirBox_data()
    {
        QTest::addColumn<QStringList>("circuit"); // C, RA, RB, R
        QTest::addColumn<bool>("phaseMode");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown"); // empty: the Gmax label's text
        const QStringList design{"112.54E-10", "10000", "292.93E+02", "10000"};
        QTest::newRow("|Vo/Vi| 55.58 fits") << design << false << 5610.0 << 480.0 << "Label19" << "55.58";
        // RB / RA = 3 - 1E-11: |Vo/Vi| near 4E11 at fo, whose fixed text has
        // 15 digits.
        QTest::newRow("|Vo/Vi| at Gmax near K = 4")
            << QStringList{"112.54E-10", "10000", "29999.9999999", "10000"} << false << 5610.0 << 480.0
            << "Label19" << QString();
        QTest::newRow("f 2000 fits") << design << false << 5610.0 << 480.0 << "Label18" << "2000";
        // Fo = sqrt2 / (2 Pi 1E-30) = 2.2508E29 Hz, read back as 22.51E+28.
        QTest::newRow("f of Fo 2.25E29 at fo")
            << QStringList{"1E-30", "10000", "0", "1"} << false << 5610.0 << 480.0 << "Label18" << "22.51E+28";
        QTest::newRow("phase mode: f of Fo 2.25E29 at fo")
            << QStringList{"1E-30", "10000", "0", "1"} << true << 5610.0 << 780.0 << "Label20" << "22.51E+28";
        QTest::newRow("phase 90.00 fits") << design << true << 5610.0 << 780.0 << "Label21" << "90.00";
    }
    void readingsTooWideForTheirBox()
    {
        QFETCH(QStringList, circuit);
        QFETCH(bool, phaseMode);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        Window w;
        GraphWindow* g = draw(w, circuit, false);
        QVERIFY(w.messages.isEmpty());
        if (phaseMode)
            g->option2()->setChecked(true);
        moveTo(g, x, y);
        const QString expected = shown.isEmpty() ? g->label("Label1")->text() : local(shown);
        if (shown.isEmpty())
            QVERIFY(vorquel::LocaleNumber(expected.toStdString(), g->separator()) > 1e11);
        QCOMPARE(g->label(box.toLatin1().constData())->text(), expected);
    }

    // ---- numbers the program produces itself ----

    void designResultsTheFieldsWouldRefuse_data()
    {
        QTest::addColumn<QStringList>("design"); // RA, fo, B, R
        QTest::addColumn<QString>("C");
        QTest::addColumn<QString>("A");
        QTest::addColumn<QString>("RB");
        // RB = RA (3 - 1.4142136 B / fo) = RA 2.92928932.
        QTest::newRow("RB 1.79565E308 reads back")
            << QStringList{"6.13E307", "2000", "100", "10000"} << "112.54E-10" << "348.97E-01" << "179.57E+306";
        QTest::newRow("RB 1.79768E308 rounds past the largest double")
            << QStringList{"6.1369E307", "2000", "100", "10000"} << "112.54E-10" << "348.97E-01"
            << "non definito";
        QTest::newRow("RB beyond the double range")
            << QStringList{"1E308", "2000", "100", "10000"} << "112.54E-10" << "348.97E-01" << "non definito";
        // 2 Pi fo R overflows: C is 1.1254E-312, not the 0 it would show.
        QTest::newRow("C with 2 Pi fo R beyond the range")
            << QStringList{"10000", "2000", "100", "1E308"} << "non definito" << "348.97E-01" << "292.93E+02";
        // C = 1.4142136 / (2 Pi 1E300 2E7) = 1.1254E-308, below the normal doubles.
        QTest::newRow("C 1.1254E-308 reads back")
            << QStringList{"10000", "1E300", "1E298", "2E7"} << "112.54E-310" << "490.00E-01" << "298.59E+02";
        // 2 Pi fo overflows before R takes it back: C (2.2508E-9) and A
        // (6129 dB) are out of the formulas' reach.
        QTest::newRow("C and A with fo 1E308")
            << QStringList{"10000", "1E308", "100", "1E-300"} << "non definito" << "non definito" << "300.00E+02";
        // G0 = fo (1 + D) / (1.4142136 B) = 2.8E310: A (6209 dB) likewise.
        QTest::newRow("A with G0 beyond the range")
            << QStringList{"10000", "1E10", "1E-300", "1000"} << "225.08E-16" << "non definito" << "300.00E+02";
    }
    void designResultsTheFieldsWouldRefuse()
    {
        QFETCH(QStringList, design);
        QFETCH(QString, C);
        QFETCH(QString, A);
        QFETCH(QString, RB);
        Window w;
        const QString before = QStringLiteral("1");
        w.type(6, before);
        w.type(8, before);
        for (int i = 0; i < 4; ++i)
            w.type(1 + i, design[i]);
        w.click("Command1");
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(w.label("Label9"), C);
        QCOMPARE(w.label("Label11"), A);
        QCOMPARE(w.label("Label16"), RB);
        // A shown number goes on into its field; the word does not.
        QCOMPARE(w.text(6)->text(), C == "non definito" ? before : C);
        QCOMPARE(w.text(8)->text(), RB == "non definito" ? before : RB);
        // Whatever went on passes the verification's checks.
        if (C != "non definito" && RB != "non definito") {
            w.click("Command5");
            QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('\n')));
        }
    }

    void responseBeyondTheSquareRange_data()
    {
        QTest::addColumn<QStringList>("fields"); // f, C, RA, RB, R
        QTest::addColumn<QString>("magnitude");
        QTest::addColumn<QString>("phase");
        // Long double: |Vo/Vi| = 1.0000, phase 2.2637E-158 degrees.
        QTest::newRow("RA 1E-150")
            << QStringList{"2000", "112.54E-10", "1E-150", "292.93E+02", "10000"} << "10.00E-01"
            << "22.64E-159";
        // Long double: |Vo/Vi| = 6.2537E-81, phase -89.99999998824843.
        QTest::newRow("C = R = 1E40 at f 1")
            << QStringList{"1", "1E40", "10000", "292.93E+02", "1E40"} << "62.54E-82" << "-90.00E+00";
    }
    void responseBeyondTheSquareRange()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, magnitude);
        QFETCH(QString, phase);
        Window w;
        for (int i = 0; i < 5; ++i)
            w.type(5 + i, fields[i]);
        w.click("Command5");
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(w.label("Label17"), local(magnitude));
        QCOMPARE(w.label("Label19"), local(phase));
    }

    void suggestionWithoutAValue_data()
    {
        QTest::addColumn<QString>("fo");
        QTest::addColumn<QString>("message");
        QTest::newRow("0.0 is zero") << "0.0" << message(vorquel::msg::FoZero);
        QTest::newRow("00 is zero") << "00" << message(vorquel::msg::FoZero);
        QTest::newRow("-0 is zero") << "-0" << message(vorquel::msg::FoZero);
        QTest::newRow("0E5 is zero") << "0E5" << message(vorquel::msg::FoZero);
        QTest::newRow("1E-999 is zero") << "1E-999" << message(vorquel::msg::FoZero);
        QTest::newRow("0.5: no step applies") << "0.5" << message(vorquel::msg::NoSuggestion);
        QTest::newRow("0.1: no step applies") << "0.1" << message(vorquel::msg::NoSuggestion);
        QTest::newRow("1E-300: no step applies") << "1E-300" << message(vorquel::msg::NoSuggestion);
        QTest::newRow("negative: no step applies") << "-3" << message(vorquel::msg::NoSuggestion);
    }
    void suggestionWithoutAValue()
    {
        QFETCH(QString, fo);
        QFETCH(QString, message);
        Window w;
        const QColor colour = w.text(4)->palette().color(QPalette::Text);
        w.type(2, fo);
        w.click("Command4");
        QCOMPARE(w.messages, QStringList{message});
        // Nothing changes: no suggestion, R as typed and in its colour, the state.
        QVERIFY(w.label("Label12").isEmpty());
        QCOMPARE(w.text(4)->text(), QStringLiteral("10000"));
        QCOMPARE(w.text(4)->palette().color(QPalette::Text), colour);
        QCOMPARE(w.form.state().R, 0.0);
        QCOMPARE(w.form.state().Fo, 0.0);
        // After a design, its R stays too.
        w.type(2, "2000");
        w.click("Command1");
        w.type(2, fo);
        w.messages.clear();
        w.click("Command4");
        QCOMPARE(w.messages, QStringList{message});
        QCOMPARE(w.form.state().R, 10000.0);
        QCOMPARE(w.form.state().Fo, 2000.0);
        QVERIFY(w.label("Label12").isEmpty());
    }

    void pastedTextsAreTakenWhole_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: the design goes through
        // Qt's default limit is 32767 characters.
        QTest::newRow("fo: 39996 zeros then 2000 is 2000")
            << 2 << QString(39996, QLatin1Char('0')) + "2000" << QString();
        QTest::newRow("R: a comma at character 40000 is refused")
            << 4 << "10000." + QString(39993, QLatin1Char('0')) + "," << message(vorquel::msg::RDesign.bad);
        QTest::newRow("B: 40000 zeros are zero")
            << 3 << QString(40000, QLatin1Char('0')) << message(vorquel::msg::BZero);
    }
    void pastedTextsAreTakenWhole()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Window w;
        paste(w.text(field), text);
        QCOMPARE(w.text(field)->text().size(), text.size());
        w.click("Command1");
        QCOMPARE(w.messages, message.isEmpty() ? QStringList{} : QStringList{message});
        if (message.isEmpty())
            QCOMPARE(w.label("Label9"), QStringLiteral("112.54E-10"));
    }

    void everyFieldTakesAMillionCharacters()
    {
        Window w;
        const QString text = QString(1'000'000, QLatin1Char('1'));
        for (int n = 1; n <= 10; ++n) {
            paste(w.text(n), text);
            QCOMPARE(w.text(n)->text().size(), text.size());
        }
    }
};

QTEST_MAIN(TestHardening)
#include "tst_hardening.moc"
