// The tolerance window driven through its object names: typed settings,
// refused settings with their messages, a run to its end, a run cancelled
// half way, the sentence about oscillating circuits. The nominal circuit is
// handed in as Form1 hands over its verification fields. Run with a point
// and with the comma of an Italian regional setting. In English: its texts,
// its pictures' and its report section's, none left Italian, none cut.
#include "csvread.h"
#include "engineering.h"
#include "filter.h"
#include "formtolerance.h"
#include "inenglish.h"
#include "message.h"
#include "plotexport.h"
#include "report.h"
#include "savechooser.h"
#include "savedialog.h"
#include "tolerancechart.h"
#include "tolerancepictures.h"
#include "trim.h"
#include "trimfields.h"
#include "trimpanel.h"
#include "stale.h"
#include "tolerancefields.h"
#include "tolerancetexts.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTimer>
#include <QContextMenuEvent>
#include <QApplication>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTextItem>
#include <QXmlStreamReader>
#include <QtTest>

#include <charconv>
#include <cmath>
#include <cstring>

using vorquel::Parts;
using vorquel::ui::FormTolerance;

using testing::csvNumber;
using testing::sameBits;

using testing::SaveChooser;

using testing::cutLabels;
using testing::English;
using testing::italianLeft;
using testing::LibraryMark;
using testing::shownText;

namespace {

// Italian expectations hold characters such as "ì", "Ω", "≤" and "…", which in this source are
// UTF-8 bytes. Taken as Latin-1 each of them would become two or three wrong characters and the
// comparison would fail, so every text that is not plain ASCII goes through here.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Every point in the text is replaced, not just decimal ones: "99.98 Hz" becomes "99,98 Hz" under
// an Italian setting, but a full stop at the end of a sentence would turn into a comma too. Pass
// only texts whose points are all decimal; for a whole sentence, convert the number first and
// insert it with arg(), as everyRunOscillates does.
QString local(QString withPoint)
{
    return withPoint.replace('.', QLocale::system().decimalPoint());
}

// The verification fields after "Calcola" with the defaults.
constexpr double R = 10000, C = 1.1254e-8, RA = 10000, RB = 29293;

struct Window {
    FormTolerance form;
    QStringList messages;
    // Empty means that the verification fields hold no usable circuit. The starting value has K =
    // 1 + RB/RA = 3.9293, just under the limit of 4, so the nominal circuit is stable while small
    // tolerances already make some of its copies oscillate.
    std::optional<Parts> nominal = vorquel::EqualParts(R, C, RA, RB);
    std::optional<vorquel::Targets> targets; // none: parts typed into the fields

    Window()
    {
        // Messages are collected in a list instead of being shown, so a refused setting does not
        // stop the test at a dialog, and a test can check both the wording and that there was
        // exactly one.
        vorquel::ui::setMessageSink([this](const QString& m) { messages << m; });
        form.setNominalSource([this] { return nominal; });
        form.setCircuitProbe([this] { return nominal; });
        form.setTargetSource([this](const Parts&) { return targets; });
        form.show();
    }
    // The sink is not a member of the form but set for the whole program, and the lambda in it
    // points at this object. Left in place, the next message after this Window is gone would write
    // into a dead list.
    ~Window() { vorquel::ui::setMessageSink({}); }

    // Types as a user would: focus, select all, then the keys, the first of which replaces the old
    // text. An empty text sends no key at all, so the selected text would stay; clear() handles
    // that case. The field must exist, since the pointer is used unchecked.
    void type(const char* field, const QString& text)
    {
        auto* f = form.findChild<QLineEdit*>(QLatin1String(field));
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
        if (text.isEmpty())
            f->clear();
    }
    // A missing label gives a text with its name in it, so a QCOMPARE fails with a readable
    // message instead of crashing on a null pointer. A check that only asks for a text that is not
    // empty would be satisfied by it, so compare with an expected text where the name matters.
    QString label(const QString& name) const
    {
        auto* l = form.findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
    }
    QPushButton* button(const char* name) const { return form.findChild<QPushButton*>(QLatin1String(name)); }
    // "Calcola" and the wait for its end; false when it never ended.
    bool run(int timeoutMs = 20000)
    {
        // The spy must exist before the click, because a short run can emit runFinished before
        // mouseClick returns.
        QSignalSpy finished(&form, &FormTolerance::runFinished);
        QTest::mouseClick(button("toleranceRun"), Qt::LeftButton);
        // A short run may be over before the click returns: the button stays
        // grey until its result is shown, and only a refused run leaves it on.
        if (button("toleranceRun")->isEnabled() && finished.isEmpty())
            return false;
        // wait() only counts signals that arrive after it is called, so one that has already come
        // must be looked for first, or a finished run would wait for the whole timeout and count
        // as failed. The signal's argument is not looked at: a run that ends cancelled gives true
        // here as well.
        return !finished.isEmpty() || finished.wait(timeoutMs);
    }
    // "Calcola taratura" on the last run and the wait for its plan.
    bool plan()
    {
        // planFinished carries a bool, true for a complete plan and false for a cancelled one, and
        // plan() gives true only for the first. A run must have ended before, because the button
        // is disabled until then.
        QSignalSpy finished(form.findChild<vorquel::ui::TrimPanel*>("trimPanel"), &vorquel::ui::TrimPanel::planFinished);
        QTest::mouseClick(button("trimRun"), Qt::LeftButton);
        return finished.wait(20000) && finished.at(0).at(0).toBool();
    }
    // Every result label: a number with its unit, a percentage or a word.
    bool resultsAreClean() const
    {
        // The search is for a piece of text in every label of the window, captions included, after
        // lowering the case so that "NaN" and "Inf" are found too. A new caption with "inf" or
        // "nan" inside a word would therefore fail the tests that call this.
        for (QLabel* l : form.findChildren<QLabel*>()) {
            const QString t = l->text().toLower();
            if (t.contains(QLatin1String("nan")) || t.contains(QLatin1String("inf")))
                return false;
        }
        return true;
    }
};

// The save dialog answers with this path.
// The settings the window runs with its defaults, `runs` and `seed`.
vorquel::ToleranceSettings defaultsWith(std::uint64_t runs, std::uint64_t seed)
{
    // Only the circuit, the number of runs and the seed are set; tolerances, windows and spread
    // stay as ToleranceSettings has them. Tests that compare the window with the model rely on
    // these being the defaults the window shows (1, 5, 1, 1 %, 5 and 10 %, uniform), so a default
    // changed in one place must change in the other.
    vorquel::ToleranceSettings s;
    s.nominal = vorquel::EqualParts(R, C, RA, RB);
    s.runs = runs;
    s.seed = seed;
    return s;
}

// Pixels near the colour inside a rectangle of the image.
int colourInside(const QImage& image, const QRect& area, QColor colour)
{
    // Both edges of the rectangle are included, so a QRect of 280 x 120 looks at 33600 pixels. The
    // count is only meaningful when the rectangle lies inside the image.
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The distance is the sum of the three channel differences, so softened edges of a
            // line still count. Against pure blue, (50, 50, 255) is 100 away and counts, (64, 64,
            // 255) is 128 away and does not, and white is 510 away.
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 120)
                ++found;
        }
    return found;
}

// Reads a label in either regional setting: "8,75 %" and "8.75 %" both give 8.75. A text that is
// not a number gives 0, so a caller that would accept 0 learns nothing about a missing or wordy
// label; oscillatorsAreToldInRed asks for more than 0 for this reason.
double percentOf(const QString& text)
{
    QString t = text;
    t.replace(',', '.').remove(u(" %"));
    return t.toDouble();
}


// The widgets of the tolerance window whose texts are not its own: the
// close button (ui/common), the pictures' export actions (ui/export), the
// sentences about a run (numtext/tolerancetexts) and the lines of the bill
// of materials (export/bom).
const QStringList OthersTexts{"toleranceClose", "actionSaveImage",  "actionExportCsv", "toleranceCentre",
                              "toleranceCircuit", "toleranceWarning", "bomTable"};

