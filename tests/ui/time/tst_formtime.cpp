// The time-response window driven as a person would: a circuit handed over
// as the main window does, the fields typed and "Aggiorna" clicked, the
// tabs, the messages, the CSV of a tab and the report, in Italian and in
// English (the texts, the painted ones, the report). Expected figures
// come from the second-order band-pass's closed forms (w0 = sqrt2 / RC,
// Q = sqrt2 / (4 - K), tau = 2Q / w0, the step g e^(-sigma t) sin(wd t) / wd,
// growth (K - 4) / 2RC), not from the window.
#include "csv.h"
#include "csvread.h"
#include "engineering.h"
#include "english.h"
#include "formtime.h"
#include "language.h"
#include "message.h"
#include "plotexport.h"
#include "session.h"
#include "timeplot.h"
#include "uitext.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace vorquel;
using namespace vorquel::ui;

namespace {

// RC is 1.1254e-4 s, which puts fo = sqrt2 / (2 pi RC) at very nearly 2000 Hz. The "2 kHz"
// expected in the burst's marks rests on these two values, so changing R or C changes those texts
// too.
constexpr double R = 10000, C = 1.1254e-8, RA = 10000;

// Chooses RB from the wanted gain, K = 1 + RB / RA. K = 3.9293 gives RB = 29293, K = 2 gives RB =
// RA. K alone sets the damping: below 4 the output settles, above 4 it grows.
Circuit circuit(double K)
{
    return {R, C, RA, RA * (K - 1)};
}

// Expected times go through the formatter with 4 digits and the current decimal separator, so that
// they can be compared as text with what the marks show.
QString seconds(double t)
{
    return QString::fromStdString(EngineeringText(t, "s", 4, decimalSeparator()));
}

QString number(double x, int digits)
{
    return QString::fromStdString(SignificantText(x, digits, decimalSeparator()));
}

// The texts the plot paints, read back from its SVG.
QStringList paintedTexts(const TimePlot& plot)
{
    // The buffer is handed over unopened: the generator opens its device itself when the painter
    // begins on it.
    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(700, 400));
    QPainter painter(&generator);
    plot.paintOn(painter, QRectF(0, 0, 700, 400));
    // The SVG is written to the buffer when painting ends, so this has to come before svg.data()
    // is read.
    painter.end();
    QStringList texts;
    QXmlStreamReader xml(svg.data());
    // atEnd() also turns true on a parse error, so a malformed SVG ends the loop with the texts
    // found so far.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    return texts;
}

// The window's readable texts but those of the controls other folders make
// (the close button of ui/common, the plot's export actions of ui/export),
// which their own tests check.
QStringList ownTexts(const QWidget* window)
{
    QStringList texts = vorquel::test::readableTexts(window);
    // Entries read "name: text". Matching the name together with its colon and space keeps a
    // control whose name merely begins the same way in the list.
    texts.removeIf([](const QString& t) {
        for (const char* name : {"timeClose", "actionSaveImage", "actionExportCsv"})
            if (t.startsWith(QLatin1String(name) + QStringLiteral(": ")))
                return true;
        return false;
    });
    return texts;
}

// English from the start of a test to its end, whatever happens between.
struct InEnglish {
    InEnglish() { useLanguage(Language::English); }
    // A failed QVERIFY or QCOMPARE returns from the test function at once. Restoring Italian in
    // the destructor covers that path too, so the Italian tests that follow are not upset.
    ~InEnglish() { useLanguage(Language::Italian); }
};

} // namespace

// Each test, and each data row, gets a fresh m_window built in Italian by init(), with the K =
// 3.9293 circuit and no amplifier. The tests act through field(), type() and showTab(), then read
// marks(), m_messages or the scene. Those needing another language, a session or an empty window
// build a FormTime of their own.
class TestFormTime : public QObject {
    Q_OBJECT

