// The standard series against the published IEC 60063 tables, the rounding
// to standard values, and the standard-values rows against the closed form
// of the equal-component circuit.
#include "filter.h"
#include "series.h"
#include "standard.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>

using namespace vorquel;

// QFETCH and addColumn carry each value in a QVariant, which takes a type of its own only once it
// is declared as a metatype.
Q_DECLARE_METATYPE(vorquel::ESeries)

namespace {

// The decade as printed in IEC 60063.
const char* const PublishedE24 = "1.0 1.1 1.2 1.3 1.5 1.6 1.8 2.0 2.2 2.4 2.7 3.0 "
                                 "3.3 3.6 3.9 4.3 4.7 5.1 5.6 6.2 6.8 7.5 8.2 9.1";
// The pieces are joined by the compiler, so each but the last needs its trailing space: without it
// 1.43 and 1.47 would fuse into one word, and the count in publishedTables would be 95.
const char* const PublishedE96 =
    "1.00 1.02 1.05 1.07 1.10 1.13 1.15 1.18 1.21 1.24 1.27 1.30 1.33 1.37 1.40 1.43 "
    "1.47 1.50 1.54 1.58 1.62 1.65 1.69 1.74 1.78 1.82 1.87 1.91 1.96 2.00 2.05 2.10 "
    "2.15 2.21 2.26 2.32 2.37 2.43 2.49 2.55 2.61 2.67 2.74 2.80 2.87 2.94 3.01 3.09 "
    "3.16 3.24 3.32 3.40 3.48 3.57 3.65 3.74 3.83 3.92 4.02 4.12 4.22 4.32 4.42 4.53 "
    "4.64 4.75 4.87 4.99 5.11 5.23 5.36 5.49 5.62 5.76 5.90 6.04 6.19 6.34 6.49 6.65 "
    "6.81 6.98 7.15 7.32 7.50 7.68 7.87 8.06 8.25 8.45 8.66 8.87 9.09 9.31 9.53 9.76";

std::vector<double> parse(const char* table)
{
    std::vector<double> values;
    for (const QString& word : QString::fromLatin1(table).split(' ', Qt::SkipEmptyParts))
        values.push_back(word.toDouble());
    return values;
}

// Where the published series leave 10^(i/n) rounded to their digits.
struct Exceptions {
    ESeries series;
    int n, decimals;
    std::vector<double> published;
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Exact equality, except that two NaNs count as equal; with == alone the rows that expect NaN
// could not pass.
bool same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// The default design's parts: fo 2000, B 100, R 10000, RA 10000.
StandardRow idealDefault(Targets& targets)
{
    Design d;
    DesignFilter(2000, 100, 10000, 10000, d);
    targets = {2000, 100, d.A};
    return RateParts(10000, d.C, 10000, d.RB, targets);
}

// fo = sqrt2/(2 pi R C), B = fo (4 - K)/sqrt2, A = 20 log10(K/(4 - K)).
struct ClosedForm {
    double fo, B, A;
    bool stable;
};
// Only fo means anything from K = 4 up: B is 0 or negative, and A is infinite at K = 4 (a division
// by 0) and NaN above it. Look at stable before using B or A.
ClosedForm closedForm(double R, double C, double RA, double RB)
{
    const double K = 1 + RB / RA;
    const double fo = std::sqrt(2.0) / (2 * M_PI * R * C);
    return {fo, fo * (4 - K) / std::sqrt(2.0), 20 * std::log10(K / (4 - K)), K < 4};
}

// The tolerance is relative to b, so b is the reference value. With b = 0 only an exact 0 passes,
// and a NaN on either side fails.
bool near(double a, double b, double relative)
{
    return std::fabs(a - b) <= relative * std::fabs(b);
}

} // namespace

// Three groups of tests build on each other: the series tables, the rounding to them, and the rows
// of standard parts that use both. The expected values come from the printed tables, the closed
// form or an exhaustive search, so an error in the model cannot confirm itself.
class TestSeries : public QObject {
    Q_OBJECT

private slots:
    void publishedTables_data()
    {
        QTest::addColumn<ESeries>("series");
        QTest::addColumn<QString>("table");
        QTest::newRow("E24") << ESeries::E24 << QString::fromLatin1(PublishedE24);
        QTest::newRow("E96") << ESeries::E96 << QString::fromLatin1(PublishedE96);
    }
    void publishedTables()
    {
        QFETCH(ESeries, series);
        QFETCH(QString, table);
        const std::vector<double> expected = parse(table.toLatin1().constData());
        const std::vector<double> actual = SeriesDecade(series);
        // The sizes must agree before the loop, which indexes actual by the length of expected; a
        // failed QCOMPARE returns from the test here.
        QCOMPARE(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(actual[i] == expected[i], qPrintable(QStringLiteral("value %1: %2 against %3")
                                                               .arg(i)
                                                               .arg(actual[i])
                                                               .arg(expected[i])));
    }

    // Every series is 10^(i/n) at its digits except the published exceptions.
    void formulaExceptions_data()
    {
        // The exceptions column holds the values of the series, not those of the formula, in
        // ascending order. In E24, for example, i = 10 gives 10^(10/24) = 2.61, printed 2.6, where
        // the series has 2.7.
        QTest::addColumn<ESeries>("series");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("exceptions");
        QTest::newRow("E6") << ESeries::E6 << 6 << 1 << "3.3 4.7";
        QTest::newRow("E12") << ESeries::E12 << 12 << 1 << "2.7 3.3 3.9 4.7 8.2";
        QTest::newRow("E24") << ESeries::E24 << 24 << 1 << "2.7 3.0 3.3 3.6 3.9 4.3 4.7 8.2";
        QTest::newRow("E48") << ESeries::E48 << 48 << 2 << "";
        QTest::newRow("E96") << ESeries::E96 << 96 << 2 << "";
        QTest::newRow("E192: 9.20, not 9.19") << ESeries::E192 << 192 << 2 << "9.20";
    }
    // Both sides are compared as text at the series' digits, so the formula is rounded just as a
    // printed table would be. Joining the differing values into one string catches a missing
    // exception as well as an extra one.
    void formulaExceptions()
    {
        QFETCH(ESeries, series);
        QFETCH(int, n);
        QFETCH(int, decimals);
        QFETCH(QString, exceptions);
        const std::vector<double> values = SeriesDecade(series);
        QCOMPARE(int(values.size()), n);
        QStringList differ;
        for (int i = 0; i < n; ++i) {
            const QString formula = QString::number(std::pow(10.0, double(i) / n), 'f', decimals);
            const QString actual = QString::number(values[i], 'f', decimals);
            if (formula != actual)
                differ << actual;
        }
        QCOMPARE(differ.join(' '), exceptions);
    }

    void rounding_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<ESeries>("series");
        QTest::addColumn<double>("below");
        QTest::addColumn<double>("above");
        QTest::addColumn<double>("nearest");
        QTest::newRow("9.9 E24: 10 in the next decade") << 9.9 << ESeries::E24 << 9.1 << 10.0 << 10.0;
        QTest::newRow("1.0 exactly") << 1.0 << ESeries::E24 << 1.0 << 1.0 << 1.0;
        QTest::newRow("0.95 E24: 0.91 in the decade below") << 0.95 << ESeries::E24 << 0.91 << 1.0 << 0.91;
        QTest::newRow("1E-15 exactly") << 1e-15 << ESeries::E12 << 1e-15 << 1e-15 << 1e-15;
        QTest::newRow("1E15 exactly") << 1e15 << ESeries::E192 << 1e15 << 1e15 << 1e15;
        QTest::newRow("10 exactly, E192") << 10.0 << ESeries::E192 << 10.0 << 10.0 << 10.0;
        QTest::newRow("4.7E3 is standard") << 4.7E3 << ESeries::E12 << 4700.0 << 4700.0 << 4700.0;
        QTest::newRow("0.1 is standard") << 0.1 << ESeries::E6 << 0.1 << 0.1 << 0.1;
        // The product may differ from the literal 4.7e-12 in its last bit, yet all three functions
        // must return exactly the literal's double.
        QTest::newRow("1E-12 * 4.7 is 4.7 pico") << 1E-12 * 4.7 << ESeries::E6 << 4.7e-12 << 4.7e-12 << 4.7e-12;
        // x is 2e-11 below 4700 in relative terms and counts as 4700 itself. So StandardBelow can
        // return a value slightly greater than x, and callers must not rely on below <= x to the
        // last bit.
        QTest::newRow("a hair under 4.7 kilo") << 4699.9999999 << ESeries::E24 << 4700.0 << 4700.0 << 4700.0;
        QTest::newRow("11.254 nF, E12") << 1.1254e-8 << ESeries::E12 << 1.0e-8 << 1.2e-8 << 1.2e-8;
        // This is the default design's RB. By ratio 30000 is 1.024 away and 27000 is 1.085, so it
        // goes up, which is what brings K to 1 + 30000/10000 = 4 in defaultDesignRows.
        QTest::newRow("29292.9, E24") << 29292.8932 << ESeries::E24 << 27000.0 << 30000.0 << 30000.0;
        QTest::newRow("tiny decade 1.23E-15") << 1.23e-15 << ESeries::E24 << 1.2e-15 << 1.3e-15 << 1.2e-15;
        QTest::newRow("huge decade 8.7E15") << 8.7e15 << ESeries::E12 << 8.2e15 << 1e16 << 8.2e15;
        // The value below is 9.09 because E192 has 9.20 in the place where the formula gives 9.19;
        // a table made from the formula alone would return 9.19 here.
        QTest::newRow("E192 near 9.2") << 9.195 << ESeries::E192 << 9.09 << 9.20 << 9.20;
        QTest::newRow("E96 0.0975") << 0.0975 << ESeries::E96 << 0.0953 << 0.0976 << 0.0976;
        QTest::newRow("tie by ratio goes low") << std::sqrt(1.5) << ESeries::E6 << 1.0 << 1.5 << 1.0;
        // x = 1.22487 is nearer to 1.0 by difference (0.225 against 0.275) but nearer to 1.5 by
        // ratio (1.22462 against 1.22487). This row tells the two measures apart.
        QTest::newRow("just above the tie") << std::sqrt(1.5) * 1.0001 << ESeries::E6 << 1.0 << 1.5 << 1.5;
        // Zero, negative, infinite and NaN input have no decade to look in, and all three
        // functions answer with NaN.
        QTest::newRow("0 is NaN") << 0.0 << ESeries::E24 << NaN << NaN << NaN;
        QTest::newRow("negative is NaN") << -4.7 << ESeries::E24 << NaN << NaN << NaN;
        QTest::newRow("infinity is NaN") << HUGE_VAL << ESeries::E24 << NaN << NaN << NaN;
        QTest::newRow("NaN is NaN") << NaN << ESeries::E24 << NaN << NaN << NaN;
    }
    void rounding()
    {
        QFETCH(double, x);
        QFETCH(ESeries, series);
        QFETCH(double, below);
        QFETCH(double, above);
        QFETCH(double, nearest);
        // The comparison is exact, so a failure may lie in the last bit; 17 digits are enough to
        // show any such difference.
        QVERIFY2(same(StandardBelow(x, series), below), qPrintable(QString::number(StandardBelow(x, series), 'g', 17)));
        QVERIFY2(same(StandardAbove(x, series), above), qPrintable(QString::number(StandardAbove(x, series), 'g', 17)));
        QVERIFY2(same(StandardNearest(x, series), nearest),
                 qPrintable(QString::number(StandardNearest(x, series), 'g', 17)));
    }

