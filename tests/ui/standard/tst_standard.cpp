// The standard-values window driven through its object names: a design
// handed over as "Calcola" does, the series chosen in the combo boxes, the
// rows read from the labels, "Usa questi valori"; then from the main
// window: each "Calcola" reaches it, its parts go into the verification
// fields. Run with a point and with the comma of an Italian regional
// setting. In English: its texts and report section, none left Italian,
// none cut.
#include "engineering.h"
#include "filter.h"
#include "formstandard.h"
#include "inenglish.h"
#include "message.h"
#include "messages.h"
#include "numtext.h"
#include "session.h"
#include "shown.h"
#include "window.h"
#include "workbench.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <complex>

using vorquel::ui::FormStandard;

using testing::cutLabels;
using testing::English;
using testing::italianLeft;
using testing::LibraryMark;
using testing::shownText;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// A text written with a point, as shown under the locale's separator.
QString local(QString withPoint)
{
    return withPoint.replace('.', QLocale::system().decimalPoint());
}

struct StandardWindow {
    FormStandard form;
    StandardWindow() { form.show(); }

    QString label(const QString& name) const
    {
        auto* l = form.findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
    }
    void choose(const char* combo, const char* series)
    {
        auto* c = form.findChild<QComboBox*>(QLatin1String(combo));
        c->setCurrentIndex(c->findText(QLatin1String(series)));
    }
    // The default design: fo 2000, B 100, R 10000, RA 10000.
    void designDefault()
    {
        vorquel::Design d;
        vorquel::DesignFilter(2000, 100, 10000, 10000, d);
        form.setDesign({2000, 100, d.A}, {10000, d.C, 10000, d.RB});
    }
    // The parts "Usa questi valori" hands over for a row.
    QList<double> use(const char* button)
    {
        QSignalSpy spy(&form, &FormStandard::partsChosen);
        QTest::mouseClick(form.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        if (spy.size() != 1)
            return {};
        QList<double> parts;
        for (const QVariant& v : spy.at(0))
            parts << vorquel::NumberValue(v.toString().toStdString());
        return parts;
    }
};

// fo = sqrt2/(2 pi R C), Q = sqrt2/(4 - K), B = fo/Q, A = 20 log10(K/(4 - K)).
struct ClosedForm {
    double fo, B, A, Q;
};
ClosedForm closedForm(const QList<double>& p)
{
    const double K = 1 + p[3] / p[2];
    const double fo = std::sqrt(2.0) / (2 * M_PI * p[0] * p[1]);
    return {fo, fo * (4 - K) / std::sqrt(2.0), 20 * std::log10(K / (4 - K)), std::sqrt(2.0) / (4 - K)};
}

} // namespace

class TestStandard : public QObject {
    Q_OBJECT

private slots:
    void asksForADesignFirst()
    {
        StandardWindow w;
        QCOMPARE(w.label("standardPrompt"), u("Esegui prima il progetto con «Calcola»."));
        QVERIFY(w.form.findChild<QLabel*>("standardPrompt")->isVisible());
        QCOMPARE(w.label("standardBestRB"), QString());
        QVERIFY(!w.form.findChild<QPushButton*>("useBest")->isEnabled());
        QCOMPARE(w.form.windowTitle(), u("Valori commerciali"));
        QCOMPARE(w.form.findChild<QComboBox*>("seriesResistors")->currentText(), QStringLiteral("E24"));
        QCOMPARE(w.form.findChild<QComboBox*>("seriesCapacitors")->currentText(), QStringLiteral("E12"));
        QCOMPARE(w.form.findChild<QComboBox*>("seriesResistors")->count(), 5);
        QCOMPARE(w.form.findChild<QComboBox*>("seriesCapacitors")->count(), 3);
    }