// The texts a paint function writes, read from the SVG it paints.
QStringList paintedTexts(const vorquel::ui::ExportablePlot& plot)
{
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(plot.exportSize());
    {
        // The inner block ends the painter before the buffer is read. QSvgGenerator writes the
        // document when painting ends, so reading earlier would find no texts and a check for
        // leftover Italian would pass on an empty list.
        QPainter painter(&svg);
        plot.paintExport(painter);
    }
    QStringList texts;
    QXmlStreamReader xml(buffer.data());
    while (!xml.atEnd())
        if (xml.readNextStartElement() && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    return texts;
}

// The texts a chart paints at its size, each with the box it takes whole:
// on a screen a text too wide for its rectangle is clipped to it, here it
// is not, so a text that does not fit sticks out of the chart.
class TextBoxes : public QPaintDevice, public QPaintEngine {
public:
    // Being both the device and its engine, it receives the painter's calls directly, with no
    // image in between. AllFeatures tells QPainter that the engine takes everything itself, so
    // transforms and texts arrive as they are and are not emulated.
    explicit TextBoxes(QSize size) : QPaintEngine(AllFeatures), m_size(size) {}
    QStringList outside() const { return m_outside; }
    // QPaintDevice asks for the engine through a const method but wants a pointer it can change.
    // Since the device is its own engine, the cast hands out this same object.
    QPaintEngine* paintEngine() const override { return const_cast<TextBoxes*>(this); }

    // There is nothing to open or close, but the answer must be true: on false QPainter would not
    // become active and nothing would be painted, leaving `m_outside` empty as if every text
    // fitted.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // The state's transform is only meaningful when its dirty flag is set, so it is copied then
    // and kept for the texts that follow. Without it a text drawn after a translate or a rotation
    // would be measured at the wrong place.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    // Pixmaps and shapes are dropped, as only texts are measured. Lines and rectangles need no
    // method of their own: QPaintEngine's defaults turn them into drawPath or drawPolygon calls,
    // which end in the empty ones below.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The point is the left end of the baseline, so the box starts one ascent above it. A text
        // 50 wide at (10, 20) with ascent 12 and descent 3 covers (10, 8) to (60, 23). mapRect
        // then gives the upright rectangle around it in chart pixels, which also works for a
        // caption turned by 90 degrees.
        const QRectF box = m_transform.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(),
                                                      item.ascent() + item.descent()));
        // Half a pixel is allowed on each side for rounding of font measures: in a chart 300 wide
        // a text ending at 300.4 passes, one ending at 300.6 is listed.
        if (!QRectF(QPointF(0, 0), QSizeF(m_size)).adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
            m_outside << item.text();
    }
    Type type() const override { return User; }

protected:
    // QPainter and the fonts ask the device for its size and resolution here. The resolution is
    // fixed at 96 dots per inch, so text widths do not come from the screen's own figure. The
    // millimetres follow from it: 25.4 / 96 is 254 / 960, so 960 pixels are 254 mm.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        // Qt divides this answer by the same scale to get the pixel ratio, so returning the scale
        // means a ratio of 1. The default answer of 1 would be read as a tiny fraction.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    QSize m_size;
    // The identity until the painter first reports a transform, which is right for texts painted
    // straight at chart coordinates.
    QTransform m_transform;
    QStringList m_outside;
};

// The texts the chart paints, at its size, that stick out of it.
QStringList textsCut(const vorquel::ui::ToleranceChart& chart)
{
    // The chart is measured at the size it has now, so the window must be laid out before this is
    // called; englishFitsItsScreen handles the pending layout events of each section first. The
    // same rectangle serves as painting area and as limit.
    TextBoxes device(chart.size());
    {
        QPainter painter(&device);
        chart.paint(painter, QRectF(QPointF(0, 0), QSizeF(chart.size())));
    }
    return device.outside();
}

} // namespace

// The data tables carry these types in their columns, and QTest::addColumn needs them known to
// Qt's type system. The macro must stand at global scope and before the first use, which is why it
// comes after the unnamed namespace and ahead of the test class.
Q_DECLARE_METATYPE(vorquel::ToleranceResult)
Q_DECLARE_METATYPE(vorquel::Parts)

