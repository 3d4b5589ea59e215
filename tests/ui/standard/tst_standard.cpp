// The standard-values window driven through its object names: a design
// handed over as "Calcola" does, the series chosen in the combo boxes, the
// rows read from the labels, "Usa questi valori". Run with a point and with
// the comma of an Italian regional setting.
#include "engineering.h"
#include "filter.h"
#include "formstandard.h"
#include "numtext.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using vorquel::ui::FormStandard;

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

struct Window {
    FormStandard form;
    Window() { form.show(); }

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
        Window w;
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
        Window w;
        w.designDefault();
        QVERIFY(!w.form.findChild<QLabel*>("standardPrompt")->isVisible());
        const QStringList ideal{"10 kΩ", "11.25 nF", "10 kΩ", "29.29 kΩ", "2000 Hz", "100.0 Hz",
                                "34.90 dB", "20.00", "+0.00 %", "+0.00 %", "+0.00 dB"};
        const QStringList nearest{"10 kΩ", "12 nF", "10 kΩ", "30 kΩ", "instabile", "instabile",
                                  "instabile", "instabile", "non definito", "non definito", "non definito"};
        const char* columns[] = {"R", "C", "RA", "RB", "Fo", "B", "A", "Q", "FoError", "BError", "AError"};
        for (int c = 0; c < 11; ++c) {
            QCOMPARE(w.label(QStringLiteral("standardIdeal") + columns[c]), local(ideal[c]));
            QCOMPARE(w.label(QStringLiteral("standardNearest") + columns[c]), local(nearest[c]));
        }
        QCOMPARE(w.label("standardSensitivity"),
                 u("Sensibilità: un errore dell'1 % in RB/RA sposta Q di circa 41 %"));
        QCOMPARE(w.label("standardIdealNote"), QString());
    }

    // The best row's figures are its parts' closed form.
    void bestRowIsItsPartsClosedForm()
    {
        Window w;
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
        Window w;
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
        Window w;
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
        Window w;
        vorquel::Design d;
        vorquel::DesignFilter(1000, 3 * 1000 / 1.4142136, 10000, 10000, d);
        w.form.setDesign({1000, 3 * 1000 / 1.4142136, d.A}, {10000, d.C, 10000, 0});
        QCOMPARE(w.label("standardNearestRB"), QStringLiteral("0 Ω"));
        const QList<double> p = w.use("useNearest");
        QCOMPARE(p.value(3, -1), 0.0);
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

    void escapeAndCloseHide()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QTest::keyClick(&w.form, Qt::Key_Escape);
        QVERIFY(!w.form.isVisible());
        w.form.show();
        QTest::mouseClick(w.form.findChild<QPushButton*>("standardClose"), Qt::LeftButton);
        QVERIFY(!w.form.isVisible());
    }
};

QTEST_MAIN(TestStandard)
#include "tst_standard.moc"
