// The trimming plan against a count of its own: every board of the run
// trimmed here by bisection on the trimmer's setting, snapped to the
// setting grid and accepted against the targets; the sizing against the
// next smaller trimmer; and what trimming RB leaves alone.
#include "filter.h"
#include "parts.h"
#include "trim.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace vorquel;

// Checks PlanTrim and ExactTrimValue against results worked out here by bisection on the same
// boards. DrawParts and TrimmerDeviation are called with the settings and run numbers the plan was
// given, so the counts can be compared board for board. signedFigure is the basis of both
// searches: trimByBisection looks for a trimmer setting, exactByBisection for a part value. Rows
// for the data-driven slots travel as QVariants, which is why the two library types are declared
// as metatypes before the test class uses them.
Q_DECLARE_METATYPE(vorquel::TrimTarget)
Q_DECLARE_METATYPE(vorquel::Tolerances)

namespace {

constexpr double Pi2 = 2 * 3.141592654; // the program's 2 pi

// The designed C and RB go back in with equal resistors and equal capacitors, so these nominal
// values are exact and not rounded to a standard series.
Parts defaultParts()
{
    Design d;
    DesignFilter(2000, 100, 10000, 10000, d);
    return EqualParts(10000, d.C, 10000, d.RB);
}

// The fixed seed makes a failing run number repeatable. The acceptance windows and the spread keep
// their defaults unless the caller sets them.
ToleranceSettings settingsFor(const Tolerances& t, std::uint64_t runs)
{
    ToleranceSettings s;
    s.nominal = defaultParts();
    s.tolerance = t;
    s.runs = runs;
    s.seed = 11;
    return s;
}

// B trimmed back to the default design's 100 Hz, fo at 2000 Hz.
TrimSettings defaultTargets()
{
    TrimSettings t;
    t.foTarget = 2000;
    t.BTarget = 100;
    return t;
}

// The pointer refers into plan.candidates, so the plan must outlive it. A part that is not a
// candidate gives nullptr, which callers check before use.
const TrimCandidate* candidate(const TrimPlan& plan, Part part)
{
    for (const TrimCandidate& c : plan.candidates)
        if (c.part == part)
            return &c;
    return nullptr;
}

// The figure with its sign carried through the edge of stability: B from
// the s-coefficient a1 = C2 (G1 + G2 + (1 - K) G3) + C1 G2 of the nodal
// analysis, fo from sqrt(a0 / a2).
double signedFigure(const Parts& p, TrimTarget target)
{
    // With equal R and C the B expression reduces to (4 - K) / (R C) / 2 pi, so B passes zero at K
    // = 4. For fo = 2000 and B = 100, 4 - K is sqrt(2) * 100 / 2000 = 0.0707, which with RA = 10 k
    // puts RB near 29.3 k.
    const double G1 = 1 / p.R1, G2 = 1 / p.R2, G3 = 1 / p.R3, K = 1 + p.RB / p.RA;
    const double a2 = p.C1 * p.C2;
    if (target == TrimTarget::Fo)
        return std::sqrt(G2 * (G1 + G3) / a2) / Pi2;
    // B stays signed here: a board past the edge of stability gives a negative value, so a
    // bisection can cross from oscillating to stable without a break.
    return (p.C2 * (G1 + G2 + (1 - K) * G3) + p.C1 * G2) / a2 / Pi2;
}

double miss(const Parts& p, TrimTarget target, double goal)
{
    // A setting with B at or below zero must never win on distance alone. For a goal of 100, B =
    // -5 misses by 105 and B = 210 by 110, yet only the second is usable. The negated comparison
    // catches NaN as well.
    const double y = signedFigure(p, target);
    if (target == TrimTarget::B && !(y > 0))
        return HUGE_VAL;
    return std::fabs(y - goal);
}

// accepted counts over the whole run, unreachable and reached only over boards stable before
// trimming, and stabilised only over those that were not. The percentages of the plan are
// converted back on the same bases.
struct Count {
    std::uint64_t accepted = 0, unreachable = 0, stabilised = 0, reached = 0;
};

// Every board of the run trimmed by bisection.
Count trimByBisection(const ToleranceSettings& s, const TrimSettings& trim, Part part, double fixed, double trimmer)
{
    const double goal = trim.target == TrimTarget::Fo ? trim.foTarget : trim.BTarget;
    // The resolution is in per cent of the trimmer's travel: 0.5 gives a step of 0.005.
    const double step = trim.resolution / 100;
    Count n;
    for (std::uint64_t run = 0; run < s.runs; ++run) {
        const Parts drawn = DrawParts(s, run);
        const double tau = TrimmerDeviation(s, trim.trimmerTolerance, run);
        const double x = drawn.*PartMember(part), x0 = s.nominal.*PartMember(part);
        const auto at = [&](double setting) {
            Parts p = drawn;
            // The fixed part takes over the relative error of the drawn part, and the trimmer has
            // its own. A part drawn 1 % high turns a fixed 27000 into 27270, to which the setting
            // adds its share of the trimmer.
            p.*PartMember(part) = fixed * x / x0 + setting * trimmer * (1 + tau);
            return p;
        };
        const auto g = [&](double setting) { return signedFigure(at(setting), trim.target) - goal; };
        const bool stable = Analyse(drawn).stable;
        double lo = 0, hi = 1;
        std::vector<double> tries{0, 1};
        // Both figures are monotonic in any single part, so one sign change between the ends means
        // exactly one crossing. Without a change, the two ends remain as the only settings to try.
        if ((g(0) <= 0) != (g(1) <= 0)) {
            const bool rising = g(1) > g(0);
            // Two hundred halvings go far beyond the precision of a double, so no stopping test is
            // needed.
            for (int i = 0; i < 200; ++i) {
                const double mid = (lo + hi) / 2;
                ((g(mid) < 0) == rising ? lo : hi) = mid;
            }
            // The best grid setting is one of the two neighbours of the crossing: 0.4567 with a
            // step of 0.005 gives 0.455 and 0.460. The upper one is held at the end of travel.
            const double k = std::floor(lo / step);
            tries = {k * step, std::fmin(1, (k + 1) * step)};
            n.reached += stable;
        } else {
            n.unreachable += stable;
        }
        // The choice looks at the target figure alone; the other figure only counts in the
        // acceptance below. On a tie, also when both misses are infinite, the lower setting stays.
        const double best = miss(at(tries[1]), trim.target, goal) < miss(at(tries[0]), trim.target, goal) ? tries[1]
                                                                                                          : tries[0];
        const Performance p = Analyse(at(best));
        n.accepted += p.stable && std::fabs(p.fo - trim.foTarget) <= trim.foTarget * s.foWindow / 100
            && std::fabs(p.B - trim.BTarget) <= trim.BTarget * s.BWindow / 100;
        // Trying the two ends is enough: B is monotonic in the setting, so its largest value lies
        // at an end.
        if (!stable)
            n.stabilised += Analyse(at(0)).stable || Analyse(at(1)).stable;
    }
    return n;
}

// The exact value of the part for the target on one board, by bisection
// on ln x over x0 / 100 .. 100 x0; NaN when the target is not crossed.
double exactByBisection(Parts p, Part part, TrimTarget target, double goal)
{
    // The nominal point must be read first, because the lambda overwrites the part in this
    // function's own copy of the board.
    const double x0 = p.*PartMember(part);
    const auto g = [&](double lnx) {
        p.*PartMember(part) = std::exp(lnx);
        return signedFigure(p, target) - goal;
    };
    double lo = std::log(x0 / 100), hi = std::log(x0 * 100);
    // Callers rely on NaN to mean that no value in the bracket meets the target.
    if ((g(lo) <= 0) == (g(hi) <= 0))
        return NAN;
    const bool rising = g(hi) > g(lo);
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        ((g(mid) < 0) == rising ? lo : hi) = mid;
    }
    return std::exp(lo);
}

} // namespace