    void everyStandardValueGivesItself()
    {
        for (ESeries s : {ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48, ESeries::E96, ESeries::E192})
            for (int decade = -15; decade <= 15; ++decade)
                for (double v : SeriesDecade(s)) {
                    // The product with a power of ten can be a few units off in the last place,
                    // hence a tolerance of 1e-15 and not == on the next line.
                    const double x = v * std::pow(10.0, decade);
                    QVERIFY(near(StandardNearest(x, s), x, 1e-15));
                    // A step of 0.1 % is far smaller than the closest spacing of the series, about
                    // 1 % in E192, so no other standard value is crossed. Both directions must
                    // return the very double that StandardNearest returns.
                    QVERIFY(StandardBelow(x * 1.001, s) == StandardNearest(x, s));
                    QVERIFY(StandardAbove(x * 0.999, s) == StandardNearest(x, s));
                }
    }

    void valuesBetween()
    {
        // The range starts and ends between standard values and crosses a decade, so the list must
        // continue from 8200 to 10000 with no gap or repeat.
        const std::vector<double> v = StandardValues(5000, 20000, ESeries::E12);
        const std::vector<double> expected{5600, 6800, 8200, 10000, 12000, 15000, 18000};
        QVERIFY(v == expected);
        // There are infinitely many standard values between 0 and 10, so a lower limit of 0 gives
        // an empty list.
        QVERIFY(StandardValues(0, 10, ESeries::E12).empty());
    }