    std::unique_ptr<FormTime> m_window;
    // What the message sink received since init(); an empty list means that nothing was refused.
    QStringList m_messages;

    QLabel* marks() const { return m_window->findChild<QLabel*>(QStringLiteral("timeMarks")); }
    QLineEdit* field(const char* name) const { return m_window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // Fills one field and clicks the button, which applies both fields together. To try two values
    // at once, set the other one through field() first and call this last.
    void type(const char* name, const QString& text) const
    {
        field(name)->setText(text);
        QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("timeApply")), Qt::LeftButton);
    }
    // Tabs by index: 0 step, 1 impulse, 2 tone burst, 3 poles and zeros. The marks label follows
    // the tab shown.
    void showTab(int index) const { m_window->findChild<QTabWidget*>(QStringLiteral("timeTabs"))->setCurrentIndex(index); }

private slots:
    void init()
    {
        m_messages.clear();
        // Set before the window is built, so that a message raised during its construction or by
        // setCircuit() is collected as well.
        setMessageSink([this](const QString& text) { m_messages << text; });
        m_window = std::make_unique<FormTime>();
        // K = 3.9293 gives Q = sqrt2 / 0.0707, about 20: lightly damped, yet settling. The empty
        // second argument means no amplifier model, which the two-pole closed forms require.
        m_window->setCircuit(circuit(3.9293), std::nullopt);
        m_window->show();
    }
    void cleanup()
    {
        // The window goes first, while the sink is still in place. The sink captures this test
        // object, so it is taken away before the next init() sets a new one.
        m_window.reset();
        setMessageSink({});
    }

    void windowAndTabs()
    {
        QCOMPARE(m_window->objectName(), QStringLiteral("FormTime"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Risposta nel tempo"));
        auto* tabs = m_window->findChild<QTabWidget*>(QStringLiteral("timeTabs"));
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(3), QStringLiteral("Poli e zeri"));
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
    }

    // tau = 2RC / (4 - K) and the step's peak at tan(wd t) = wd / sigma.
    void stepMarksOfTheClosedForm()
    {
        // With these figures sigma is about 314 per second and w0 about 12566 rad/s, so tau is
        // about 3.18 ms and the peak about 2.67 V at 0.123 ms.
        const double K = 3.9293, sigma = (4 - K) / (2 * R * C), w0 = std::sqrt(2.0) / (R * C);
        const double wd = std::sqrt(w0 * w0 - sigma * sigma);
        const double peakTime = std::atan(wd / sigma) / wd;
        const QStringList lines = marks()->text().split('\n');
        // The marks are split into lines, so contains() asks for a whole line equal to this one,
        // not for a fragment of the text.
        QVERIFY2(lines.contains(QString::fromUtf8("τ = 2Q/ω0 = %1").arg(seconds(2 * R * C / (4 - K)))),
                 qPrintable(marks()->text()));
        QVERIFY2(lines.contains(QStringLiteral("Picco: %1 V a %2")
                                    .arg(QString::fromStdString(SignificantText(
                                             K / (R * C) * std::exp(-sigma * peakTime) * std::sin(wd * peakTime) / wd,
                                             4, decimalSeparator())),
                                         seconds(peakTime))),
                 qPrintable(marks()->text()));
        // Only the caption is checked: the settling time has no closed form among those used here.
        QVERIFY(marks()->text().contains(QString::fromUtf8("Assestamento all'1 %: ")));
        QVERIFY(m_messages.isEmpty());
    }

    void refusedFields_data()
    {
        QTest::addColumn<QString>("cycles");
        QTest::addColumn<QString>("span");
        // Tells which field the message must name: true for the cycles, false for the span.
        QTest::addColumn<bool>("cyclesRefused");
        // In the rows that refuse the cycles the span is left empty, which means automatic and is
        // valid, so the cycles are the sole cause.
        QTest::newRow("no cycles") << "" << "" << true;
        QTest::newRow("zero cycles") << "0" << "" << true;
        // A number, but not a whole one.
        QTest::newRow("half a cycle") << "2.5" << "" << true;
        QTest::newRow("letters") << "dieci" << "" << true;
        QTest::newRow("too many cycles") << "100001" << "" << true;
        // From here the cycles are a valid 10, so the refusal can come from the span alone.
        QTest::newRow("span negative") << "10" << "-1" << false;
        QTest::newRow("span zero") << "10" << "0" << false;
        // 1e999 is beyond the range of a double, unlike the 1e200 of spanTooLong(), which is
        // finite and passes the field's check.
        QTest::newRow("span huge") << "10" << "1e999" << false;
    }
    void refusedFields()
    {
        QFETCH(QString, cycles);
        QFETCH(QString, span);
        QFETCH(bool, cyclesRefused);
        // Typed but not yet applied: the click inside type() reads it along with the cycles.
        field("timeSpan")->setText(span);
        type("timeCycles", cycles);
        // Exactly one message, even though both fields are read by the same click.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].startsWith(cyclesRefused ? QStringLiteral("Il numero di cicli")
                                                        : QStringLiteral("L'intervallo di tempo")));
        // The window started from the default, so a refused entry must not have reached the scene.
        QCOMPARE(m_window->scene().cycles(), DefaultCycles);
    }

    void cyclesAndSpanTaken()
    {
        field("timeSpan")->setText(QStringLiteral("0.02"));
        type("timeCycles", QStringLiteral("5"));
        QVERIFY(m_messages.isEmpty());
        showTab(2);
        QVERIFY(marks()->text().startsWith(QStringLiteral("5 cicli a 2 kHz")));
        // The last sample falls exactly on the typed span, with no rounding, hence the plain
        // comparison.
        QCOMPARE(m_window->scene().response(TimeInput::Burst).t.back(), 0.02);
        const auto settings = m_window->settings();
        // Settings travel as text under Italian keys, whatever the language shown.
        QCOMPARE(settings.at("cicli"), std::string("5"));
        FormTime other;
        other.setSettings(settings);
        QCOMPARE(other.scene().cycles(), 5);
        QCOMPARE(*other.scene().spanSetting(), 0.02);
        // An unreadable count falls back to the default, and the absent span returns to automatic:
        // setSettings() replaces the earlier 5 and 0.02 rather than merging with them.
        other.setSettings({{"cicli", "x"}});
        QCOMPARE(other.scene().cycles(), DefaultCycles);
        QVERIFY(!other.scene().spanSetting());
    }

    // A span over which the ring turns by more than 10^12 radians is said
    // to be too long, in the marks, with nothing drawn.
    void spanTooLong()
    {
        // A finite positive number, so the field accepts it without a message and the limit shows
        // up only when the response is computed. At about 12562 rad/s the 10^12 radians are passed
        // after some 8e7 s.
        type("timeSpan", QStringLiteral("1e200"));
        QVERIFY(m_messages.isEmpty());
        QVERIFY2(marks()->text().contains(QString::fromUtf8("troppo lungo")), qPrintable(marks()->text()));
        QVERIFY(!m_window->currentPlot().hasExportData());
    }

    // K = 4.2 grows at (K - 4) / 2RC, with no settling times.
    void unstableCircuitGrows()
    {
        m_window->setCircuit(circuit(4.2), std::nullopt);
        const QString text = marks()->text();
        // 0.2 is K - 4, so sigma is 0.2 / 2.2508e-4, about 889 per second.
        QVERIFY2(text.contains(QString::fromUtf8("instabile: l'uscita cresce come e^(σt), σ = %1 s⁻¹")
                                   .arg(QString::fromStdString(SignificantText(0.2 / (2 * R * C), 4, decimalSeparator())))),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Assestamento")));
        // A growing exponential can overflow, and such a value must not end up in the text.
        QVERIFY(!text.contains(QStringLiteral("nan")) && !text.contains(QStringLiteral("inf")));
    }

    // The step tab's CSV is the step response g e^(-sigma t) sin(wd t) / wd.
    void stepCsvIsTheClosedForm()
    {
        showTab(0);
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // The writer's cancel flag; it stays false, so the export runs to its end.
        std::atomic<bool> cancel{false};
        QVERIFY(writePlotCsv(m_window->currentPlot(), buffer, cancel));
        const QList<QByteArray> lines = buffer.data().split('\n');
        // Lines end in CR LF and the split is at LF, so the CR remains here; the data rows lose it
        // through trimmed().
        QCOMPARE(lines[0], QByteArray("t_s,vo\r"));
        const double K = 3.9293, g = K / (R * C), sigma = (4 - K) / (2 * R * C), w0 = std::sqrt(2.0) / (R * C);
        const double wd = std::sqrt(w0 * w0 - sigma * sigma);
        int rows = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines[i].trimmed().split(',');
            // Skips what is not a row of two values, such as the empty piece after the last line
            // end.
            if (fields.size() != 2)
                continue;
            const double t = testing::csvNumber(fields[0]), v = testing::csvNumber(fields[1]);
            // 2.7 is about the step's peak in volts, which makes this a tolerance of one part in
            // 10^9 of full scale.
            QVERIFY(std::fabs(v - g * std::exp(-sigma * t) * std::sin(wd * t) / wd) < 1e-9 * 2.7);
            ++rows;
        }
        // Proves that the loop did compare the whole curve: skipped rows would otherwise pass
        // unnoticed.
        QCOMPARE(rows, TimeScene::Points);
    }

    // A window following a session draws its circuit and amplifier and,
    // after a complete tolerance run of that circuit, the poles of up to
    // 2000 of the run's circuits (DrawParts), two a circuit here.
    void followsTheSession()
    {
        // Declared before the window that follows it, so it is destroyed after it.
        Session session;
        FormTime window;
        window.follow(session);
        QVERIFY(!window.scene().hasCircuit());
        session.setCircuit(circuit(2));
        // K = 2 makes RB = RA * (2 - 1), that is RA itself.
        QCOMPARE(window.scene().circuit().RB, RA);
        QVERIFY(!window.scene().amplifier());
        QCOMPARE(window.scene().poles().poles.size(), std::size_t(2));
        session.setSettings(AmplifierSection, {{"reale", "1"}, {"gbw", "1E6"}, {"a0", "2E5"}});
        QVERIFY(window.scene().amplifier());
        // The real amplifier adds one pole to the circuit's two.
        QCOMPARE(window.scene().poles().poles.size(), std::size_t(3));
        // Back to the ideal amplifier, so that the boards below have two poles each.
        session.setSettings(AmplifierSection, {{"reale", "0"}});

        ToleranceSettings run;
        // The run's nominal parts must be those of the session's circuit, or its poles would not
        // be drawn.
        run.nominal = EqualParts(circuit(2));
        run.runs = 5000;
        session.setToleranceRun(run);
        // 5000 runs are cut to MaxBoards; with two poles a board the cloud then holds twice as
        // many entries.
        QCOMPARE(window.scene().boardCount(), TimeScene::MaxBoards);
        QCOMPARE(window.scene().boards().size(), 2 * TimeScene::MaxBoards);
        // The first board's poles are those of DrawParts(run, 0).
        const PoleZero first = PolesAndZeros(DrawParts(run, 0));
        QCOMPARE(window.scene().boards()[0].pole, first.poles[0]);
        run.runs = 10;
        session.setToleranceRun(run);
        // Below the cap the count is that of the runs.
        QCOMPARE(window.scene().boardCount(), std::size_t(10));
        // Another circuit drops the cloud of the run's one.
        session.setCircuit(circuit(3));
        QCOMPARE(window.scene().boardCount(), std::size_t(0));
    }

    void poleTabAndReport()
    {
        showTab(3);
        // K = 4 is the limit of stability, where sigma = (4 - K) / 2RC becomes zero.
        QVERIFY(marks()->text().contains(QStringLiteral("K = 4")));
        QCOMPARE(m_window->currentPlot().exportName(), QStringLiteral("poli_e_zeri"));
        const auto section = m_window->reportSection();
        QVERIFY(section);
        QCOMPARE(section->heading, QStringLiteral("Risposta nel tempo"));
        int plots = 0;
        for (const ReportBlock& block : section->blocks)
            plots += block.kind == ReportBlock::Plot;
        QCOMPARE(plots, 4);
        FormTime empty;
        // Without a circuit there is nothing to report, so the section is empty rather than blank.
        QVERIFY(!empty.reportSection());
    }

    // The window in English: its controls, its marks with the closed
    // form's figures, one cycle and many, nothing left in Italian.
    void englishWindow()
    {
        // The guard comes before the window, so the controls are built in English; m_window, made
        // earlier by init(), is in Italian and is not used here.
        InEnglish english;
        FormTime window;
        window.setCircuit(circuit(3.9293), std::nullopt);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Time response"));
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("timeTabs"));
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        QCOMPARE(titles, (QStringList{"Step", "Impulse", "Tone burst", "Poles and zeros"}));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("timeApply"))->text(), QStringLiteral("Update"));
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("timeSpan"))->placeholderText(), QStringLiteral("automatic"));
        const double K = 3.9293, sigma = (4 - K) / (2 * R * C), w0 = std::sqrt(2.0) / (R * C);
        const double wd = std::sqrt(w0 * w0 - sigma * sigma), peakTime = std::atan(wd / sigma) / wd;
        // Hides the member marks(), which reads m_window. Being a function, it reads the label
        // afresh after each change of tab, settings or circuit.
        const auto marks = [&window] { return window.findChild<QLabel*>(QStringLiteral("timeMarks"))->text(); };
        const QStringList step = marks().split('\n');
        QVERIFY2(step.contains(QStringLiteral("Peak: %1 V at %2")
                                   .arg(number(K / (R * C) * std::exp(-sigma * peakTime) * std::sin(wd * peakTime) / wd, 4),
                                        seconds(peakTime))),
                 qPrintable(marks()));
        QVERIFY2(marks().contains(QStringLiteral("Settling to 1 %: ")), qPrintable(marks()));
        const QStringList italian = vorquel::test::italianAmong(ownTexts(&window));
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join('\n')));
        tabs->setCurrentIndex(2);
        QVERIFY2(marks().startsWith(QStringLiteral("10 cycles at 2 kHz, amplitude 1 V")), qPrintable(marks()));
        // A single cycle takes the singular form, and the marks follow the new settings with no
        // click.
        window.setSettings({{"cicli", "1"}});
        QVERIFY2(marks().startsWith(QStringLiteral("1 cycle at 2 kHz, amplitude 1 V")), qPrintable(marks()));
        tabs->setCurrentIndex(3);
        // w0 is about 12566 rad/s and Q about 20.
        QVERIFY2(marks().contains(QStringLiteral("Zero: s = 0\nω0 = %1 rad/s, Q = %2").arg(number(w0, 5),
                                                                                       number(std::sqrt(2.0) / (4 - K), 4))),
                 qPrintable(marks()));
        QVERIFY2(vorquel::test::italianAmong(marks().split('\n')).isEmpty(), qPrintable(marks()));
        // K = 4.2: growth, the unstable Q and the empty plot's message.
        window.setCircuit(circuit(4.2), std::nullopt);
        // The poles tab is still the current one; the note belongs to its Q, which is negative
        // once K passes 4.
        QVERIFY2(marks().contains(QStringLiteral(" (unstable)")), qPrintable(marks()));
        tabs->setCurrentIndex(0);
        QVERIFY2(marks().contains(QString::fromUtf8("unstable: the output grows as e^(σt), σ = ")), qPrintable(marks()));
        // The temporary window has no circuit; it lives until the comparison is over, so the plot
        // it owns is still valid.
        QCOMPARE(FormTime().plot(TimeInput::Step)->emptyExportMessage(),
                 QStringLiteral("The plot is empty: this circuit has no response to draw."));
    }

    // Every plot's painted texts in English: its title, and no Italian in
    // its labels and notices, for a circuit that settles, one that grows
    // and none at all.
    void englishPaintedTexts_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("title");
        QTest::newRow("en: step") << 3.9293 << 0 << "Unit step response";
        QTest::newRow("en: impulse") << 3.9293 << 1 << "Unit impulse response";
        QTest::newRow("en: burst") << 3.9293 << 2 << "Tone burst at fo";
        QTest::newRow("en: poles") << 3.9293 << 3 << "Poles and zeros";
        QTest::newRow("en: step growing") << 4.2 << 0 << "Unit step response";
        QTest::newRow("en: poles growing") << 4.2 << 3 << "Poles and zeros";
        // K = 0 is this table's sign for no circuit at all: setCircuit() is then not called.
        QTest::newRow("en: no circuit") << 0.0 << 0 << "Unit step response";
    }
    void englishPaintedTexts()
    {
        QFETCH(double, K);
        QFETCH(int, tab);
        QFETCH(QString, title);
        InEnglish english;
        FormTime window;
        if (K > 0)
            window.setCircuit(circuit(K), std::nullopt);
        // An empty option picks the poles' plot; the other tab numbers are cast to TimeInput, so
        // 0, 1 and 2 must stay in the order of its values.
        const TimePlot& plot = *window.plot(tab == 3 ? std::nullopt : std::optional(TimeInput(tab)));
        const QStringList texts = paintedTexts(plot);
        // The title is the first text painted. value() gives an empty string when there is none,
        // so the comparison fails instead of reading out of range.
        QCOMPARE(texts.value(0), title);
        // Something besides the title must have been painted, or the search for Italian would have
        // little to look at.
        QVERIFY2(texts.size() > 1, qPrintable(texts.join(" | ")));
        QVERIFY2(vorquel::test::italianAmong(texts).isEmpty(), qPrintable(texts.join(" | ")));
        if (K == 0)
            QCOMPARE(texts.value(1), QString::fromUtf8("No circuit: press “Calculate Vo/Vi” in the main window."));
    }

    void englishReport()
    {
        InEnglish english;
        FormTime window;
        // An amplifier is passed here because the opening paragraph names it: "with the real
        // amplifier".
        window.setCircuit(circuit(3.9293), Amplifier{1e6, 2e5});
        const auto section = window.reportSection();
        QVERIFY(section);
        QCOMPARE(section->heading, QStringLiteral("Time response"));
        QStringList paragraphs;
        for (const ReportBlock& block : section->blocks)
            if (block.kind == ReportBlock::Paragraph)
                paragraphs << block.text;
        // Paragraph 0 is the introduction; the next one carries the step plot's title followed by
        // its marks.
        QCOMPARE(paragraphs.value(0),
                 QStringLiteral("Output for a unit step, an impulse of unit area and a tone burst of amplitude 1 at fo, "
                                "computed exactly from the poles (partial fractions), with the real amplifier."));
        QVERIFY2(paragraphs.value(1).startsWith(QStringLiteral("Unit step response: Peak: ")), qPrintable(paragraphs.value(1)));
        QCOMPARE(paragraphs.size(), 5);
        QVERIFY2(vorquel::test::italianAmong(paragraphs).isEmpty(), qPrintable(paragraphs.join('\n')));
    }
};

// Supplies main() with a QApplication and runs the private slots, pairing those that have a _data
// slot with its rows. The moc file is included below because the Q_OBJECT class is defined in this
// source, not in a header.
QTEST_MAIN(TestFormTime)
#include "tst_formtime.moc"