class TestTrim : public QObject {
    Q_OBJECT

private slots:
    // The values of a row must follow the order and types of the columns, and QFETCH finds them by
    // name. Both the resolution and the trimmer tolerance are in per cent.
    void planAgainstBisection_data()
    {
        QTest::addColumn<TrimTarget>("target");
        QTest::addColumn<Tolerances>("tolerance");
        QTest::addColumn<bool>("gaussian");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<double>("trimmerTolerance");
        QTest::newRow("B, 1/5/1/1 %") << TrimTarget::B << Tolerances{} << false << 0.5 << 20.0;
        QTest::newRow("B, cheap parts 2/10/2/2 %") << TrimTarget::B << Tolerances{2, 10, 2, 2} << false << 0.5 << 20.0;
        QTest::newRow("B, 5/2/1/1 %") << TrimTarget::B << Tolerances{5, 2, 1, 1} << false << 0.5 << 20.0;
        QTest::newRow("fo, 1/5/1/1 %") << TrimTarget::Fo << Tolerances{} << false << 0.5 << 20.0;
        QTest::newRow("B, gaussian 0.5/2/0.5/0.5 %") << TrimTarget::B << Tolerances{0.5, 2, 0.5, 0.5} << true << 0.5
                                                     << 20.0;
        QTest::newRow("B, coarse setting 5 %") << TrimTarget::B << Tolerances{} << false << 5.0 << 20.0;
        QTest::newRow("fo, exact trimmer, 2/10/1/1 %") << TrimTarget::Fo << Tolerances{2, 10, 1, 1} << false << 1.0
                                                       << 0.0;
    }
    void planAgainstBisection()
    {
        QFETCH(TrimTarget, target);
        QFETCH(Tolerances, tolerance);
        QFETCH(bool, gaussian);
        QFETCH(double, resolution);
        QFETCH(double, trimmerTolerance);
        ToleranceSettings s = settingsFor(tolerance, 3000);
        s.spread = gaussian ? Spread::Gaussian : Spread::Uniform;
        TrimSettings t;
        t.target = target;
        t.foTarget = 2000;
        t.BTarget = 100;
        t.resolution = resolution;
        t.trimmerTolerance = trimmerTolerance;
        const TrimPlan plan = PlanTrim(s, t);
        QVERIFY(plan.complete);
        QCOMPARE(plan.candidates.size(), std::size_t(target == TrimTarget::B ? 5 : 3));

        std::uint64_t stable = 0, accepted = 0;
        for (std::uint64_t run = 0; run < s.runs; ++run) {
            const Performance p = Analyse(DrawParts(s, run));
            stable += p.stable;
            // The limits are written out as numbers: 100 is 5 % of 2000 and 10 is 10 % of 100.
            // They hold only while the default windows have these widths.
            accepted += p.stable && std::fabs(p.fo - 2000) <= 100 && std::fabs(p.B - 100) <= 10;
        }
        QCOMPARE(plan.stableRuns, stable);
        QCOMPARE(plan.yieldUntrimmed, 100.0 * double(accepted) / double(s.runs));

        // Starts above any percentage so that the first candidate passes; after that the yields
        // may not rise down the list.
        double previous = 101;
        for (const TrimCandidate& c : plan.candidates) {
            const QByteArray name(PartName(c.part).data());
            const Count n = trimByBisection(s, t, c.part, c.fixed, c.trimmer);
            QVERIFY2(c.yield <= previous, name);
            previous = c.yield;
            // Percentages are turned back into whole boards before comparing, so a difference of a
            // single board in 3000 fails while rounding in the division does not.
            QVERIFY2(std::llround(c.yield * double(s.runs) / 100) == std::int64_t(n.accepted),
                     name + " " + QByteArray::number(c.yield) + " " + QByteArray::number(n.accepted));
            QVERIFY2(std::llround(c.unreachable * double(stable) / 100) == std::int64_t(n.unreachable),
                     name + " unreachable " + QByteArray::number(n.unreachable));
            QVERIFY2(std::llround(c.stabilised * double(s.runs - stable) / 100) == std::int64_t(n.stabilised),
                     name + " stabilised " + QByteArray::number(n.stabilised));
            QVERIFY(std::fabs(c.range - 100 * c.trimmer / (s.nominal.*PartMember(c.part))) < 1e-9);

            // Sized: its range reaches 99.7 % of the stable boards, and the
            // next smaller trimmer with any fixed value of the series does not.
            QCOMPARE(c.sized, double(n.reached) >= 0.997 * double(stable));
            if (!c.sized)
                continue;
            // The search compares doubles exactly, so a sized trimmer must be a value taken from
            // the table itself.
            const auto it = std::find(TrimmerValues.begin(), TrimmerValues.end(), c.trimmer);
            QVERIFY(it != TrimmerValues.end());
            if (it == TrimmerValues.begin())
                continue;
            // Relies on TrimmerValues being in ascending order.
            const double smaller = *(it - 1);
            // exact is the part value that meets the target, f the drawn part over its nominal
            // value, and tau the trimmer's relative error.
            struct Board {
                double exact, f, tau;
            };
            std::vector<Board> boards;
            const double goal = target == TrimTarget::B ? 100 : 2000;
            const double x0 = s.nominal.*PartMember(c.part);
            for (std::uint64_t run = 0; run < s.runs; ++run) {
                const Parts drawn = DrawParts(s, run);
                if (Analyse(drawn).stable)
                    boards.push_back({exactByBisection(drawn, c.part, target, goal), drawn.*PartMember(c.part) / x0,
                                      TrimmerDeviation(s, trimmerTolerance, run)});
            }
            std::uint64_t most = 0;
            // A board is reached when its exact value lies between the fixed part alone and the
            // fixed part plus the full trimmer. With f = 1.01, tau = -0.1, a fixed 27000 and a
            // 2000 trimmer, that is 27270 to 29070. A NaN fails both comparisons and counts as not
            // reached.
            for (double fixed : StandardValues(10, 10e6, t.fixedSeries)) {
                std::uint64_t reached = 0;
                for (const Board& b : boards)
                    reached += b.exact >= fixed * b.f && b.exact <= fixed * b.f + smaller * (1 + b.tau);
                most = std::max(most, reached);
            }
            QVERIFY2(double(most) < 0.997 * double(stable), name + " " + QByteArray::number(smaller));
        }
    }

