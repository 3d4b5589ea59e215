// The Bode window driven as a person would: a circuit handed over as the
// main window does, the mouse over the plot, the real-amplifier box and its
// fields, pinning. Expected figures come from the closed forms of the
// band-pass (fo = sqrt2 / (2 pi R C), Q = sqrt2 / (4 - K), the -3 dB points)
// and from FilterResponse; the real amplifier's from the model, which its
// own tests hold against ngspice. The window in English too.
#include "amplifiermessages.h"
#include "bode.h"
#include "bodeplot.h"
#include "bodescene.h"
#include "bodewindow.h"
#include "engineering.h"
#include "english.h"
#include "filter.h"
#include "formbode.h"
#include "opampfields.h"
#include "message.h"
#include "numtext.h"
#include "parts.h"
#include "performance.h"
#include "uitext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace vorquel;
using namespace vorquel::ui;

using testing::Designed;

namespace {


QString hz(double f, int digits)
{
    return QString::fromStdString(EngineeringText(f, "Hz", digits, decimalSeparator()));
}

QString db(double x)
{
    return QString::fromStdString(NumberFormat(x, "0.00", decimalSeparator())) + QStringLiteral(" dB");
}

QString degrees(double x)
{
    return QString::fromStdString(NumberFormat(x, "0.00", decimalSeparator())) + QStringLiteral("°");
}

} // namespace

class TestFormBode : public testing::BodeWindowTest {
    Q_OBJECT

