// The tolerance window driven through its object names: typed settings,
// refused settings with their messages, a run to its end, a run cancelled
// half way, the sentence about oscillating circuits. The nominal circuit is
// handed in as Form1 hands over its verification fields. Run with a point
// and with the comma of an Italian regional setting.
#include "engineering.h"
#include "filter.h"
#include "formtolerance.h"
#include "message.h"
#include "tolerancechart.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using vorquel::Parts;
using vorquel::ui::FormTolerance;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

QString local(QString withPoint)
{
    return withPoint.replace('.', QLocale::system().decimalPoint());
}

// The verification fields after "Calcola" with the defaults.
constexpr double R = 10000, C = 1.1254e-8, RA = 10000, RB = 29293;

struct Window {
    FormTolerance form;
    QStringList messages;
    std::optional<Parts> nominal = vorquel::EqualParts(R, C, RA, RB);

    Window()
    {
        vorquel::ui::setMessageSink([this](const QString& m) { messages << m; });
        form.setNominalSource([this] { return nominal; });
        form.show();
    }
    ~Window() { vorquel::ui::setMessageSink({}); }

    void type(const char* field, const QString& text)
    {
        auto* f = form.findChild<QLineEdit*>(QLatin1String(field));
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
        if (text.isEmpty())
            f->clear();
    }
    QString label(const QString& name) const
    {
        auto* l = form.findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
    }
    QPushButton* button(const char* name) const { return form.findChild<QPushButton*>(QLatin1String(name)); }
    // "Calcola" and the wait for its end; false when it never ended.
    bool run(int timeoutMs = 20000)
    {
        QSignalSpy finished(&form, &FormTolerance::runFinished);
        QTest::mouseClick(button("toleranceRun"), Qt::LeftButton);
        if (!form.running())
            return false;
        return finished.wait(timeoutMs);
    }
    // Every result label: a number with its unit, a percentage or a word.
    bool resultsAreClean() const
    {
        for (QLabel* l : form.findChildren<QLabel*>()) {
            const QString t = l->text().toLower();
            if (t.contains(QLatin1String("nan")) || t.contains(QLatin1String("inf")))
                return false;
        }
        return true;
    }
};

double percentOf(const QString& text)
{
    QString t = text;
    t.replace(',', '.').remove(u(" %"));
    return t.toDouble();
}

} // namespace

class TestFormTolerance : public QObject {
    Q_OBJECT

private slots:
    void startsWithItsDefaults()
    {
        Window w;
        QCOMPARE(w.form.windowTitle(), u("Tolleranze"));
        const char* names[] = {"toleranceR", "toleranceC", "toleranceRA", "toleranceRB", "toleranceRuns",
                               "toleranceSeed", "toleranceFoWindow", "toleranceBWindow"};
        const char* defaults[] = {"1", "5", "1", "1", "10000", "1", "5", "10"};
        for (int i = 0; i < 8; ++i) {
            auto* f = w.form.findChild<QLineEdit*>(QLatin1String(names[i]));
            QVERIFY2(f, names[i]);
            QCOMPARE(f->text(), QLatin1String(defaults[i]));
        }
        auto* spread = w.form.findChild<QComboBox*>("toleranceSpread");
        QCOMPARE(spread->currentText(), u("uniforme"));
        QCOMPARE(spread->itemText(1), u("gaussiana"));
        QCOMPARE(w.button("toleranceRun")->text(), u("Calcola"));
        QVERIFY(!w.form.findChild<QProgressBar*>("toleranceProgress")->isVisible());
        QCOMPARE(w.label("toleranceYield"), QString());
    }