    // The default design's nearest parts (10 k, 12 n, 10 k, 30 k) give K = 4.
    void defaultDesign()
    {
        StandardWindow w;
        w.designDefault();
        QVERIFY(!w.form.findChild<QLabel*>("standardPrompt")->isVisible());
        const QStringList ideal{"10 kΩ", "11.25 nF", "10 kΩ", "29.29 kΩ", "2000 Hz", "100.0 Hz",
                                "34.90 dB", "20.00", "+0.00 %", "+0.00 %", "+0.00 dB"};
        // An oscillator: fo = sqrt2 / (2 pi 10 k 12 n) = 1875.7 Hz is defined, B, A and Q are not.
        const QStringList nearest{"10 kΩ", "12 nF", "10 kΩ", "30 kΩ", "1876 Hz", "instabile",
                                  "instabile", "instabile", "-6.22 %", "non definito", "non definito"};
        const char* columns[] = {"R", "C", "RA", "RB", "Fo", "B", "A", "Q", "FoError", "BError", "AError"};
        for (int c = 0; c < 11; ++c) {
            QCOMPARE(w.label(QStringLiteral("standardIdeal") + columns[c]), local(ideal[c]));
            QCOMPARE(w.label(QStringLiteral("standardNearest") + columns[c]), local(nearest[c]));
        }
        QCOMPARE(w.label("standardSensitivity"),
                 u("Sensibilità: un errore dell'1 % in RB/RA sposta Q di circa 41 %"));
        QCOMPARE(w.label("standardIdealNote"), QString());
        // E12 from 1.2 nF to 100 nF around 11.25 nF; R within 3.333 k .. 30 k
        // for 3.9 nF .. 33 nF; E24 RA from 3.6 k to 30 k within 3.333 k .. 30 k.
        QCOMPARE(w.label("standardBestSearch"),
                 local(u("«Migliore» cercata tra 24 valori di C, da 1.2 nF a 100 nF (entro una decade dal C ideale); "
                         "per ciascuno R ai due lati del valore che dà fo esatta, tra 3.333 kΩ e 30 kΩ (possibile "
                         "per 12 valori di C); 23 valori di RA, da 3.6 kΩ a 30 kΩ; RB ai due lati del valore che dà "
                         "B esatta: "))
                     + w.label("standardBestSearch").section(u("esatta: "), 1));
        QVERIFY(w.label("standardBestSearch").endsWith(u("stabili, e la riga «Più vicini».")));
    }

    // The best row's figures are its parts' closed form.
    void bestRowIsItsPartsClosedForm()
    {
        StandardWindow w;
        w.designDefault();
        const QList<double> p = w.use("useBest");
        QCOMPARE(p.size(), 4);
        const ClosedForm e = closedForm(p);
        const std::string sep = QLocale::system().decimalPoint().toStdString();
        const auto sig = [&](double x) { return QString::fromStdString(vorquel::SignificantText(x, 4, sep)); };
        QCOMPARE(w.label("standardBestFo"), sig(e.fo) + " Hz");
        QCOMPARE(w.label("standardBestB"), sig(e.B) + " Hz");
        QCOMPARE(w.label("standardBestA"), sig(e.A) + " dB");
        QCOMPARE(w.label("standardBestQ"), sig(e.Q));
        const QString error = w.label("standardBestBError");
        QVERIFY2(QRegularExpression(QStringLiteral("^[+-]\\d+[.,]\\d\\d %$")).match(error).hasMatch(), qPrintable(error));
        QCOMPARE(error, local(QString::asprintf("%+.2f %%", 100 * (e.B - 100) / 100)));
    }

    void seriesChoiceRedoesTheRows()
    {
        StandardWindow w;
        w.designDefault();
        // E96 has 28.7 k and 29.4 k around 29.29 k: K = 3.94, stable.
        w.choose("seriesResistors", "E96");
        QCOMPARE(w.label("standardNearestRB"), local("29.4 kΩ"));
        QCOMPARE(w.label("standardNearestFo"), QStringLiteral("1876 Hz"));
        QCOMPARE(w.label("standardNearestQ"), local("23.57"));
        w.choose("seriesCapacitors", "E6");
        QCOMPARE(w.label("standardNearestC"), QStringLiteral("10 nF"));
        QCOMPARE(w.label("standardNearestFo"), QStringLiteral("2251 Hz"));
    }

