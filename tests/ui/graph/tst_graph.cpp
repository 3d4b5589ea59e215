// The graph command, the graph windows and the readout, driven through the
// main window's buttons and the plot's mouse movements. Run once with a
// point and once under an Italian regional setting (comma).
#include "shown.h"
#include "window.h"
#include "messages.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace vorquel::ui;
using testing::local;
using testing::message;
using testing::moveTo;
namespace msg = vorquel::msg;
using testing::Window;

namespace {

// "Calcola" with the defaults, then "Grafico di Vo/Vi".
GraphWindow* designAndDraw(Window& w, bool panoramic = false)
{
    w.click("Command1");
    if (panoramic)
        w.view20fo();
    w.click("Command6");
    return panoramic ? static_cast<GraphWindow*>(w.form.form3()) : w.form.form2();
}

// "Calcola" with the defaults, the given fields typed over, then "Grafico
// di Vo/Vi" in the 2fo view.
GraphWindow* designTypeAndDraw(Window& w, std::initializer_list<std::pair<int, QString>> typed)
{
    w.click("Command1");
    for (const auto& [field, value] : typed)
        w.type(field, value);
    w.click("Command6");
    return w.form.form2();
}

QString text(const GraphWindow* w, const char* label)
{
    return w->label(label)->text();
}

std::vector<QPointF> curvePoints(const GraphWindow* w, int curve)
{
    return w->picture1()->curves().at(static_cast<std::size_t>(curve)).allPoints();
}

// Pixel rows and columns of the rendered plot that hold the colour.
QRect bounds(const QImage& image, QColor color, QRect within)
{
    QRect found;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixelColor(x, y) == color)
                found |= QRect(x, y, 1, 1);
    return found;
}