    void refusedSettings_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("names");
        QTest::newRow("R 60 %: above 50") << "toleranceR" << "60" << "tolleranza di R: scrivi un numero da 0 a 50";
        QTest::newRow("C -1: below 0") << "toleranceC" << "-1" << "tolleranza di C: scrivi un numero da 0 a 50";
        QTest::newRow("RA empty") << "toleranceRA" << "" << "tolleranza di RA";
        QTest::newRow("RB 1,5: comma refused") << "toleranceRB" << "1,5" << "tolleranza di RB";
        QTest::newRow("runs 0") << "toleranceRuns" << "0" << "numero di prove: scrivi un numero intero da 1 a 1000000";
        QTest::newRow("runs 2.5: not whole") << "toleranceRuns" << "2.5" << "numero di prove";
        QTest::newRow("runs 1000001") << "toleranceRuns" << "1000001" << "numero di prove";
        QTest::newRow("runs 1E400: too large") << "toleranceRuns" << "1E400" << "numero di prove";
        QTest::newRow("seed -1") << "toleranceSeed" << "-1" << "seme: scrivi un numero intero da 0 a 999999999";
        QTest::newRow("fo window 101") << "toleranceFoWindow" << "101" << "finestra di accettazione di fo";
        QTest::newRow("B window abc") << "toleranceBWindow" << "abc" << "finestra di accettazione di B";
    }
    void refusedSettings()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, names);
        Window w;
        w.type(field.toLatin1().constData(), text);
        QVERIFY(!w.run(100));
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages[0].contains(names), qPrintable(w.messages[0]));
        QVERIFY(w.messages[0].startsWith(u("Errore di inserimento dati per ")));
        QVERIFY(!w.form.running());
        QCOMPARE(w.label("toleranceYield"), QString());
    }

    void nominalFieldsRefused()
    {
        Window w;
        w.nominal.reset(); // the source showed the field's own message
        QVERIFY(!w.run(100));
        QVERIFY(w.messages.isEmpty());
    }

    void nominalOscillatorRefused()
    {
        Window w;
        w.nominal = vorquel::EqualParts(R, C, RA, 3.5 * RA);
        QVERIFY(!w.run(100));
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].startsWith(u("Il circuito nominale oscilla")));
    }

    // Zero tolerances: every run is the nominal circuit.
    void zeroTolerances()
    {
        Window w;
        for (const char* f : {"toleranceR", "toleranceC", "toleranceRA", "toleranceRB"})
            w.type(f, "0");
        w.type("toleranceRuns", "500");
        QVERIFY(w.run());
        QCOMPARE(w.label("toleranceYield"), local("100.00 %"));
        QCOMPARE(w.label("toleranceUnstable"), local("0.00 %"));
        const std::string sep = QLocale::system().decimalPoint().toStdString();
        const double fo = std::sqrt(2.0) / (2 * M_PI * R * C);
        const QString foText = QString::fromStdString(vorquel::SignificantText(fo, 4, sep)) + " Hz";
        for (const char* s : {"Mean", "Min", "Max", "P5", "P95"})
            QCOMPARE(w.label(QStringLiteral("toleranceFo") + s), foText);
        QCOMPARE(w.label("toleranceFoSd"), u("0 Hz"));
        QCOMPARE(w.label("worstFoMin"), foText);
        QCOMPARE(w.label("worstFoMax"), foText);
        QCOMPARE(w.label("worstUnstable"), u("no"));
        QVERIFY(!w.form.findChild<QLabel*>("toleranceWarning")->isVisible());
        QVERIFY(!w.form.findChild<vorquel::ui::ToleranceChart*>("toleranceEnvelope")->empty());
        QVERIFY(w.resultsAreClean());
    }

    // The default design at 1, 5, 1, 1 %: some circuits reach K = 4.
    void oscillatorsAreToldInRed()
    {
        Window w;
        w.type("toleranceRuns", "4000");
        QVERIFY(w.run());
        const double unstable = percentOf(w.label("toleranceUnstable"));
        QVERIFY(unstable > 0 && unstable < 100);
        auto* warning = w.form.findChild<QLabel*>("toleranceWarning");
        QVERIFY(warning->isVisible());
        QCOMPARE(warning->text(),
                 u("Il %1 dei circuiti oscilla: K raggiunge 4. Riduci la tolleranza di RA e RB o il guadagno.")
                     .arg(w.label("toleranceUnstable")));
        QCOMPARE(warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(w.label("worstUnstable"), u("sì"));
        QCOMPARE(w.label("worstBMin"), u("0 Hz"));
        QCOMPARE(w.label("worstAMax"), u("illimitato"));
        QVERIFY(w.resultsAreClean());
        const QRegularExpression figure(QStringLiteral("^\\d+([.,]\\d+)? Hz$"));
        QVERIFY2(figure.match(w.label("toleranceBP95")).hasMatch(), qPrintable(w.label("toleranceBP95")));
    }

    // Only RB varies by 10 % around 2.9 RA: P(K >= 4) = (1 - u0)/2 with
    // u0 = (3/2.9 - 1)/0.1.
    void unstableShareOfRB()
    {
        Window w;
        w.nominal = vorquel::EqualParts(R, C, RA, 2.9 * RA);
        for (const char* f : {"toleranceR", "toleranceC", "toleranceRA"})
            w.type(f, "0");
        w.type("toleranceRB", "10");
        w.type("toleranceRuns", "20000");
        QVERIFY(w.run());
        const double expected = (1 - (3 / 2.9 - 1) / 0.1) / 2;
        const double sigma = std::sqrt(expected * (1 - expected) / 20000);
        QVERIFY(std::fabs(percentOf(w.label("toleranceUnstable")) / 100 - expected) < 4 * sigma + 0.0001);
    }

    void cancelHalfWay()
    {
        Window w;
        w.type("toleranceRuns", "1000000");
        QSignalSpy finished(&w.form, &FormTolerance::runFinished);
        QTest::mouseClick(w.button("toleranceRun"), Qt::LeftButton);
        QVERIFY(w.form.running());
        auto* progress = w.form.findChild<QProgressBar*>("toleranceProgress");
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->maximum(), 1000000);
        QVERIFY(w.button("toleranceCancel")->isVisible());
        QCOMPARE(w.button("toleranceCancel")->text(), u("Annulla"));
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 10000);
        QTest::mouseClick(w.button("toleranceCancel"), Qt::LeftButton);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(w.label("toleranceYield"), QString());
        QCOMPARE(w.label("toleranceFoMean"), QString());
        QCOMPARE(w.label("worstUnstable"), QString());
        QCOMPARE(w.label("toleranceStatus"), u("Analisi annullata."));
        QVERIFY(w.form.findChild<vorquel::ui::ToleranceChart*>("toleranceEnvelope")->empty());
        QVERIFY(!progress->isVisible());
        QVERIFY(w.button("toleranceRun")->isEnabled());
    }

    void closingWhileRunningStops()
    {
        auto w = std::make_unique<Window>();
        w->type("toleranceRuns", "1000000");
        QTest::mouseClick(w->button("toleranceRun"), Qt::LeftButton);
        QVERIFY(w->form.running());
        w.reset(); // waits for the worker, which sees the cancel
    }

    void settingsTravelAsTexts()
    {
        Window w;
        w.form.setSettingsTexts({{"toleranceR", "2"}, {"toleranceSeed", "7"}, {"toleranceSpread", "gaussiana"},
                                 {"unknown", "x"}});
        const vorquel::FieldTexts texts = w.form.settingsTexts();
        QCOMPARE(QString::fromStdString(texts.at("toleranceR")), u("2"));
        QCOMPARE(QString::fromStdString(texts.at("toleranceSeed")), u("7"));
        QCOMPARE(QString::fromStdString(texts.at("toleranceSpread")), u("gaussiana"));
        QCOMPARE(QString::fromStdString(texts.at("toleranceRuns")), u("10000"));
        QCOMPARE(w.form.findChild<QComboBox*>("toleranceSpread")->currentText(), u("gaussiana"));
        QVERIFY(!texts.count("unknown"));
    }

    void escapeAndCloseHide()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QTest::keyClick(&w.form, Qt::Key_Escape);
        QVERIFY(!w.form.isVisible());
        w.form.show();
        QTest::mouseClick(w.button("toleranceClose"), Qt::LeftButton);
        QVERIFY(!w.form.isVisible());
    }
};

QTEST_MAIN(TestFormTolerance)
#include "tst_formtolerance.moc"
