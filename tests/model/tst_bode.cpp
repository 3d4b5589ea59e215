// The real-amplifier model and the Bode view's numbers, against closed
// forms written out here: FilterResponse for the ideal curve, the -3 dB
// points of a second-order band-pass, Routh-Hurwitz for stability, and the
// expanded |D(jw)|^2 of the one-pole amplifier for its peak, its -3 dB points
// and the GBW that moves fo by 1 %.
#include "amplifier.h"
#include "bode.h"
#include "filter.h"
#include "parts.h"
#include "roots.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <complex>

using namespace vorquel;

// The columns "f" and "magnitude" of the deviation test hold this type, and Qt Test stores columns
// by metatype.
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

using Complex = std::complex<double>;

constexpr double R = 10000;
constexpr double C2k = 1.1254e-8;    // fo about 2 kHz
// The centre frequency goes as 1/C, so a capacitor 25 times smaller moves it from 2 to 50 kHz.
constexpr double C50k = C2k / 25;     // fo about 50 kHz

// The tolerance is a fraction of `expected`, so an expected 0 is matched by 0 alone. A NaN on
// either side gives false, since comparisons with NaN fail.
bool near(double actual, double expected, double relative)
{
    return std::fabs(actual - expected) <= relative * std::fabs(expected);
}

// 17 significant digits are enough to tell any two doubles apart, which matters when the tolerance
// is 1e-12.
QString describe(double actual, double expected)
{
    return QStringLiteral("%1 vs %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17);
}

// With u = j w R C, t = (w R C)^2, m0 = 1 + K/A0 and mu = K / (2 Pi GBW R C):
// |Vo/Vi|^2 = K^2 t / P(t),
// P(t) = m0^2 (2 - t)^2 + t (4 m0 - K)^2 - 2 mu K t (2 - t) + mu^2 (4t + 12t^2 + t^3).
struct OnePole {
    // Here mu has no dimension because R C is divided out. The mu in partsWithTheRealAmplifier is
    // a time, so the two cannot be exchanged.
    double K, m0, mu, tau;

    OnePole(double K_, double gbw, double a0, double R_, double C_)
        : K(K_), m0(1 + K_ / a0), mu(K_ / (2 * Pi * gbw * R_ * C_)), tau(R_ * C_)
    {
    }

    // At the ideal centre frequency w R C = sqrt 2, so t = 2.
    double t(double f) const { return std::pow(2 * Pi * f * tau, 2); }
    // For an ideal amplifier m0 = 1 and mu = 0, and at t = 2 this leaves 2 (4 - K)^2. The power is
    // then (K / (4 - K))^2: for K = 3 it is 9, a gain of 3.
    double P(double t) const
    {
        return m0 * m0 * (2 - t) * (2 - t) + t * (4 * m0 - K) * (4 * m0 - K) - 2 * mu * K * t * (2 - t)
               + mu * mu * (4 * t + 12 * t * t + t * t * t);
    }
    double power(double f) const { return K * K * t(f) / P(t(f)); }
    // d(t/P)/dt = 0: 4 m0^2 - (m0^2 + 2 mu K + 12 mu^2) t^2 - 2 mu^2 t^3 = 0,
    // positive below the peak.
    double peakCondition(double f) const
    {
        const double x = t(f);
        // With m0 = 1 and mu = 0 this is 4 - t^2, zero at t = 2. For positive K the value only
        // falls as t grows, so there is one change of sign, and opposite signs at two frequencies
        // pin the peak between them.
        return 4 * m0 * m0 - (m0 * m0 + 2 * mu * K + 12 * mu * mu) * x * x - 2 * mu * mu * x * x * x;
    }
};

// The closed-form -3 dB points of a band-pass of centre fo and quality Q.
void halfPowerPoints(double fo, double Q, double& f1, double& f2)
{
    // The two points multiply to fo^2 and lie fo / Q apart. For Q = 0.5, h is 1 and they are 0.414
    // fo and 2.414 fo.
    const double h = 1 / (2 * Q);
    f1 = fo * (std::sqrt(1 + h * h) - h);
    f2 = fo * (std::sqrt(1 + h * h) + h);
}

// Uses the file's own R, and is written out here so that the markers are checked against something
// other than CentreFrequency.
double idealFo(double C)
{
    return std::sqrt(2.0) / (2 * Pi * R * C);
}

} // namespace