    void click(const char* name) const
    {
        QTest::mouseClick(m_window->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // A mouse movement over the plot at (x, y) pixels.
    void moveTo(double x, double y) const
    {
        BodePlot* plot = m_window->plot();
        const QPointF pos(x, y);
        QMouseEvent move(QEvent::MouseMove, pos, plot->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void windowAndNames()
    {
        QCOMPARE(m_window->objectName(), QStringLiteral("FormBode"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Diagramma di Bode"));
        QVERIFY(m_window->isWindow());
        for (const char* name : {"bodeReadoutF", "bodeReadoutDb", "bodeReadoutPhase", "bodeMarkerFo", "bodeMarkerF1",
                                 "bodeMarkerF2", "bodeFigures"})
            QVERIFY2(label(name), name);
        QVERIFY(field("bodeGbw") && field("bodeA0") && realAmp());
        QCOMPARE(field("bodeGbw")->text(), QStringLiteral("1E6"));
        QCOMPARE(field("bodeA0")->text(), QStringLiteral("2E5"));
        QCOMPARE(realAmp()->text(), QStringLiteral("Amplificatore reale"));
        QVERIFY(m_window->findChild<QPushButton*>("bodePin"));
        QCOMPARE(m_window->findChild<QPushButton*>("bodeUnpin")->text(), QStringLiteral("Togli curve fissate"));
        QCOMPARE(m_window->findChild<QPushButton*>("bodePin")->text(), QStringLiteral("Fissa curva"));
    }

    void plotFillsTheResizedWindow()
    {
        // Wide enough for the controls' row, so that no scroll bar takes a share.
        m_window->resize(1500, 1000);
        QTRY_COMPARE(m_window->size(), QSize(1500, 1000));
        const QSize before = m_window->plot()->size();
        m_window->resize(m_window->width() + 300, m_window->height() + 200);
        QTRY_COMPARE(m_window->plot()->size(), before + QSize(300, 200));
    }

    void escAndChiudiHide()
    {
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
        m_window->show();
        click("bodeClose");
        QVERIFY(!m_window->isVisible());
    }

    void figuresAndMarkersOfTheClosedForm()
    {
        const double K = 1 + 29293.0 / 10000;
        const double fo = std::sqrt(2.0) / (2 * M_PI * 10000 * 1.1254e-8);
        const double Q = std::sqrt(2.0) / (4 - K);
        const double h = 1 / (2 * Q);
        const double f1 = fo * (std::sqrt(1 + h * h) - h), f2 = fo * (std::sqrt(1 + h * h) + h);
        const double A = 20 * std::log10(K / (4 - K));
        const QString sep = QString::fromStdString(decimalSeparator());
        QCOMPARE(label("bodeFigures")->text(),
                 QStringLiteral("Questo circuito: fo = %1, B = %2, Q = %3, A = %4")
                     .arg(hz(fo, 4), hz(fo / Q, 4),
                          QString::fromStdString(SignificantText(Q, 4, decimalSeparator())), db(A)));
        QCOMPARE(label("bodeFigures")->text(),
                 QStringLiteral("Questo circuito: fo = 2 kHz, B = 99#98 Hz, Q = 20#00, A = 34#90 dB")
                     .replace(QLatin1Char('#'), sep));
        QCOMPARE(label("bodeMarkerFo")->text(), hz(fo, 5));
        QCOMPARE(label("bodeMarkerF1")->text(), hz(f1, 5));
        QCOMPARE(label("bodeMarkerF2")->text(), hz(f2, 5));
        QVERIFY(label("bodeRealFigures")->isHidden());
    }

    // "Ritardo di gruppo" adds the strip of tau_g under the plot and the
    // line of its largest value: for g s / (s^2 + (w0/Q) s + w0^2) at
    // w^2 = w0^2 (sqrt(4 - 1/Q^2) - 1), where tau_g = (w0/Q)(w0^2 + w^2) /
    // ((w0^2 - w^2)^2 + (w0 w / Q)^2).
    void groupDelayStripAndPeak()
    {
        QCheckBox* box = m_window->findChild<QCheckBox*>(QStringLiteral("bodeGroupDelay"));
        QVERIFY(box && !box->isChecked());
        QVERIFY(label("bodeGroupDelayText")->isHidden());
        const double whole = m_window->plot()->plotRect().height();
        box->click();
        QVERIFY(m_window->scene().groupDelayShown());
        QVERIFY(!label("bodeGroupDelayText")->isHidden());
        QVERIFY(m_window->plot()->plotRect().height() < 0.75 * whole);
        const double K = 1 + 29293.0 / 10000, w0 = std::sqrt(2.0) / (10000 * 1.1254e-8), Q = std::sqrt(2.0) / (4 - K);
        const double w = w0 * std::sqrt(std::sqrt(4 - 1 / (Q * Q)) - 1);
        const double delay = (w0 / Q) * (w0 * w0 + w * w) / (std::pow(w0 * w0 - w * w, 2) + std::pow(w0 * w / Q, 2));
        QCOMPARE(label("bodeGroupDelayText")->text(),
                 QStringLiteral("Ritardo di gruppo massimo: %1 a %2")
                     .arg(QString::fromStdString(EngineeringText(delay, "s", 4, decimalSeparator())),
                          hz(w / (2 * Pi), 4)));
        QCOMPARE(m_window->scene().delayCurves().curves().size(), std::size_t(1));
        box->click();
        QVERIFY(label("bodeGroupDelayText")->isHidden());
        QCOMPARE(m_window->plot()->plotRect(), BodeScene::plotRect(QRectF(m_window->plot()->rect())));
        QVERIFY(m_window->scene().delayCurves().curves().empty());
    }

    void curveIsFilterResponseInDb()
    {
        const BodeTrace& ideal = m_window->scene().ideal();
        QCOMPARE(ideal.curve.f.size(), std::size_t(2000));
        const double fo = CentreFrequency(Designed.R, Designed.C);
        QVERIFY(std::fabs(ideal.curve.f.front() / (fo / 100) - 1) < 1e-12);
        QVERIFY(std::fabs(ideal.curve.f.back() / (fo * 100) - 1) < 1e-12);
        for (std::size_t i = 0; i < 2000; i += 111) {
            double m = 0, p = 0;
            FilterResponse(ideal.curve.f[i], Designed.C, Designed.R, Designed.K(), m, p);
            QVERIFY(std::fabs(ideal.curve.db[i] - 20 * std::log10(m)) < 1e-9);
        }
        // The scale runs from the curve's maximum, K / (4 - K) at fo, down 60 dB.
        QVERIFY(std::fabs(m_window->scene().topDb() - 20 * std::log10(Designed.K() / (4 - Designed.K()))) < 1e-9);
    }

    // The pointer at a pixel reads the frequency of that pixel on the
    // logarithmic axis, fo/100 at the left edge and 100 fo at the right,
    // and the curve's values there.
    void readoutAtKnownPixels_data()
    {
        QTest::addColumn<double>("fraction"); // of the plot's width
        QTest::newRow("left edge, fo/100") << 0.0;
        QTest::newRow("a quarter, fo/10") << 0.25;
        QTest::newRow("centre, fo") << 0.5;
        QTest::newRow("0.51") << 0.51;
        QTest::newRow("right edge, 100 fo") << 1.0;
    }
    void readoutAtKnownPixels()
    {
        QFETCH(double, fraction);
        const QRectF plot = m_window->plot()->plotRect();
        const double x = plot.left() + fraction * plot.width();
        moveTo(x, plot.top() + 5); // the height plays no part
        const double fo = CentreFrequency(Designed.R, Designed.C);
        const double f = fo / 100 * std::pow(10.0, 4 * (x - plot.left()) / plot.width());
        double m = 0, p = 0;
        FilterResponse(f, Designed.C, Designed.R, Designed.K(), m, p);
        QCOMPARE(label("bodeReadoutF")->text(), hz(f, 4));
        QCOMPARE(label("bodeReadoutDb")->text(), db(20 * std::log10(m)));
        QCOMPARE(label("bodeReadoutPhase")->text(), degrees(p));
        moveTo(plot.left() - 20, plot.top() + 5); // outside: the readout stays
        QCOMPARE(label("bodeReadoutF")->text(), hz(f, 4));
    }

    void realAmplifierDrawnDashedWithItsFigures()
    {
        realAmp()->click();
        QVERIFY(m_messages.isEmpty());
        QVERIFY(m_window->scene().real().has_value());
        const Amplifier amplifier{1e6, 2e5};
        const BandMarkers m = FindMarkers(Designed.R, Designed.C, Designed.K(), amplifier);
        QCOMPARE(label("bodeRealFigures")->text(),
                 QStringLiteral("Con questo amplificatore: fo = %1, B = %2, A = %3")
                     .arg(hz(m.fo, 4), hz(m.bandwidth(), 4), db(m.gainDb())));
        QVERIFY(label("bodeRealFigures")->isVisible());
        const double gbw = MinimumGbw(Designed.R, Designed.C, Designed.K(), 2e5);
        QCOMPARE(label("bodeMinimumGbw")->text(),
                 QStringLiteral("GBW minimo per un errore di fo sotto l'1 %: %1").arg(hz(gbw, 3)));
        QCOMPARE(label("bodeMarkerFo")->text(),
                 QStringLiteral("%1  (reale %2)").arg(hz(CentreFrequency(Designed.R, Designed.C), 5), hz(m.fo, 5)));
        int dashed = 0;
        for (const Curve& c : m_window->scene().magnitudeCurves().curves())
            dashed += c.style == Qt::DashLine;
        QCOMPARE(dashed, 1);
        // The readout gives both curves' values.
        const QRectF plot = m_window->plot()->plotRect();
        moveTo(plot.center().x(), plot.top() + 5);
        const double f = CentreFrequency(Designed.R, Designed.C);
        const auto g = AmplifierResponse(f, Designed.R, Designed.C, Designed.K(), amplifier);
        QVERIFY2(label("bodeReadoutDb")->text().endsWith(QStringLiteral("(reale %1)").arg(db(Decibel(g)))),
                 qPrintable(label("bodeReadoutDb")->text()));
        // Off again: the ideal curve alone.
        realAmp()->click();
        QVERIFY(!m_window->scene().real());
        QVERIFY(label("bodeRealFigures")->isHidden());
    }

    void badAmplifierTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const auto s = [](std::string_view v) { return fromUtf8(v); };
        QTest::newRow("GBW empty") << "bodeGbw" << "" << s(msg::Gbw.missing);
        QTest::newRow("GBW letters") << "bodeGbw" << "1 MHz" << s(msg::Gbw.bad);
        QTest::newRow("GBW comma") << "bodeGbw" << "1,5E6" << s(msg::Gbw.bad);
        QTest::newRow("GBW 0") << "bodeGbw" << "0" << s(msg::Gbw.zero);
        QTest::newRow("GBW 0.0") << "bodeGbw" << "0.0" << s(msg::Gbw.zero);
        QTest::newRow("GBW negative") << "bodeGbw" << "-1E6" << s(msg::GbwNegative);
        QTest::newRow("GBW too large") << "bodeGbw" << "1E400" << s(msg::Gbw.bad);
        QTest::newRow("A0 empty") << "bodeA0" << "" << s(msg::A0.missing);
        QTest::newRow("A0 letters") << "bodeA0" << "2E5x" << s(msg::A0.bad);
        QTest::newRow("A0 0") << "bodeA0" << "0" << s(msg::A0.zero);
        QTest::newRow("A0 negative") << "bodeA0" << "-200000" << s(msg::A0Negative);
    }
    void badAmplifierTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, message);
        field(qPrintable(name))->setText(text);
        realAmp()->click();
        QCOMPARE(m_messages, QStringList{message});
        QVERIFY(!realAmp()->isChecked());
        QVERIFY(!m_window->scene().real());
        QCOMPARE(field(qPrintable(name))->text(), text); // what was typed stays
        // With the amplifier on, Enter on a bad text keeps the last good one.
        field(qPrintable(name))->setText(name == "bodeGbw" ? "1E6" : "2E5");
        realAmp()->click();
        QVERIFY(m_window->scene().real());
        field(qPrintable(name))->setText(text);
        QTest::keyClick(field(qPrintable(name)), Qt::Key_Return);
        QCOMPARE(m_messages, (QStringList{message, message}));
        QCOMPARE(m_window->scene().amplifier()->gbw, 1e6);
        QCOMPARE(m_window->scene().amplifier()->a0, 2e5);
    }

    // A pasted text is checked whole: past Qt's usual 32767 characters the
    // zeros in front would leave no number.
    void longPastedTextsAreTakenWhole()
    {
        field("bodeGbw")->setText(QString(40000, QLatin1Char('0')) + QStringLiteral("3E6"));
        realAmp()->click();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_window->scene().amplifier()->gbw, 3e6);
    }

    void enterAppliesANewGbw()
    {
        realAmp()->click();
        field("bodeGbw")->setText("1E5");
        QTest::keyClick(field("bodeGbw"), Qt::Key_Return);
        QCOMPARE(m_window->scene().amplifier()->gbw, 1e5);
        QVERIFY(m_messages.isEmpty());
    }

    void unstableWithThisAmplifier()
    {
        // K = 4.05 at 2 kHz: unstable with the ideal and with a 1 MHz amplifier.
        m_window->setCircuit({10000, 1.1254e-8, 10000, 30500});
        realAmp()->click();
        QCOMPARE(m_window->scene().notices(),
                 (QStringList{QStringLiteral("circuito instabile: K = 1 + RB/RA non è minore di 4"),
                              QStringLiteral("instabile con questo amplificatore")}));
        QVERIFY(m_window->scene().magnitudeCurves().empty());
        QCOMPARE(label("bodeRealFigures")->text(), QStringLiteral("Con questo amplificatore: instabile"));
        QVERIFY(label("bodeMarkerFo")->text().contains(QStringLiteral("non definito")));
        // At 50 kHz the slow stage steadies it: the real curve alone is drawn.
        m_window->setCircuit({10000, 1.1254e-8 / 25, 10000, 30500});
        QCOMPARE(m_window->scene().notices(),
                 QStringList{QStringLiteral("circuito instabile: K = 1 + RB/RA non è minore di 4")});
        QCOMPARE(m_window->scene().magnitudeCurves().curves().size(), std::size_t(1));
        QCOMPARE(m_window->scene().magnitudeCurves().curves().front().style, Qt::DashLine);
    }

    // One test of stability, the sign of 4 - K, for the Bode view, the
    // standard values (Analyse) and the tolerance analysis (its parts'
    // s-coefficient): right next to K = 4 they all agree.
    void oneStabilityTest_data()
    {
        QTest::addColumn<double>("R");
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("RA");
        QTest::addColumn<double>("RB");
        QTest::addColumn<bool>("stable");
        const double R = 10000, C = 1.1254e-8;
        QTest::newRow("K = 4 - 1E-12") << R << C << 1e12 << 3e12 - 1 << true;
        QTest::newRow("K one step below 4") << R << C << 1.0 << std::nextafter(3.0, 0.0) << true;
        QTest::newRow("K = 4") << R << C << 10000.0 << 30000.0 << false;
        QTest::newRow("K one step above 4") << R << C << 1.0 << std::nextafter(3.0, 4.0) << false;
        // RB/RA rounds to 3: K = 4, though the parts' s-coefficient summed
        // term by term rounds to a positive number.
        QTest::newRow("K = 4 from odd values") << 5436035.1623461274 << 3.1653577382397743e-06 << 0.0013352084871313557
                                               << 0.0040056254613940676 << false;
        QTest::newRow("K = 3.9293") << R << C << 10000.0 << 29293.0 << true;
        QTest::newRow("K = -2") << R << C << 10000.0 << -30000.0 << true;
    }
    void oneStabilityTest()
    {
        QFETCH(double, R);
        QFETCH(double, C);
        QFETCH(double, RA);
        QFETCH(double, RB);
        QFETCH(bool, stable);
        QCOMPARE(vorquel::Analyse(R, C, RA, RB).stable, stable);
        QCOMPARE(vorquel::Analyse(vorquel::EqualParts(R, C, RA, RB)).stable, stable);
        m_window->setCircuit({R, C, RA, RB});
        const QString figures = label("bodeFigures")->text();
        QVERIFY2(figures.contains(QStringLiteral("instabile")) != stable, qPrintable(figures));
        QVERIFY2(!figures.contains(QStringLiteral("non definito dB")), qPrintable(figures));
    }

    // fo = sqrt2 / (2 pi R C) = 2.2508E+307 Hz for R = 1E-300, C = 1E-8, and
    // 2.2508E-298 Hz for R = C = 1E150: the figures keep short texts in the
    // engineering E form, not 300 digits.
    void extremeFiguresStayShort_data()
    {
        QTest::addColumn<double>("R");
        QTest::addColumn<double>("C");
        QTest::addColumn<QString>("figures");
        QTest::newRow("R 1E-300") << 1e-300 << 1e-8
                                  << "Questo circuito: fo = 22.51E+306 Hz, B = 1.125E+306 Hz, Q = 20.00, A = 34.90 dB";
        QTest::newRow("R = C = 1E150") << 1e150 << 1e150
                                       << "Questo circuito: fo = 225.1E-303 Hz, B = 11.25E-303 Hz, Q = 20.00, A = 34.90 dB";
    }
    void extremeFiguresStayShort()
    {
        QFETCH(double, R);
        QFETCH(double, C);
        QFETCH(QString, figures);
        m_window->setCircuit({R, C, 10000, 29293});
        QCOMPARE(label("bodeFigures")->text(), QString(figures).replace('.', QLocale::system().decimalPoint()));
    }

    void pinnedCurves()
    {
        QPushButton* pin = m_window->findChild<QPushButton*>("bodePin");
        QPushButton* unpin = m_window->findChild<QPushButton*>("bodeUnpin");
        QVERIFY(!unpin->isEnabled());
        for (int i = 1; i <= 5; ++i) {
            m_window->setCircuit({10000, 1.1254e-8 * i, 10000, 29293});
            click("bodePin");
            QCOMPARE(m_window->scene().pinned().size(), std::size_t(i));
        }
        QVERIFY(!pin->isEnabled());
        const PinnedTrace& first = m_window->scene().pinned().front();
        const double fo = std::sqrt(2.0) / (2 * M_PI * 10000 * 1.1254e-8);
        const double Q = std::sqrt(2.0) / (4 - 3.9293);
        QCOMPARE(first.legend, QStringLiteral("fo = %1, B = %2 (R = %3, C = %4, K = %5)")
                                   .arg(hz(fo, 4), hz(fo / Q, 4),
                                        QString::fromStdString(EngineeringText(10000, "Ω", 4, decimalSeparator())),
                                        QString::fromStdString(EngineeringText(1.1254e-8, "F", 4, decimalSeparator())),
                                        QString::fromStdString(SignificantText(3.9293, 4, decimalSeparator()))));
        // Each pin in a colour of its own; all drawn with the current curve.
        QSet<QRgb> colours;
        for (const PinnedTrace& p : m_window->scene().pinned())
            colours.insert(p.color.rgb());
        QCOMPARE(colours.size(), 5);
        QCOMPARE(m_window->scene().magnitudeCurves().curves().size(), std::size_t(6));
        click("bodeUnpin");
        QVERIFY(m_window->scene().pinned().empty());
        QVERIFY(pin->isEnabled());
        QCOMPARE(m_window->scene().magnitudeCurves().curves().size(), std::size_t(1));
    }

    // Two pins of one circuit through amplifiers of different GBW: each
    // legend names its amplifier, and each pin gets a dashed row for its
    // real curve.
    void pinsOfDifferentAmplifiersAreToldApart()
    {
        realAmp()->click();
        for (const char* gbw : {"1E6", "2.5E6"}) {
            field("bodeGbw")->setText(QString::fromLatin1(gbw)); // the amplifier's fields take a point
            QTest::keyClick(field("bodeGbw"), Qt::Key_Return);
            click("bodePin");
        }
        QVERIFY(m_messages.isEmpty());
        const auto& pinned = m_window->scene().pinned();
        QCOMPARE(pinned.size(), std::size_t(2));
        QVERIFY(pinned[0].real && pinned[1].real);
        QVERIFY2(pinned[0].legend.endsWith(QStringLiteral("; GBW = %1, A0 = 200000").arg(hz(1e6, 4))), qPrintable(pinned[0].legend));
        QVERIFY2(pinned[1].legend.endsWith(QStringLiteral("; GBW = %1, A0 = 200000").arg(hz(2.5e6, 4))), qPrintable(pinned[1].legend));
    }

    // The scale's 60 dB from the peak cut the default design's ends (|H| at
    // fo/100 is about K (f/fo) / sqrt 2, -31 dB, under a peak of 34.9 dB),
    // not those of K = 1 (peak -9.5 dB, ends near -43 dB).
    void theScaleSaysWhereItCutsTheCurve_data()
    {
        QTest::addColumn<double>("RB");
        QTest::addColumn<bool>("cut");
        QTest::newRow("default design") << 29293.0 << true;
        QTest::newRow("K 1") << 0.0 << false;
    }
    void theScaleSaysWhereItCutsTheCurve()
    {
        QFETCH(double, RB);
        QFETCH(bool, cut);
        m_window->setCircuit({10000, 1.1254e-8, 10000, RB});
        const double K = 1 + RB / 10000;
        const double ends = 20 * std::log10(K * 0.01 / std::sqrt(2.0));
        const double top = 20 * std::log10(K / (4 - K));
        QCOMPARE(ends < top - 60, cut);
        QCOMPARE(m_window->scene().cutBelowDb().has_value(), cut);
        if (cut)
            QCOMPARE(*m_window->scene().cutBelowDb(), m_window->scene().topDb() - 60);
    }

    // The frequency f at pixel x on the view's logarithmic axis, worked
    // out from the view's ends.
    double frequencyAt(double x) const
    {
        const QRectF plot = m_window->plot()->plotRect();
        const double low = m_window->scene().viewLow(), high = m_window->scene().viewHigh();
        return low * std::pow(high / low, (x - plot.left()) / plot.width());
    }
    double viewDecades() const { return std::log10(m_window->scene().viewHigh() / m_window->scene().viewLow()); }
    void wheel(double x, int steps) const
    {
        BodePlot* plot = m_window->plot();
        const QPointF pos(x, plot->plotRect().center().y());
        QWheelEvent event(pos, plot->mapToGlobal(pos), QPoint(), QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot, &event);
    }

    // The wheel zooms about the pointer: the frequency under it stays, the
    // view narrows by 0.8 a step, the readout shows that frequency and the
    // curve is swept again over the view, as finely as the whole range.
    void wheelZoomsAboutThePointer_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("steps");
        QTest::newRow("at fo, 3 steps in") << 0.5 << 3;
        QTest::newRow("a quarter, 10 steps in") << 0.25 << 10;
        QTest::newRow("near the right edge, 2 in") << 0.95 << 2;
    }
    void wheelZoomsAboutThePointer()
    {
        QFETCH(double, fraction);
        QFETCH(int, steps);
        const QRectF plot = m_window->plot()->plotRect();
        const double x = plot.left() + fraction * plot.width();
        const double before = frequencyAt(x);
        moveTo(x, plot.center().y());
        wheel(x, steps);
        QVERIFY(!m_window->scene().wholeRange());
        QVERIFY(std::fabs(viewDecades() - 4 * std::pow(0.8, steps)) < 1e-9);
        QVERIFY2(std::fabs(frequencyAt(x) / before - 1) < 1e-9, qPrintable(QString::number(frequencyAt(x))));
        QCOMPARE(label("bodeReadoutF")->text(), hz(before, 4));
        const BodeCurve& curve = m_window->scene().ideal().curve;
        QCOMPARE(curve.f.size(), std::size_t(2000));
        QVERIFY(std::fabs(curve.f.front() / m_window->scene().viewLow() - 1) < 1e-12);
        QVERIFY(std::fabs(curve.f.back() / m_window->scene().viewHigh() - 1) < 1e-12);
        // Zooming out as far again gives the whole range back.
        wheel(x, -steps - 5);
        QVERIFY(m_window->scene().wholeRange());
    }

    // A drag keeps the frequency under the pointer; a double click, Home
    // and "Vista intera" show the whole range; + - and the arrows work
    // with the plot focused.
    void dragKeysAndWholeView()
    {
        BodePlot* plot = m_window->plot();
        const QRectF r = plot->plotRect();
        wheel(r.center().x(), 5);
        const double x1 = r.left() + 0.4 * r.width(), x2 = r.left() + 0.6 * r.width(), y = r.center().y();
        const double grabbed = frequencyAt(x1);
        QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, QPoint(int(x1), int(y)));
        moveTo(x2, y);
        QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, QPoint(int(x2), int(y)));
        QVERIFY2(std::fabs(frequencyAt(x2) / grabbed - 1) < 0.01 * viewDecades(), qPrintable(QString::number(frequencyAt(x2))));
        QTest::mouseDClick(plot, Qt::LeftButton, Qt::NoModifier, QPoint(int(x2), int(y)));
        QVERIFY(m_window->scene().wholeRange());

