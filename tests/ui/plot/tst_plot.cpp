// The axis mappings against their closed forms and the graph's own
// formulas, and the curve store painted onto images and an SVG page.
#include "axismap.h"
#include "curves.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QtTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

using vorquel::ui::AxisMap;
using vorquel::ui::ColumnReducer;
using vorquel::ui::CurveStore;
using vorquel::ui::paintCurves;

namespace {

// Compares bit patterns rather than values, so results that differ only in the last bit fail. Two
// NaNs of the same bits match here, where == would refuse them, while 0.0 and -0.0 do not match.
bool same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Columns (or rows) of the image that hold a pixel of the colour.
QRect bounds(const QImage& image, QColor color)
{
    // Starts as a null rectangle, which |= replaces by the first pixel found. Without a match it
    // stays null, with right at -1, so the callers' edge checks fail. Only exact matches count,
    // not blended shades, and the result is in image pixels, not painter units.
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                found |= QRect(x, y, 1, 1);
    return found;
}

QImage blank(int width, int height, qreal dpr = 1)
{
    // The buffer grows with the ratio while painters go on working in units: 200 x 100 at ratio 2
    // gives 400 x 200 pixels. The ratio has to be set before a painter opens on the image.
    QImage image(int(width * dpr), int(height * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    return image;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name without the ending then runs once a row, reading it with QFETCH. A failed check
// returns from the slot at once, so later checks may rely on earlier ones.
class TestPlot : public QObject {
    Q_OBJECT

private slots:
    void linearMap_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("plot");
        // 0 Hz at x 120 and 4000 Hz at 11100, as in the 2fo view of Fo 2000.
        QTest::newRow("origin") << 0.0 << 120.0;
        QTest::newRow("fo in the middle") << 2000.0 << 5610.0;
        QTest::newRow("2 fo at the end") << 4000.0 << 11100.0;
        // The scale is 10980 / 4000 = 2.745 units a hertz, so 500 Hz lies 1372.5 units right of
        // the origin, at 1492.5.
        QTest::newRow("fo / 4 at the first tick") << 500.0 << 120 + 10980.0 / 8;
        // The map extends past its ends instead of clamping: -5 Hz lands at 106.275, left of 120.
        QTest::newRow("left of the axis") << -5.0 << 120 - 5 * 10980.0 / 4000;
    }
    void linearMap()
    {
        QFETCH(double, value);
        QFETCH(double, plot);
        // Arguments come as value, plot, value, plot: one anchor after the other.
        const AxisMap map = AxisMap::linear(0, 120, 4000, 11100);
        QVERIFY(map.isValid());
        QVERIFY(qAbs(map.toPlot(value) - plot) < 1e-9);
        QVERIFY(qAbs(map.fromPlot(plot) - value) < 1e-9);
    }

    void logarithmicMap_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("plot");
        // 10 Hz at 0 and 100 kHz at 400: 100 plot units a decade.
        QTest::newRow("10 Hz") << 10.0 << 0.0;
        QTest::newRow("100 Hz") << 100.0 << 100.0;
        QTest::newRow("1 kHz") << 1000.0 << 200.0;
        // log10 of the value is 3.5, which is 2.5 decades above 10 Hz, and so 250 units.
        QTest::newRow("sqrt(10) kHz halfway through a decade") << 1000 * std::sqrt(10.0) << 250.0;
        QTest::newRow("100 kHz") << 1e5 << 400.0;
        QTest::newRow("1 Hz below the axis") << 1.0 << -100.0;
    }
    void logarithmicMap()
    {
        QFETCH(double, value);
        QFETCH(double, plot);
        const AxisMap map = AxisMap::logarithmic(10, 0, 1e5, 400);
        QVERIFY(map.isValid());
        QCOMPARE(map.scale(), AxisMap::Scale::Logarithmic);
        QVERIFY(qAbs(map.toPlot(value) - plot) < 1e-9);
        // The tolerance grows with the value because a plot error becomes a relative error once
        // the logarithm is undone; the rows span 1 to 1e5.
        QVERIFY(qAbs(map.fromPlot(plot) - value) < 1e-9 * value);
    }

    void logarithmicMapHasNoPlaceForZero()
    {
        const AxisMap map = AxisMap::logarithmic(10, 0, 1e5, 400);
        // Zero has no finite logarithm and a negative value has none at all. The map itself stays
        // valid, so callers of toPlot() must expect non-finite results.
        QVERIFY(!std::isfinite(map.toPlot(0)));
        QVERIFY(std::isnan(map.toPlot(-1)));
    }

    void invalidMaps_data()
    {
        QTest::addColumn<int>("kind"); // 0 linear, 1 logarithmic, 2 scaled
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        // Equal values leave no span to divide by, so no scale can be formed.
        QTest::newRow("linear: both values alike") << 0 << 5.0 << 5.0;
        QTest::newRow("linear: NaN end") << 0 << 0.0 << std::nan("");
        QTest::newRow("linear: infinite end") << 0 << 0.0 << HUGE_VAL;
        QTest::newRow("log: zero end") << 1 << 0.0 << 100.0;
        QTest::newRow("log: negative end") << 1 << -10.0 << 100.0;
        QTest::newRow("scaled: zero scale") << 2 << 0.0 << 0.0;
        QTest::newRow("scaled: NaN scale (Gmax 0)") << 2 << 0.0 << std::nan("");
    }
    void invalidMaps()
    {
        QFETCH(int, kind);
        QFETCH(double, a);
        QFETCH(double, b);
        // For the scaled kind, a is the value placed at plot 0 and b is the scale itself, not a
        // second value.
        const AxisMap map = kind == 0   ? AxisMap::linear(a, 0, b, 100)
                            : kind == 1 ? AxisMap::logarithmic(a, 0, b, 100)
                                        : AxisMap::scaled(a, 0, b);
        QVERIFY(!map.isValid());
    }

    void roundTrip()
    {
        const AxisMap maps[] = {AxisMap::linear(0, 7980, 55.58, 480), AxisMap::logarithmic(0.1, 20, 1e7, 800),
                                AxisMap::scaled(0, 120, 5.49)};
        // Each step multiplies by 1.9, so a few values cover 0.37 to nearly 1e6, far past the
        // first map's end at 55.58. The start lies above zero because the logarithmic map takes no
        // zero, and the bound is relative to suit small and large values alike.
        for (const AxisMap& map : maps)
            for (double v = 0.37; v < 1e6; v *= 1.9)
                QVERIFY2(qAbs(map.fromPlot(map.toPlot(v)) - v) <= 1e-12 * v, qPrintable(QString::number(v)));
    }

    // The graph windows' formulas, written out here, hold to the last bit.
    void theGraphsFormulasToTheBit()
    {
        // The formula multiplies first and divides by 10980 last; another order could round
        // differently and fail same(). With 2000, S 1 and x 5610 it gives 4000 * 5490 / 10980 =
        // 2000.
        for (int foWhole : {2000, 1125, 183, 7}) {
            for (int S : {1, 10}) {
                const AxisMap frequency = AxisMap::linear(0, 120, 2.0 * S * foWhole, 11100);
                // Steps of 7.5 from -30 are exact in float, so the loop variable and x - 120 bring
                // in no rounding of their own.
                for (float x = -30; x < 12300; x += 7.5f)
                    QVERIFY(same(frequency.fromPlot(x), foWhole * 2.0 * S * (x - 120) / 10980));
            }
        }
        // A gmax of 0 makes both ends of the axis alike, yet fromPlot() must still give zero
        // rather than NaN. 1e-300 checks that a tiny span keeps its precision.
        for (double gmax : {55.58, 0.3333, 1e-300, 0.0}) {
            const AxisMap magnitude = AxisMap::linear(0, 7980, gmax, 480);
            for (float y = -30; y < 8500; y += 7.5f) {
                const double shown = magnitude.fromPlot(y);
                const double expected = (7980 - y) * gmax / 7500;
                // Below the axis, where y exceeds 7980, a gmax of 0 makes the expected value -0.0.
                // The second half accepts either sign of zero, which same() alone would not.
                QVERIFY(same(shown, expected) || (shown == 0 && expected == 0));
            }
        }
        // The scale is divided out once and then multiplied by the index, so toPlot() must use k
        // as given. For N 1000, k is 5.49 and index 7 lands at 158.43.
        for (double N : {1000.0, 3.0, 2.5, 1e6}) {
            const double k = 5490 / N;
            const AxisMap x = AxisMap::scaled(0, 120, k);
            for (int i = 0; i < 3000; i += 7)
                QVERIFY(same(x.toPlot(i), 120 + i * k));
        }
    }

    void reducerKeepsTheExtremesOfEachColumn_data()
    {
        QTest::addColumn<QList<QPointF>>("in");
        QTest::addColumn<QList<QPointF>>("kept");
        // A column keeps its first, lowest, highest and last points in the order they came. Here
        // (0.3, 7) is none of these and drops out.
        QTest::newRow("low before high")
            << QList<QPointF>{{0.1, 5}, {0.2, 1}, {0.3, 7}, {0.35, 9}, {0.4, 4}}
            << QList<QPointF>{{0.1, 5}, {0.2, 1}, {0.35, 9}, {0.4, 4}};
        QTest::newRow("high before low")
            << QList<QPointF>{{0.1, 5}, {0.2, 9}, {0.3, 1}, {0.4, 4}}
            << QList<QPointF>{{0.1, 5}, {0.2, 9}, {0.3, 1}, {0.4, 4}};
        // One point may fill two roles and is still kept once, so four points become two.
        QTest::newRow("first is the lowest, last the highest")
            << QList<QPointF>{{0.1, 1}, {0.2, 3}, {0.3, 2}, {0.4, 9}}
            << QList<QPointF>{{0.1, 1}, {0.4, 9}};
        // A column includes its left edge and excludes its right one: 1.0 opens the second column.
        QTest::newRow("two columns")
            << QList<QPointF>{{0.5, 1}, {0.9, 2}, {1.0, 3}, {1.5, 0}}
            << QList<QPointF>{{0.5, 1}, {0.9, 2}, {1.0, 3}, {1.5, 0}};
        // Columns past +-2^62 share the outermost one on their side.
        QTest::newRow("far right, far left, far right: columns apart")
            << QList<QPointF>{{1e300, 1}, {-1e300, 2}, {1e300, 3}, {-1e300, 4}, {1e300, 5}}
            << QList<QPointF>{{1e300, 1}, {-1e300, 2}, {1e300, 3}, {-1e300, 4}, {1e300, 5}};
        // All four x values exceed 2^62, about 4.6e18, so they fall together and only (1.647e24,
        // 3) goes.
        QTest::newRow("x 5.49E+23 steps share the outermost column")
            << QList<QPointF>{{5.49e23, 1}, {1.098e24, 5}, {1.647e24, 3}, {2.196e24, 2}}
            << QList<QPointF>{{5.49e23, 1}, {1.098e24, 5}, {2.196e24, 2}};
        // Columns are floored, not truncated: -0.5 to -0.3 form column -1 and 0.0 opens column 0.
        // Truncation would join all four and lose (-0.3, 2).
        QTest::newRow("negative x columns")
            << QList<QPointF>{{-0.5, 1}, {-0.4, 8}, {-0.3, 2}, {0.0, 3}}
            << QList<QPointF>{{-0.5, 1}, {-0.4, 8}, {-0.3, 2}, {0.0, 3}};
        // x may run backwards; a change of column in either direction closes the current one.
        QTest::newRow("one point a column")
            << QList<QPointF>{{0.5, 1}, {1.5, 2}, {2.5, 3}, {-2.5, 4}}
            << QList<QPointF>{{0.5, 1}, {1.5, 2}, {2.5, 3}, {-2.5, 4}};
        QTest::newRow("two points a column, one as low as the other")
            << QList<QPointF>{{0.2, 4}, {0.7, 4}, {1.2, 3}, {1.3, 5}, {2.1, 6}, {2.9, 2}}
            << QList<QPointF>{{0.2, 4}, {0.7, 4}, {1.2, 3}, {1.3, 5}, {2.1, 6}, {2.9, 2}};
        // First and last are the same position here, so the repeat adds nothing.
        QTest::newRow("the same point twice is kept once")
            << QList<QPointF>{{0.5, 1}, {0.5, 1}, {1.5, 2}}
            << QList<QPointF>{{0.5, 1}, {1.5, 2}};
    }
    void reducerKeepsTheExtremesOfEachColumn()
    {
        QFETCH(QList<QPointF>, in);
        QFETCH(QList<QPointF>, kept);
        ColumnReducer reducer(1.0);
        std::vector<QPointF> out;
        for (QPointF p : in)
            reducer.add(p, out);
        // The last column is still open after the final add(), as its last point can't be known
        // before then. Leaving out flush() would lose points.
        reducer.flush(out);
        QCOMPARE(QList<QPointF>(out.begin(), out.end()), kept);
    }

    // A store with one-unit columns keeps the same, the points handed over
    // all at once.
    void storeKeepsTheExtremesOfEachColumn_data() { reducerKeepsTheExtremesOfEachColumn_data(); }
    void storeKeepsTheExtremesOfEachColumn()
    {
        QFETCH(QList<QPointF>, in);
        QFETCH(QList<QPointF>, kept);
        CurveStore store(1.0);
        store.addCurve(Qt::black);
        store.append(in.constData(), static_cast<std::size_t>(in.size()));
        // No flush is called on the store, so allPoints() has to include the column still open.
        const std::vector<QPointF> out = store.curves().back().allPoints();
        QCOMPARE(QList<QPointF>(out.begin(), out.end()), kept);
    }

    // What is painted of a curve is its points through toPlot() of both
    // maps, pulled in to four times the target's width plus height from its
    // corner, then reduced to the device's columns: to the last bit.
    void devicePathMapsAsTheAxisMapsDo_data()
    {
        // The size of a device pixel in plot units, which is the column width: 0.5 means two
        // columns a unit.
        QTest::addColumn<double>("devicePixel");
        QTest::newRow("a pixel a unit") << 1.0;
        QTest::newRow("two pixels a unit") << 0.5;
        QTest::newRow("a pixel every 1.5 units") << 1.5;
    }
    void devicePathMapsAsTheAxisMapsDo()
    {
        QFETCH(double, devicePixel);
        const AxisMap x = AxisMap::linear(0.25, 0.3, 15.1, 7.7);
        const AxisMap y = AxisMap::linear(-3, 40.1, 3, 0.7);
        const QRectF target(0.3, 0.7, 50.3, 39.9);
        CurveStore store(0.1);
        store.addCurve(Qt::black);
        for (int i = 0; i < 5000; ++i) {
            // The spike of 1e9 at 2500 maps far outside the target and puts the clamp to work; the
            // NaN at the end tests a point without a height.
            const double v = i == 4999 ? std::nan("") : 2.9 * std::sin(0.031 * i) + (i == 2500 ? 1e9 : 0);
            store.append(QPointF(0.0137 * i + 1.0 / 3, v));
        }
        const double limit = 4 * (target.width() + target.height());
        ColumnReducer reducer(devicePixel);
        std::vector<QPointF> expected;
        // The expected path starts from the stored points, already thinned to columns of 0.1, not
        // from the 5000 appended.
        for (const QPointF p : store.curves()[0].allPoints()) {
            // The corner is taken off, the offset clamped to 4 * (50.3 + 39.9) = 360.8 either way,
            // and the corner added back. Each step rounds, so devicePath() must keep this order to
            // match in the last bit.
            const double px = x.toPlot(p.x()) - target.left();
            const double py = y.toPlot(p.y()) - target.top();
            reducer.add(QPointF(std::clamp(px, -limit, limit) + target.left(),
                                std::clamp(py, -limit, limit) + target.top()),
                        expected);
        }
        reducer.flush(expected);
        std::vector<QPointF> path;
        vorquel::ui::devicePath(store.curves()[0], x, y, target, devicePixel, path);
        // Equal sizes are checked first, which keeps the index into expected within range below.
        QCOMPARE(path.size(), expected.size());
        for (std::size_t i = 0; i < path.size(); ++i)
            QVERIFY2(same(path[i].x(), expected[i].x()) && same(path[i].y(), expected[i].y()),
                     qPrintable(QString::number(i)));
    }

    void reducerTakesANaNColumn()
    {
        // A NaN x counts as the far left: a column of its own between two
        // ordinary points, whose index converts without overflow.
        ColumnReducer reducer(1.0);
        std::vector<QPointF> out;
        for (QPointF p : {QPointF(0.5, 1), QPointF(std::nan(""), 2), QPointF(0.5, 3)})
            reducer.add(p, out);
        reducer.flush(out);
        QCOMPARE(out.front(), QPointF(0.5, 1));
        QCOMPARE(out.back(), QPointF(0.5, 3));
        // Height 2 lies between 1 and 3, so in a shared column the NaN point would be dropped. Its
        // survival shows that it had its own.
        QVERIFY(std::any_of(out.begin(), out.end(), [](QPointF p) { return std::isnan(p.x()); }));
    }

    void storeWithoutColumnsKeepsEveryPoint()
    {
        CurveStore store;
        store.addCurve(Qt::blue, Qt::DashLine, 2);
        // Many neighbours lie close in x with heights cycling through 0 to 6, so any reduction
        // would lower the count below 1000.
        for (int i = 0; i < 1000; ++i)
            store.append(QPointF(0.001 * i, i % 7));
        QCOMPARE(store.curves().size(), std::size_t(1));
        QCOMPARE(store.curves()[0].allPoints().size(), std::size_t(1000));
        QCOMPARE(store.curves()[0].style, Qt::DashLine);
        QCOMPARE(store.curves()[0].width, 2.0);
        store.clear();
        QVERIFY(store.empty());
    }

    void paintedWhereTheMapsSay_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("screen scale 1") << qreal(1);
        QTest::newRow("scale 2") << qreal(2);
    }
    void paintedWhereTheMapsSay()
    {
        QFETCH(qreal, dpr);
        // Values 0..100 across 200 x 100 units, y upwards: a level line at
        // 25 lies on row 75 and a vertical at 50 on column 100.
        CurveStore store;
        store.addCurve(Qt::black);
        store.append({0, 25});
        store.append({100, 25});
        store.addCurve(QColor(255, 0, 0));
        store.append({50, 10});
        store.append({50, 90});
        QImage image = blank(200, 100, dpr);
        QPainter painter(&image);
        const QRectF target(0, 0, 200, 100);
        paintCurves(painter, store, AxisMap::linear(0, 0, 100, 200), AxisMap::linear(0, 100, 100, 0), target);
        // Painting has to be finished before the pixels are read.
        painter.end();
        // A one-unit pen is dpr device pixels wide about its line.
        const auto around = [dpr](int first, int last, double at) {
            // At ratio 2 the level line is expected about pixel row 150: rows 149 to 151 are
            // allowed, but at most two may be filled.
            return first >= int(at * dpr) - 1 && last <= int(at * dpr) + 1 && last - first + 1 <= int(dpr);
        };
        const QRect black = bounds(image, Qt::black);
        QVERIFY(around(black.top(), black.bottom(), 75));
        // The red line crosses the black one in the middle, which leaves the outer edges of both
        // unaffected.
        QVERIFY(black.left() <= 1 && black.right() >= int(199 * dpr));
        const QRect red = bounds(image, QColor(255, 0, 0));
        QVERIFY(around(red.left(), red.right(), 100));
        QVERIFY(red.top() <= int(10 * dpr) + 1 && red.bottom() >= int(90 * dpr) - 1);
    }

    void logarithmicAxisPaints()
    {
        // 10 Hz .. 100 kHz over 400 columns: a marker at 1 kHz on column 200.
        CurveStore store;
        store.addCurve(Qt::black);
        store.append({1000, 0});
        store.append({1000, 1});
        QImage image = blank(400, 50);
        QPainter painter(&image);
        paintCurves(painter, store, AxisMap::logarithmic(10, 0, 1e5, 400), AxisMap::linear(0, 45, 1, 5),
                    QRectF(0, 0, 400, 50));
        painter.end();
        const QRect black = bounds(image, Qt::black);
        // 1 kHz is two decades above 10 Hz at 100 columns each; equal left and right edges mean a
        // line one pixel wide.
        QCOMPARE(black.left(), 200);
        QCOMPARE(black.right(), 200);
    }

    void aMillionPointsPaintAsColumns()
    {
        // Onto a vector page the polyline holds at most four points a column.
        CurveStore store;
        store.addCurve(Qt::black);
        for (int i = 0; i < 1'000'000; ++i)
            store.append(QPointF(i * 1e-4, std::sin(i * 0.01)));
        QBuffer svg;
        QSvgGenerator generator;
        generator.setOutputDevice(&svg);
        generator.setSize(QSize(300, 100));
        // The view box equals the size, so one unit of the page is one column of the plot.
        generator.setViewBox(QRect(0, 0, 300, 100));
        QPainter painter(&generator);
        paintCurves(painter, store, AxisMap::linear(0, 0, 100, 300), AxisMap::linear(-1, 100, 1, 0),
                    QRectF(0, 0, 300, 100));
        // Ending the painter completes the SVG text in the buffer, which is read next.
        painter.end();
        const QString text = QString::fromUtf8(svg.data());
        const QRegularExpression polyline(QStringLiteral("<polyline[^>]*points=\"([^\"]*)\""));
        const QRegularExpressionMatch match = polyline.match(text);
        QVERIFY(match.hasMatch());
        // The points attribute holds x,y pairs parted by spaces, so the pieces count the points;
        // skipping empty parts ignores a trailing space.
        const auto points = match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
        // The curve spans 300 columns with over 3000 points in each. At least one a column must
        // remain, and the upper bound leaves room for a 301st column at the edge.
        QVERIFY2(points >= 300 && points <= 4 * 301, qPrintable(QString::number(points)));
    }
};

// Supplies main(). The moc output is included after it because the Q_OBJECT class is defined in a
// source file, not a header.
QTEST_MAIN(TestPlot)
#include "tst_plot.moc"