    // RB sets K only: a0 and a2 do not hold it, so fo does not move.
    void trimmingRBLeavesFo()
    {
        const ToleranceSettings s = settingsFor(Tolerances{}, 2000);
        const TrimPlan plan = PlanTrim(s, defaultTargets());
        const TrimCandidate* rb = candidate(plan, Part::RB);
        QVERIFY(rb);
        QVERIFY(rb->otherShift <= 1e-10); // per cent
        QCOMPARE(rb->otherSensitivity, 0.0);
        for (std::uint64_t run = 0; run < s.runs; ++run) {
            const Parts drawn = DrawParts(s, run);
            const double fo = Analyse(drawn).fo;
            for (double setting : {0.0, 0.37, 1.0}) {
                const Parts trimmed = TrimmedParts(drawn, s.nominal, Part::RB, rb->fixed, rb->trimmer, 0.1, setting);
                // Makes sure RB really changed; otherwise an unchanged fo would prove nothing.
                QVERIFY(trimmed.RB != drawn.RB);
                QVERIFY(std::fabs(Analyse(trimmed).fo - fo) <= 1e-12 * fo);
            }
        }
    }

    // The default design at 1/5/1/1 %: RB as 27 k and a 5 k trimmer brings
    // back 99.6 % of the boards, about 10 % untrimmed; lowering RB lowers K,
    // so every oscillating board reaches a stable setting.
    void defaultDesignRB()
    {
        const TrimPlan plan = PlanTrim(settingsFor(Tolerances{}, 10000), defaultTargets());
        const TrimCandidate* rb = candidate(plan, Part::RB);
        QVERIFY(rb);
        QCOMPARE(rb->fixed, 27000.0);
        QCOMPARE(rb->trimmer, 5000.0);
        // Yields are held to ranges, not exact figures, while the chosen fixed value and trimmer
        // must match exactly.
        QVERIFY(rb->yield > 99 && rb->yield < 100);
        QVERIFY(plan.yieldUntrimmed > 8 && plan.yieldUntrimmed < 13);
        QVERIFY(plan.oscillating > 5);
        // At the lowest setting the nominal K is 1 + 27 / 10 = 3.7, well under the limit of 4.
        QCOMPARE(rb->stabilised, 100.0);
        // The list runs by falling yield, so this shows that no other candidate does better than
        // RB.
        QCOMPARE(plan.candidates.front().yield, rb->yield);
    }