    void partsOutsideTheUsualRanges()
    {
        StandardWindow w;
        vorquel::Design d;
        vorquel::DesignFilter(2000, 100, 4.7, 10000, d);
        w.form.setDesign({2000, 100, d.A}, {4.7, d.C, 10000, d.RB});
        QCOMPARE(w.label("standardIdealNote"), u("fuori gamma"));
        QCOMPARE(w.label("standardNearestR"), local("4.7 Ω"));
        QCOMPARE(w.label("standardNearestNote"), u("fuori gamma"));
        vorquel::DesignFilter(1e6, 1e5, 10000, 10000, d); // C 22.5 pF
        w.form.setDesign({1e6, 1e5, d.A}, {10000, d.C, 10000, d.RB});
        QCOMPARE(w.label("standardIdealNote"), QString());
        vorquel::DesignFilter(3e6, 3e5, 10000, 10000, d); // C 7.5 pF
        w.form.setDesign({3e6, 3e5, d.A}, {10000, d.C, 10000, d.RB});
        QCOMPARE(w.label("standardIdealNote"), u("fuori gamma"));
    }

    // K = 1 (RB = 0): the wire stays a wire.
    void noFeedbackResistor()
    {
        StandardWindow w;
        vorquel::Design d;
        vorquel::DesignFilter(1000, 3 * 1000 / 1.4142136, 10000, 10000, d);
        w.form.setDesign({1000, 3 * 1000 / 1.4142136, d.A}, {10000, d.C, 10000, 0});
        QCOMPARE(w.label("standardNearestRB"), QStringLiteral("0 Ω"));
        const QList<double> p = w.use("useNearest");
        QCOMPARE(p.value(3, -1), 0.0);
    }