    void analyseAgainstClosedForm_data()
    {
        QTest::addColumn<double>("R");
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("RA");
        QTest::addColumn<double>("RB");
        QTest::newRow("default design") << 10000.0 << 1.1253954e-8 << 10000.0 << 29292.8932;
        // RB = 0 is a wire: K = 1, the lowest gain the circuit can have, with A = 20 log10(1/3) =
        // -9.54 dB.
        QTest::newRow("K 1") << 4700.0 << 1e-9 << 1000.0 << 0.0;
        QTest::newRow("K 2.5") << 22e3 << 4.7e-6 << 10e3 << 15e3;
        // 30e3/10e3 is exactly 3 in doubles, so K is exactly 4 and tests the limit itself: stable
        // requires K < 4, not K <= 4.
        QTest::newRow("K 4 oscillates") << 10e3 << 12e-9 << 10e3 << 30e3;
        QTest::newRow("K 5 oscillates") << 10e3 << 12e-9 << 10e3 << 40e3;
    }
    void analyseAgainstClosedForm()
    {
        QFETCH(double, R);
        QFETCH(double, C);
        QFETCH(double, RA);
        QFETCH(double, RB);
        const Performance p = Analyse(R, C, RA, RB);
        const ClosedForm e = closedForm(R, C, RA, RB);
        QCOMPARE(p.stable, e.stable);
        // fo does not depend on K, so it is checked before the unstable rows leave. The 1e-9
        // leaves room for the program's pi, 3.141592654, which differs from M_PI by 1.3e-10
        // relative.
        QVERIFY(near(p.fo, e.fo, 1e-9));
        if (!e.stable) {
            QVERIFY(std::isnan(p.B) && std::isnan(p.Q) && std::isnan(p.A));
            return;
        }
        QVERIFY(near(p.B, e.B, 1e-9));
        QVERIFY(near(p.Q, e.fo / e.B, 1e-9));
        // A is in dB and passes through 0 at K = 2, where a relative tolerance would shrink to
        // nothing, so this one is absolute.
        QVERIFY(std::fabs(p.A - e.A) < 1e-9);
    }