// The plot's curves alone, painted at `scale` device pixels per screen pixel.
QImage paintedCurves(const PlotArea& plot, int scale)
{
    QImage image(plot.size() * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plot.paintCurvesOnto(painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

// The graph drawn the long way, as its steps say: a segment from every
// sample to the next, sample i at x = 120 + i·5490/N,
// y = 7980 − m·7500/Gmax and 3780 − phase·3000/Pmax, Gmax and Pmax the
// largest of samples 0 .. 2N by "not below the largest so far".
void drawEverySegment(PlotArea& plot, const Form1::State& s, double N)
{
    const auto drawLast = static_cast<std::size_t>(std::floor(2 * N));
    const auto largest = [&](const std::vector<double>& v) {
        double best = v[0];
        for (std::size_t i = 0; i <= drawLast; ++i)
            if (v[i] >= best)
                best = v[i];
        return best;
    };
    const double xstep = 5490 / N;
    const auto curve = [&](const std::vector<double>& v, double y0, double height, const QColor& color) {
        const double top = largest(v);
        if (!std::isfinite(top) || top == 0)
            return;
        const double scale = height / top;
        for (std::size_t i = 0; i <= drawLast; ++i)
            plot.addSegment(float(120 + xstep * double(i)), float(y0 - v[i] * scale),
                            float(120 + xstep * double(i + 1)), float(y0 - v[i + 1] * scale), color);
    };
    curve(s.GainSamples, 7980, 7500, Qt::black);
    curve(s.PhaseSamples, 3780, 3000, QColor(255, 0, 0));
}

} // namespace

class TestGraph : public QObject {
    Q_OBJECT

private slots:
    void twoFoViewOfTheDefaults()
    {
        Window w;
        GraphWindow* g = designAndDraw(w);
        QVERIFY(w.messages.isEmpty());
        QVERIFY(g && g->isVisible() && g->isWindow());
        QCOMPARE(g->objectName(), QStringLiteral("Form2"));
        QCOMPARE(g->windowTitle(), QStringLiteral("graficoVorquel"));
        QVERIFY(!w.form.form3());
        QCOMPARE(text(g, "Label7"), local("20.00E+02"));
        QCOMPARE(text(g, "Label13"), local("10.00E+02"));
        QCOMPARE(text(g, "Label14"), local("30.00E+02"));
        QCOMPARE(text(g, "Label11"), local("40.00E+02"));
        QCOMPARE(text(g, "Label1"), local("55.58E+00"));
        QCOMPARE(text(g, "Label17"), local("39.29E+00"));

        const Form1::State& s = w.form.state();
        QVERIFY(qAbs(s.Fo - 1999.9917) < 1e-3);
        QCOMPARE(s.C, 1.1254e-8);
        QCOMPARE(s.GainSamples.size(), std::size_t(2002));
        const auto peak = std::max_element(s.GainSamples.begin(), s.GainSamples.end() - 1);
        QCOMPARE(peak - s.GainSamples.begin(), 999);
        QVERIFY(qAbs(s.PhaseSamples[0] - 89.997) < 1e-3);

        // One black magnitude curve and one light red phase curve.
        const auto& curves = g->picture1()->curves();
        QCOMPARE(curves.size(), std::size_t(2));
        QCOMPARE(curves[0].color, QColor(Qt::black));
        QCOMPARE(curves[1].color, QColor(255, 0, 0));
        const std::vector<QPointF> magnitude = curvePoints(g, 0);
        const std::vector<QPointF> phase = curvePoints(g, 1);
        QCOMPARE(magnitude.size(), std::size_t(2002)); // 2N + 1 segments
        QCOMPARE(magnitude[999].x(), qreal(float(120 + 999 * 5.49)));
        QVERIFY(qAbs(magnitude[999].y() - 480) < 1e-3);
        QCOMPARE(phase[0].x(), qreal(120));
        QVERIFY(qAbs(phase[0].y() - 780) < 1e-3);
        QVERIFY(magnitude[0].y() < 7980 && magnitude[0].y() > 7970);
        QCOMPARE(magnitude.back().x(), qreal(float(120 + 2001 * 5.49)));
    }

    void curvesOnTheRenderedPlot()
    {
        Window w;
        GraphWindow* g = designAndDraw(w);
        const QImage image = g->picture1()->grab().toImage();
        QCOMPARE(image.size(), QSize(817, 563));
        // Inside the grid, the highest black pixel is the peak at y 480 twips
        // (row 32, where the green Gmax line may cover it) above fo (x 5604
        // twips, column 374).
        const QRect black = bounds(image, Qt::black, QRect(20, 0, 720, 520));
        QVERIFY(black.top() == 32 || black.top() == 33);
        const QRect peakRow = bounds(image, Qt::black, QRect(20, black.top(), 720, 1));
        QVERIFY(peakRow.left() >= 372 && peakRow.right() <= 376);
        // The phase starts on the +90 line (row 52) and falls towards -90
        // (row 452) on the right; the red fo marker stands at column 374.
        const QRect red = bounds(image, QColor(255, 0, 0), QRect(9, 0, 300, 520));
        QCOMPARE(red.top(), 52);
        const QRect redRight = bounds(image, QColor(255, 0, 0), QRect(600, 0, 140, 520));
        QVERIFY(redRight.bottom() >= 440 && redRight.bottom() <= 452);
        // The green Gmax line and the orange levels lie above the curves.
        QCOMPARE(image.pixelColor(2190 / 15 + 1, 32), QColor(0, 255, 0));
        QCOMPARE(image.pixelColor(300 / 15 + 1, 52), QColor(255, 128, 0));
        // The picture is painted from data: it survives hiding and showing.
        g->hide();
        g->show();
        QCOMPARE(g->picture1()->grab().toImage(), image);
    }

    void panoramicViewOfTheDefaults()
    {
        Window w;
        GraphWindow* g = designAndDraw(w, true);
        QVERIFY(w.messages.isEmpty());
        QVERIFY(!w.form.form2());
        QCOMPARE(g->objectName(), QStringLiteral("Form3"));
        QCOMPARE(g->windowTitle(), QStringLiteral("grafico panoramico Vorquel"));
        QCOMPARE(text(g, "Label7"), local("16.00E+03"));
        QCOMPARE(text(g, "Label13"), local("80.00E+02"));
        QCOMPARE(text(g, "Label14"), local("24.00E+03"));
        QCOMPARE(text(g, "Label11"), local("32.00E+03"));
        QCOMPARE(text(g, "Label17"), local("40.00E+03"));
        QCOMPARE(text(g, "Label1"), local("55.58E+00"));
        QCOMPARE(text(g, "Label18"), local("39.29E+00"));
        // The peak at fo is a twentieth of the way along.
        const std::vector<QPointF> magnitude = curvePoints(g, 0);
        const auto peak = std::min_element(magnitude.begin(), magnitude.end(),
                                           [](QPointF a, QPointF b) { return a.y() < b.y(); });
        QVERIFY(qAbs(peak->y() - 480) < 1e-3);
        QVERIFY(qAbs(peak->x() - 669) < 6);
    }

    void samplesForSmallAndFractionalN_data()
    {
        QTest::addColumn<QString>("N");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("xstep");
        QTest::newRow("N 1: x 120, 5610, 11100, 16590") << "1" << 4 << 4 << 5490.0;
        QTest::newRow("N 2.5: samples 0..6, segments 0..5") << "2.5" << 7 << 7 << 2196.0;
        QTest::newRow("N 2.25: M = 6 by halves to even") << "2.25" << 7 << 6 << 2440.0;
    }
    void samplesForSmallAndFractionalN()
    {
        QFETCH(QString, N);
        QFETCH(int, samples);
        QFETCH(int, points);
        QFETCH(double, xstep);
        Window w;
        designTypeAndDraw(w, {{10, N}});
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(int(w.form.state().GainSamples.size()), samples);
        const std::vector<QPointF> magnitude = curvePoints(w.form.form2(), 0);
        QCOMPARE(int(magnitude.size()), points);
        for (int i = 0; i < points; ++i)
            QCOMPARE(magnitude[std::size_t(i)].x(), qreal(float(120 + i * xstep)));
    }

    void nOneSamplesMultiplesOfFo()
    {
        Window w;
        designTypeAndDraw(w, {{10, "1"}});
        const std::vector<QPointF> magnitude = curvePoints(w.form.form2(), 0);
        // Sample 0 is at f = Fo, the highest of samples 0..2: on the Gmax line.
        QCOMPARE(magnitude[0].x(), qreal(120));
        QVERIFY(qAbs(magnitude[0].y() - 480) < 1e-3);
        const Form1::State& s = w.form.state();
        QVERIFY(s.GainSamples[0] > s.GainSamples[1] && s.GainSamples[1] > s.GainSamples[2]);
    }

    void redrawShowsOnlyTheNewCurves()
    {
        Window w;
        GraphWindow* g = designAndDraw(w);
        QTest::mouseClick(g->findChild<QPushButton*>("Command1"), Qt::LeftButton); // Chiudi
        QVERIFY(!g->isVisible());
        QCOMPARE(text(g, "Label1"), local("55.58E+00"));
        w.type(8, "0"); // K = 1: a third at the centre
        w.click("Command6");
        QCOMPARE(w.form.form2(), g);
        QVERIFY(g->isVisible());
        QCOMPARE(g->picture1()->curves().size(), std::size_t(2));
        QCOMPARE(text(g, "Label1"), local("33.33E-02"));
        w.click("Command6");
        QCOMPARE(g->picture1()->curves().size(), std::size_t(2));
    }

    void bothViewsOpenAtOnce()
    {
        Window w;
        designAndDraw(w);
        w.view20fo();
        w.type(10, "100");
        w.click("Command6");
        QVERIFY(w.form.form2()->isVisible() && w.form.form3()->isVisible());
        QCOMPARE(curvePoints(w.form.form2(), 0).size(), std::size_t(2002));
        QCOMPARE(w.form.form3()->picture1()->curves().size(), std::size_t(2));
    }

    void closingAGraphWindowOnlyHidesIt()
    {
        Window w;
        GraphWindow* g = designAndDraw(w);
        QPointer<GraphWindow> alive = g;
        g->close();
        QVERIFY(alive && !g->isVisible());
        w.click("Command6");
        QVERIFY(g->isVisible());
        // Esc from wherever the focus is in the window hides it.
        QTest::keyClick(g->option1(), Qt::Key_Escape);
        QVERIFY(alive && !g->isVisible());
    }

    void windowsHoldTheirControls()
    {
        Window w;
        GraphWindow* g2 = designAndDraw(w);
        w.view20fo();
        w.click("Command6");
        GraphWindow* g3 = w.form.form3();
        for (GraphWindow* g : {g2, g3}) {
            for (const char* name : {"Picture1", "Picture2", "Option1", "Option2", "Label19", "Label20",
                                     "Label21", "Label22", "Label27", "Line1", "Line2", "Line3", "Line7",
                                     "Line8", "Line16", "Line22", "Command1", "Label12"})
                QVERIFY2(g->findChild<QWidget*>(QString::fromLatin1(name)), name);
            QVERIFY(!g->findChild<QWidget*>("Picture2")->isVisible());
            QVERIFY(g->option1()->isChecked());
            QCOMPARE(g->picture1()->cursor().shape(), Qt::CrossCursor);
            for (const QWidget* child : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisibleTo(g))
                    QVERIFY2(g->rect().contains(child->geometry()), qPrintable(child->objectName()));
        }
        QVERIFY(g2->findChild<QWidget*>("Label18"));
        QVERIFY(g3->findChild<QWidget*>("Label29") && g3->findChild<QWidget*>("Label30"));
        QCOMPARE(g2->label("Label27")->text(), QString::fromUtf8("Φ"));
        QCOMPARE(g2->label("Label21")->accessibleName(), QString::fromUtf8("Φ [°]"));
        QCOMPARE(g3->label("Label29")->accessibleName(), QStringLiteral("f [Hz]"));
        QCOMPARE(g3->findChild<QWidget*>("Command1")->accessibleName(), QStringLiteral("Chiudi"));
    }

    void refusedN_data()
    {
        QTest::addColumn<QString>("N");
        QTest::newRow("empty (after Azzera)") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("zero as 0.0") << "0.0";
        QTest::newRow("negative") << "-5";
        QTest::newRow("letters") << "abc";
        QTest::newRow("trailing letters") << "12abc";
        QTest::newRow("comma") << "1,5";
        QTest::newRow("too large for a double") << "1E999";
        QTest::newRow("above a million") << "1000001";
        QTest::newRow("1E7") << "1E7";
        QTest::newRow("hex") << "&H10";
    }
    void refusedN()
    {
        QFETCH(QString, N);
        Window w;
        designTypeAndDraw(w, {{10, N}});
        QCOMPARE(w.messages, QStringList{message(msg::N)});
        QVERIFY(!w.form.form2());
        QVERIFY(w.form.state().GainSamples.empty());
        QCOMPARE(w.form.state().K, 0.0);
    }

    void graphChecksInOrder_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("C 0") << 6 << "0" << message(msg::CZero);
        QTest::newRow("C 0E0") << 6 << "0E0" << message(msg::CZero);
        QTest::newRow("RA 0.0") << 7 << "0.0" << message(msg::RAZero);
        QTest::newRow("RB missing") << 8 << "" << message(msg::RB.missing);
        QTest::newRow("R 0") << 9 << "0" << message(msg::RZero);
    }
    void graphChecksInOrder()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Window w;
        designTypeAndDraw(w, {{field, value}, {5, ""}}); // f plays no part
        QCOMPARE(w.messages, QStringList{message});
        QVERIFY(!w.form.form2());
    }

    void aCircuitWithoutResponseDrawsNoCurve()
    {
        // K = 0: every magnitude is 0 and no phase has a value.
        Window w;
        GraphWindow* g = designTypeAndDraw(w, {{8, "-10000"}});
        QVERIFY(w.messages.isEmpty() && g->isVisible());
        QVERIFY(g->picture1()->curves().empty());
        QCOMPARE(text(g, "Label1"), local("00.00E+00"));
        moveTo(g, 5610, 480);
        QCOMPARE(text(g, "Label19"), local("0.00"));
    }

    void extremeCircuitsShowWordsNotGarbage_data()
    {
        QTest::addColumn<QString>("C");
        QTest::addColumn<QString>("R");
        QTest::addColumn<QString>("N");
        QTest::newRow("tiny N: the step overflows") << "112.54E-10" << "10000" << "1E-300";
        QTest::newRow("N below one") << "112.54E-10" << "10000" << "0.4";
        QTest::newRow("R C underflows: Fo infinite") << "1E-200" << "1E-200" << "1000";
        QTest::newRow("R C overflows: Fo zero") << "1E200" << "1E200" << "1000";
        QTest::newRow("negative C") << "-112.54E-10" << "10000" << "1000";
    }
    void extremeCircuitsShowWordsNotGarbage()
    {
        QFETCH(QString, C);
        QFETCH(QString, R);
        QFETCH(QString, N);
        Window w;
        designTypeAndDraw(w, {{6, C}, {9, R}, {10, N}});
        QVERIFY(w.messages.isEmpty());
        GraphWindow* g = w.form.form2();
        QVERIFY(g && g->isVisible());
        moveTo(g, 5610, 480);
        for (const char* name : {"Label1", "Label7", "Label11", "Label13", "Label14", "Label17", "Label18", "Label19"})
            QVERIFY2(testing::showsNumberOrWord(text(g, name)),
                     qPrintable(QString::fromLatin1(name) + ": " + text(g, name)));
        g->picture1()->grab(); // painting far-off or missing points must not fail
    }

    // The sweep keeps only a few samples of each column of the plot; what it
    // paints is what a segment from every sample to the next paints.
    void keptSamplesPaintEverySegment_data()
    {
        QTest::addColumn<double>("N");
        QTest::addColumn<QString>("RB");
        QTest::addColumn<bool>("panoramic");
        QTest::newRow("defaults, 2fo") << 1000.0 << "292.93E+02" << false;
        QTest::newRow("defaults, 20fo") << 1000.0 << "292.93E+02" << true;
        QTest::newRow("N 2.5") << 2.5 << "292.93E+02" << false;
        QTest::newRow("N 4000: columns of a few samples") << 4000.0 << "292.93E+02" << false;
        QTest::newRow("N 1E5, 20fo") << 1e5 << "292.93E+02" << true;
        QTest::newRow("N 1E6") << 1e6 << "292.93E+02" << false;
        QTest::newRow("K 4.5, N 3E5: phase folded") << 3e5 << "35000" << false;
        QTest::newRow("K 1, N 1E5") << 1e5 << "0" << true;
        // The peak narrower than a twip: its top lies inside a column.
        QTest::newRow("K 3.9999, N 1E6: sharp peak") << 1e6 << "29999" << false;
    }
    void keptSamplesPaintEverySegment()
    {
        QFETCH(double, N);
        QFETCH(QString, RB);
        QFETCH(bool, panoramic);
        Window w;
        w.click("Command1");
        w.type(8, RB);
        w.type(10, local(QString::number(N, 'f', 1)));
        if (panoramic)
            w.view20fo();
        w.click("Command6");
        QVERIFY(w.messages.isEmpty());
        GraphWindow* g = panoramic ? static_cast<GraphWindow*>(w.form.form3()) : w.form.form2();
        PlotArea reference(nullptr);
        reference.resize(g->picture1()->size());
        drawEverySegment(reference, w.form.state(), N);
        QCOMPARE(w.form.state().GainSamples.size(), std::size_t(2 * N + 2));
        QCOMPARE(g->picture1()->curves().size(), reference.curves().size());
        for (int scale : {1, 2, 3})
            QVERIFY2(paintedCurves(*g->picture1(), scale) == paintedCurves(reference, scale),
                     qPrintable(QStringLiteral("scale %1").arg(scale)));
    }

    void aMillionPointsKeepTheCurveSmall()
    {
        Window w;
        designTypeAndDraw(w, {{10, "1E6"}});
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(w.form.state().GainSamples.size(), std::size_t(2000002));
        // At most four points for each twip column the curve crosses.
        QVERIFY(curvePoints(w.form.form2(), 0).size() <= 4 * 11000);
        QCOMPARE(text(w.form.form2(), "Label1"), local("55.58E+00"));
    }

    // ---- readout ----

    void readout_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::addColumn<bool>("phaseMode");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("value");
        QTest::newRow("2fo: fo, Gmax") << false << false << 5610.0 << 480.0 << "2000" << "55.58";
        QTest::newRow("2fo: origin") << false << false << 120.0 << 7980.0 << "0" << "0.00";
        QTest::newRow("2fo: end of axis") << false << false << 11100.0 << 480.0 << "4000" << "55.58";
        QTest::newRow("2fo: left of the axis") << false << false << 105.0 << 7980.0 << "-5" << "0.00";
        QTest::newRow("2fo phase +90") << false << true << 5610.0 << 780.0 << "2000" << "90.00";
        QTest::newRow("2fo phase 0") << false << true << 5610.0 << 3780.0 << "2000" << "0.00";
        QTest::newRow("2fo phase -90") << false << true << 5610.0 << 6780.0 << "2000" << "-90.00";
        QTest::newRow("20fo: end of axis") << true << false << 11100.0 << 480.0 << "40000" << "55.58";
        QTest::newRow("20fo: fo") << true << false << 669.0 << 7980.0 << "2000" << "0.00";
        QTest::newRow("20fo phase -45") << true << true << 11100.0 << 5280.0 << "40000" << "-45.00";
    }
    void readout()
    {
        QFETCH(bool, panoramic);
        QFETCH(bool, phaseMode);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, frequency);
        QFETCH(QString, value);
        Window w;
        GraphWindow* g = designAndDraw(w, panoramic);
        if (phaseMode)
            g->option2()->setChecked(true);
        moveTo(g, x, y);
        QCOMPARE(g->FoWhole, 2000);
        const char* frequencyBox = phaseMode ? "Label20" : (panoramic ? "Label29" : "Label18");
        QCOMPARE(text(g, frequencyBox), frequency);
        QCOMPARE(text(g, phaseMode ? "Label21" : "Label19"), local(value));
        // Only the chosen mode's boxes and captions show.
        QCOMPARE(g->label("Label20")->isVisibleTo(g), phaseMode);
        QCOMPARE(g->label("Label28")->isVisibleTo(g), phaseMode);
        QCOMPARE(g->label("Label19")->isVisibleTo(g), !phaseMode);
        QCOMPARE(g->label("Label24")->isVisibleTo(g), !phaseMode);
    }

    void readoutSwitchesOnTheNextMove()
    {
        Window w;
        GraphWindow* g = designAndDraw(w);
        moveTo(g, 5610, 480);
        g->option2()->setChecked(true);
        QVERIFY(g->label("Label19")->isVisibleTo(g));
        QCOMPARE(text(g, "Label19"), local("55.58"));
        moveTo(g, 5610, 780);
        QVERIFY(!g->label("Label19")->isVisibleTo(g));
        QCOMPARE(text(g, "Label21"), local("90.00"));
    }

    void readoutTakesItsScalesFromTheLabels()
    {
        // Fo 1125.4 Hz shows as 11.25E+02 and reads back as 1125.
        Window w;
        GraphWindow* g = designTypeAndDraw(w, {{6, "2E-8"}});
        QCOMPARE(text(g, "Label7"), local("11.25E+02"));
        moveTo(g, 5610, 480);
        QCOMPARE(g->FoWhole, 1125);
        QCOMPARE(text(g, "Label18"), QStringLiteral("1125"));
    }
};

QTEST_MAIN(TestGraph)
#include "tst_graph.moc"