// The _data slots supply the rows. The expected figures come from the helpers above or from
// arithmetic in the test itself, and the functions under test are then held against them.
class TestBode : public QObject {
    Q_OBJECT

private slots:
    void polynomialRoots_data()
    {
        QTest::addColumn<QList<double>>("re");
        QTest::addColumn<QList<double>>("im"); // a complex pair is re +- j im
        QTest::newRow("line") << QList<double>{-2.5} << QList<double>{0};
        QTest::newRow("quadratic, real roots") << QList<double>{-1e-3, -1e4} << QList<double>{0, 0};
        // A pair takes a single entry: this row stands for the two roots -0.05 + 1.4j and -0.05 -
        // 1.4j.
        QTest::newRow("quadratic, complex pair") << QList<double>{-0.05} << QList<double>{1.4};
        QTest::newRow("cubic, three real") << QList<double>{-1, 2, -3} << QList<double>{0, 0, 0};
        QTest::newRow("cubic, far real root and a pair") << QList<double>{-1e9, -0.01} << QList<double>{0, 1.41};
        QTest::newRow("cubic, pair in the right half-plane") << QList<double>{-2, 0.003}
                                                               << QList<double>{0, 1.0};
        QTest::newRow("cubic, a root at zero") << QList<double>{0, -1, -4} << QList<double>{0, 0, 0};
    }
    void polynomialRoots()
    {
        QFETCH(QList<double>, re);
        QFETCH(QList<double>, im);
        std::vector<Complex> expected;
        for (qsizetype i = 0; i < re.size(); ++i) {
            expected.emplace_back(re[i], im[i]);
            // Adding the conjugate makes the product of the factors a polynomial with real
            // coefficients.
            if (im[i] != 0)
                expected.emplace_back(re[i], -im[i]);
        }
        // Coefficients of 3 (x - r1)(x - r2)..., lowest power first.
        std::vector<Complex> c{3.0};
        for (const Complex& r : expected) {
            // Multiplies c by (x - r): the x part moves each coefficient up one place, the -r part
            // leaves it in place. From c = {3} and r = -2.5 comes {7.5, 3}, that is 3x + 7.5.
            std::vector<Complex> next(c.size() + 1, 0.0);
            for (std::size_t k = 0; k < c.size(); ++k) {
                next[k + 1] += c[k];
                next[k] -= r * c[k];
            }
            c = next;
        }
        std::vector<double> real;
        // The imaginary parts cancel between conjugates, so only rounding is dropped here.
        for (const Complex& x : c)
            real.push_back(x.real());
        real.push_back(0); // a zero leading coefficient lowers the degree
        const std::vector<Complex> roots = PolynomialRoots(real);
        // An equal count shows that the zero leading coefficient brought no extra root. QCOMPARE
        // leaves the function on failure, so the search below never meets an empty list.
        QCOMPARE(roots.size(), expected.size());
        for (const Complex& r : expected) {
            // The test assumes no order among the roots found and takes the one nearest to each
            // expected root.
            const auto best = std::min_element(roots.begin(), roots.end(), [&](Complex a, Complex b) {
                return std::abs(a - r) < std::abs(b - r);
            });
            // The tolerance is absolute up to |r| = 1 and relative above: for the root at -1e9 a
            // distance of 1 is allowed.
            QVERIFY2(std::abs(*best - r) <= 1e-9 * std::max(1.0, std::abs(r)),
                     qPrintable(QStringLiteral("%1%2j not found").arg(r.real()).arg(r.imag())));
        }
    }

