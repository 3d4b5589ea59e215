// The graph command, the graph windows and the readout, driven through the
// main window's buttons and the plot's mouse movements; the windows in
// English too. Run once with a point and once under an Italian regional
// setting (comma).
#include "controls.h"
#include "english.h"
#include "language.h"
#include "shown.h"
#include "window.h"
#include "messages.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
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
// sample to the next, sample i at x = 120 + (i + 1)·5490/N,
// y = 7980 − m·7500/Gmax and 3780 − phase·3000/90, Gmax the largest of
// samples 0 .. 2N by "not below the largest so far".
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
    const auto curve = [&](const std::vector<double>& v, const auto& y, const QColor& color) {
        for (std::size_t i = 0; i <= drawLast; ++i)
            plot.addSegment(float(120 + xstep * double(i + 1)), float(y(v[i])), float(120 + xstep * double(i + 2)),
                            float(y(v[i + 1])), color);
    };
    const double gmax = largest(s.GainSamples);
    if (std::isfinite(gmax) && gmax != 0)
        curve(s.GainSamples, [&](double m) { return 7980 - m * (7500 / gmax); }, Qt::black);
    curve(s.PhaseSamples, [](double p) { return 3780 + p * -3000 / 90; }, QColor(255, 0, 0));
}

// The response of the circuit in closed form at u = 2 pi f R C:
// G = jKu / (2 - u^2 + j(4 - K)u), so for 1 <= K < 4
// |G| = Ku / sqrt((2 - u^2)^2 + ((4 - K)u)^2) and phase = atan((2 - u^2) / ((4 - K)u)).
double closedMagnitude(double u, double K)
{
    return K * u / std::sqrt((2 - u * u) * (2 - u * u) + (4 - K) * u * (4 - K) * u);
}
double closedPhase(double u, double K)
{
    return std::atan((2 - u * u) / ((4 - K) * u)) * 180 / M_PI;
}

// Where a frequency lies on the axis, as a multiple of Fo: x 120 is 0,
// 11100 is twice the view's span.
double placeOf(double fOverFo, int span)
{
    return 120 + 10980 * fOverFo / (2 * span);
}

bool near(double value, double expected, double relative)
{
    return qAbs(value - expected) <= relative * qMax(1.0, qAbs(expected));
}