        plot->setFocus();
        QTest::keyClick(plot, Qt::Key_Plus);
        QVERIFY(std::fabs(viewDecades() - 3.2) < 1e-9);
        const double low = m_window->scene().viewLow();
        QTest::keyClick(plot, Qt::Key_Left);
        QVERIFY(std::fabs(std::log10(low / m_window->scene().viewLow()) - 0.32) < 1e-9);
        QTest::keyClick(plot, Qt::Key_Minus);
        QVERIFY(std::fabs(viewDecades() - 4) < 1e-9);
        QTest::keyClick(plot, Qt::Key_Plus);
        QTest::keyClick(plot, Qt::Key_Home);
        QVERIFY(m_window->scene().wholeRange());
        QTest::keyClick(plot, Qt::Key_Plus);
        click("bodeWholeView");
        QVERIFY(m_window->scene().wholeRange());
    }

    void settingsRoundTrip()
    {
        field("bodeGbw")->setText("3E6");
        realAmp()->click();
        const auto saved = m_window->settings();
        QCOMPARE(saved.at("gbw"), std::string("3E6"));
        QCOMPARE(saved.at("a0"), std::string("2E5"));
        QCOMPARE(saved.at("reale"), std::string("1"));
        FormBode other;
        other.setCircuit(Designed);
        other.setSettings(saved);
        QVERIFY(other.scene().real());
        QCOMPARE(other.scene().amplifier()->gbw, 3e6);
        other.setSettings({{"reale", "0"}, {"gbw", "abc"}});
        QVERIFY(!other.scene().real());
        QVERIFY(m_messages.isEmpty());
        other.setSettings(saved);
        other.setSettings({{"reale", "1"}, {"gbw", "abc"}});
        QCOMPARE(m_messages, QStringList{fromUtf8(msg::Gbw.bad)});
        QVERIFY(!other.findChild<QCheckBox*>("bodeRealAmp")->isChecked());
        QVERIFY(!other.scene().real());
        QCOMPARE(other.findChild<QLineEdit*>("bodeGbw")->text(), QStringLiteral("abc"));
        // No section (a new design): the defaults.
        other.setSettings({});
        QCOMPARE(other.settings(), (std::map<std::string, std::string>{{"reale", "0"},
                                                                       {"gbw", "1E6"},
                                                                       {"a0", "2E5"},
                                                                       {"amplificatore", "Personalizzato"},
                                                                       {"ritardo", "0"},
                                                                       {"alimentazione", "12"}}));
    }

    // The group delay shown is a setting of the design: saved, opened, and
    // off for a file written before it was kept.
    void groupDelayIsASetting()
    {
        QSignalSpy changed(m_window.get(), &FormBode::settingsChanged);
        m_window->findChild<QCheckBox*>("bodeGroupDelay")->click();
        QCOMPARE(changed.size(), 1);
        auto saved = m_window->settings();
        QCOMPARE(saved.at("ritardo"), std::string("1"));
        FormBode other;
        other.setCircuit(Designed);
        other.setSettings(saved);
        QVERIFY(other.findChild<QCheckBox*>("bodeGroupDelay")->isChecked());
        QVERIFY(other.scene().groupDelayShown());
        saved.erase("ritardo");
        other.setSettings(saved);
        QVERIFY(!other.findChild<QCheckBox*>("bodeGroupDelay")->isChecked());
        QVERIFY(!other.scene().groupDelayShown());
    }

    // An entry of the library puts its GBW and A0 into their fields and
    // holds them; "Personalizzato" gives them back; the choice and the
    // supply are settings; a name the library lacks opens as the typed
    // figures.
    void amplifierFromTheLibrary()
    {
        auto* model = m_window->findChild<QComboBox*>("bodeAmplifierModel");
        QCOMPARE(model->count(), 5);
        QCOMPARE(model->currentText(), QStringLiteral("Personalizzato"));
        realAmp()->click();
        QSignalSpy changed(m_window.get(), &FormBode::settingsChanged);
        model->setCurrentIndex(model->findText("Bipolare veloce (tipico)"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(field("bodeGbw")->text(), QStringLiteral("5.0E+07"));
        QCOMPARE(field("bodeA0")->text(), QStringLiteral("1.0E+05"));
        QVERIFY(field("bodeGbw")->isReadOnly());
        QCOMPARE(m_window->scene().amplifier()->gbw, 50e6);
        field("bodeSupply")->setText("15");
        QTest::keyClick(field("bodeSupply"), Qt::Key_Return);
        QCOMPARE(changed.size(), 2);
        const auto saved = m_window->settings();
        QCOMPARE(saved.at("amplificatore"), std::string("Bipolare veloce (tipico)"));
        QCOMPARE(saved.at("alimentazione"), std::string("15"));
        field("bodeSupply")->setText("-3");
        QTest::keyClick(field("bodeSupply"), Qt::Key_Return);
        QCOMPARE(m_messages, QStringList{fromUtf8(vorquel::SupplyFields()[0].message)});
        model->setCurrentIndex(model->findText("Personalizzato"));
        QVERIFY(!field("bodeGbw")->isReadOnly());
        QCOMPARE(field("bodeGbw")->text(), QStringLiteral("5.0E+07"));

        FormBode other;
        other.setCircuit(Designed);
        other.setSettings(saved);
        QCOMPARE(other.findChild<QComboBox*>("bodeAmplifierModel")->currentText(),
                 QStringLiteral("Bipolare veloce (tipico)"));
        QCOMPARE(other.scene().amplifier()->gbw, 50e6);
        auto elsewhere = saved;
        elsewhere["amplificatore"] = "XYZ123 (altro computer)";
        elsewhere["gbw"] = "7E6";
        other.setSettings(elsewhere);
        QCOMPARE(other.findChild<QComboBox*>("bodeAmplifierModel")->currentText(), QStringLiteral("Personalizzato"));
        QCOMPARE(other.scene().amplifier()->gbw, 7e6);
    }

    void settingsChangedOnlyByThePerson()
    {
        QSignalSpy changed(m_window.get(), &FormBode::settingsChanged);
        realAmp()->click();
        QCOMPARE(changed.size(), 1);
        QTest::keyClick(field("bodeA0"), Qt::Key_Return);
        QCOMPARE(changed.size(), 2);
        m_window->setSettings({{"reale", "0"}});
        QCOMPARE(changed.size(), 2);
        m_window->setCircuit(Designed);
        QCOMPARE(changed.size(), 2);
    }

    void shownTextsAreNumbersOrWords()
    {
        // Extreme parts: every label shows a number, a unit or the word.
        for (const Circuit& c : {Circuit{1e-3, 1e-15, 1, 0}, Circuit{1e12, 1, 1, 2.9}, Circuit{10000, 1e-8, 10000, -10000}}) {
            m_window->setCircuit(c);
            realAmp()->setChecked(true);
            moveTo(m_window->plot()->plotRect().center().x(), 20);
            for (const char* name : {"bodeFigures", "bodeRealFigures", "bodeMinimumGbw", "bodeMarkerFo", "bodeReadoutDb",
                                     "bodeReadoutPhase", "bodeReadoutF"}) {
                const QString text = label(name)->text();
                QVERIFY2(!text.contains(QStringLiteral("nan")) && !text.contains(QStringLiteral("inf")),
                         qPrintable(QStringLiteral("%1: %2").arg(name, text)));
            }
            m_window->plot()->grab();
        }
    }

    // ---- in English ----

    // A few controls by name: their texts, tooltips and spoken names.
    void englishControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("english");
        QTest::newRow("title") << "FormBode" << "title" << "Bode plot";
        QTest::newRow("real amplifier") << "bodeRealAmp" << "text" << "Real amplifier";
        QTest::newRow("pin") << "bodePin" << "text" << "Pin curve";
        QTest::newRow("unpin") << "bodeUnpin" << "text" << "Remove pinned curves";
        QTest::newRow("whole view") << "bodeWholeView" << "text" << "Full view";
        QTest::newRow("whole view's tip") << "bodeWholeView" << "tip" << "Wheel: zooms about the pointer; drag: pans";
        QTest::newRow("group delay") << "bodeGroupDelay" << "text" << "Group delay";
        QTest::newRow("GBW spoken") << "bodeGbw" << "spoken" << "GBW of the amplifier in Hz";
        QTest::newRow("A0 spoken") << "bodeA0" << "spoken" << "open-loop gain A0";
        QTest::newRow("phase readout spoken") << "bodeReadoutPhase" << "spoken" << "phase";
        QTest::newRow("amplifier box spoken") << "bodeAmplifierModel" << "spoken" << "Amplifier";
    }
    void englishControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, what);
        QFETCH(QString, english);
        reopenInEnglish();
        const QWidget* w = name == m_window->objectName() ? m_window.get() : m_window->findChild<QWidget*>(name);
        QVERIFY(w);
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        const QString shown = what == "title" ? w->windowTitle()
                              : what == "tip"  ? w->toolTip()
                              : what == "spoken" ? w->accessibleName()
                                                 : button->text();
        QCOMPARE(shown, english);
    }

    // The figure lines in English with the numbers of the closed form (as
    // in figuresAndMarkersOfTheClosedForm) and the regional separator.
    void englishFigureLines()
    {
        reopenInEnglish();
        const QString sep = QString::fromStdString(decimalSeparator());
        QCOMPARE(label("bodeFigures")->text(),
                 QStringLiteral("This circuit: fo = 2 kHz, B = 99#98 Hz, Q = 20#00, A = 34#90 dB")
                     .replace(QLatin1Char('#'), sep));
        realAmp()->click();
        QVERIFY2(label("bodeRealFigures")->text().startsWith(QStringLiteral("With this amplifier: fo = 1")),
                 qPrintable(label("bodeRealFigures")->text()));
        QVERIFY2(label("bodeMinimumGbw")->text().startsWith(QStringLiteral("Smallest GBW for an fo error below 1 %: ")),
                 qPrintable(label("bodeMinimumGbw")->text()));
        QVERIFY2(label("bodeMarkerFo")->text().startsWith(QStringLiteral("2 kHz  (real 1")),
                 qPrintable(label("bodeMarkerFo")->text()));
        QVERIFY(label("bodeCircuit")->text().startsWith(QStringLiteral("Circuit: R = 10 kΩ")));
        // K = 4.05: unstable with the ideal and with the 1 MHz amplifier
        // (unstableWithThisAmplifier).
        m_window->setCircuit({10000, 1.1254e-8, 10000, 30500});
        QCOMPARE(label("bodeFigures")->text(),
                 QStringLiteral("This circuit: fo = 2 kHz, unstable (K = 1 + RB/RA is not less than 4)"));
        QCOMPARE(label("bodeRealFigures")->text(), QStringLiteral("With this amplifier: unstable"));
        QCOMPARE(m_window->scene().notices(),
                 (QStringList{QStringLiteral("unstable circuit: K = 1 + RB/RA is not less than 4"),
                              QStringLiteral("unstable with this amplifier")}));
        m_window->setCircuit({0, 1.1254e-8, 10000, 29293});
        QCOMPARE(label("bodeFigures")->text(), QStringLiteral("This circuit: no plot with these values"));
    }

    // The amplifier box shows its entries in English and keeps the
    // library's names as its settings, in a design file read in either
    // language.
    void englishAmplifierBoxKeepsItsSettings()
    {
        reopenInEnglish();
        auto* model = m_window->findChild<QComboBox*>("bodeAmplifierModel");
        QCOMPARE(model->currentText(), QStringLiteral("Custom"));
        QCOMPARE(m_window->settings().at("amplificatore"), std::string("Personalizzato"));
        model->setCurrentIndex(model->findData(QStringLiteral("Bipolare veloce (tipico)")));
        QCOMPARE(m_window->settings().at("amplificatore"), std::string("Bipolare veloce (tipico)"));
        QCOMPARE(field("bodeGbw")->text(), QStringLiteral("5.0E+07"));
        m_window->setSettings({{"amplificatore", "Personalizzato"}, {"gbw", "3E6"}});
        QCOMPARE(model->currentText(), QStringLiteral("Custom"));
        QVERIFY(!field("bodeGbw")->isReadOnly());
    }

    // Every text of the window in English, with the real amplifier, the
    // group delay, a pinned curve, ngspice's points and the readout shown.
    void englishWindowHasNoItalian()
    {
        reopenInEnglish();
        realAmp()->click();
        m_window->findChild<QCheckBox*>("bodeGroupDelay")->click();
        click("bodePin");
        m_window->showSpicePoints({1000, 2000, 4000}, {0.9, 55, 0.9}, {80, 0, -80});
        moveTo(m_window->plot()->plotRect().center().x(), 40);
        QStringList texts = vorquel::test::readableTexts(m_window.get());
        for (const QString& foreign : foreignTexts())
            texts.removeAll(foreign);
        QVERIFY(texts.contains(QStringLiteral("bodeSpice: ") + m_window->scene().spiceText()));
        QVERIFY(m_window->scene().spiceText().startsWith(QStringLiteral("Largest deviation from ngspice: ")));
        QVERIFY(m_window->scene().delayText().startsWith(QStringLiteral("Largest group delay: ")));
        const QStringList italian = vorquel::test::italianAmong(texts);
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestFormBode)
#include "tst_formbode.moc"