    // Routh-Hurwitz on the denominator written with A(s) itself:
    // (tau^2 s^2 + 4 tau s + 2)(A0 + K + K tp s) - A0 K tau s, tp = A0 / (2 Pi GBW).
    void stabilityAgreesWithRouthHurwitz_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("gbw");
        QTest::addColumn<double>("a0");
        QTest::addColumn<double>("C");
        QTest::addColumn<bool>("stable");
        QTest::newRow("1 MHz, K 3.9293, 2 kHz") << 3.9293 << 1e6 << 2e5 << C2k << true;
        QTest::newRow("1 MHz, K 3.99, 50 kHz") << 3.99 << 1e6 << 2e5 << C50k << true;
        QTest::newRow("1 MHz, K 4.05, 2 kHz") << 4.05 << 1e6 << 2e5 << C2k << false;
        // K and the amplifier are those of the unstable row above; only the capacitor differs.
        QTest::newRow("1 MHz, K 4.05, 50 kHz: the slow stage steadies it") << 4.05 << 1e6 << 2e5 << C50k
                                                                           << true;
        QTest::newRow("5 kHz, K 5, 2 kHz") << 5.0 << 5e3 << 2e5 << C2k << true;
        QTest::newRow("20 kHz, K 5, 2 kHz") << 5.0 << 2e4 << 2e5 << C2k << false;
        // At low frequency K(s) is K A0 / (A0 + K) = 42 / 14.2, about 2.96, so a K above 4 is
        // still stable here.
        QTest::newRow("A0 10, K 4.2: the low gain pulls K(s) under 4") << 4.2 << 1e9 << 10.0 << C2k << true;
        QTest::newRow("1 GHz, K 1") << 1.0 << 1e9 << 2e5 << C2k << true;
    }
    void stabilityAgreesWithRouthHurwitz()
    {
        QFETCH(double, K);
        QFETCH(double, gbw);
        QFETCH(double, a0);
        QFETCH(double, C);
        QFETCH(bool, stable);
        const double tau = R * C, tp = a0 / (2 * Pi * gbw);
        // The coefficients come from multiplying out the denominator above, a3 being that of s^3.
        // Only a1 has a subtraction, so with positive parts it is a1 that can turn the answer to
        // unstable, by its sign or through the product in the criterion.
        const double a3 = K * tp * tau * tau;
        const double a2 = (a0 + K) * tau * tau + 4 * K * tp * tau;
        const double a1 = 4 * (a0 + K) * tau - a0 * K * tau + 2 * K * tp;
        const double a0c = 2 * (a0 + K);
        // For a cubic, positive coefficients are not enough: a2 a1 must also exceed a3 a0c.
        const bool routh = a3 > 0 && a2 > 0 && a1 > 0 && a0c > 0 && a2 * a1 > a3 * a0c;
        // The table is held against the criterion first, so a wrong row shows up before IsStable
        // is asked.
        QCOMPARE(routh, stable);
        QCOMPARE(IsStable(R, C, K, Amplifier{gbw, a0}), stable);
        // The poles are the roots of that denominator.
        const std::vector<Complex> poles = ResponsePoles(R, C, K, Amplifier{gbw, a0});
        // Two poles belong to the network and the third to the amplifier; idealStability finds
        // only two.
        QCOMPARE(poles.size(), std::size_t(3));
        for (const Complex& s : poles) {
            // Evaluates the cubic by Horner's scheme. At a root large terms cancel, so what
            // remains is judged against the sum of their sizes and not against zero.
            const Complex d = ((a3 * s + a2) * s + a1) * s + a0c;
            const double scale = std::abs(a3 * s * s * s) + std::abs(a2 * s * s) + std::abs(a1 * s) + a0c;
            QVERIFY2(std::abs(d) < 1e-9 * scale, qPrintable(QString::number(std::abs(d) / scale)));
        }
    }

    // Seven separate parts with the real amplifier: Routh-Hurwitz on
    // D0(s) (m0 + mu s) - K G3 C2 s, m0 = 1 + K/A0, mu = K / (2 Pi GBW),
    // D0 = C1 C2 s^2 + [C2 (G1 + G2 + G3) + C1 G2] s + G2 (G1 + G3); with
    // equal parts the response is AmplifierResponse's.
    void partsWithTheRealAmplifier_data()
    {
        QTest::addColumn<double>("R1");
        QTest::addColumn<double>("R2");
        QTest::addColumn<double>("R3");
        QTest::addColumn<double>("C1");
        QTest::addColumn<double>("C2");
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("gbw");
        QTest::addColumn<double>("a0");
        QTest::addColumn<bool>("stable");
        QTest::newRow("equal, K 3.9293, 1 MHz") << R << R << R << C2k << C2k << 3.9293 << 1e6 << 2e5 << true;
        QTest::newRow("equal, K 4.05, 50 kHz: the slow stage steadies it")
            << R << R << R << C50k << C50k << 4.05 << 1e6 << 2e5 << true;
        QTest::newRow("unequal, K 3.5, 1 MHz") << 8.2e3 << 12e3 << 10e3 << 10e-9 << 12e-9 << 3.5 << 1e6 << 2e5
                                               << true;
        // HUGE_VAL for GBW and A0 makes the amplifier ideal. The limit on K is then [C2 (G1 + G2 +
        // G3) + C1 G2] / (G3 C2): about 3.75 for these parts, 12.5 for those of the next row, and
        // 4 when all parts are equal.
        QTest::newRow("unequal, K 4.4, ideal") << 8.2e3 << 12e3 << 10e3 << 10e-9 << 12e-9 << 4.4 << HUGE_VAL
                                               << HUGE_VAL << false;
        QTest::newRow("unequal, K 4.2, ideal: a low R2 steadies it")
            << 10e3 << 3e3 << 15e3 << 10e-9 << 10e-9 << 4.2 << HUGE_VAL << HUGE_VAL << true;
        QTest::newRow("unequal, K 5, 20 kHz") << 10e3 << 10e3 << 12e3 << 12e-9 << 10e-9 << 5.0 << 2e4 << 2e5
                                              << true;
        QTest::newRow("unequal, K 5, 50 kHz") << 10e3 << 10e3 << 12e3 << 12e-9 << 10e-9 << 5.0 << 5e4 << 2e5
                                              << false;
    }
    void partsWithTheRealAmplifier()
    {
        QFETCH(double, R1);
        QFETCH(double, R2);
        QFETCH(double, R3);
        QFETCH(double, C1);
        QFETCH(double, C2);
        QFETCH(double, K);
        QFETCH(double, gbw);
        QFETCH(double, a0);
        QFETCH(bool, stable);
        // The last two values are in the ratio K - 1, so 1 plus their ratio gives K again: K = 3.5
        // gives 1e4 and 2.5e4.
        const Parts p{R1, R2, R3, C1, C2, 1e4, 1e4 * (K - 1)};
        const Amplifier amplifier{gbw, a0};
        const double G1 = 1 / R1, G2 = 1 / R2, G3 = 1 / R3;
        // An infinite A0 or GBW gives m0 = 1 or mu = 0 exactly, so the ideal rows need no formula
        // of their own.
        const double m0 = 1 + K / a0, mu = K / (2 * Pi * gbw);
        const double d2 = C1 * C2, d1 = C2 * (G1 + G2 + G3) + C1 * G2, d0 = G2 * (G1 + G3);
        const double a3 = d2 * mu, a2 = d2 * m0 + d1 * mu, a1 = d1 * m0 + d0 * mu - K * G3 * C2, a0c = d0 * m0;
        // With mu = 0 the polynomial is only a quadratic, for which positive coefficients suffice.
        // The cubic's test a3 > 0 would call every ideal row unstable.
        const bool routh = a3 == 0 ? (a2 > 0 && a1 > 0 && a0c > 0)
                                   : (a3 > 0 && a2 > 0 && a1 > 0 && a0c > 0 && a2 * a1 > a3 * a0c);
        QCOMPARE(routh, stable);
        QCOMPARE(IsStable(p, amplifier), stable);
        for (double f : {10.0, 1e3, 2e3, 1e5}) {
            const Complex s(0, 2 * Pi * f);
            // H = K(s) G1 C2 s / (D0 - K(s) G3 C2 s), K(s) = K / (m0 + mu s).
            const Complex h = K * G1 * C2 * s / (((d2 * s + d1) * s + d0) * (m0 + mu * s) - K * G3 * C2 * s);
            // The complex values are compared, so an error in phase alone is caught as well.
            QVERIFY2(std::abs(Response(p, amplifier, f) - h) <= 1e-12 * std::abs(h),
                     qPrintable(describe(std::abs(Response(p, amplifier, f)), std::abs(h))));
        }
        // Exact comparison works here because the equal rows repeat the same constants. For them
        // the functions for separate parts must agree with those that take one R and one C.
        if (R1 == R2 && R2 == R3 && C1 == C2) {
            QCOMPARE(IsStable(p, amplifier), IsStable(R1, C1, K, amplifier));
            for (double f : {10.0, 2e3, 1e5}) {
                const Complex expected = AmplifierResponse(f, R1, C1, K, amplifier);
                QVERIFY(std::abs(Response(p, amplifier, f) - expected) <= 1e-12 * std::abs(expected));
            }
        }
    }

    void idealStability_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<bool>("stable");
        QTest::newRow("K 3.99") << 3.99 << true;
        // At K = 4 the damping term (4 - K) is zero and the poles lie on the imaginary axis, which
        // counts as not stable.
        QTest::newRow("K 4, an oscillator") << 4.0 << false;
        QTest::newRow("K 4.01") << 4.01 << false;
        QTest::newRow("K 1") << 1.0 << true;
    }
    void idealStability()
    {
        QFETCH(double, K);
        QFETCH(bool, stable);
        QCOMPARE(IsStable(R, C2k, K, IdealAmplifier), stable);
        QCOMPARE(ResponsePoles(R, C2k, K, IdealAmplifier).size(), std::size_t(2));
    }

    void unusableParts()
    {
        // A zero or negative part or a NaN gives "not stable".
        QVERIFY(!IsStable(0, C2k, 3, IdealAmplifier));
        QVERIFY(!IsStable(R, -C2k, 3, IdealAmplifier));
        QVERIFY(!IsStable(R, C2k, std::nan(""), IdealAmplifier));
        QVERIFY(std::isnan(FindMarkers(0, C2k, 3, Amplifier{1e6, 2e5}).fo));
        // At K = 4 the peak K / (4 - K) has no finite value, so there are no -3 dB points to give.
        QVERIFY(std::isnan(IdealMarkers(R, C2k, 4).f1));
        QVERIFY(std::isnan(MinimumGbw(R, 0, 3, 2e5)));
    }

    void idealCurveIsFilterResponseInDb_data()
    {
        QTest::addColumn<double>("K");
        for (double K : {1.0, 2.0, 3.0, 3.9293, 3.99})
            QTest::newRow(qPrintable(QStringLiteral("K %1").arg(K))) << K;
    }
    void idealCurveIsFilterResponseInDb()
    {
        QFETCH(double, K);
        const double fo = CentreFrequency(R, C2k);
        // The sweep covers two decades on each side of the centre.
        const BodeCurve curve = BodeSweep(LogFrequencies(fo / 100, fo * 100, 2000), R, C2k, K, IdealAmplifier);
        QCOMPARE(curve.db.size(), std::size_t(2000));
        // A step of 37 checks 55 of the 2000 points, from the first to nearly the last.
        for (std::size_t i = 0; i < curve.f.size(); i += 37) {
            double m = 0, p = 0;
            // FilterResponse takes C before R, while the other functions here take R first.
            // Swapped values would still compile, since both are doubles.
            FilterResponse(curve.f[i], C2k, R, K, m, p);
            QVERIFY2(std::fabs(curve.db[i] - 20 * std::log10(m)) < 1e-9, qPrintable(describe(curve.db[i], m)));
            QVERIFY2(std::fabs(curve.phase[i] - p) < 1e-9, qPrintable(describe(curve.phase[i], p)));
        }
    }

    void logFrequencies()
    {
        const std::vector<double> f = LogFrequencies(20, 200000, 2000);
        QCOMPARE(f.size(), std::size_t(2000));
        QCOMPARE(f.front(), 20.0);
        QCOMPARE(f.back(), 200000.0);
        // Four decades are spread over 1999 intervals, one fewer than the number of points.
        const double ratio = std::pow(10.0, 4.0 / 1999);
        for (std::size_t i = 1; i < f.size(); ++i)
            QVERIFY(near(f[i] / f[i - 1], ratio, 1e-12));
        // A single point is the lower end of the range, and a count of 0 gives an empty list.
        QCOMPARE(LogFrequencies(5, 50, 1), std::vector<double>{5});
        QVERIFY(LogFrequencies(5, 50, 0).empty());
    }

    void unwrap()
    {
        std::vector<double> phase{170, -170, -150, 170, -5};
        UnwrapDegrees(phase);
        // Each value moves by whole turns to within 180 degrees of the one before it: -170 becomes
        // 190 and -150 becomes 210. The last two stay, being 40 and 175 degrees away.
        QCOMPARE(phase, (std::vector<double>{170, 190, 210, 170, -5}));
        // -179 + 360 = 181 is only 2 degrees from 179; below, 725 loses two turns.
        QCOMPARE(NearestTurn(-179, 179), 181.0);
        QCOMPARE(NearestTurn(725, 0), 5.0);
    }

    void idealMarkersAgainstClosedForm_data()
    {
        QTest::addColumn<double>("Q");
        for (double Q : {0.5, M_SQRT1_2, 1.0, 2.0, 5.0, 20.0, 100.0})
            QTest::newRow(qPrintable(QStringLiteral("Q %1").arg(Q))) << Q;
    }
    void idealMarkersAgainstClosedForm()
    {
        QFETCH(double, Q);
        // Q = sqrt 2 / (4 - K) solved for K: Q = 20 gives K = 3.9293, the value used in many tests
        // here.
        const double K = 4 - std::sqrt(2.0) / Q;
        const double fo = idealFo(C2k);
        double f1 = 0, f2 = 0;
        halfPowerPoints(fo, Q, f1, f2);
        const double peak = K / (4 - K);

        const BandMarkers exact = IdealMarkers(R, C2k, K);
        QVERIFY(near(exact.fo, fo, 1e-14));
        QVERIFY2(near(exact.f1, f1, 1e-12), qPrintable(describe(exact.f1, f1)));
        QVERIFY2(near(exact.f2, f2, 1e-12), qPrintable(describe(exact.f2, f2)));
        QVERIFY(near(exact.peak, peak, 1e-12));
        QVERIFY(near(exact.quality(), Q, 1e-9));

        // The numeric search, given the ideal amplifier, finds the same.
        const BandMarkers found = FindMarkers(R, C2k, K, IdealAmplifier);
        QVERIFY2(near(found.fo, fo, 1e-9), qPrintable(describe(found.fo, fo)));
        QVERIFY2(near(found.f1, f1, 1e-9), qPrintable(describe(found.f1, f1)));
        QVERIFY2(near(found.f2, f2, 1e-9), qPrintable(describe(found.f2, f2)));
        // The peak's height can be held to 1e-12 though its place is held only to 1e-9: the curve
        // is flat at the top, so a small error in frequency enters the height squared.
        QVERIFY(near(found.peak, peak, 1e-12));

        // FilterResponse there is 1/sqrt(2) of the peak.
        double m = 0, p = 0;
        FilterResponse(f1, C2k, R, K, m, p);
        QVERIFY(near(m, peak * M_SQRT1_2, 1e-9));
    }

    void finiteGainIsASmallerK()
    {
        // With GBW infinite, K(s) = K A0 / (A0 + K) at every frequency.
        const double K = 3.9293, a0 = 2e3;
        // For these figures Keff is about 3.9216, which lowers Q from about 20 to 18.
        const double Keff = K * a0 / (a0 + K);
        const Amplifier amplifier{std::numeric_limits<double>::infinity(), a0};
        for (double f : {20.0, 1999.0, 2000.0, 3000.0, 2e5}) {
            double m = 0, p = 0;
            FilterResponse(f, C2k, R, Keff, m, p);
            const Complex g = AmplifierResponse(f, R, C2k, K, amplifier);
            QVERIFY(near(std::abs(g), m, 1e-12));
            // The phase goes through zero near the centre, where a relative tolerance would shrink
            // to nothing, so this one is absolute.
            QVERIFY(std::fabs(PhaseDegrees(g) - p) < 1e-9);
        }
        const double Q = std::sqrt(2.0) / (4 - Keff);
        double f1 = 0, f2 = 0;
        halfPowerPoints(idealFo(C2k), Q, f1, f2);
        const BandMarkers found = FindMarkers(R, C2k, K, amplifier);
        QVERIFY(near(found.f1, f1, 1e-9));
        QVERIFY(near(found.f2, f2, 1e-9));
    }

    void infiniteGbwGivesTheIdealCurve()
    {
        const double K = 3.9293, fo = CentreFrequency(R, C2k);
        const std::vector<double> f = LogFrequencies(fo / 100, fo * 100, 2000);
        const BodeCurve ideal = BodeSweep(f, R, C2k, K, IdealAmplifier);
        // 1 + K/A0 rounds to exactly 1 at A0 = 1e300, so the curve must equal the ideal one
        // without any tolerance.
        QCOMPARE(BodeSweep(f, R, C2k, K, Amplifier{1e300, 1e300}).db, ideal.db);
        // The distance to the ideal curve falls as 1/GBW.
        double previous = 0;
        for (double gbw : {1e9, 1e10, 1e11, 1e12}) {
            // A0 is infinite so that GBW is the only difference. A finite A0 would leave an error
            // that does not shrink as GBW rises.
            const BodeCurve real = BodeSweep(f, R, C2k, K, Amplifier{gbw, std::numeric_limits<double>::infinity()});
            double worst = 0;
            for (std::size_t i = 0; i < f.size(); ++i)
                worst = std::max(worst, std::fabs(real.db[i] - ideal.db[i]));
            // Each GBW is ten times the last, so the worst error should fall about tenfold; the
            // bounds allow a factor from 8 to 12. The first pass has nothing to compare with.
            if (previous > 0)
                QVERIFY2(worst > previous / 12 && worst < previous / 8, qPrintable(describe(worst, previous)));
            previous = worst;
        }
        QVERIFY(previous < 1e-4);
    }

    void realMarkersAgainstClosedForm_data()
    {
        QTest::addColumn<double>("gbw");
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("C");
        for (double gbw : {1e5, 1e6, 1e7})
            for (double K : {2.0, 3.0, 3.9293, 3.99})
                for (double C : {C2k, C50k})
                    QTest::newRow(qPrintable(QStringLiteral("GBW %1, K %2, fo %3").arg(gbw).arg(K).arg(idealFo(C), 0, 'f', 0)))
                        << gbw << K << C;
    }
    void realMarkersAgainstClosedForm()
    {
        QFETCH(double, gbw);
        QFETCH(double, K);
        QFETCH(double, C);
        const Amplifier amplifier{gbw, 2e5};
        // A0 has to be the same here as in `amplifier`, or the closed form describes another
        // circuit.
        const OnePole closed(K, gbw, 2e5, R, C);
        const BandMarkers m = FindMarkers(R, C, K, amplifier);
        QVERIFY(std::isfinite(m.fo) && std::isfinite(m.f1) && std::isfinite(m.f2));
        // Each marker lies within 1e-9 of where its closed-form condition turns.
        const double d = 1e-9;
        // The sign of peakCondition has to change from plus to minus across the marker, which
        // holds only at the maximum.
        QVERIFY2(closed.peakCondition(m.fo * (1 - d)) > 0 && closed.peakCondition(m.fo * (1 + d)) < 0,
                 qPrintable(QString::number(m.fo, 'g', 17)));
        // m.peak is a ratio of amplitudes and power() a squared one, hence the square.
        QVERIFY(near(m.peak * m.peak, closed.power(m.fo), 1e-12));
        const double half = closed.power(m.fo) / 2;
        // At f1 the curve rises through half the peak power, and at f2 it falls through it.
        QVERIFY(closed.power(m.f1 * (1 - d)) < half && closed.power(m.f1 * (1 + d)) > half);
        QVERIFY(closed.power(m.f2 * (1 - d)) > half && closed.power(m.f2 * (1 + d)) < half);
        // At t = 2 peakCondition comes to -(8 mu K + 64 mu^2), which is negative, so with a finite
        // GBW the peak lies below the ideal centre.
        QVERIFY(m.fo < idealFo(C));
    }

    void minimumGbwAgainstClosedForm_data()
    {
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("a0");
        QTest::addColumn<double>("C");
        for (double K : {2.0, 3.0, 3.9293, 3.99})
            for (double a0 : {2e5, 1e3})
                QTest::newRow(qPrintable(QStringLiteral("K %1, A0 %2").arg(K).arg(a0))) << K << a0 << C2k;
        QTest::newRow("K 3.99, A0 2e5, 50 kHz") << 3.99 << 2e5 << C50k;
    }
    void minimumGbwAgainstClosedForm()
    {
        QFETCH(double, K);
        QFETCH(double, a0);
        QFETCH(double, C);
        // fo moves down to 0.99 fo where the peak condition holds at
        // t = 2 (0.99)^2, a quadratic in mu:
        // mu^2 (12 t^2 + 2 t^3) + 2 K t^2 mu - m0^2 (4 - t^2) = 0.
        const double t = 2 * 0.99 * 0.99, m0 = 1 + K / a0;
        // t is about 1.96, so 4 - t^2 is positive and c negative. The quadratic then has exactly
        // one positive root, the one taken below.
        const double a = 12 * t * t + 2 * t * t * t, b = 2 * K * t * t, c = -m0 * m0 * (4 - t * t);
        const double mu = (-b + std::sqrt(b * b - 4 * a * c)) / (2 * a);
        // Turns mu = K / (2 Pi GBW R C) round. For K = 3, A0 = 2e5 and C2k, mu is about 0.00672
        // and the GBW about 632 kHz.
        const double expected = K / (2 * Pi * mu * R * C);
        const double gbw = MinimumGbw(R, C, K, a0);
        QVERIFY2(near(gbw, expected, 1e-8), qPrintable(describe(gbw, expected)));
    }

    // Parts and amplifiers far from any real design end in figures or NaN,
    // never in a hang or an infinity.
    void extremeInputs_data()
    {
        QTest::addColumn<double>("Rx");
        QTest::addColumn<double>("Cx");
        QTest::addColumn<double>("K");
        QTest::addColumn<double>("gbw");
        QTest::addColumn<double>("a0");
        QTest::newRow("tiny parts") << 1e-3 << 1e-15 << 3.0 << 1e6 << 2e5;
        QTest::newRow("huge parts") << 1e12 << 1.0 << 3.0 << 1e6 << 2e5;
        QTest::newRow("negative K") << R << C2k << -1.0 << 1e6 << 2e5;
        QTest::newRow("K 0") << R << C2k << 0.0 << 1e6 << 2e5;
        QTest::newRow("GBW 1 Hz") << R << C2k << 3.0 << 1.0 << 2e5;
        QTest::newRow("GBW 1e300") << R << C2k << 3.0 << 1e300 << 1e300;
        QTest::newRow("A0 1e-3") << R << C2k << 3.0 << 1e6 << 1e-3;
        QTest::newRow("K 1e6") << R << C2k << 1e6 << 1e6 << 2e5;
    }
    void extremeInputs()
    {
        QFETCH(double, Rx);
        QFETCH(double, Cx);
        QFETCH(double, K);
        QFETCH(double, gbw);
        QFETCH(double, a0);
        const BandMarkers m = FindMarkers(Rx, Cx, K, Amplifier{gbw, a0});
        // NaN is an accepted answer for "no such figure"; zero, negative and infinite figures are
        // not.
        for (double x : {m.fo, m.f1, m.f2, m.peak, MinimumGbw(Rx, Cx, K, a0)})
            QVERIFY(std::isnan(x) || (std::isfinite(x) && x > 0));
        // The sweep follows the parts to wherever they lead: for the row "tiny parts" the centre
        // is about 2.25e17 Hz.
        const double fo = CentreFrequency(Rx, Cx);
        const BodeCurve curve = BodeSweep(LogFrequencies(fo / 100, fo * 100, 50), Rx, Cx, K, Amplifier{gbw, a0});
        // Only the phase is checked, since with K = 0 the response is zero and has no finite value
        // in decibels.
        for (double p : curve.phase)
            QVERIFY(std::isfinite(p));
    }

    void realPhaseIsContinuousAndEndsNearMinus180()
    {
        // Above the band and the stage's own bandwidth GBW/K the response
        // falls as 1/f^2 with a phase tending to -180 degrees.
        const double fo = CentreFrequency(R, C2k);
        // GBW/K is about 5.1 kHz here and the sweep ends near 200 kHz, far enough above it for the
        // amplifier's own fall to show.
        const BodeCurve curve =
            BodeSweep(LogFrequencies(fo / 100, fo * 100, 2000), R, C2k, 3.9293, Amplifier{2e4, 2e5});
        // Neighbouring points differ by less than 0.5 % in frequency, so the true phase moves
        // little between them, while a wrap would show as a jump of 360 degrees.
        for (std::size_t i = 1; i < curve.phase.size(); ++i)
            QVERIFY(std::fabs(curve.phase[i] - curve.phase[i - 1]) < 5);
        // Far below the centre the response grows in proportion to s, which puts the phase close
        // to +90 degrees.
        QVERIFY(curve.phase.front() > 80 && curve.phase.front() <= 90);
        QVERIFY2(curve.phase.back() < -170 && curve.phase.back() > -180, qPrintable(QString::number(curve.phase.back())));
    }
    // Only points that can be compared count, and with none both figures
    // stay undefined. At w R C = sqrt 2 the ideal response is K / (4 - K)
    // with phase 0, so a point twice as large and 10° off lies 20 log10 2 dB
    // and 10° away.
    void largestDeviationOverValidPointsOnly_data()
    {
        QTest::addColumn<std::vector<double>>("f");
        QTest::addColumn<std::vector<double>>("magnitude");
        QTest::addColumn<double>("K");
        QTest::addColumn<int>("compared");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const double K = 3.5;
        const double fo = std::sqrt(2.0) / (2 * M_PI * R * C2k);
        // For K = 3.5 the ideal gain at fo is 7, so this is 14.
        const double twice = 2 * K / (4 - K);
        // Each point fails for one reason: magnitude zero, magnitude negative, frequency negative,
        // frequency NaN, magnitude infinite, frequency zero.
        QTest::newRow("none comparable") << std::vector<double>{fo, fo, -fo, nan, fo, 0}
                                         << std::vector<double>{0, -1, twice, twice, inf, twice} << K << 0;
        QTest::newRow("one at fo") << std::vector<double>{fo} << std::vector<double>{twice} << K << 1;
        // Only the third pair, fo with twice the gain, can be compared.
        QTest::newRow("one good among bad") << std::vector<double>{-fo, fo, fo, inf}
                                            << std::vector<double>{twice, 0, twice, twice} << K << 1;
        // The points themselves are good, but with K = 0 the response is zero and gives no ratio
        // to measure against.
        QTest::newRow("K = 0, no response") << std::vector<double>{fo, 2 * fo} << std::vector<double>{1, 1} << 0.0
                                            << 0;
    }
    void largestDeviationOverValidPointsOnly()
    {
        QFETCH(std::vector<double>, f);
        QFETCH(std::vector<double>, magnitude);
        QFETCH(double, K);
        QFETCH(int, compared);
        // The ideal phase at fo is 0, so 10 degrees at each point is itself the expected
        // deviation.
        const std::vector<double> phase(f.size(), 10.0);
        const Deviation worst = LargestDeviation(f, magnitude, phase, R, C2k, K, IdealAmplifier);
        QCOMPARE(int(worst.compared), compared);
        if (compared == 0) {
            QVERIFY(std::isnan(worst.db) && std::isnan(worst.degrees));
            // The figures are NaN here, and the comparisons below would fail on them.
            return;
        }
        QVERIFY2(near(worst.db, 20 * std::log10(2.0), 1e-12), qPrintable(describe(worst.db, 20 * std::log10(2.0))));
        QVERIFY2(near(worst.degrees, 10, 1e-7), qPrintable(describe(worst.degrees, 10)));
    }
};

// Supplies main without a GUI. The .moc file has to be included because the class with Q_OBJECT is
// defined in this source file.
QTEST_GUILESS_MAIN(TestBode)
#include "tst_bode.moc"