    // R = 1E-320 makes C overflow: a row without parts is refused with a
    // reason instead of writing "NAN" or "INF" into the fields.
    void undefinedRowIsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("nearest (R and C undefined)") << "useNearest";
        QTest::newRow("best (R and C undefined)") << "useBest";
    }
    void undefinedRowIsRefused()
    {
        QFETCH(QString, button);
        QStringList messages;
        vorquel::ui::setMessageSink([&](const QString& m) { messages << m; });
        StandardWindow w;
        vorquel::Design d;
        vorquel::DesignFilter(2000, 100, 1e-320, 10000, d);
        QVERIFY(std::isinf(d.C));
        w.form.setDesign({2000, 100, d.A}, {1e-320, d.C, 10000, d.RB});
        QSignalSpy spy(&w.form, &FormStandard::partsChosen);
        QTest::mouseClick(w.form.findChild<QPushButton*>(button), Qt::LeftButton);
        vorquel::ui::setMessageSink({});
        QCOMPARE(spy.size(), 0);
        QCOMPARE(messages,
                 QStringList{u("I valori di questa riga non sono definiti: non possono andare nei campi di verifica.")});
        QCOMPARE(w.label("standardNearestC"), u("non definito"));
    }

    // Parts at the ends of the double range keep short labels (the
    // engineering E form), and the row still goes into the fields.
    void extremePartsKeepShortLabels()
    {
        StandardWindow w;
        vorquel::Design d;
        vorquel::DesignFilter(2000, 100, 1e300, 10000, d); // C = sqrt2 / (2 pi 2000 1E300) = 1.1254E-304
        w.form.setDesign({2000, 100, d.A}, {1e300, d.C, 10000, d.RB});
        QCOMPARE(w.label("standardNearestR"), u("1E+300 Ω"));
        QCOMPARE(w.label("standardNearestC"), u("120E-306 F"));
        QCOMPARE(w.label("standardIdealC"), local(u("112.5E-306 F")));
        const QList<double> p = w.use("useNearest");
        QCOMPARE(p, (QList<double>{1e300, 1.2e-304, 10000, 30000}));
    }

    // K = 4 (Q unbounded) and RA = 0 (K undefined): no sensitivity, and
    // no "%" after a missing number.
    void sensitivityWithoutANumber_data()
    {
        QTest::addColumn<double>("RA");
        QTest::addColumn<double>("RB");
        QTest::newRow("K = 4") << 10000.0 << 30000.0;
        QTest::newRow("RA = 0") << 0.0 << 30000.0;
    }
    void sensitivityWithoutANumber()
    {
        QFETCH(double, RA);
        QFETCH(double, RB);
        StandardWindow w;
        w.form.setDesign({2000, 100, 34.9}, {10000, 1.1254e-8, RA, RB});
        QCOMPARE(w.label("standardSensitivity"), u("Sensibilità: non definita per questo circuito"));
    }

    void exactTexts_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        QTest::newRow("10.5 k") << 10500.0 << "1.05E+04";
        QTest::newRow("12 n") << 1.2e-8 << "1.2E-08";
        QTest::newRow("30 k") << 30000.0 << "3.0E+04";
        QTest::newRow("4.7 p") << 4.7e-12 << "4.7E-12";
        QTest::newRow("0") << 0.0 << "0.0E+00";
        QTest::newRow("E192 9.88 M") << 9.88e6 << "9.88E+06";
        QTest::newRow("designed C") << 1.1253953951963828e-08 << "1.1253953951963828E-08";
    }
    void exactTexts()
    {
        QFETCH(double, x);
        QFETCH(QString, text);
        QCOMPARE(FormStandard::exactText(x), text);
        QCOMPARE(vorquel::NumberValue(text.toStdString()), x);
    }

    // The report's section: nothing before a design, then the rows as the
    // labels show them, each quantity as ideal / nearest / best.
    void reportSection()
    {
        StandardWindow w;
        QVERIFY(!w.form.reportSection());
        w.designDefault();
        w.choose("seriesResistors", "E96");
        const std::optional<vorquel::ui::ReportSection> section = w.form.reportSection();
        QVERIFY(section);
        QCOMPARE(section->heading, u("Valori commerciali"));
        QCOMPARE(section->blocks.size(), std::size_t(4));
        QVERIFY(section->blocks[0].text.startsWith(u("Serie dei resistori E96, dei condensatori E12.")));
        const auto& rows = section->blocks[1].rows;
        QCOMPARE(rows.size(), 11);
        QCOMPARE(rows[3].first, u("RB"));
        QCOMPARE(rows[3].second, w.label("standardIdealRB") + " / " + local("29.4 kΩ") + " / " + w.label("standardBestRB"));
        QCOMPARE(rows[4].second, QStringLiteral("2000 Hz / 1876 Hz / ") + w.label("standardBestFo"));
        QCOMPARE(rows[10].second, w.label("standardIdealAError") + " / " + w.label("standardNearestAError") + " / "
                                      + w.label("standardBestAError"));
        QCOMPARE(section->blocks[2].text, w.label("standardSensitivity"));
        QCOMPARE(section->blocks[3].text, w.label("standardBestSearch"));

        vorquel::Design d;
        vorquel::DesignFilter(2000, 100, 4.7, 10000, d);
        w.form.setDesign({2000, 100, d.A}, {4.7, d.C, 10000, d.RB});
        const std::optional<vorquel::ui::ReportSection> outside = w.form.reportSection();
        const auto& noted = outside->blocks[1].rows;
        QCOMPARE(noted.back().first, u("Note"));
        QVERIFY2(noted.back().second.startsWith(u("Ideale: fuori gamma; Più vicini: fuori gamma")),
                 qPrintable(noted.back().second));
    }

    // A few texts in English, word for word, before and after a design.
    void englishTexts_data()
    {
        QTest::addColumn<bool>("designed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("english");
        QTest::newRow("window title") << false << "FormStandard" << "Standard values";
        QTest::newRow("prompt") << false << "standardPrompt" << u("Run the design first with “Calculate”.");
        QTest::newRow("Usa questi valori") << false << "useBest" << "Use these values";
        QTest::newRow("instabile") << true << "standardNearestQ" << "unstable";
        QTest::newRow("sensitivity") << true << "standardSensitivity"
                                     << "Sensitivity: an error of 1 % in RB/RA moves Q by about 41 %";
        // The word for no value is the libraries', shown through its translation.
        QTest::newRow("non definito") << true << "standardNearestBError" << LibraryMark + "non definito";
    }
    void englishTexts()
    {
        QFETCH(bool, designed);
        QFETCH(QString, name);
        QFETCH(QString, english);
        English en;
        QVERIFY(en.installed);
        StandardWindow w;
        if (designed)
            w.designDefault();
        QCOMPARE(shownText(&w.form, name), english);
    }

    // After a design nothing of the window's own is Italian (its close
    // button is ui/common's); the search's counts are not grouped, as
    // "12.345" would read as a decimal number in English.
    void noItalianLeftInEnglish()
    {
        English en;
        StandardWindow w;
        w.designDefault();
        const QStringList italian = italianLeft(&w.form, {QStringLiteral("standardClose")});
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
        QVERIFY2(w.label("standardDesign").startsWith(u("Design: fo = 2 kHz, B = 100 Hz; ")),
                 qPrintable(w.label("standardDesign")));
        const QRegularExpressionMatch counts =
            QRegularExpression(u(": (\\d+) combinations, (\\d+) stable, and the “Nearest” row\\.$"))
                .match(w.label("standardBestSearch"));
        QVERIFY2(counts.hasMatch(), qPrintable(w.label("standardBestSearch")));
        QVERIFY2(counts.captured(1).toInt() >= 1000, qPrintable(counts.captured(1)));
    }

    // A row without parts is refused in English.
    void undefinedRowRefusedInEnglish()
    {
        English en;
        QStringList messages;
        vorquel::ui::setMessageSink([&](const QString& m) { messages << m; });
        StandardWindow w;
        vorquel::Design d;
        vorquel::DesignFilter(2000, 100, 1e-320, 10000, d);
        w.form.setDesign({2000, 100, d.A}, {1e-320, d.C, 10000, d.RB});
        QTest::mouseClick(w.form.findChild<QPushButton*>("useNearest"), Qt::LeftButton);
        vorquel::ui::setMessageSink({});
        QCOMPARE(messages,
                 QStringList{u("The values of this row are undefined: they cannot go into the verification fields.")});
    }

    // The report's section in English: its heading, sentences, the names
    // and values of its rows; for a design of the report's own, its
    // heading; without one, the reason (a library message) translated.
    void reportSectionInEnglish()
    {
        English en;
        StandardWindow w;
        vorquel::Design d;
        vorquel::DesignFilter(2000, 100, 4.7, 10000, d); // R of 4.7 ohm: out of the usual range
        w.form.setDesign({2000, 100, d.A}, {4.7, d.C, 10000, d.RB});
        const std::optional<vorquel::ui::ReportSection> section = w.form.reportSection();
        QVERIFY(section);
        QCOMPARE(section->heading, u("Standard values"));
        QVERIFY2(section->blocks[0].text.startsWith(u("Resistor series E24, capacitor series E12. For each quantity: "
                                                      "ideal / nearest / best")),
                 qPrintable(section->blocks[0].text));
        QStringList texts;
        for (const vorquel::ui::ReportBlock& b : section->blocks) {
            texts << b.text;
            for (const auto& [name, value] : b.rows) {
                texts << name;
                // A value with the libraries' word for no value is theirs to translate.
                if (!value.contains(LibraryMark))
                    texts << value;
            }
        }
        QVERIFY(texts.contains(u("fo error")));
        QVERIFY(texts.contains(u("Notes")));
        const QStringList italian = vorquel::test::italianAmong(texts);
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
        QVERIFY2(section->blocks[1].rows.back().second.startsWith(u("Ideal: out of range; Nearest: out of range")),
                 qPrintable(section->blocks[1].rows.back().second));

        vorquel::ui::ReportSubject subject;
        subject.design = vorquel::ui::LastDesign{{2000, 100, d.A}, {10000, 1.1254e-8, 10000, 29293}};
        QCOMPARE(w.form.reportSectionOf(subject)->heading, u("Standard values of the design: fo = 2 kHz, B = 100 Hz"));
        subject.design.reset();
        subject.noDesign = std::string(vorquel::msg::BandLimit);
        const std::optional<vorquel::ui::ReportSection> none = w.form.reportSectionOf(subject);
        QCOMPARE(none->heading, u("Standard values"));
        QCOMPARE(none->blocks[0].text, u("Not included: the design fields do not give a design (%1).")
                                           .arg(LibraryMark + testing::message(vorquel::msg::BandLimit)));
    }

    // In English every caption is as wide as its text, in the window as it
    // opens on its screen (ctest runs this once more on one of 1024 x 768).
    void englishFitsItsScreen()
    {
        English en;
        StandardWindow w;
        w.designDefault();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        const QStringList cut = cutLabels(&w.form);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void escapeAndCloseHide()
    {
        StandardWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QTest::keyClick(&w.form, Qt::Key_Escape);
        QVERIFY(!w.form.isVisible());
        w.form.show();
        QTest::mouseClick(w.form.findChild<QPushButton*>("standardClose"), Qt::LeftButton);
        QVERIFY(!w.form.isVisible());
    }

    // From the main window.
    void madeAfterADesignKnowsIt()
    {
        testing::Window w;
        w.click("Command1");
        FormStandard* standard = w.form.workbench()->window<FormStandard>();
        QCOMPARE(w.form.workbench()->window<FormStandard>(), standard);
        QCOMPARE(standard->findChild<QLabel*>("standardIdealRB")->text(), local("29.29 kΩ"));
        QVERIFY(w.messages.isEmpty());
    }

    void followsEachCalcola()
    {
        testing::Window w;
        FormStandard* standard = w.form.workbench()->window<FormStandard>();
        QVERIFY(standard->findChild<QLabel*>("standardPrompt")->isVisible() || !standard->isVisible());
        QCOMPARE(standard->findChild<QLabel*>("standardIdealFo")->text(), QString());
        w.click("Command1");
        QCOMPARE(standard->findChild<QLabel*>("standardIdealFo")->text(), u("2000 Hz"));
        w.type(2, "1000");
        w.click("Command1");
        QCOMPARE(standard->findChild<QLabel*>("standardIdealFo")->text(), u("1000 Hz"));
        // A refused design leaves the last good one.
        w.type(3, "2200");
        w.click("Command1");
        QCOMPARE(w.messages.size(), 1);
        QCOMPARE(standard->findChild<QLabel*>("standardIdealFo")->text(), u("1000 Hz"));
    }

    // "Usa questi valori", then "Calcola Vo/Vi ": the magnitude of the
    // row's circuit, at the design's fo and at the row's own fo (where it
    // is 10^(A/20)).
    // The rows' parts are E-series values worked out by hand for the
    // default design: the fields must get exactly these, each in its own
    // field, and Vo/Vi must be their closed form.
    void useThenVerify_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("resistors");
        QTest::addColumn<double>("R");
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("RA");
        QTest::addColumn<double>("RB");
        QTest::newRow("best, E24: 9.1 k, 12 n, 7.5 k, 22 k") << "useBest" << "E24" << 9100.0 << 12e-9 << 7500.0 << 22000.0;
        QTest::newRow("nearest, E96: 10 k, 12 n, 10 k, 29.4 k") << "useNearest" << "E96" << 10000.0 << 12e-9 << 10000.0
                                                                << 29400.0;
    }
    void useThenVerify()
    {
        QFETCH(QString, button);
        QFETCH(QString, resistors);
        QFETCH(double, R);
        QFETCH(double, C);
        QFETCH(double, RA);
        QFETCH(double, RB);
        testing::Window w;
        w.click("Command1");
        FormStandard* standard = w.form.workbench()->window<FormStandard>();
        auto* combo = standard->findChild<QComboBox*>("seriesResistors");
        combo->setCurrentIndex(combo->findText(resistors));
        QTest::mouseClick(standard->findChild<QPushButton*>(button), Qt::LeftButton);
        const int fields[] = {9, 6, 7, 8};
        const double parts[] = {R, C, RA, RB};
        for (int i = 0; i < 4; ++i) {
            const QString text = w.text(fields[i])->text();
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\.\\d+E[+-]\\d\\d$")).match(text).hasMatch(), qPrintable(text));
            QCOMPARE(vorquel::NumberValue(text.toStdString()), parts[i]);
        }
        const std::string sep = QLocale::system().decimalPoint().toStdString();
        const auto shown = [&](double x) { return QString::fromStdString(vorquel::NumberFormat(x, "00.00E+00", sep)); };
        // G(jw) = jK wRC / (2 - (wRC)^2 + j(4 - K) wRC)
        const double K = 1 + RB / RA;
        const auto magnitude = [&](double f) {
            const double wrc = 2 * M_PI * f * R * C;
            return std::abs(std::complex<double>(0, K * wrc) / std::complex<double>(2 - wrc * wrc, (4 - K) * wrc));
        };
        w.click("Command5");
        QCOMPARE(w.label("Label17"), shown(magnitude(2000)));
        const ClosedForm e = closedForm({R, C, RA, RB});
        w.type(5, QString::number(e.fo, 'g', 17));
        w.click("Command5");
        QCOMPARE(w.label("Label17"), shown(std::pow(10, e.A / 20)));
        QVERIFY(w.messages.isEmpty());
    }
};

QTEST_MAIN(TestStandard)
#include "tst_standard.moc"