class TestFormTolerance : public QObject {
    Q_OBJECT

private slots:
    // The window's sentences about a run, written out here by hand.
    void percentWithArticle_data()
    {
        // The article follows the first spoken word of the number: "l'" before otto, uno, undici
        // and ottantatré, "lo" before zero, "il" before the others here. The first digit alone
        // does not decide: 1,58 and 11,00 take "l'", but 18,00 (diciotto) and 100,00 (cento) take
        // "il".
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        QTest::newRow("otto") << 8.75 << u("l'8,75 %");
        QTest::newRow("sette") << 7.02 << u("il 7,02 %");
        QTest::newRow("zero") << 0.5 << u("lo 0,50 %");
        QTest::newRow("uno") << 1.58 << u("l'1,58 %");
        QTest::newRow("undici") << 11.0 << u("l'11,00 %");
        QTest::newRow("diciotto") << 18.0 << u("il 18,00 %");
        QTest::newRow("ottantatré") << 83.1 << u("l'83,10 %");
        // The article must suit the rounded figure. 7.999 taken as it is would start with sette
        // and give "il", while the text shown is 8,00 and needs "l'".
        QTest::newRow("7,999 shown as 8,00") << 7.999 << u("l'8,00 %");
        QTest::newRow("cento") << 100.0 << u("il 100,00 %");
    }
    void percentWithArticle()
    {
        QFETCH(double, x);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(vorquel::PercentWithArticle(x, ",")), text);
    }

    void runSentences_data()
    {
        using vorquel::OscillationCause;
        using vorquel::Part;
        QTest::addColumn<vorquel::ToleranceResult>("result");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("oscillation");
        // One result is changed step by step and each row stores a copy, so a row inherits
        // whatever the rows above it set. Moving a row or adding one in between changes the input
        // of those below.
        vorquel::ToleranceResult r;
        r.runs = 10000;
        r.stableRuns = 9125;
        r.unstableShare = 8.75;
        r.windowFo = 2000;
        r.windowB = 100;
        r.windowOnTargets = true;
        // Each pair is a part and the share that would still oscillate if that part were exact.
        // The sentence quotes three of them, C1, C2 and R3, and advises on the two that help most,
        // C1 and C2. R1 at 8.75 equals the share as it is, so making R1 exact would gain nothing.
        r.causes = {{Part::C1, 4.91}, {Part::C2, 5.15}, {Part::R3, 7.4}, {Part::RA, 7.42}, {Part::R1, 8.75}};
        QTest::newRow("default design, on the design")
            << r << u("Finestra centrata su fo = 2000 Hz, B = 100 Hz del progetto")
            << u("Oscilla l'8,75 % dei circuiti (a1 ≤ 0). Con C1 esatto oscillerebbe il 4,91 %, con C2 il 5,15 %, "
                 "con R3 il 7,40 %: riduci prima la tolleranza di C1 e C2.");
        // With windowOnTargets off the sentence ends in "del circuito nominale" instead of "del
        // progetto". The figures are shown to four significant digits: 1998.71 becomes 1999 and
        // 70.711 becomes 70,71.
        r.windowOnTargets = false;
        r.windowFo = 1998.71;
        r.windowB = 70.711;
        r.unstableShare = 7.02;
        // A share of 0 is worded as "non oscillerebbe nessuno" rather than as a percentage. R2
        // stays at the full 7.02 %, so it does not help and the sentence leaves it out.
        r.causes = {{Part::RB, 0}, {Part::R2, 7.02}};
        QTest::newRow("typed parts, RB the only cause")
            << r << u("Finestra centrata su fo = 1999 Hz, B = 70,71 Hz del circuito nominale")
            << u("Oscilla il 7,02 % dei circuiti (a1 ≤ 0). Con RB esatto non oscillerebbe nessuno: riduci prima la "
                 "tolleranza di RB.");
        // Neither share is below the present 7.02 %, and an exact R1 would even raise it to 7.5 %.
        // With no part worth improving alone, the advice turns to the gain K.
        r.causes = {{Part::R2, 7.02}, {Part::R1, 7.5}};
        QTest::newRow("no part helps alone")
            << r << u("Finestra centrata su fo = 1999 Hz, B = 70,71 Hz del circuito nominale")
            << u("Oscilla il 7,02 % dei circuiti (a1 ≤ 0). Nessuna parte esatta da sola lo eviterebbe: riduci il "
                 "guadagno K.");
        // With every run stable the expected sentence is empty.
        r.stableRuns = r.runs;
        r.unstableShare = 0;
        r.causes.clear();
        QTest::newRow("nothing oscillates")
            << r << u("Finestra centrata su fo = 1999 Hz, B = 70,71 Hz del circuito nominale") << QString();
    }
    void runSentences()
    {
        QFETCH(vorquel::ToleranceResult, result);
        QFETCH(QString, centre);
        QFETCH(QString, oscillation);
        // The separator is handed in as a comma, so these texts come out the same under every
        // regional setting the program is run with.
        QCOMPARE(QString::fromStdString(vorquel::WindowCentreText(result, ",")), centre);
        QCOMPARE(QString::fromStdString(vorquel::OscillationText(result, ",")), oscillation);
    }

    void circuitText_data()
    {
        QTest::addColumn<vorquel::Parts>("parts");
        QTest::addColumn<QString>("text");
        // Equal resistors and equal capacitors are written once as R and C, giving four values;
        // any difference gives all seven, as in the next row. Four significant digits turn 11.254
        // nF into 11,25 nF and 29293 Ω into 29,29 kΩ.
        QTest::newRow("the default design") << vorquel::EqualParts(10000, 1.1254e-8, 10000, 29293)
                                            << u("R = 10 kΩ, C = 11,25 nF, RA = 10 kΩ, RB = 29,29 kΩ");
        QTest::newRow("seven parts") << vorquel::Parts{8200, 12000, 10000, 10e-9, 15e-9, 1000, 2400}
                                     << u("R1 = 8,2 kΩ, R2 = 12 kΩ, R3 = 10 kΩ, C1 = 10 nF, C2 = 15 nF, RA = 1 kΩ, "
                                          "RB = 2,4 kΩ");
    }
    void circuitText()
    {
        QFETCH(vorquel::Parts, parts);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(vorquel::CircuitText(parts, ",")), text);
    }

    void startsWithItsDefaults()
    {
        Window w;
        QCOMPARE(w.form.windowTitle(), u("Tolleranze"));
        // Names and defaults are matched by position and the loop below runs to a fixed 8, so a
        // new field needs an entry in both arrays and a higher bound.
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
        // An empty yield label marks a window without results. The refusal tests use the same sign
        // to show that nothing was calculated.
        QCOMPARE(w.label("toleranceYield"), QString());
    }

    void refusedSettings_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("names");
        // The last column is only a piece of the message. The allowed range is written out once
        // for each kind of setting; the other rows check just that the message names the right
        // field.
        QTest::newRow("R 60 %: above 50") << "toleranceR" << "60" << "tolleranza di R: scrivi un numero da 0 a 50";
        QTest::newRow("C -1: below 0") << "toleranceC" << "-1" << "tolleranza di C: scrivi un numero da 0 a 50";
        QTest::newRow("RA empty") << "toleranceRA" << "" << "tolleranza di RA";
        // Typed numbers take the point under every regional setting, although results are shown
        // with the regional separator. This row must be refused on an Italian system as well.
        QTest::newRow("RB 1,5: comma refused") << "toleranceRB" << "1,5" << "tolleranza di RB";
        QTest::newRow("runs 0") << "toleranceRuns" << "0" << "numero di prove: scrivi un numero intero da 1 a 1000000";
        QTest::newRow("runs 2.5: not whole") << "toleranceRuns" << "2.5" << "numero di prove";
        QTest::newRow("runs 1000001") << "toleranceRuns" << "1000001" << "numero di prove";
        // 1E400 is beyond the largest double, about 1.8E308, so it covers a number that overflows
        // while being read, unlike 1000001, which is read well and is merely out of range.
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
        // A refused run leaves the button enabled and emits nothing, so run() gives false at once.
        // The 100 ms only count if a run was wrongly started.
        QVERIFY(!w.run(100));
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(w.messages[0].contains(names), qPrintable(w.messages[0]));
        QVERIFY(w.messages[0].startsWith(u("Errore di inserimento dati per ")));
        QVERIFY(!w.form.running());
        QCOMPARE(w.label("toleranceYield"), QString());
    }

    // A pasted text is checked whole: past Qt's usual 32767 characters the
    // zeros in front would leave no number.
    void longPastedTextsAreTakenWhole()
    {
        Window w;
        // Pasted at once, not typed key by key.
        w.form.findChild<QLineEdit*>("toleranceRuns")->setText(QString(40000, QLatin1Char('0')) + QStringLiteral("100"));
        QVERIFY(w.run(10000));
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('\n')));
    }

    void nominalFieldsRefused()
    {
        Window w;
        w.nominal.reset(); // the source showed the field's own message
        // The window must stop without a message of its own, otherwise the user would be told
        // twice about the same field.
        QVERIFY(!w.run(100));
        QVERIFY(w.messages.isEmpty());
    }

    void nominalOscillatorRefused()
    {
        Window w;
        // RB = 3.5 RA gives K = 4.5, above the limit of 4, so the circuit oscillates even with
        // exact parts. It is refused with one message before any run starts.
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
        // For equal R and C, fo = √2 / (2π R C). With 10 kΩ and 11.254 nF this is 1.41421 /
        // 0.00070711, or 1999.99 Hz, shown as "2000 Hz" to four digits.
        const double fo = std::sqrt(2.0) / (2 * M_PI * R * C);
        const QString foText = QString::fromStdString(vorquel::SignificantText(fo, 4, sep)) + " Hz";
        // With identical circuits the mean, the extremes and the percentiles all fall on the
        // nominal value, and so does the worst case below. The deviation must be exactly "0 Hz":
        // rounding left over from summing the runs would show up here as a tiny number.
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

    // The default design at 1, 5, 1, 1 %: some circuits oscillate.
    void oscillatorsAreToldInRed()
    {
        Window w;
        w.type("toleranceRuns", "4000");
        QVERIFY(w.run());
        const double unstable = percentOf(w.label("toleranceUnstable"));
        // Both ends are excluded. At 0 the warning would not be shown, at 100 there would be no
        // figures for the percentiles, and 0 is also what percentOf gives for a text it cannot
        // read.
        QVERIFY(unstable > 0 && unstable < 100);
        auto* warning = w.form.findChild<QLabel*>("toleranceWarning");
        QVERIFY(warning->isVisible());
        // The mismatch of C1 and C2 drives it (the model's tests count it).
        QVERIFY2(warning->text().startsWith(u("Oscilla ")) && warning->text().contains(w.label("toleranceUnstable")) &&
                     warning->text().contains(u(" dei circuiti (a1 ≤ 0). Con C")) &&
                     warning->text().endsWith(u(": riduci prima la tolleranza di C1 e C2.")),
                 qPrintable(warning->text()));
        QCOMPARE(warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(w.label("worstUnstable"), u("sì"));
        // As soon as one corner of the tolerances oscillates, the worst case has no ordinary
        // limits: the bandwidth goes down to zero and the amplification has no upper bound, which
        // is shown in words.
        QCOMPARE(w.label("worstBMin"), u("0 Hz"));
        QCOMPARE(w.label("worstAMax"), u("illimitato"));
        QVERIFY(w.resultsAreClean());
        // Although some circuits oscillate, the statistics must still be figures. "70,71 Hz" or
        // "110 Hz" match, "non definito" does not.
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
        // u0 = (1.03448 - 1) / 0.1 = 0.3448, so the expected share is (1 - 0.3448) / 2 = 0.3276.
        const double expected = (1 - (3 / 2.9 - 1) / 0.1) / 2;
        // The spread of a counted share: √(0.3276 × 0.6724 / 20000) = 0.0033. Four times that
        // allows about 1.3 percentage points, and the extra 0.0001 covers the rounding of the
        // label to two decimals.
        const double sigma = std::sqrt(expected * (1 - expected) / 20000);
        QVERIFY(std::fabs(percentOf(w.label("toleranceUnstable")) / 100 - expected) < 4 * sigma + 0.0001);
    }

    // Every run oscillates (the seed is found here on the model's own
    // draws): words instead of figures, the sentence at 100 %, no pictures,
    // nothing to export, a report section without pictures.
    void everyRunOscillates()
    {
        Window w;
        // K is 3.99, so the nominal circuit is still stable and accepted, but an RB only 0.33 %
        // higher oscillates. With 50 % tolerance that is nearly half of all draws, so three
        // oscillating runs in a row have a chance of about one in eight and a fitting seed is
        // found quickly.
        w.nominal = vorquel::EqualParts(R, C, RA, 2.99 * RA);
        vorquel::ToleranceSettings s = defaultsWith(3, 0);
        s.nominal = *w.nominal;
        s.tolerance = {0, 0, 0, 50};
        // DrawParts gives the circuit of one run from the settings and the run's number, so the
        // test can look at the same draws the window will make. The settings are captured by
        // reference: raising the seed in the loop below changes what the next call sees.
        const auto allOscillate = [&] {
            for (std::uint64_t run = 0; run < s.runs; ++run)
                if (vorquel::Analyse(vorquel::DrawParts(s, run)).stable)
                    return false;
            return true;
        };
        while (!allOscillate())
            ++s.seed;
        // What is typed here must match `s` field by field. With another tolerance, number of runs
        // or seed the window would draw other circuits and some of them might be stable.
        for (const char* f : {"toleranceR", "toleranceC", "toleranceRA"})
            w.type(f, "0");
        w.type("toleranceRB", "50");
        w.type("toleranceRuns", "3");
        w.type("toleranceSeed", QString::number(s.seed));
        QVERIFY(w.run());
        QCOMPARE(w.label("toleranceYield"), local("0.00 %"));
        QCOMPARE(w.label("toleranceUnstable"), local("100.00 %"));
        // Mean and percentiles are taken over the stable circuits. There are none here, so the
        // labels carry words rather than the result of a division by zero.
        QCOMPARE(w.label("toleranceFoMean"), u("non definito"));
        QCOMPARE(w.label("toleranceQP95"), u("non definito"));
        QCOMPARE(w.label("worstUnstable"), u("sì"));
        QCOMPARE(w.label("toleranceWarning"),
                 u("Oscilla il %1 dei circuiti (a1 ≤ 0). Con RB esatto non oscillerebbe nessuno: riduci prima la "
                   "tolleranza di RB.")
                     .arg(local("100.00 %")));
        QVERIFY(w.resultsAreClean());
        QVERIFY(w.form.findChild<vorquel::ui::ToleranceChart*>("toleranceEnvelope")->empty());
        QVERIFY(!w.form.findChild<QAction*>("actionSaveImage")->isEnabled());
        const std::optional<vorquel::ui::ReportSection> section = w.form.reportSection();
        // A complete run always has its section, even with nothing to draw. The loop then makes
        // sure that no block asks the report to paint an empty picture.
        QVERIFY(section);
        for (const vorquel::ui::ReportBlock& block : section->blocks)
            QVERIFY(block.kind != vorquel::ui::ReportBlock::Plot);
    }

    // Under the results: where the acceptance window was centred and the
    // circuit analysed, in the regional separator.
    void centreAndCircuit_data()
    {
        QTest::addColumn<bool>("fromDesign");
        QTest::addColumn<QString>("centre");
        QTest::newRow("from the design") << true << u("Finestra centrata su fo = 2000 Hz, B = 100 Hz del progetto");
        // B = fo (3 - RB/RA) / √2 = 1999.99 × 0.0707 / 1.41421 = 99.98 Hz. It differs slightly
        // from the 100 Hz of the design because the parts are rounded values, and this makes the
        // two rows tell the two centres apart.
        QTest::newRow("typed parts") << false
                                     << local("Finestra centrata su fo = 2000 Hz, B = 99.98 Hz del circuito nominale");
    }
    void centreAndCircuit()
    {
        QFETCH(bool, fromDesign);
        QFETCH(QString, centre);
        Window w;
        if (fromDesign)
            w.targets = vorquel::Targets{2000, 100, 0};
        w.type("toleranceRuns", "500");
        QVERIFY(w.run());
        QCOMPARE(w.label("toleranceCentre"), centre);
        QCOMPARE(w.label("toleranceCircuit"), local("R = 10 kΩ, C = 11.25 nF, RA = 10 kΩ, RB = 29.29 kΩ"));
        // The histogram's red lines stand around the same centre: B +- 10 %.
        const double B = fromDesign ? 100 : std::sqrt(2.0) / (2 * M_PI * R * C) * (3 - RB / RA) / std::sqrt(2.0);
        // For the design the lines stand at 90 and 110 Hz, for typed parts at about 89.99 and
        // 109.98 Hz. The allowed error of 0.001 Hz is smaller than that difference, so a histogram
        // centred on the other value is noticed.
        const std::vector<double> lines =
            w.form.findChild<vorquel::ui::ToleranceChart*>("toleranceBHistogram")->windowLines();
        QCOMPARE(lines.size(), std::size_t(2));
        QVERIFY2(std::fabs(lines[0] - 0.9 * B) < 1e-3 && std::fabs(lines[1] - 1.1 * B) < 1e-3,
                 qPrintable(QStringLiteral("%1 %2 against %3").arg(lines[0]).arg(lines[1]).arg(B)));
        const std::optional<vorquel::ui::ReportSection> section = w.form.reportSection();
        QVERIFY(section && section->blocks[0].text.contains(centre));
    }

    // A part whose tolerance is 0 is never blamed: with RA and RB exact the
    // default design oscillates through C1, C2 and the resistors.
    void adviceNamesOnlyPartsWithATolerance_data()
    {
        QTest::addColumn<QString>("R");
        QTest::addColumn<QString>("C");
        QTest::addColumn<QString>("RAtolerance");
        QTest::addColumn<QString>("RBtolerance");
        QTest::addColumn<QString>("advice");
        QTest::newRow("RA and RB exact") << "1" << "5" << "0" << "0" << u("tolleranza di C1 e C2.");
        // The text is cut after "R" on purpose: any of R1, R2, R3, RA or RB satisfies it, and only
        // a capacitor would not.
        QTest::newRow("C exact") << "1" << "0" << "1" << "1" << u("tolleranza di R");
        QTest::newRow("only RB") << "0" << "0" << "0" << "5" << u("tolleranza di RB.");
    }
    void adviceNamesOnlyPartsWithATolerance()
    {
        // Inside this test R and C are the typed tolerances as texts and hide the component values
        // of the same names at the top of the file.
        QFETCH(QString, R);
        QFETCH(QString, C);
        QFETCH(QString, RAtolerance);
        QFETCH(QString, RBtolerance);
        QFETCH(QString, advice);
        Window w;
        w.type("toleranceR", R);
        w.type("toleranceC", C);
        w.type("toleranceRA", RAtolerance);
        w.type("toleranceRB", RBtolerance);
        w.type("toleranceRuns", "20000");
        QVERIFY(w.run());
        const QString text = w.label("toleranceWarning");
        QVERIFY2(text.contains(advice), qPrintable(text));
        // Each tolerance is paired with the names of the parts it governs. The search is for "con
        // " followed by a name, ignoring case, because the sentence begins with "Con C1 esatto"
        // and goes on with "con C2". Only parts typed as "0" are checked, since the others may
        // rightly be named.
        const std::pair<QString, QStringList> exact[] = {{R, {"R1 ", "R2 ", "R3 "}},
                                                         {C, {"C1 ", "C2 "}},
                                                         {RAtolerance, {"RA "}},
                                                         {RBtolerance, {"RB "}}};
        for (const auto& [tolerance, names] : exact)
            if (tolerance == "0")
                for (const QString& name : names)
                    QVERIFY2(!text.contains(u("con ") + name, Qt::CaseInsensitive), qPrintable(text));
    }

    // Results turn grey with "Valore non aggiornato: ricalcola" once a
    // setting or the circuit differs from the run's, and black again when it
    // matches once more.
    void staleResults_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("a tolerance") << 0;
        QTest::newRow("the spread") << 1;
        QTest::newRow("the circuit") << 2;
        QTest::newRow("no circuit in the fields") << 3;
    }
    void staleResults()
    {
        QFETCH(int, change);
        Window w;
        w.type("toleranceRuns", "500");
        QVERIFY(w.run());
        auto* yield = w.form.findChild<QLabel*>("toleranceYield");
        auto* advice = w.form.findChild<QLabel*>("toleranceWarning");
        const QColor own = yield->palette().color(QPalette::WindowText);
        // Grey means both signs together, the tooltip and the colour. Its negation is weaker: a
        // label with just one of them left over also counts as not grey, so the colours are
        // compared separately once the change has been undone.
        const auto grey = [&](QLabel* l) {
            return l->toolTip() == u("Valore non aggiornato: ricalcola") &&
                   l->palette().color(QPalette::WindowText) == vorquel::ui::StaleGrey;
        };
        QVERIFY(!grey(yield) && !grey(advice));
        auto* spread = w.form.findChild<QComboBox*>("toleranceSpread");
        // Applies or takes back the one difference of this row. Tolerance and spread are changed
        // through the window's own controls, which notice it themselves. The circuit belongs to
        // someone else, so the window only learns of a change when refreshStale() is called.
        const auto set = [&](bool changed) {
            if (change == 0)
                w.type("toleranceC", changed ? "4" : "5");
            else if (change == 1)
                spread->setCurrentIndex(changed ? 1 : 0);
            else {
                w.nominal = changed ? (change == 2 ? std::optional(vorquel::EqualParts(R, 1.2e-8, RA, RB)) : std::nullopt)
                                    : std::optional(vorquel::EqualParts(R, C, RA, RB));
                w.form.refreshStale();
            }
        };
        set(true);
        QVERIFY(grey(yield) && grey(advice) && grey(w.form.findChild<QLabel*>("toleranceQP95")) &&
                grey(w.form.findChild<QLabel*>("worstFoMin")) && grey(w.form.findChild<QLabel*>("toleranceCentre")));
        QVERIFY(!grey(w.form.findChild<QLabel*>("toleranceCircuit"))); // it names what was analysed
        set(false);
        QVERIFY(!grey(yield) && !grey(advice));
        // Going back must restore each label's own colour: the ordinary one for the yield, but red
        // for the advice. A common reset to black would lose the red.
        QCOMPARE(yield->palette().color(QPalette::WindowText), own);
        QCOMPARE(advice->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        set(true);
        // Without a circuit in the fields a new run is refused, so only the other three changes
        // can be followed by one.
        if (change != 3) {
            QVERIFY(w.run()); // the new run is current
            QVERIFY(!grey(yield));
        }
    }

    // "Annulla" stops the run and keeps the last complete results, as they were.
    void cancelHalfWay()
    {
        Window w;
        w.type("toleranceRuns", "2000");
        QVERIFY(w.run());
        const QString yield = w.label("toleranceYield"), mean = w.label("toleranceFoMean");
        const QString circuit = w.label("toleranceCircuit");
        QVERIFY(!yield.isEmpty() && !circuit.isEmpty());
        // A million runs last long enough to be still going when the checks and the click on
        // "Annulla" arrive. Together with the other spread they would also give different figures,
        // so results overwritten by a partial run would be noticed.
        w.type("toleranceRuns", "1000000");
        w.form.findChild<QComboBox*>("toleranceSpread")->setCurrentIndex(1);
        QSignalSpy finished(&w.form, &FormTolerance::runFinished);
        QTest::mouseClick(w.button("toleranceRun"), Qt::LeftButton);
        QVERIFY(w.form.running());
        auto* progress = w.form.findChild<QProgressBar*>("toleranceProgress");
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->maximum(), 1000000);
        QVERIFY(w.button("toleranceCancel")->isVisible());
        QCOMPARE(w.button("toleranceCancel")->text(), u("Annulla"));
        QCOMPARE(w.label("toleranceYield"), yield); // shown while it runs
        QTest::mouseClick(w.button("toleranceCancel"), Qt::LeftButton);
        // The worker may notice the cancel before or after this line, so the signal is first
        // looked for and then waited for. Its argument is false for a cancelled run.
        QVERIFY(!finished.isEmpty() || finished.wait(5000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(w.label("toleranceYield"), yield);
        QCOMPARE(w.label("toleranceFoMean"), mean);
        QCOMPARE(w.label("toleranceCircuit"), circuit);
        QCOMPARE(w.label("toleranceStatus"), u("Analisi annullata."));
        QVERIFY(!w.form.findChild<vorquel::ui::ToleranceChart*>("toleranceEnvelope")->empty());
        // Its settings are not those shown now: grey.
        QCOMPARE(w.form.findChild<QLabel*>("toleranceYield")->toolTip(), u("Valore non aggiornato: ricalcola"));
        QVERIFY(!progress->isVisible());
        QVERIFY(w.button("toleranceRun")->isEnabled());
    }

    void closingWhileRunningStops()
    {
        // Held by pointer so that the test can destroy the window at a chosen moment, in the
        // middle of a run. There is nothing to compare afterwards: the test passes when the
        // destruction returns without hanging or crashing.
        auto w = std::make_unique<Window>();
        w->type("toleranceRuns", "1000000");
        QTest::mouseClick(w->button("toleranceRun"), Qt::LeftButton);
        QVERIFY(w->form.running());
        w.reset(); // waits for the worker, which sees the cancel
    }

    void settingsTravelAsTexts()
    {
        Window w;
        // Settings are a map from object name to text. Names that are absent leave their fields as
        // they were, so the runs stay at 10000, and a name the window does not have is ignored and
        // does not come back from settings().
        w.form.setSettings({{"toleranceR", "2"}, {"toleranceSeed", "7"}, {"toleranceSpread", "gaussiana"},
                                 {"unknown", "x"}});
        const vorquel::FieldTexts texts = w.form.settings();
        QCOMPARE(QString::fromStdString(texts.at("toleranceR")), u("2"));
        QCOMPARE(QString::fromStdString(texts.at("toleranceSeed")), u("7"));
        QCOMPARE(QString::fromStdString(texts.at("toleranceSpread")), u("gaussiana"));
        QCOMPARE(QString::fromStdString(texts.at("toleranceRuns")), u("10000"));
        QCOMPARE(w.form.findChild<QComboBox*>("toleranceSpread")->currentText(), u("gaussiana"));
        QVERIFY(!texts.count("unknown"));
    }

    // A design's spread after another design's: a name this version does not
    // know, or none, gives the default "uniforme", not the spread before.
    void unknownSpreadTakesTheDefault_data()
    {
        QTest::addColumn<QString>("spread");
        QTest::addColumn<QString>("shown");
        QTest::newRow("unknown name") << "triangolare" << "uniforme";
        QTest::newRow("empty") << "" << "uniforme";
        // The name is compared with its case, so "Gaussiana" counts as unknown.
        QTest::newRow("wrong case") << "Gaussiana" << "uniforme";
        QTest::newRow("known") << "gaussiana" << "gaussiana";
    }
    void unknownSpreadTakesTheDefault()
    {
        QFETCH(QString, spread);
        QFETCH(QString, shown);
        Window w;
        // The other spread is chosen first. Starting from a fresh window, "uniforme" would be
        // shown anyway and the test could not tell a reset from a text that was ignored.
        w.form.setSettings({{"toleranceSpread", "gaussiana"}});
        w.form.setSettings({{"toleranceSpread", spread.toStdString()}});
        QCOMPARE(w.form.findChild<QComboBox*>("toleranceSpread")->currentText(), shown);
        QCOMPARE(QString::fromStdString(w.form.settings().at("toleranceSpread")), shown);
    }

    // The pictures' exports exist as on every plot and wait for a result.
    void exportsWaitForAResult()
    {
        Window w;
        auto* image = w.form.findChild<QAction*>("actionSaveImage");
        auto* data = w.form.findChild<QAction*>("actionExportCsv");
        QVERIFY(image && data);
        QCOMPARE(image->text(), u("Salva immagine…"));
        QCOMPARE(data->text(), u("Esporta dati (CSV)…"));
        QCOMPARE(image->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(data->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        auto* pictures = w.form.findChild<vorquel::ui::TolerancePictures*>("tolerancePictures");
        // With this policy Qt builds the context menu from the widget's own list of actions, so
        // both exports must be added to the pictures widget and not merely exist somewhere in the
        // window.
        QCOMPARE(pictures->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(pictures->actions().contains(image) && pictures->actions().contains(data));
        QVERIFY(!image->isEnabled() && !data->isEnabled());
        w.type("toleranceRuns", "300");
        QVERIFY(w.run());
        QVERIFY(image->isEnabled() && data->isEnabled());
        w.type("toleranceRuns", "1000000");
        QSignalSpy finished(&w.form, &FormTolerance::runFinished);
        // The actions follow the last complete result, not the state of the worker: they stay
        // enabled while a new run is going and after it has been cancelled.
        QTest::mouseClick(w.button("toleranceRun"), Qt::LeftButton);
        QVERIFY(image->isEnabled() && data->isEnabled()); // the last complete result stays
        QTest::mouseClick(w.button("toleranceCancel"), Qt::LeftButton);
        QVERIFY(!finished.isEmpty() || finished.wait(5000));
        QVERIFY(image->isEnabled() && data->isEnabled());
    }

    // A right click on any of the three charts opens the menu of the
    // pictures with both exports.
    void rightClickOnAChart_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::newRow("fo") << "toleranceFoHistogram";
        QTest::newRow("B") << "toleranceBHistogram";
        QTest::newRow("envelope") << "toleranceEnvelope";
    }
    void rightClickOnAChart()
    {
        QFETCH(QString, chart);
        Window w;
        w.type("toleranceRuns", "300");
        QVERIFY(w.run());
        QWidget* target = w.form.findChild<vorquel::ui::ToleranceChart*>(chart);
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QStringList offered;
        // The menu runs its own event loop, so sendEvent below does not return while it is open.
        // The timer must be set before that: it fires inside the menu's loop, notes the enabled
        // entries and closes the menu. Without the close() the test would hang. If no menu opens,
        // the list stays empty and the comparison fails.
        QTimer::singleShot(100, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                for (QAction* a : popup->actions())
                    if (a->isEnabled())
                        offered << a->text();
                popup->close();
            }
        });
        const QPoint at = target->rect().center();
        // The event is sent to the chart itself, while the actions sit on the pictures widget, so
        // this checks the way from a click on a chart to that menu.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        QCOMPARE(offered, (QStringList{u("Salva immagine…"), u("Esporta dati (CSV)…")}));
    }

    // Ctrl+E writes the histograms' bins and the envelope; they read back bit
    // for bit to a run of the model with the same settings.
    void csvReadsBackBitForBit()
    {
        Window w;
        w.type("toleranceRuns", "3000");
        w.type("toleranceSeed", "5");
        QVERIFY(w.run());
        // The draws depend only on the settings and the seed, so the model called directly gives
        // the same result as the window's worker, down to the last bit.
        const vorquel::ToleranceResult r = vorquel::MonteCarlo(defaultsWith(3000, 5));
        QTemporaryDir dir;
        // The chooser must be in place before Ctrl+E is pressed, as it answers the save dialog
        // that the key opens.
        SaveChooser chooser(dir.filePath("tolleranze.csv"));
        // Pressed with the cursor still in the field just typed.
        QTest::keyClick(w.form.findChild<QLineEdit*>("toleranceSeed"), Qt::Key_E, Qt::ControlModifier);
        QFile file(chooser.answer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.first(), QByteArray("fo_da_Hz,fo_a_Hz,fo_prove,B_da_Hz,B_a_Hz,B_prove,f_Hz,modulo_nominale,"
                                           "modulo_min,modulo_p5,modulo_mediana,modulo_p95,modulo_max\r"));
        QCOMPARE(lines.size(), vorquel::EnvelopePoints + 2); // header, records, nothing after the last CR LF
        QVERIFY(lines.last().isEmpty());
        const vorquel::Envelope& e = r.envelope;
        const std::vector<double>* curves[] = {&e.f, &e.nominal, &e.min, &e.p5, &e.median, &e.p95, &e.max};
        std::uint64_t counted = 0;
        for (int i = 0; i < vorquel::EnvelopePoints; ++i) {
            QByteArray line = lines[i + 1];
            QVERIFY(line.endsWith('\r'));
            line.chop(1);
            const QList<QByteArray> f = line.split(',');
            QCOMPARE(f.size(), 13);
            int k = 0;
            // Columns 0 to 2 belong to the fo histogram, 3 to 5 to the B histogram, 6 to 12 to the
            // envelope's seven curves. `k` moves three columns for each histogram, also in the
            // rows where its cells are empty.
            for (const vorquel::Histogram* h : {&r.foHistogram, &r.BHistogram}) {
                // Histograms and envelope share the records although they differ in length. Past
                // the last bin the histogram cells must be empty rather than 0, which would read
                // as a bin without runs.
                if (i < vorquel::HistogramBins) {
                    const double width = (h->high - h->low) / vorquel::HistogramBins;
                    // The edges are worked out again here from the limits, and the order of the
                    // operations may change the last digits, so they are compared within a
                    // relative 1e-12. The counts and the curves are compared exactly.
                    QVERIFY(std::fabs(csvNumber(f[k]) - (h->low + i * width)) <= 1e-12 * h->high);
                    QVERIFY(std::fabs(csvNumber(f[k + 1]) - (h->low + (i + 1) * width)) <= 1e-12 * h->high);
                    QCOMPARE(csvNumber(f[k + 2]), double(h->counts[std::size_t(i)]));
                    counted += h->counts[std::size_t(i)];
                } else {
                    QVERIFY(f[k].isEmpty() && f[k + 1].isEmpty() && f[k + 2].isEmpty());
                }
                k += 3;
            }
            for (int c = 0; c < 7; ++c)
                QVERIFY2(sameBits(csvNumber(f[6 + c]), (*curves[c])[std::size_t(i)]), qPrintable(QStringLiteral("%1 %2").arg(i).arg(c)));
        }
        // Every stable run falls into exactly one bin of each histogram, so the two together hold
        // twice the stable runs. A run beyond the outer bins that was dropped would be missing
        // here.
        QCOMPARE(counted, 2 * r.stableRuns);
        QCOMPARE(csvNumber(lines[vorquel::HistogramBins].split(',')[1]), r.foHistogram.high);
    }

    // Ctrl+S: the histograms over the envelope, painted at twice the pixel
    // ratio, with their blue curves; as SVG with the titles as text.
    void picturesAsPngAndSvg()
    {
        Window w;
        w.type("toleranceRuns", "2000");
        QVERIFY(w.run());
        const auto* pictures = w.form.pictures();
        QTemporaryDir dir;
        {
            SaveChooser chooser(dir.filePath("tolleranze.png"));
            QTest::keyClick(&w.form, Qt::Key_S, Qt::ControlModifier);
        }
        QImage image(dir.filePath("tolleranze.png"));
        QVERIFY(!image.isNull());
        // The export's own ratio already follows the widget, and the picture is painted at twice
        // that. Positions in the PNG are therefore the logical ones times `s`, as in the
        // rectangles below.
        const qreal ratio = 2 * pictures->exportPixelRatio();
        QCOMPARE(image.size(), pictures->exportSize() * ratio);
        const int s = int(ratio);
        const QColor blue(0, 0, 255);
        // Inside each plot's frame: fo histogram, B histogram, envelope.
        QVERIFY(colourInside(image, QRect(70 * s, 30 * s, 280 * s, 120 * s), blue) > 50);
        QVERIFY(colourInside(image, QRect(430 * s, 30 * s, 280 * s, 120 * s), blue) > 50);
        QVERIFY(colourInside(image, QRect(70 * s, 240 * s, 640 * s, 170 * s), blue) > 100);
        // The top left corner holds no curve, so a count of 0 there shows that the blue found in
        // the frames is drawn and not a background colour.
        QCOMPARE(colourInside(image, QRect(0, 0, 60 * s, 20 * s), blue), 0);
        {
            SaveChooser chooser(dir.filePath("tolleranze.svg"));
            QTest::keyClick(&w.form, Qt::Key_S, Qt::ControlModifier);
        }
        QSvgRenderer svg(dir.filePath("tolleranze.svg"));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), pictures->exportSize()));
        // The SVG is drawn at its logical size, without the ratio used for the PNG. The same
        // curves cover fewer pixels, so the expected counts are half of those above.
        QImage drawn(pictures->exportSize(), QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            svg.render(&painter);
        }
        QVERIFY(colourInside(drawn, QRect(70, 30, 280, 120), blue) > 25);
        QVERIFY(colourInside(drawn, QRect(430, 30, 280, 120), blue) > 25);
        QVERIFY(colourInside(drawn, QRect(70, 240, 640, 170), blue) > 50);
        QFile file(dir.filePath("tolleranze.svg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The titles are searched in the file's raw text, which only works when they are stored as
        // text and not as outlines.
        for (const char* title : {"Istogramma di fo", "Istogramma di B", "Inviluppo di |Vo/Vi|"})
            QVERIFY2(text.contains(u(title)), title);
    }

    // The report's section: nothing before a complete run; then the
    // settings of the run, the figures as the labels show them, the red
    // sentence and the pictures; in the PDF as text.
    void reportSection()
    {
        Window w;
        QVERIFY(!w.form.reportSection());
        w.type("toleranceRuns", "3000");
        w.type("toleranceSeed", "9");
        QVERIFY(w.run());
        w.type("toleranceRuns", "77"); // typed after the run: not what ran
        const std::optional<vorquel::ui::ReportSection> section = w.form.reportSection();
        QVERIFY(section);
        QCOMPARE(section->heading, u("Analisi delle tolleranze"));
        QVERIFY2(section->blocks[0].text.contains(u("3000 prove, seme 9")), qPrintable(section->blocks[0].text));
        // In the report the number and its percent sign are joined by a no-break space, so that a
        // line cannot end between them. The expected text is written with plain spaces and
        // converted.
        QVERIFY(section->blocks[0].text.contains(
            u("R 1 %, C 5 %, RA 1 %, RB 1 %, distribuzione uniforme").replace(u(" %"), u("\u00a0%"))));
        QVERIFY(section->blocks[0].text.contains(local("RB 29.29 kΩ")));
        // The sentence, the pictures, the figures; then the sensitivities
        // with the schematic, and the bill of materials.
        QCOMPARE(section->blocks.size(), std::size_t(10));
        QVERIFY(section->blocks[5].text.startsWith(u("Sensibilità")));
        QCOMPARE(section->blocks[6].kind, vorquel::ui::ReportBlock::Svg);
        QCOMPARE(section->blocks[7].rows[7].first, u("RB"));
        QCOMPARE(section->blocks[8].text, u("Distinta componenti:"));
        // The default circuit has R and RA both at 10 kΩ and 1 %, so these four resistors share
        // one line of the bill of materials.
        QCOMPARE(section->blocks[9].rows[0].first, u("R1, R2, R3, RA"));
        QCOMPARE(section->blocks[1].text, w.label("toleranceWarning"));
        QCOMPARE(section->blocks[3].kind, vorquel::ui::ReportBlock::Plot);
        QCOMPARE(section->blocks[3].plot, static_cast<const vorquel::ui::ExportablePlot*>(w.form.pictures()));
        const auto& rows = section->blocks[4].rows;
        QCOMPARE(rows[0], (QPair<QString, QString>(u("Circuiti accettati"), w.label("toleranceYield"))));
        QCOMPARE(rows[1], (QPair<QString, QString>(u("Circuiti instabili"), w.label("toleranceUnstable"))));
        // The figures are put together from the labels themselves, so the report cannot round or
        // format them differently from the window.
        QCOMPARE(rows[2].second, w.label("toleranceFoMean") + u(" ± ") + w.label("toleranceFoSd"));
        QCOMPARE(rows[3].second, w.label("toleranceFoP5") + u(" … ") + w.label("toleranceFoP95"));
        QCOMPARE(rows.back().second, u("sì"));

        // Only the part that reads the PDF needs this tool. The checks above have already run when
        // the test is skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        QFile pdf(dir.filePath("relazione.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        QVERIFY(vorquel::ui::writeReport(pdf, u("Relazione"), u("oggi"), {*section}));
        // Closing writes out what is still buffered; pdftotext opens the file by name and would
        // otherwise find it incomplete.
        pdf.close();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf.fileName(), QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& shown : {u("Analisi delle tolleranze"), w.label("toleranceYield"), w.label("toleranceFoMean"),
                                     u("Istogramma di fo"), u("Inviluppo di |Vo/Vi|"), w.label("sensitivityRBQ"),
                                     u("R1, R2, R3, RA"), u("C0G/NP0")})
            QVERIFY2(out.contains(shown), qPrintable(shown));
    }

    // The sensitivities of the default circuit against the equal-part
    // closed forms: S^fo -1/4 for R1 and R3, -1/2 for R2, C1, C2, 0 for RA
    // and RB; S^Q_RB = (K - 1)/(4 - K) = 2.9293/0.0707 = 41.43. The shares
    // add up to 100 %, the Monte Carlo's sigma is the one in the figures.
    void sensitivityTable()
    {
        Window w;
        QCOMPARE(w.label("sensitivityRBQ"), QString());
        w.type("toleranceRuns", "2000");
        QVERIFY(w.run());
        const char* fo[][2] = {{"R1", "-0.2500"}, {"R2", "-0.5000"}, {"R3", "-0.2500"}, {"C1", "-0.5000"},
                               {"C2", "-0.5000"}, {"RA", "0"},   {"RB", "0"}};
        for (const auto& [part, value] : fo)
            QCOMPARE(w.label(QStringLiteral("sensitivity%1Fo").arg(QLatin1String(part))), local(QLatin1String(value)));
        QCOMPARE(w.label("sensitivityRBQ"), local("41.43"));
        // The gain depends on the ratio RB/RA, so raising RA by a small fraction has the opposite
        // effect of raising RB by the same one.
        QCOMPARE(w.label("sensitivityRAQ"), local("-41.43"));
        for (const char* column : {"ShareFo", "ShareB"}) {
            double sum = 0;
            for (const char* part : {"R1", "R2", "R3", "C1", "C2", "RA", "RB"})
                sum += percentOf(w.label(QStringLiteral("sensitivity%1%2").arg(QLatin1String(part), QLatin1String(column))));
            QVERIFY2(std::fabs(sum - 100) < 0.1, column);
        }
        // fo: each C (1/2)^2 25 against (1/16 + 1/4 + 1/16) 1 for the R.
        QCOMPARE(w.label("sensitivityC1ShareFo"), local("48.5 %")); // 6.25 / (2 6.25 + 0.375)
        // The same deviation is shown in the results and again beside the first-order estimate,
        // and the two labels must not drift apart in value or format.
        QCOMPARE(w.label("sensitivityMonteCarloSigmaFo"), w.label("toleranceFoSd"));
        QCOMPARE(w.label("sensitivityMonteCarloSigmaB"), w.label("toleranceBSd"));
        QVERIFY(w.label("sensitivitySigmaFo").endsWith(u(" Hz")));
        QVERIFY(w.resultsAreClean());
        QVERIFY(w.form.findChild<QWidget*>("partsSchematic"));
    }

    // "Calcola taratura" on the run's boards: the best candidate's sentence,
    // its row, the oscillating boards; a refused resolution; "Usa questo
    // piano" into the bill of materials and its CSV.
    void trimmingPlan()
    {
        Window w;
        QVERIFY(!w.button("trimRun")->isEnabled());
        w.type("toleranceRuns", "3000");
        QVERIFY(w.run());
        QVERIFY(w.button("trimRun")->isEnabled());

        // A resolution of 0 is refused with one message and starts no plan. The valid value is
        // typed again afterwards, because the plan below has to run with it.
        w.type("trimResolution", "0");
        QTest::mouseClick(w.button("trimRun"), Qt::LeftButton);
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].contains(u("risoluzione della taratura")));
        w.type("trimResolution", "0.5");

        auto* panel = w.form.findChild<vorquel::ui::TrimPanel*>("trimPanel");
        QSignalSpy finished(panel, &vorquel::ui::TrimPanel::planFinished);
        QTest::mouseClick(w.button("trimRun"), Qt::LeftButton);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toBool(), true);

        // The plan of the same boards, from the model.
        vorquel::ToleranceSettings s = defaultsWith(3000, 1);
        // Only the two targets are set. With no design in this Window they are the nominal
        // circuit's own fo and B. Everything else stays at the defaults of TrimSettings, so the
        // panel's fields, including the 0.5 just typed, must stand for the same values.
        vorquel::TrimSettings t;
        const vorquel::Performance nominal = vorquel::Analyse(s.nominal);
        t.foTarget = nominal.fo;
        t.BTarget = nominal.B;
        const vorquel::TrimPlan plan = vorquel::PlanTrim(s, t);
        // The candidates come best first: the front one is the sentence and row 1 of the table,
        // and index 4 is row 5.
        const vorquel::TrimCandidate& best = plan.candidates.front();
        const std::string sep = QLocale::system().decimalPoint().toStdString();
        const auto ohm = [&](double x) { return QString::fromStdString(vorquel::EngineeringText(x, "Ω", 4, sep)); };
        const auto pct = [&](double x) { return local(QString::number(x, 'f', 1)) + u(" %"); };
        const QString part = QString::fromLatin1(vorquel::PartName(best.part).data());
        QCOMPARE(w.label("trimBestText"),
                 u("Con %1 = %2 + trimmer da %3, il %4 dei circuiti rientra nella finestra (senza taratura: %5)")
                     .arg(part, ohm(best.fixed), ohm(best.trimmer), pct(best.yield), pct(plan.yieldUntrimmed)));
        QCOMPARE(w.label("trim1Part"), part);
        QCOMPARE(w.label("trim1Trimmer"), ohm(best.trimmer));
        QCOMPARE(w.label("trim5Part"), QString::fromLatin1(vorquel::PartName(plan.candidates[4].part).data()));
        QVERIFY(w.label("trimOscillatingText").contains(pct(plan.oscillating)));
        QVERIFY(w.resultsAreClean());

        QTest::mouseClick(w.button("trimUse"), Qt::LeftButton);
        auto* table = w.form.findChild<QTableWidget*>("bomTable");
        QStringList references;
        for (int r = 0; r < table->rowCount(); ++r)
            references << table->item(r, 0)->text();
        // RV1 is the trimmer's line. It is in the bill of materials only once "Usa questo piano"
        // has been pressed.
        QVERIFY2(references.contains(u("RV1")), qPrintable(references.join(u(";"))));
        QTemporaryDir dir;
        // The path is given without an extension on purpose: the export adds ".csv", and the file
        // is looked for under the completed name.
        const QString path = dir.filePath("distinta");
        SaveChooser chooser(path);
        QTest::mouseClick(w.button("bomExport"), Qt::LeftButton);
        QFile saved(path + ".csv");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(saved.readAll());
        QVERIFY(csv.startsWith(u("riferimento,valore,serie,tolleranza,quantita,nota\r\n")));
        // The file uses the decimal point under every regional setting, because a comma inside a
        // value would split it into two columns. The text built for the labels may have one, so it
        // is replaced before the comparison.
        QVERIFY(csv.contains(u("RV1,") + ohm(best.trimmer).replace(',', '.') + u(",1-2-5,20 %,1,")));
    }

    // "Annulla" during a plan keeps the last complete one.
    void cancelledPlanKeepsTheLast()
    {
        Window w;
        // So many boards make the plan slow enough to be still running when it is cancelled, hence
        // also the longer waits.
        w.type("toleranceRuns", "200000");
        QVERIFY(w.run(120000));
        auto* panel = w.form.findChild<vorquel::ui::TrimPanel*>("trimPanel");
        QSignalSpy finished(panel, &vorquel::ui::TrimPanel::planFinished);
        QTest::mouseClick(w.button("trimRun"), Qt::LeftButton);
        QVERIFY(finished.wait(60000));
        const QString best = w.label("trimBestText");
        QVERIFY(!best.isEmpty());
        auto* target = w.form.findChild<QComboBox*>("trimTarget");
        // With another target the second plan would have a different outcome, so a sentence
        // replaced by the cancelled plan would be noticed.
        target->setCurrentIndex(1);
        QTest::mouseClick(w.button("trimRun"), Qt::LeftButton);
        QVERIFY(panel->running());
        QTest::mouseClick(w.button("trimCancel"), Qt::LeftButton);
        QVERIFY(finished.wait(20000));
        // The spy has seen both plans by now: the first signal belongs to the complete one, the
        // last to the cancelled one.
        QCOMPARE(finished.last().at(0).toBool(), false);
        QCOMPARE(w.label("trimBestText"), best);
        QCOMPARE(w.label("trimStatus"), u("Taratura annullata: restano i risultati precedenti."));
    }

    // A new run takes the plan of the old boards away; the plan chosen for
    // the bill of materials stays while the circuit is the same one.
    void newRunTakesThePlanAway()
    {
        Window w;
        w.type("toleranceRuns", "2000");
        QVERIFY(w.run());
        auto* panel = w.form.findChild<vorquel::ui::TrimPanel*>("trimPanel");
        QSignalSpy finished(panel, &vorquel::ui::TrimPanel::planFinished);
        QTest::mouseClick(w.button("trimRun"), Qt::LeftButton);
        QVERIFY(finished.wait(20000));
        QTest::mouseClick(w.button("trimUse"), Qt::LeftButton);
        auto* table = w.form.findChild<QTableWidget*>("bomTable");
        // Reads the table anew on every call, since the bill of materials is filled again after
        // the button and after each run.
        const auto references = [&] {
            QStringList r;
            for (int i = 0; i < table->rowCount(); ++i)
                r << table->item(i, 0)->text();
            return r;
        };
        QVERIFY(references().contains(u("RV1")));
        QVERIFY(w.run());
        QCOMPARE(w.label("trimBestText"), QString());
        QCOMPARE(w.label("trim1Part"), QString());
        QVERIFY(!w.button("trimUse")->isEnabled());
        // The chosen plan belongs to the circuit and not to the boards drawn. The circuit has not
        // changed, so its trimmer stays listed although the plan's own results are gone.
        QVERIFY(references().contains(u("RV1")));
        // RB = 28 kΩ lowers K from 3.9293 to 3.8. This is another circuit, so a trimmer chosen for
        // the old one must leave the list.
        w.nominal = vorquel::EqualParts(R, C, RA, 28000);
        QVERIFY(w.run());
        QVERIFY(!references().contains(u("RV1")));
    }

    // A few controls in English, word for word.
    void englishTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("english");
        QTest::newRow("window title") << "FormTolerance" << "Tolerances";
        QTest::newRow("Calcola") << "toleranceRun" << "Calculate";
        QTest::newRow("Annulla") << "toleranceCancel" << "Cancel";
        // Where a control holds several texts, as a combo box or a row of tabs does, they are
        // expected in order, joined by "|".
        QTest::newRow("spread") << "toleranceSpread" << "uniform|Gaussian";
        QTest::newRow("sections") << "toleranceSections" << "Sensitivity|Trimming|Bill of materials";
        QTest::newRow("trimming target") << "trimTarget" << "B (and so Q)|fo";
        QTest::newRow("Calcola taratura") << "trimRun" << "Calculate trimming";
        QTest::newRow("Usa questo piano") << "trimUse" << "Use this plan";
        QTest::newRow("bill of materials of") << "bomRow"
                                              << "analysed circuit|nearest standard values|best standard values";
        QTest::newRow("Esporta distinta") << "bomExport" << u("Export bill of materials (CSV)…");
    }
    void englishTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, english);
        // The translation must be installed before the window is built, because the texts are set
        // during construction. The same order holds in every English test below.
        English en;
        QVERIFY(en.installed);
        Window w;
        QCOMPARE(shownText(&w.form, name), english);
    }

    // The captions of the settings are the libraries' (numtext's tables),
    // shown through their translation.
    void captionsThroughTheLibrariesTranslation()
    {
        English en;
        Window w;
        const auto caption = [&](const char* field) {
            // A caption has no name of its own to look for. It is found through its buddy, the
            // field that gets the focus from it, so a caption without one is reported as missing.
            for (const QLabel* label : w.form.findChildren<QLabel*>())
                if (label->buddy() && label->buddy()->objectName() == QLatin1String(field))
                    return label->text();
            return QStringLiteral("<no caption for %1>").arg(QLatin1String(field));
        };
        // LibraryMark stands in front of each library text that has gone through the translation.
        // A caption shown straight from the table would lack it, even where the words are the
        // same.
        for (const vorquel::ToleranceField& f : vorquel::ToleranceFields())
            QCOMPARE(caption(f.name), LibraryMark + u(f.caption));
        for (const vorquel::TrimField& f : vorquel::TrimFields)
            QCOMPARE(caption(f.name), LibraryMark + u(f.caption));
        // A refused trimming setting: the table's message, translated.
        w.type("toleranceRuns", "300");
        QVERIFY(w.run());
        w.type("trimResolution", "0");
        QTest::mouseClick(w.button("trimRun"), Qt::LeftButton);
        // The comparison is with the whole list, so exactly one message must have come, translated
        // and unchanged otherwise.
        QCOMPARE(w.messages, QStringList{LibraryMark + u(vorquel::TrimFields[0].message)});
    }

    // After a run, a plan chosen for the bill of materials and a cancelled
    // run, the window holds no Italian of its own.
    void noItalianLeftInEnglish()
    {
        English en;
        Window w;
        w.type("toleranceRuns", "3000");
        QVERIFY(w.run());
        QVERIFY(w.plan());
        // The plan is put to use first so that the trimming note and the trimmer's line are filled
        // too; the search for Italian only sees texts that are there.
        QTest::mouseClick(w.button("trimUse"), Qt::LeftButton);
        QVERIFY2(QRegularExpression(u("^3000 runs, \\d+ stable\\.$")).match(w.label("toleranceStatus")).hasMatch(),
                 qPrintable(w.label("toleranceStatus")));
        QCOMPARE(w.label("worstUnstable"), u("yes"));
        QVERIFY2(w.label("trimBestText").contains(u(" of the circuits fall within the window (without trimming: ")),
                 qPrintable(w.label("trimBestText")));
        QVERIFY2(w.label("bomTrimNote").startsWith(u("With trimming: ")), qPrintable(w.label("bomTrimNote")));
        const QStringList italian = italianLeft(&w.form, OthersTexts);
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));

        // The cancelled run comes last because it replaces the status line, whose wording for a
        // complete run has been checked above.
        w.type("toleranceRuns", "1000000");
        QSignalSpy finished(&w.form, &FormTolerance::runFinished);
        QTest::mouseClick(w.button("toleranceRun"), Qt::LeftButton);
        QTest::mouseClick(w.button("toleranceCancel"), Qt::LeftButton);
        QVERIFY(!finished.isEmpty() || finished.wait(5000));
        QCOMPARE(w.label("toleranceStatus"), u("Analysis cancelled."));
    }

    // The charts' titles, axis captions and legends, and the export's
    // title and legend, in English.
    void paintedTextsInEnglish()
    {
        English en;
        Window w;
        w.type("toleranceRuns", "2000");
        QVERIFY(w.run());
        const QStringList painted = paintedTexts(*w.form.pictures());
        // These texts must each be painted as one piece, since the list is searched for whole
        // entries. A caption split over two calls would not be found.
        for (const char* text : {"Histogram of fo", "Histogram of B", "Envelope of |Vo/Vi|", "runs", "fo [Hz]",
                                 "red: acceptance window", "black: nominal; blue: median, 5 % and 95 %; grey: min and max"})
            QVERIFY2(painted.contains(u(text)), qPrintable(u(text) + u(" not in: ") + painted.join(u(" | "))));
        const QStringList italian = vorquel::test::italianAmong(painted);
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
        QStringList legend;
        for (const vorquel::ui::LegendEntry& entry : w.form.pictures()->exportLegend())
            legend << entry.text;
        // The comparison covers the order of the entries as well as their words.
        QCOMPARE(legend, (QStringList{u("nominal"), u("median"), u("5 % and 95 %"), u("min and max"),
                                      u("acceptance window"), u("nominal value")}));
        QCOMPARE(w.form.pictures()->exportTitle(), u("Tolerance analysis"));
    }

    // In English every caption is as wide as its text and every painted
    // text inside its chart, on each section, in the window as it opens on
    // its screen (ctest runs this once more on a screen of 1024 x 768).
    void englishFitsItsScreen()
    {
        English en;
        Window w;
        w.type("toleranceRuns", "3000");
        QVERIFY(w.run());
        QVERIFY(w.plan());
        QTest::mouseClick(w.button("trimUse"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        auto* sections = w.form.findChild<QTabWidget*>("toleranceSections");
        for (int i = 0; i < sections->count(); ++i) {
            sections->setCurrentIndex(i);
            // Showing another section only posts a request for a new layout. It is delivered
            // before measuring, otherwise the labels would still have the sizes they had before
            // the change.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            const QStringList cut = cutLabels(&w.form);
            QVERIFY2(cut.isEmpty(), qPrintable(sections->tabText(i) + u(": ") + cut.join(QLatin1Char('\n'))));
        }
        const vorquel::ui::TolerancePictures* pictures = w.form.pictures();
        for (const auto* chart : {pictures->foChart(), pictures->BChart(), pictures->envelopeChart()})
            QVERIFY2(textsCut(*chart).isEmpty(), qPrintable(chart->objectName() + u(": ") + textsCut(*chart).join(u(" | "))));
    }

    // The report's section in English: its heading, sentences and the
    // names and values of its rows; the sentences about the run
    // (numtext/tolerancetexts) and the bill of materials' lines
    // (export/bom) are those folders' own, but for its "quantity".
    void reportSectionInEnglish()
    {
        English en;
        Window w;
        w.type("toleranceRuns", "3000");
        QVERIFY(w.run());
        QVERIFY(w.plan());
        QTest::mouseClick(w.button("trimUse"), Qt::LeftButton);
        const std::optional<vorquel::ui::ReportSection> section = w.form.reportSection();
        QVERIFY(section);
        QCOMPARE(section->heading, u("Tolerance analysis"));
        QVERIFY2(section->blocks[0].text.contains(
                     u("RB 1 %, uniform distribution; 3000 runs, seed 1. Accepted: fo within ±5 % and B within ±10 %.")
                         .replace(u(" %"), u("\u00a0%"))),
                 qPrintable(section->blocks[0].text));
        QStringList texts, bomValues;
        // True only while the block right after the paragraph "Bill of materials:" is read. It is
        // set again at the end of every turn, so it must be assigned after the rows have been
        // handled, and a block in between would send the values to the wrong list.
        bool bom = false;
        for (const vorquel::ui::ReportBlock& b : section->blocks) {
            // The warning and the sentence about the centre come from another folder and stay in
            // Italian here. The first is a paragraph of its own and is skipped, the second is part
            // of a longer paragraph and is cut out of it.
            if (b.kind == vorquel::ui::ReportBlock::Paragraph && b.text != w.label("toleranceWarning"))
                texts << QString(b.text).remove(w.label("toleranceCentre"));
            for (const auto& [name, value] : b.rows) {
                texts << name;
                (bom ? bomValues : texts) << value;
            }
            bom = b.text == u("Bill of materials:");
        }
        for (const char* text : {"Accepted circuits", "fo: mean ± std. dev.", "Worst case of B: min … max",
                                 "Some corner oscillates", "Sensitivities of the seven parts (S = d ln y / d ln x):",
                                 "Trimming:", "Bill of materials:", "σ(fo) first order"})
            QVERIFY2(texts.contains(u(text)), text);
        const QStringList italian = vorquel::test::italianAmong(texts);
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
        QVERIFY(!bomValues.isEmpty());
        // The values of the bill of materials are left out of the search for Italian, so the one
        // word translated here, "quantity" followed by its figure, is checked in each of them.
        for (const QString& value : bomValues)
            QVERIFY2(value.contains(QRegularExpression(u(", quantity \\d"))), qPrintable(value));
    }

    void escapeAndCloseHide()
    {
        Window w;
        // The key is sent only once the window is on the screen; before that isVisible() could not
        // show whether Escape closed it.
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QTest::keyClick(&w.form, Qt::Key_Escape);
        QVERIFY(!w.form.isVisible());
        // Both ways only hide the window, they do not destroy it, so it can be shown again and
        // closed by its button.
        w.form.show();
        QTest::mouseClick(w.button("toleranceClose"), Qt::LeftButton);
        QVERIFY(!w.form.isVisible());
    }
};

// Supplies a main() with a QApplication, which the widgets need, and runs the private slots in
// order. The class is declared in this source and not in a header, so the code moc generates for
// it has to be included after it.
QTEST_MAIN(TestFormTolerance)
#include "tst_formtolerance.moc"