    // Rows come from TrimCandidates, so a part added there is tested without a change here. The
    // part travels as an int, since Part is not declared as a metatype in this test.
    void exactValuesHitTheTarget_data()
    {
        QTest::addColumn<TrimTarget>("target");
        QTest::addColumn<int>("part");
        for (TrimTarget target : {TrimTarget::B, TrimTarget::Fo})
            for (Part id : TrimCandidates(defaultParts(), target))
                QTest::newRow(qPrintable(QStringLiteral("%1 by %2").arg(target == TrimTarget::B ? "B" : "fo",
                                                                        PartName(id).data())))
                    << target << int(id);
    }
    void exactValuesHitTheTarget()
    {
        QFETCH(TrimTarget, target);
        QFETCH(int, part);
        const ToleranceSettings s = settingsFor(Tolerances{}, 200);
        const double goal = target == TrimTarget::B ? 100 : 2000;
        for (std::uint64_t run = 0; run < s.runs; ++run) {
            const Parts drawn = DrawParts(s, run);
            const double exact = ExactTrimValue(drawn, Part(part), target, goal);
            const double bisected = exactByBisection(drawn, Part(part), target, goal);
            // Both methods must agree on which boards cannot meet the target before their values
            // are compared; a NaN would fail the tolerance check.
            QCOMPARE(std::isnan(exact), std::isnan(bisected));
            if (!std::isnan(exact))
                QVERIFY(std::fabs(exact - bisected) <= 1e-9 * bisected);
        }
    }

    // The flag is set before the call, so the plan has to notice it by itself and report that it
    // is incomplete.
    void cancelKeepsNothing()
    {
        RunControl control;
        control.cancel = true;
        QVERIFY(!PlanTrim(settingsFor(Tolerances{}, 100000), defaultTargets(), &control).complete);
    }
};

// The guiless main suffices because no widget or window is used. The moc include after it is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestTrim)
#include "tst_trim.moc"