    // The default design: 1 % in RB/RA moves Q by 41 %; its nearest parts
    // (10 k, 12 n, 10 k, 30 k) make K = 4 exactly, an oscillator.
    void defaultDesignRows()
    {
        Targets t;
        const StandardRow ideal = idealDefault(t);
        QVERIFY(std::fabs(ideal.foError) < 1e-5 && std::fabs(ideal.BError) < 1e-5 && std::fabs(ideal.AError) < 1e-5);
        // K is 3.92929 here, so (K - 1)/(4 - K) = 2.92929/0.07071 = 41.4, which rounds to 41.
        QCOMPARE(qRound(RatioSensitivity(1 + ideal.RB / ideal.RA)), 41);

        const StandardRow nearest = NearestParts(ideal, t, ESeries::E24, ESeries::E12);
        QCOMPARE(nearest.R, 10000.0);
        QCOMPARE(nearest.C, 12e-9);
        QCOMPARE(nearest.RA, 10000.0);
        QCOMPARE(nearest.RB, 30000.0);
        QVERIFY(!nearest.performance.stable);
        // An unstable row still carries its fo, here about 1876 Hz.
        QVERIFY(near(nearest.performance.fo, std::sqrt(2.0) / (2 * M_PI * 1e4 * 12e-9), 1e-9));

        const StandardRow best = BestParts(ideal, t, ESeries::E24, ESeries::E12);
        QVERIFY(best.performance.stable);
        const ClosedForm e = closedForm(best.R, best.C, best.RA, best.RB);
        QVERIFY(near(best.performance.B, e.B, 1e-9));
        // foError and BError are percentages of the target, AError a difference in dB. The
        // tolerance is wider than for fo itself because subtracting two nearly equal frequencies
        // magnifies their relative error.
        QVERIFY(near(best.foError, 100 * (e.fo - 2000) / 2000, 1e-6));
        QVERIFY(near(best.BError, 100 * (e.B - 100) / 100, 1e-6));
        QVERIFY(std::fabs(best.AError - (e.A - t.A)) < 1e-9);
        // RB/RA as near to 2.929 as E24 allows within RA/2 .. 2 RA.
        QVERIFY(std::fabs(best.BError) < 15);
    }