// Why a caption does not fit its fixed box, or an empty text. A label
// keeps to its box on one line, condensed by 15 % at most (the windows
// condense a face wider than the one they were laid out for: DejaVu Sans
// takes "moduloG(f)" a pixel past its box already); a button's
// caption wraps at its spaces, so each word must fit the width of the
// button's contents and all its lines their height.
QString whyNotFitting(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const int room = label->contentsRect().width() - 2 * label->margin();
        const int advance = label->fontMetrics().horizontalAdvance(label->text());
        const int stretch = label->font().stretch();
        if (advance > room)
            return QStringLiteral("%1 px wide in %2 px").arg(advance).arg(room);
        if (stretch != QFont::AnyStretch && stretch < 85)
            return QStringLiteral("condensed to %1 %").arg(stretch);
        return {};
    }
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<const QRadioButton*>(button);
    const QRect area = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics fm = button->fontMetrics();
    for (const QString& word : button->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(word) > area.width())
            return QStringLiteral("\"%1\" %2 px wide in %3 px").arg(word).arg(fm.horizontalAdvance(word)).arg(area.width());
    const int height = fm.boundingRect(area, Qt::TextWordWrap, button->text()).height();
    if (height > area.height())
        return QStringLiteral("%1 px high in %2 px").arg(height).arg(area.height());
    return {};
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
        // Each sample at its own frequency: sample 999 at 1000 steps = Fo.
        QCOMPARE(magnitude[999].x(), qreal(float(placeOf(1000 / 1000.0, 1))));
        QCOMPARE(magnitude[999].x(), qreal(5610));
        QVERIFY(qAbs(magnitude[999].y() - 480) < 1e-3);
        QCOMPARE(phase[0].x(), qreal(float(placeOf(1 / 1000.0, 1))));
        // The phase on the grid's scale: 89.99714 degrees (closed form at
        // Fo / 1000) is drawn at 3780 - 89.99714 * 3000 / 90, just below +90.
        QVERIFY(qAbs(phase[0].y() - 780.0955) < 1e-3);
        QVERIFY(magnitude[0].y() < 7980 && magnitude[0].y() > 7970);
        QCOMPARE(magnitude.back().x(), qreal(float(placeOf(2002 / 1000.0, 1))));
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
        QTest::newRow("N 1: x 5610, 11100, 16590, 22080") << "1" << 4 << 4 << 5490.0;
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
        // Sample i belongs to (i + 1) steps, a step xstep twips along.
        for (int i = 0; i < points; ++i)
            QCOMPARE(magnitude[std::size_t(i)].x(), qreal(float(120 + (i + 1) * xstep)));
    }

    void sweepEndsOnTheClosedForm_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::addColumn<QString>("N");
        QTest::addColumn<int>("from"); // the first sample checked; all up to the last
        QTest::newRow("2fo, N 1000: the last samples") << false << "1000" << 1995;
        QTest::newRow("20fo, N 1000: the last samples") << true << "1000" << 1995;
        QTest::newRow("2fo, N 1: fo, 2fo, 3fo, 4fo") << false << "1" << 0;
        QTest::newRow("20fo, N 1: 10fo, 20fo, 30fo, 40fo") << true << "1" << 0;
        QTest::newRow("20fo, N 10: fo to 21fo") << true << "10" << 0;
    }
    void sweepEndsOnTheClosedForm()
    {
        QFETCH(bool, panoramic);
        QFETCH(QString, N);
        QFETCH(int, from);
        Window w;
        w.click("Command1");
        if (panoramic)
            w.view20fo();
        w.type(10, N);
        w.click("Command6");
        QVERIFY(w.messages.isEmpty());
        GraphWindow* g = panoramic ? static_cast<GraphWindow*>(w.form.form3()) : w.form.form2();
        const int span = panoramic ? 10 : 1;
        const double n = N.toDouble();
        const int last = int(2 * n + 1);
        // The circuit the design put in the fields: R 10000, C 112.54E-10,
        // RA 10000, RB 292.93E+02. Sample i is at f = (i + 1) span Fo / N, and
        // with Fo = sqrt(2) / (2 pi R C) that is u = (i + 1) span sqrt(2) / N.
        const double K = 1 + 29293.0 / 10000;
        const auto u = [&](int i) { return (i + 1) * span * M_SQRT2 / n; };
        double gmax = 0;
        for (int i = 0; i < last; ++i) // the last sample takes no part
            gmax = qMax(gmax, closedMagnitude(u(i), K));

        std::size_t farthest = 0;
        for (int i = 0; i <= last; ++i)
            if (qAbs(closedPhase(u(i), K)) > qAbs(closedPhase(u(int(farthest)), K)))
                farthest = std::size_t(i);

        const Form1::State& s = w.form.state();
        QCOMPARE(int(s.GainSamples.size()), last + 1);
        const std::vector<QPointF> magnitude = curvePoints(g, 0);
        const std::vector<QPointF> phase = curvePoints(g, 1);
        QCOMPARE(int(magnitude.size()), last + 1);
        QCOMPARE(int(phase.size()), last + 1);
        for (int i = from; i <= last; ++i) {
            const auto at = std::size_t(i);
            const QString where = QStringLiteral("sample %1").arg(i);
            QVERIFY2(near(s.GainSamples[at], closedMagnitude(u(i), K), 1e-8), qPrintable(where));
            QVERIFY2(near(s.PhaseSamples[at], closedPhase(u(i), K), 1e-8), qPrintable(where));
            // Drawn at its own frequency.
            QVERIFY2(qAbs(magnitude[at].x() - placeOf((i + 1) * span / n, span)) < 1e-2, qPrintable(where));
            QVERIFY2(qAbs(magnitude[at].y() - (7980 - closedMagnitude(u(i), K) * 7500 / gmax)) < 1e-2,
                     qPrintable(where));
            QCOMPARE(phase[at].x(), magnitude[at].x());
            // The phase is drawn in proportion about the 0 degree line, to
            // the scale of the sample farthest from it (a phase of rounding
            // noise at fo has no place to check).
            if (qAbs(closedPhase(u(i), K)) < 1e-6)
                continue;
            const double offset =
                (3780 - phase[farthest].y()) * closedPhase(u(i), K) / closedPhase(u(int(farthest)), K);
            QVERIFY2(near(3780 - phase[at].y(), offset, 1e-5), qPrintable(where));
        }
    }

    void nOneSamplesMultiplesOfFo()
    {
        Window w;
        designTypeAndDraw(w, {{10, "1"}});
        const std::vector<QPointF> magnitude = curvePoints(w.form.form2(), 0);
        // Sample 0 is at f = Fo, the highest of samples 0..2: on the Gmax line
        // above fo.
        QCOMPARE(magnitude[0].x(), qreal(5610));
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

    // Picture1 paints its grid itself: the same pixels as a line control of
    // its own for each row of the layout's grid table, over a drawn graph
    // with the keyboard crosshair on, in both views.
    void gridPaintedAsLineControlsWere()
    {
        Window w;
        GraphWindow* g2 = designAndDraw(w);
        w.view20fo();
        w.click("Command6");
        for (GraphWindow* g : {g2, static_cast<GraphWindow*>(w.form.form3())}) {
            PlotArea* plot = g->picture1();
            moveTo(g, 5610, 3780); // the crosshair over the fo tick and the phase-0 line
            g->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(g));
            plot->setFocus();
            QVERIFY(plot->crosshair());
            const QImage painted = plot->grab().toImage();
            // The same area with the grid as child controls instead.
            plot->setGrid({});
            QVERIFY(plot->grab().toImage() != painted); // the grid is there to compare
            std::vector<vorquel::ui::LineControl*> lines;
            for (const vorquel::ui::LayoutLine& l : g->layout().gridLines) {
                lines.push_back(new vorquel::ui::LineControl(plot, l.name, QPointF(l.x1, l.y1), QPointF(l.x2, l.y2),
                                                             QColor::fromRgb(l.rgb), l.style, l.width));
                lines.back()->stackUnder(plot->findChildren<QLabel*>().constFirst());
                lines.back()->show();
            }
            const QImage controls = plot->grab().toImage();
            QCOMPARE(painted, controls);
            qDeleteAll(lines);
            plot->setGrid(g->layout().gridLines);
            QCOMPARE(plot->grab().toImage(), painted);
        }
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
                                     "Label21", "Label22", "Label27", "Line8", "Line22", "Command1",
                                     "Label12"})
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

    void fixedCaptions_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        const auto u = [](const char* s) { return QString::fromUtf8(s); };
        for (bool panoramic : {false, true}) {
            const char* view = panoramic ? "20fo" : "2fo";
            const auto row = [&](const char* control, const char* caption) {
                QTest::addRow("%s %s", view, control) << panoramic << QString::fromLatin1(control) << u(caption);
            };
            row("Label2", "+90°");
            row("Label5", "+45°");
            row("Label4", "0°");
            row("Label6", "-45°");
            row("Label3", "-90°");
            row("Label8", "Gmax");
            row("Label9", "0.707 Gmax");
            row("Label10", "0");
            row("Label12", "[Hz]");
            row("Label22", "f");
            row("Label23", "[Hz]");
            row("Label24", panoramic ? "|G(f)|" : "|Vo/Vi|");
            row("Label25", "f");
            row("Label26", "[Hz]");
            row("Label27", "Φ");
            row("Label28", "[°]");
            row("Label15", "fase G(f)");
            row("Label16", "moduloG(f)");
            row("Option1", "Valori del  Modulo");
            row("Option2", "Valori della Fase");
            row("Command1", "Chiudi");
            if (panoramic)
                row("Label30", "G(f)=Vo/Vi");
        }
    }
    void fixedCaptions()
    {
        QFETCH(bool, panoramic);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        // After a graph and the readout in both modes, nothing has written
        // over the fixed texts.
        Window w;
        GraphWindow* g = designAndDraw(w, panoramic);
        moveTo(g, 5610, 480);
        g->option2()->setChecked(true);
        moveTo(g, 5610, 780);
        QWidget* widget = g->findChild<QWidget*>(control);
        QVERIFY(widget);
        if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), caption);
        else
            QCOMPARE(qobject_cast<QAbstractButton*>(widget)->text(), caption);
    }

    void windowsStartWithTheirNamesAndEmptyBoxes()
    {
        // The frequency labels carry their own names until the first graph.
        Form2 form2;
        Form3 form3;
        for (GraphWindow* g : {static_cast<GraphWindow*>(&form2), static_cast<GraphWindow*>(&form3)}) {
            for (const char* name : {"Label7", "Label11", "Label13", "Label14"})
                QCOMPARE(g->label(name)->text(), QString::fromLatin1(name));
            for (const char* name : {"Label1", "Label19", "Label20", "Label21"})
                QVERIFY2(g->label(name)->text().isEmpty(), name);
        }
        QCOMPARE(form3.label("Label17")->text(), QStringLiteral("Label17"));
        QVERIFY(form2.label("Label17")->text().isEmpty() && form2.label("Label18")->text().isEmpty());
        QVERIFY(form3.label("Label18")->text().isEmpty() && form3.label("Label29")->text().isEmpty());
    }

    void readoutShowsOneModeWhole_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::addColumn<QString>("modes"); // M magnitude, P phase, one move each
        for (bool panoramic : {false, true})
            for (const char* modes : {"M", "P", "MP", "PM"})
                QTest::addRow("%s %s", panoramic ? "20fo" : "2fo", modes) << panoramic << QString::fromLatin1(modes);
    }
    void readoutShowsOneModeWhole()
    {
        QFETCH(bool, panoramic);
        QFETCH(QString, modes);
        Window w;
        GraphWindow* g = designAndDraw(w, panoramic);
        for (QChar mode : modes) {
            (mode == QLatin1Char('P') ? g->option2() : g->option1())->setChecked(true);
            moveTo(g, 3000, 2000);
        }
        const bool phaseMode = modes.endsWith(QLatin1Char('P'));
        const char* const magnitudeMode[] = {"Label22", panoramic ? "Label29" : "Label18", "Label23", "Label24",
                                             "Label19"};
        const char* const phaseModeControls[] = {"Label25", "Label20", "Label26", "Label27", "Label21", "Label28"};
        for (const char* name : magnitudeMode)
            QVERIFY2(g->label(name)->isVisibleTo(g) == !phaseMode, name);
        for (const char* name : phaseModeControls)
            QVERIFY2(g->label(name)->isVisibleTo(g) == phaseMode, name);
        // The grid's Gmax values show in either mode.
        QVERIFY(g->label("Label1")->isVisibleTo(g));
        QVERIFY(g->label(panoramic ? "Label18" : "Label17")->isVisibleTo(g));
        QVERIFY(g->option1()->isVisibleTo(g) && g->option2()->isVisibleTo(g));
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

    void graphMessagesInOrder_data()
    {
        QTest::addColumn<QStringList>("fields"); // C, RA, RB, R, N
        QTest::addColumn<QString>("message");
        const QStringList ok{"112.54E-10", "10000", "292.93E+02", "10000", "1000"};
        const auto with = [&](std::initializer_list<std::pair<int, const char*>> changes) {
            QStringList l = ok;
            for (const auto& [i, text] : changes)
                l[i] = QString::fromUtf8(text);
            return l;
        };
        QTest::newRow("C missing") << with({{0, ""}}) << message(msg::C.missing);
        QTest::newRow("C bad") << with({{0, "11 nF"}}) << message(msg::C.bad);
        QTest::newRow("RA 0") << with({{1, "0"}}) << message(msg::RAVerify.zero);
        QTest::newRow("RA missing") << with({{1, ""}}) << message(msg::RAVerify.missing);
        QTest::newRow("RA bad") << with({{1, "10,0"}}) << message(msg::RAVerify.bad);
        QTest::newRow("RB bad") << with({{2, "2.9E+4 "}}) << message(msg::RB.bad);
        QTest::newRow("R missing") << with({{3, ""}}) << message(msg::RVerify.missing);
        QTest::newRow("R bad") << with({{3, "10k"}}) << message(msg::RVerify.bad);
        QTest::newRow("N refused") << with({{4, "0"}}) << message(msg::N);
        // Two wrong at once: the earlier field speaks.
        QTest::newRow("C 0 before RA missing") << with({{0, "0"}, {1, ""}}) << message(msg::C.zero);
        QTest::newRow("RA missing before RB bad") << with({{1, ""}, {2, "x"}}) << message(msg::RAVerify.missing);
        QTest::newRow("RB missing before R 0") << with({{2, ""}, {3, "0"}}) << message(msg::RB.missing);
        QTest::newRow("R bad before N 0") << with({{3, "1 0"}, {4, "0"}}) << message(msg::RVerify.bad);
    }
    void graphMessagesInOrder()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        Window w;
        const int order[] = {6, 7, 8, 9, 10};
        for (int i = 0; i < 5; ++i)
            w.type(order[i], fields[i]);
        w.click("Command6");
        QCOMPARE(w.messages, QStringList{message});
        QVERIFY(!w.form.form2());
        QVERIFY(w.form.state().GainSamples.empty());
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
        // x runs to 5.49E+23 twips: far past any column index the reducer
        // can hold.
        QTest::newRow("N 1E-20: x far beyond the plot") << "112.54E-10" << "10000" << "1E-20";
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
        QTest::newRow("defaults, 2fo") << 1000.0 << "29293" << false;
        QTest::newRow("defaults, 20fo") << 1000.0 << "29293" << true;
        QTest::newRow("N 2.5") << 2.5 << "29293" << false;
        QTest::newRow("N 4000: columns of a few samples") << 4000.0 << "29293" << false;
        QTest::newRow("N 1E5, 20fo") << 1e5 << "29293" << true;
        QTest::newRow("N 1E6") << 1e6 << "29293" << false;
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
        w.type(10, QString::number(N, 'g', 10));
        if (panoramic)
            w.view20fo();
        w.click("Command6");
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(QLatin1Char('|'))));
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

    // ---- each sample at its own frequency ----

    void shiftedCurvesOnThePixels_data()
    {
        QTest::addColumn<QString>("fo"); // designed centre frequency
        QTest::addColumn<QString>("N");
        QTest::addColumn<double>("peak"); // frequency of the highest sample, in Fo
        QTest::newRow("N 1: Gmax at fo, not at 0 Hz") << "2000" << "1" << 1.0;
        QTest::newRow("N 4, fo 1000: the peak at 1000 Hz, not 750") << "1000" << "4" << 1.0;
        // Samples at 0.4, 0.8, 1.2 ... Fo; 1.2 Fo is nearer fo on a
        // logarithmic scale, and the response is symmetric there.
        QTest::newRow("N 2.5: the peak at 1.2 fo") << "2000" << "2.5" << 1.2;
        QTest::newRow("N 1000: the peak at fo") << "2000" << "1000" << 1.0;
    }
    void shiftedCurvesOnThePixels()
    {
        QFETCH(QString, fo);
        QFETCH(QString, N);
        QFETCH(double, peak);
        Window w;
        w.type(2, fo);
        w.click("Command1");
        w.type(10, N);
        w.click("Command6");
        QVERIFY(w.messages.isEmpty());
        PlotArea* plot = w.form.form2()->picture1();
        const double x = placeOf(peak, 1);

        // On the screen, 15 twips a pixel: the highest black pixel of the
        // grid's width lies above the peak's frequency, give or take the
        // green Gmax line over it.
        const QImage screen = plot->grab().toImage();
        const QRect black = bounds(screen, Qt::black, QRect(12, 0, 728, 520));
        const QRect top = bounds(screen, Qt::black, QRect(12, black.top(), 728, 1));
        QVERIFY2(qAbs(top.center().x() - x / 15) <= 3,
                 qPrintable(QStringLiteral("column %1 for x %2").arg(top.center().x()).arg(x)));

        // Ten times finer, where a third of a pixel on the screen (N 1000)
        // is three and a half: the curves alone, painted around the peak.
        const double scale = 10.0 / 15;
        QImage fine(200, 100, QImage::Format_RGB32);
        fine.fill(Qt::white);
        {
            QPainter painter(&fine);
            const QPointF at(100 - x * scale, 20 - 480 * scale);
            plot->paintCurvesOnto(painter, QRectF(at, QSizeF(plot->width() * 15 * scale, plot->height() * 15 * scale)));
        }
        const QRect fineBlack = bounds(fine, Qt::black, fine.rect());
        const QRect fineTop = bounds(fine, Qt::black, QRect(0, fineBlack.top(), 200, 1));
        QCOMPARE(fineBlack.top(), 20);
        QVERIFY2(qAbs(fineTop.center().x() - 100) <= 1,
                 qPrintable(QStringLiteral("column %1").arg(fineTop.center().x())));
    }

    // ---- the keyboard on the plot ----

    void arrowKeysMoveTheCrosshair_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::addColumn<bool>("phaseMode");
        QTest::addColumn<QPointF>("mouse"); // where the pointer last moved; none when negative
        QTest::addColumn<QString>("keys");  // R L U D, lower case with Shift
        QTest::addColumn<QPointF>("crosshair");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("value");
        // f = 2000 * 2S * (x - 120) / 10980; |Vo/Vi| = (7980 - y) 55.58 / 7500;
        // phase = 90 (3780 - y) / 3000.
        QTest::newRow("one pixel right of fo") << false << false << QPointF(5610, 480) << "R" << QPointF(5625, 480)
                                               << "2005" << "55.58";
        QTest::newRow("ten pixels right with Shift") << false << false << QPointF(5610, 480) << "r"
                                                     << QPointF(5760, 480) << "2055" << "55.58";
        QTest::newRow("one pixel down") << false << false << QPointF(5610, 480) << "D" << QPointF(5610, 495)
                                        << "2000" << "55.47";
        QTest::newRow("forty pixels up, stopped at the edge") << false << false << QPointF(5610, 480) << "uuuu"
                                                              << QPointF(5610, 0) << "2000" << "59.14";
        QTest::newRow("no pointer yet: from fo on the 0 degree line") << false << false << QPointF(-1, -1) << "L"
                                                                       << QPointF(5595, 3780) << "1995" << "31.12";
        QTest::newRow("there and back") << false << false << QPointF(3000, 2000) << "RRULLL" << QPointF(2985, 1985)
                                        << "1044" << "44.43";
        QTest::newRow("phase: one pixel up") << false << true << QPointF(5610, 780) << "U" << QPointF(5610, 765)
                                             << "2000" << "90.45";
        QTest::newRow("left to the edge") << false << false << QPointF(300, 480) << "lll" << QPointF(0, 480) << "-44"
                                          << "55.58";
        QTest::newRow("20fo: one pixel right of fo") << true << false << QPointF(669, 480) << "R" << QPointF(684, 480)
                                                     << "2055" << "55.58";
    }
    void arrowKeysMoveTheCrosshair()
    {
        QFETCH(bool, panoramic);
        QFETCH(bool, phaseMode);
        QFETCH(QPointF, mouse);
        QFETCH(QString, keys);
        QFETCH(QPointF, crosshair);
        QFETCH(QString, frequency);
        QFETCH(QString, value);
        Window w;
        GraphWindow* g = designAndDraw(w, panoramic);
        if (phaseMode)
            g->option2()->setChecked(true);
        if (mouse.x() >= 0)
            moveTo(g, mouse.x(), mouse.y());
        PlotArea* plot = g->picture1();
        QCOMPARE(plot->focusPolicy(), Qt::StrongFocus);
        QVERIFY(!plot->crosshair());
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        plot->setFocus();
        QVERIFY(plot->crosshair());
        for (QChar key : keys) {
            const QChar k = key.toUpper();
            const Qt::Key arrow = k == QLatin1Char('R') ? Qt::Key_Right
                                  : k == QLatin1Char('L') ? Qt::Key_Left
                                  : k == QLatin1Char('U') ? Qt::Key_Up
                                                          : Qt::Key_Down;
            QTest::keyClick(plot, arrow, key.isLower() ? Qt::ShiftModifier : Qt::NoModifier);
        }
        QCOMPARE(*plot->crosshair(), crosshair);
        const char* frequencyBox = phaseMode ? "Label20" : (panoramic ? "Label29" : "Label18");
        const char* valueBox = phaseMode ? "Label21" : "Label19";
        QCOMPARE(text(g, frequencyBox), frequency);
        QCOMPARE(text(g, valueBox), local(value));

        // Drawn from its place: a dotted blue line down the column and along
        // the row of the crosshair.
        const QImage image = plot->grab().toImage();
        const int column = qMin(int(crosshair.x() / 15), image.width() - 1);
        const int row = qMin(int(crosshair.y() / 15), image.height() - 1);
        QVERIFY(bounds(image, QColor(0, 0, 255), QRect(column, 0, 1, image.height())).height() > image.height() / 2);
        QVERIFY(bounds(image, QColor(0, 0, 255), QRect(0, row, image.width(), 1)).width() > image.width() / 2);

        // The mouse at the same place shows the same.
        const QString shownFrequency = text(g, frequencyBox);
        const QString shownValue = text(g, valueBox);
        moveTo(g, 1000, 1000);
        moveTo(g, crosshair.x(), crosshair.y());
        QCOMPARE(text(g, frequencyBox), shownFrequency);
        QCOMPARE(text(g, valueBox), shownValue);

        // Without the focus there is no crosshair.
        g->option1()->setFocus();
        QVERIFY(!plot->crosshair());
        QVERIFY(bounds(plot->grab().toImage(), QColor(0, 0, 255), plot->rect()).isEmpty());
    }

    void thePlotTakesTheFocusByTabAndClick()
    {
        Window w;
        GraphWindow* g = designAndDraw(w);
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        g->findChild<QWidget*>("Command1")->setFocus();
        bool reached = false;
        for (int i = 0; i < 12 && !reached; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached = QApplication::focusWidget() == g->picture1();
        }
        QVERIFY(reached);
        g->option1()->setFocus();
        QTest::mouseClick(g->picture1(), Qt::LeftButton, Qt::NoModifier, QPoint(374, 32));
        QCOMPARE(QApplication::focusWidget(), g->picture1());
        // Esc still hides the window.
        QTest::keyClick(g->picture1(), Qt::Key_Escape);
        QVERIFY(!g->isVisible());
    }

    // ---- a readout drawn over is grey until the plot is read again ----

    void readoutGreyAfterARedraw_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::addColumn<bool>("phaseMode");
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("2fo magnitude, mouse") << false << false << false;
        QTest::newRow("2fo phase, mouse") << false << true << false;
        QTest::newRow("20fo magnitude, keyboard") << true << false << true;
        QTest::newRow("20fo phase, keyboard") << true << true << true;
    }
    void readoutGreyAfterARedraw()
    {
        QFETCH(bool, panoramic);
        QFETCH(bool, phaseMode);
        QFETCH(bool, byKeyboard);
        const QColor grey(128, 128, 128);
        const QString tip = QString::fromUtf8("Valore non aggiornato: ricalcola");
        Window w;
        GraphWindow* g = designAndDraw(w, panoramic);
        if (phaseMode)
            g->option2()->setChecked(true);
        moveTo(g, 3000, 2000);
        const char* const boxes[] = {phaseMode ? "Label20" : (panoramic ? "Label29" : "Label18"),
                                     phaseMode ? "Label21" : "Label19"};
        const QColor own[] = {Qt::black, phaseMode ? QColor(255, 0, 0) : QColor(Qt::black)};
        QStringList shown;
        for (int i = 0; i < 2; ++i) {
            shown << text(g, boxes[i]);
            QCOMPARE(g->label(boxes[i])->palette().color(QPalette::WindowText), own[i]);
        }
        w.type(8, "0"); // another circuit
        w.click("Command6");
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(text(g, boxes[i]), shown[i]);
            QCOMPARE(g->label(boxes[i])->palette().color(QPalette::WindowText), grey);
            QCOMPARE(g->label(boxes[i])->toolTip(), tip);
        }
        if (byKeyboard) {
            g->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(g));
            g->picture1()->setFocus();
            QTest::keyClick(g->picture1(), Qt::Key_Right);
        } else {
            moveTo(g, 3000, 2000);
        }
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(g->label(boxes[i])->palette().color(QPalette::WindowText), own[i]);
            QVERIFY(g->label(boxes[i])->toolTip().isEmpty());
        }
    }

    void readoutCanBeCopied()
    {
        Window w;
        GraphWindow* g = designAndDraw(w, true);
        moveTo(g, 669, 480);
        for (const char* name : {"Label29", "Label19", "Label20", "Label21"})
            QCOMPARE(g->label(name)->textInteractionFlags(), Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        QLabel* magnitude = g->label("Label19");
        magnitude->setFocus();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(magnitude, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(magnitude, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), local("55.58"));
        // The cursor keys select too, a character at a time with Shift.
        QTest::keyClick(magnitude, Qt::Key_End);
        QTest::keyClick(magnitude, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(magnitude, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(magnitude, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("58"));
    }

    void enterOnTheGraphWindowsButtons()
    {
        Window w;
        GraphWindow* g = designAndDraw(w);
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        g->option2()->setFocus();
        QTest::keyClick(g->option2(), Qt::Key_Return);
        QVERIFY(g->option2()->isChecked());
        g->option1()->setFocus();
        QTest::keyClick(g->option1(), Qt::Key_Enter);
        QVERIFY(g->option1()->isChecked());
        auto* chiudi = g->findChild<QPushButton*>("Command1");
        chiudi->setFocus();
        QTest::keyClick(chiudi, Qt::Key_Return);
        QVERIFY(!g->isVisible());
    }

    // ---- in English ----

    // The captions of the fixed windows in English, each within its box.
    void englishCaptionsFitTheirBoxes_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("english");
        for (bool panoramic : {false, true}) {
            const char* view = panoramic ? "20fo" : "2fo";
            const auto row = [&](const char* control, const char* english) {
                QTest::addRow("%s %s", view, control) << panoramic << QString::fromLatin1(control)
                                                      << QString::fromUtf8(english);
            };
            row("Option1", "Gain values");
            row("Option2", "Phase values");
            row("Label15", "phase G(f)");
            row("Label16", "gain G(f)");
            row("Command1", "Close");
            row("Label8", "Gmax");
            row("Label9", "0.707 Gmax");
        }
    }
    void englishCaptionsFitTheirBoxes()
    {
        QFETCH(bool, panoramic);
        QFETCH(QString, control);
        QFETCH(QString, english);
        QVERIFY(useLanguage(Language::English));
        const auto italianAgain = qScopeGuard([] { useLanguage(Language::Italian); });
        Window w;
        GraphWindow* g = designAndDraw(w, panoramic);
        const QWidget* widget = g->findChild<QWidget*>(control);
        QVERIFY(widget);
        const auto* label = qobject_cast<const QLabel*>(widget);
        QCOMPARE(label ? label->text() : qobject_cast<const QAbstractButton*>(widget)->text(), english);
        const QString why = whyNotFitting(widget);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Both windows in English: their titles, every text a person can read in
    // them (captions, spoken names, the plot's menu), the saved picture's
    // title and legend and the message of an empty plot; the numbers keep
    // the regional separator.
    void graphWindowsInEnglish()
    {
        QVERIFY(useLanguage(Language::English));
        const auto italianAgain = qScopeGuard([] { useLanguage(Language::Italian); });
        Form2 empty;
        QCOMPARE(empty.windowTitle(), QStringLiteral("Vorquel graph"));
        QCOMPARE(empty.emptyExportMessage(), QStringLiteral("The graph is empty: draw it first with \"Graph of Vo/Vi\"."));
        Window w;
        GraphWindow* g2 = designAndDraw(w);
        w.view20fo();
        w.click("Command6");
        GraphWindow* g3 = w.form.form3();
        QCOMPARE(g2->windowTitle(), QStringLiteral("Vorquel graph"));
        QCOMPARE(g3->windowTitle(), QStringLiteral("Vorquel wide graph"));
        QCOMPARE(g2->picture1()->accessibleName(), QStringLiteral("graph of G(f) up to 2fo"));
        QCOMPARE(g3->findChild<QWidget*>("Command1")->accessibleName(), QStringLiteral("Close"));
        QCOMPARE(g2->exportTitle(), QStringLiteral("|Vo/Vi| and phase from 0 to 2fo"));
        QCOMPARE(g3->exportTitle(), QStringLiteral("|Vo/Vi| and phase from 0 to 20fo"));
        QCOMPARE(g2->exportLegend().at(1).text, QStringLiteral("phase"));
        QCOMPARE(text(g2, "Label7"), local("20.00E+02"));
        QCOMPARE(text(g3, "Label1"), local("55.58E+00"));
        QStringList texts;
        for (GraphWindow* g : {g2, g3}) {
            // The readout in both modes, so that each of its captions shows.
            moveTo(g, 5610, 480);
            g->option2()->setChecked(true);
            moveTo(g, 5610, 780);
            texts << vorquel::test::readableTexts(g);
            for (const LegendEntry& entry : g->exportLegend())
                texts << QStringLiteral("legend: ") + entry.text;
            texts << QStringLiteral("title: ") + g->exportTitle();
        }
        QVERIFY(texts.contains(QStringLiteral("actionSaveImage: Save image…")));
        const QStringList italian = vorquel::test::italianAmong(texts);
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
    }

    // An oscillating circuit's warning follows the English title.
    void englishTitleKeepsTheWarning()
    {
        QVERIFY(useLanguage(Language::English));
        const auto italianAgain = qScopeGuard([] { useLanguage(Language::Italian); });
        Window w;
        GraphWindow* g = designTypeAndDraw(w, {{8, QStringLiteral("30000")}});
        QVERIFY2(g->windowTitle().startsWith(QStringLiteral("Vorquel graph — ")), qPrintable(g->windowTitle()));
    }

    // ---- every caption inside its own box ----

    void axisLabelsKeepToTheirBoxes_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::newRow("2fo") << false;
        QTest::newRow("20fo") << true;
    }
    void axisLabelsKeepToTheirBoxes()
    {
        QFETCH(bool, panoramic);
        Window w;
        GraphWindow* g = designAndDraw(w, panoramic);
        // Where each text lies across its label, by its alignment.
        const auto extent = [](const QLabel* l) {
            const int advance = l->fontMetrics().horizontalAdvance(l->text());
            const QRect r = l->geometry();
            if (l->alignment() & Qt::AlignHCenter)
                return std::pair<double, double>(r.center().x() + 0.5 - advance / 2.0, r.center().x() + 0.5 + advance / 2.0);
            if (l->alignment() & Qt::AlignRight)
                return std::pair<double, double>(r.right() + 1 - advance, r.right() + 1);
            return std::pair<double, double>(r.left(), r.left() + advance);
        };
        const QList<QLabel*> labels = g->picture1()->findChildren<QLabel*>();
        for (const QLabel* a : labels) {
            if (a->text().isEmpty())
                continue;
            QVERIFY2(a->fontMetrics().horizontalAdvance(a->text()) <= a->contentsRect().width(),
                     qPrintable(a->objectName()));
            for (const QLabel* b : labels) {
                if (a == b || b->text().isEmpty() || !a->geometry().intersects(b->geometry()))
                    continue;
                const auto [a0, a1] = extent(a);
                const auto [b0, b1] = extent(b);
                QVERIFY2(a1 + 1 <= b0 || b1 + 1 <= a0,
                         qPrintable(a->objectName() + QLatin1String(" runs into ") + b->objectName()));
            }
        }
    }
};

QTEST_MAIN(TestGraph)
#include "tst_graph.moc"