    void onePerDecade_data()
    {
        QTest::addColumn<double>("fo");
        for (double fo = 1; fo <= 1e6; fo *= 10)
            QTest::newRow(qPrintable(QStringLiteral("fo %1").arg(fo))) << fo;
    }
    void onePerDecade()
    {
        QFETCH(double, fo);
        // With B a fixed fraction of fo, K = 4 - sqrt2/7 = 3.798 and RB = 13.15 k in every decade,
        // and only C scales. The nearest E24 value, 13 k, keeps K at 3.77, so the nearest row is
        // stable too and its A can be compared.
        const double B = fo / 7, R = 3.3e3, RA = 4.7e3;
        Design d;
        QCOMPARE(DesignFilter(fo, B, R, RA, d), DesignStatus::Ok);
        const Targets t{fo, B, d.A};
        const StandardRow ideal = RateParts(R, d.C, RA, d.RB, t);
        QVERIFY(std::fabs(ideal.foError) < 1e-5 && std::fabs(ideal.BError) < 1e-5);
        for (const StandardRow& row : {NearestParts(ideal, t, ESeries::E24, ESeries::E12),
                                       BestParts(ideal, t, ESeries::E96, ESeries::E24)}) {
            const ClosedForm e = closedForm(row.R, row.C, row.RA, row.RB);
            QCOMPARE(row.performance.stable, e.stable);
            QVERIFY(near(row.performance.fo, e.fo, 1e-9));
            QVERIFY(near(row.foError, 100 * (e.fo - fo) / fo, 1e-6));
            QVERIFY(near(row.BError, 100 * (e.B - B) / B, 1e-6));
            QVERIFY(std::fabs(row.AError - (e.A - d.A)) < 1e-9);
        }
    }

    // The published best rows of the default design: with E24/E12 R 9.1 k,
    // C 12 n, RA 7.5 k, RB 22 k give +3.06 % / -2.84 %; with E96/E12 the
    // search finds 1.33 % at worst.
    void defaultDesignBest_data()
    {
        QTest::addColumn<ESeries>("resistors");
        QTest::addColumn<double>("worst");
        QTest::newRow("E24/E12") << ESeries::E24 << 3.06;
        QTest::newRow("E96/E12") << ESeries::E96 << 1.33;
    }
    void defaultDesignBest()
    {
        QFETCH(ESeries, resistors);
        QFETCH(double, worst);
        Targets t;
        const StandardRow ideal = idealDefault(t);
        const BestSearch search = SearchBestParts(ideal, t, resistors, ESeries::E12);
        const StandardRow& best = search.best;
        QVERIFY(best.performance.stable);
        const ClosedForm e = closedForm(best.R, best.C, best.RA, best.RB);
        // Dividing by 20 turns hertz into percent of 2000 Hz; for B the difference from 100 Hz
        // already is the percentage.
        const double found = std::fmax(std::fabs(e.fo - 2000) / 20, std::fabs(e.B - 100));
        // The extra 0.005 is half a unit in the last printed digit of worst. It is an upper limit
        // only: a better row would pass as well.
        QVERIFY2(found <= worst + 0.005, qPrintable(QString::number(found)));
        // C from 1.2 nF to 100 nF: the E12 values within 1.125 nF .. 112.5 nF;
        // R within 3.33 k .. 30 k for 12 of them, 3.9 nF to 33 nF.
        QCOMPARE(search.covered.capacitors, 24);
        // R C must stay at 1.1254e-4 s: 3.9 nF needs 28.9 k and fits, while 3.3 nF would need 34.1
        // k, above 30 k.
        QCOMPARE(search.covered.capacitorsWithR, 12);
        QVERIFY(near(search.covered.CLow, 1.2e-9, 1e-12) && near(search.covered.CHigh, 100e-9, 1e-12));
        // RLow and RHigh are the limits R/3 and 3 R of the search, not the standard values found
        // inside them.
        QCOMPARE(search.covered.RLow, 10000.0 / 3);
        QCOMPARE(search.covered.RHigh, 30000.0);
    }

    // The best row against every combination of the same space, built here
    // from the decade tables: C within a decade of the ideal, each standard
    // R in R/3 .. 3R (and 10 ohm .. 10 Mohm) with no standard value between
    // it and the R that gives fo exactly, each standard RA in RA/3 .. 3 RA,
    // each standard RB with no standard value between it and the RB that
    // gives B exactly, and the nearest row; rated with the closed form.
    void bestAgainstBruteForce()
    {
        // M_PI would shift the errors by about 1.3e-8 percent, more than Tie, and could turn a tie
        // with the model into a difference.
        constexpr double Pi = 3.141592654; // the program's pi
        constexpr double Tie = 1e-9;
        struct Pair {
            ESeries r, c;
        };
        const Pair pairs[] = {{ESeries::E24, ESeries::E12}, {ESeries::E96, ESeries::E12}, {ESeries::E12, ESeries::E6},
                              {ESeries::E192, ESeries::E24}, {ESeries::E48, ESeries::E24}};
        // A is the distance from the target gain in dB, not the gain, and is NaN or infinite when
        // stable is false. worst is the larger of the fo and B errors in percent.
        struct Rated {
            double R, C, RA, RB, worst, A;
            bool stable;
        };
        // For 2000 Hz and 100 Hz, the parts 9.1 k, 12 n, 7.5 k, 22 k give K = 3.9333, fo = 2061.2
        // and B = 97.17: errors of 3.06 % and 2.84 %, so worst is 3.06.
        const auto rate = [&](double R, double C, double RA, double RB, const Targets& t) {
            const double K = 1 + RB / RA;
            const double fo = std::sqrt(2.0) / (2 * Pi * R * C);
            const double B = fo * (4 - K) / std::sqrt(2.0);
            const double worst = std::fmax(std::fabs(100 * (fo - t.fo) / t.fo), std::fabs(100 * (B - t.B) / t.B));
            return Rated{R, C, RA, RB, worst, std::fabs(20 * std::log10(K / (4 - K)) - t.A), K < 4};
        };
        // The worst error decides first, then the gain error, then the smaller RA. RA matters
        // because the figures depend only on RB/RA: 10 k with 15 k rates the same as 20 k with 30
        // k.
        const auto better = [&](const Rated& a, const Rated& b) {
            if (std::fabs(a.worst - b.worst) > Tie)
                return a.worst < b.worst;
            if (std::fabs(a.A - b.A) > Tie)
                return a.A < b.A;
            return a.RA < b.RA;
        };
        // Every standard value of the decade tables, 1E-15 .. 1E10, ascending.
        std::map<ESeries, std::vector<double>> tables;
        for (ESeries s : {ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48, ESeries::E96, ESeries::E192}) {
            // Going through text gives the double nearest to each decimal, free of the error of
            // multiplying by a power of ten. The decades are appended in ascending order, which
            // the binary searches in between need.
            std::vector<double>& v = tables[s];
            for (int e = -15; e <= 9; ++e)
                for (double d : SeriesDecade(s))
                    v.push_back(QStringLiteral("%1e%2").arg(QString::number(d, 'g', 3)).arg(e).toDouble());
        }
        // Both ends are included and widened by 1e-9, so that a standard value lying on a limit is
        // not lost to rounding.
        const auto between = [&](double low, double high, ESeries s) {
            const std::vector<double>& v = tables[s];
            return std::vector<double>(std::lower_bound(v.begin(), v.end(), low * (1 - 1e-9)),
                                       std::upper_bound(v.begin(), v.end(), high * (1 + 1e-9)));
        };
        // No standard value strictly between x and the exact value.
        const auto neighbour = [&](double x, double exact, ESeries s) {
            const double lo = std::fmin(x, exact), hi = std::fmax(x, exact);
            for (double y : between(lo, hi, s))
                if (y > lo * (1 + 1e-9) && y < hi * (1 - 1e-9))
                    return false;
            return true;
        };

        // The seed is fixed so that a failing design can be run again. The four draws below must
        // keep their order, or every design changes.
        std::mt19937_64 random(20261225);
        std::uniform_real_distribution<double> unit(0, 1);
        for (int i = 0; i < 240; ++i) {
            const Pair pair = pairs[i % std::size(pairs)];
            const double fo = std::pow(10, 6 * unit(random));
            // B lies between 0.05 and 2.05 fo, so K = 4 - sqrt2 B/fo runs from 3.93 down to 1.10.
            // It stays above 1, which a real RB needs, so DesignFilter must accept each design.
            const double B = fo * (0.05 + 2 * unit(random));
            const double R = std::pow(10, 2 + 4 * unit(random));
            const double RA = std::pow(10, 2 + 4 * unit(random));
            Design d;
            QCOMPARE(DesignFilter(fo, B, R, RA, d), DesignStatus::Ok);
            const Targets t{fo, B, d.A};
            const StandardRow ideal = RateParts(R, d.C, RA, d.RB, t);
            const StandardRow nearest = NearestParts(ideal, t, pair.r, pair.c);
            // The search starts from the nearest row, which may be unstable; the first stable
            // combination then replaces it whatever its errors are.
            Rated best = rate(nearest.R, nearest.C, nearest.RA, nearest.RB, t);
            long tried = 0;
            const std::vector<double> RAs = between(RA / 3, RA * 3, pair.r);
            for (double C : between(d.C / 10, d.C * 10, pair.c)) {
                const double RExact = std::sqrt(2.0) / (2 * Pi * fo * C);
                for (double R2 : between(std::fmax(R / 3, 10), std::fmin(3 * R, 10e6), pair.r)) {
                    if (!neighbour(R2, RExact, pair.r))
                        continue;
                    const double foR = std::sqrt(2.0) / (2 * Pi * R2 * C);
                    for (double RA2 : RAs) {
                        // RB is solved for B at the fo this R2 and C really give, not at the
                        // target fo. With 9.1 k, 12 n and RA 7.5 k in the default design, foR =
                        // 2061.2 and RB = 7500 (3 - 0.0686) = 21985, so E24 offers 20 k and 22 k.
                        const double RBExact = RA2 * (3 - std::sqrt(2.0) * B / foR);
                        // When even K = 1 gives too narrow a band, the exact RB is 0 or negative
                        // and a wire is the closest choice. Otherwise the 0 is cleared and a wire
                        // is not tried.
                        std::vector<double> RBs{0};
                        if (RBExact > 0) {
                            RBs.clear();
                            // A factor of 1.5 either way is enough to reach the neighbours: the
                            // widest step in E12, the coarsest resistor series used here, is 1.25.
                            for (double RB : between(RBExact / 1.5, RBExact * 1.5, pair.r))
                                if (neighbour(RB, RBExact, pair.r))
                                    RBs.push_back(RB);
                        }
                        for (double RB : RBs) {
                            // Unstable combinations are counted too, but the starting row is not;
                            // the model's count must follow the same rule.
                            ++tried;
                            const Rated r = rate(R2, C, RA2, RB, t);
                            // stable is tested before better, since the gain error of an unstable
                            // row may be NaN and cannot be ordered.
                            if (r.stable && (!best.stable || better(r, best)))
                                best = r;
                        }
                    }
                }
            }
            const BestSearch found = SearchBestParts(ideal, t, pair.r, pair.c);
            // The model's parts are rated by the same function as the brute force's, so the
            // comparison is about the choice of parts and not about the figures the model reports.
            const Rated model = rate(found.best.R, found.best.C, found.best.RA, found.best.RB, t);
            const QString where = QStringLiteral("design %1: model R %2 C %3 RA %4 RB %5 worst %6, brute force R %7 C "
                                                 "%8 RA %9 RB %10 worst %11")
                                      .arg(i)
                                      .arg(model.R)
                                      .arg(model.C)
                                      .arg(model.RA)
                                      .arg(model.RB)
                                      .arg(model.worst, 0, 'g', 12)
                                      .arg(best.R)
                                      .arg(best.C)
                                      .arg(best.RA)
                                      .arg(best.RB)
                                      .arg(best.worst, 0, 'g', 12);
            // Equal counts show that both searched a space of the same size; the same winner alone
            // could hide combinations the model skipped.
            QCOMPARE(found.covered.combinations, tried);
            QVERIFY2(model.stable == best.stable, qPrintable(where));
            // Neither row may beat the other, but the parts need not be identical: 10 k with 12 n
            // and 12 k with 10 n have the same R C and rate alike.
            QVERIFY2(!better(best, model) && !better(model, best), qPrintable(where));
        }
    }
};

// This main needs no display. The moc file is included below because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSeries)
#include "tst_series.moc"
