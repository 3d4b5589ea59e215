// The op-amp windows and their views, on the default design: the verdict
// sentences for an input inside and outside the limits, the requirement
// line, the library check, the shares, the pictures painted with each
// limit's colour where it sets the curve; the Rumore and Segnale massimo
// windows driven as a person does (typed settings, Enter, the labels, the
// messages); and the library read from the files with its message for a
// bad user file; the same windows, pictures and messages in English.
// Expected numbers are the closed forms of the ideal response,
// |H(fo)| = K/(4 - K).
#include "amplifierlibrary.h"
#include "english.h"
#include "language.h"
#include "formbode.h"
#include "window.h"
#include "workbench.h"
#include "formlimits.h"
#include "formnoise.h"
#include "limitsview.h"
#include "loglogplot.h"
#include "message.h"
#include "noiseview.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <optional>

using namespace vorquel;
using namespace vorquel::ui;

namespace {

const Circuit Designed{10000, 1.1254e-8, 10000, 29293};

OpAmp figures(double slewVPerUs, double margin, double ioutMa)
{
    OpAmp a = IdealOpAmp();
    a.name = "prova";
    a.slewRate = slewVPerUs * 1e6;
    a.railMargin = margin;
    a.outputCurrent = ioutMa * 1e-3;
    a.supplyMax = 36;
    return a;
}

// How many pixels of the image have this colour.
int pixels(const QImage& image, const QColor& color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == color;
    return n;
}

QString label(const QWidget& w, const char* name)
{
    return w.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Types the text into the field and presses Enter there.
void enter(QWidget& w, const char* name, const QString& text)
{
    auto* field = w.findChild<QLineEdit*>(QString::fromLatin1(name));
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
}

OpAmp bipolar()
{
    return {"Bipolare d'uso generale (tipico)", 1e6, 2e5, 0.5e6, 20e-9, 0.5e-12, 1.5, 20e-3, 10, 36};
}

QImage painted(const LogLogPicture& picture)
{
    QImage image(900, 500, QImage::Format_RGB32);
    QPainter painter(&image);
    paintLogLog(painter, picture, QRectF(0, 0, 900, 500));
    return image;
}

// The texts the picture paints, read back from its SVG.
QStringList paintedTexts(const LogLogPicture& picture)
{
    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(900, 500));
    QPainter painter(&generator);
    paintLogLog(painter, picture, QRectF(0, 0, 900, 500));
    painter.end();
    QStringList texts;
    QXmlStreamReader xml(svg.data());
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    return texts;
}

// The window's readable texts but those of the controls other folders make
// (the close button of ui/common), which their own tests check.
QStringList ownTexts(const QWidget* window, const QString& closeName)
{
    QStringList texts = vorquel::test::readableTexts(window);
    texts.removeIf([&](const QString& t) { return t.startsWith(closeName + QStringLiteral(": ")); });
    return texts;
}

// English from the start of a test to its end, whatever happens between.
struct InEnglish {
    InEnglish() { useLanguage(Language::English); }
    ~InEnglish() { useLanguage(Language::Italian); }
};

} // namespace

class TestOpAmp : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data()
    {
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<double>("slew");
        QTest::addColumn<QString>("verdict");
        // K = 3.9293: |H(fo)| = 55.58, so 100 mV gives 5.558 V; 1 V gives
        // 55.58 V against the swing's 12 - 2 = 10 V (456 % over), or against
        // the slew rate's 0.1e6 / (2 Pi 2000) = 7.96 V (598 % over).
        QTest::newRow("100 mV: within") << 0.1 << 10.0
                                        << "Con 100 mV in ingresso a fo l'uscita è 5,6 V di picco: entro i limiti";
        QTest::newRow("1 V: the swing")
            << 1.0 << 10.0
            << "Con 1 V in ingresso a fo l'uscita sarebbe 56 V di picco: supera del 460 % il limite "
               "dell'escursione d'uscita (10 V di picco)";
        QTest::newRow("1 V: the slew rate")
            << 1.0 << 0.1
            << "Con 1 V in ingresso a fo l'uscita sarebbe 56 V di picco: supera del 600 % il limite dello slew "
               "rate (8 V di picco)";
    }
    void verdicts()
    {
        QFETCH(double, amplitude);
        QFETCH(double, slew);
        QFETCH(QString, verdict);
        LimitsScene scene(",");
        LimitsSettings settings;
        settings.amplitude = amplitude;
        scene.set(Designed, figures(slew, 2, 20), settings, {});
        QCOMPARE(scene.verdictText(), verdict);
    }

    void supplyWithinTheMargin()
    {
        LimitsScene scene(",");
        LimitsSettings settings;
        settings.supply = 1;
        scene.set(Designed, figures(10, 1.5, 20), settings, {});
        QCOMPARE(scene.verdictText(),
                 QString::fromUtf8("Con 100 mV in ingresso a fo l'uscita sarebbe 5,6 V di picco: l'alimentazione di "
                                   "±1 V non supera il margine dell'uscita dai binari (1,5 V)"));
        QVERIFY(!scene.picture().drawable);
    }

    // GBW from the model's search; with 10 MHz the output at fo is a little
    // under the ideal 5.558 V, and the slew rate 2 Pi fo Vo about 0.0696 V/us.
    void requirementLine()
    {
        LimitsScene scene(".");
        OpAmp a = figures(10, 1, 20);
        a.gbw = 1e7;
        a.a0 = 2e5;
        scene.set(Designed, a, {}, {});
        const QString text = scene.requirementText();
        QVERIFY2(text.startsWith(QString::fromUtf8("Per fo entro l'1 % e Q entro il 5 %: GBW ≥ 1.08 MHz; per 5.5 V "
                                                   "di picco a fo: slew rate ≥ 0.070 V/µs; rumore: en ≤ ")),
                 qPrintable(text));
        QVERIFY(text.contains(QString::fromUtf8(" nV/√Hz, in ≤ ")));
    }

    // The library check names what an entry lacks.
    void libraryCheck()
    {
        OpAmp good = figures(10, 1, 20);
        good.name = "buono";
        good.gbw = 1e8;
        good.a0 = 2e5;
        good.en = 1e-9;
        good.supplyMin = 5;
        OpAmp slow = good;
        slow.name = "lento";
        slow.gbw = 1e5;
        slow.slewRate = 0.01e6;
        slow.supplyMax = 5.5;
        LimitsScene scene(",");
        scene.set(Designed, IdealOpAmp(), {}, {good, slow});
        QCOMPARE(scene.libraryTexts(), QStringList({"buono: adatto",
                                                    "lento: non adatto (GBW, slew rate, alimentazione, segnale a fo)"}));
    }

    // Each limit in its own colour where it is the smallest: the swing at
    // low frequencies and the slew rate above, with a slow op-amp.
    void limitsPicture()
    {
        LimitsScene scene(",");
        scene.set(Designed, figures(0.05, 1.5, 20), {}, {});
        const LogLogPicture& p = scene.picture();
        QVERIFY(p.drawable);
        QCOMPARE(p.legend.size(), std::size_t(2));
        QCOMPARE(p.legend[0].text, QStringLiteral("limite: escursione"));
        QCOMPARE(p.legend[1].text, QStringLiteral("limite: slew rate"));
        // At fo: swing (12 - 1.5)/55.58 = 0.189 V, slew 0.05e6/(2 Pi 2000 55.58) = 0.0716 V.
        QCOMPARE(scene.check().limits.cause(), vorquel::SignalLimit::Slew);
        const QImage image = painted(p);
        QVERIFY(pixels(image, QColor(0, 70, 200)) > 200);
        QVERIFY(pixels(image, QColor(200, 0, 0)) > 200);
    }

    void noiseTexts()
    {
        NoiseScene scene(",");
        OpAmp a = IdealOpAmp();
        a.gbw = 1e6;
        a.a0 = 2e5;
        a.en = 20e-9;
        a.in = 0.5e-12;
        scene.set(Designed, a, 0, 0, 300);
        QCOMPARE(scene.band().status, NoiseStatus::Ok);
        QVERIFY(scene.densityText().startsWith(QString::fromUtf8("Densità di rumore in uscita a fo: ")));
        QVERIFY(scene.densityText().endsWith(QString::fromUtf8(" µV/√Hz")));
        QVERIFY(scene.integratedText().startsWith(QStringLiteral("Rumore integrato da 1,951 kHz a 2,051 kHz: ")));
        QVERIFY(scene.integratedText().endsWith(QString::fromUtf8(" µV efficaci")));
        const QStringList shares = scene.shareTexts();
        QCOMPARE(shares.size(), 7);
        QVERIFY(shares[0].startsWith(QStringLiteral("R1: ")));
        QVERIFY(shares[5].startsWith(QStringLiteral("en: ")));
        QCOMPARE(scene.picture().legend.size(), std::size_t(4));
        QVERIFY(pixels(painted(scene.picture()), Qt::black) > 300);
    }

    void unstableNoise()
    {
        NoiseScene scene(",");
        scene.set(Circuit{10000, 1.1254e-8, 10000, 31000}, IdealOpAmp(), 0, 0, 300);
        QVERIFY(!scene.picture().drawable);
        QVERIFY(scene.densityText().isEmpty());
        QVERIFY(scene.shareTexts().isEmpty());
    }

    void init()
    {
        m_messages.clear();
        setMessageSink([this](const QString& text) { m_messages << text; });
    }
    void cleanup() { setMessageSink({}); }

    // The band typed, then a bad end: its message, the band kept.
    void noiseWindow()
    {
        FormNoise w;
        w.setInputs(Designed, bipolar());
        QCOMPARE(label(w, "noiseAmplifier"), QStringLiteral("Amplificatore: Bipolare d'uso generale (tipico)"));
        QVERIFY(label(w, "noiseIntegrated").startsWith(QStringLiteral("Rumore integrato da 1.951 kHz a 2.051 kHz: ")));
        enter(w, "noiseF1", "1000");
        enter(w, "noiseF2", "3000");
        QVERIFY2(label(w, "noiseIntegrated").startsWith(QStringLiteral("Rumore integrato da 1 kHz a 3 kHz: ")),
                 qPrintable(label(w, "noiseIntegrated")));
        enter(w, "noiseF2", "3,5");
        QCOMPARE(m_messages, QStringList{QString::fromUtf8(vorquel::NoiseFields()[1].message)});
        QVERIFY(label(w, "noiseIntegrated").startsWith(QStringLiteral("Rumore integrato da 1 kHz a 3 kHz: ")));
        // A band the wrong way round is said so, not integrated.
        enter(w, "noiseF2", "500");
        QCOMPARE(label(w, "noiseIntegrated"), QString::fromUtf8("La banda va da una frequenza più bassa a una più alta."));
        // The settings go to a design file and come back.
        FormNoise other;
        other.setInputs(Designed, bipolar());
        other.setSettings(w.settings());
        QCOMPARE(other.settings(), w.settings());
        QCOMPARE(label(other, "noiseIntegrated"), label(w, "noiseIntegrated"));
    }

    void limitsWindow()
    {
        FormLimits w;
        w.setInputs(Designed, IdealOpAmp(), 12, {bipolar()});
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(label(w, "limitsVerdict"),
                 QString::fromUtf8("Con 100 mV in ingresso a fo l'uscita è 5.6 V di picco: entro i limiti"));
        // 12 / 55.58 = 0.216 V: 0.3 V passes it.
        enter(w, "limitsAmplitude", "0.3");
        QVERIFY2(label(w, "limitsVerdict").contains(QString::fromUtf8("supera del 39 % il limite dell'escursione")),
                 qPrintable(label(w, "limitsVerdict")));
        QVERIFY(label(w, "limitsLibrary").startsWith(QStringLiteral("Libreria: Bipolare d'uso generale (tipico): non adatto (")));
        enter(w, "limitsLoad", "0");
        QCOMPARE(m_messages, QStringList{QString::fromUtf8(vorquel::LimitsFields()[1].message)});
        // The focus back in the field refused, its text selected.
        auto* load = w.findChild<QLineEdit*>(QStringLiteral("limitsLoad"));
        QCOMPARE(QApplication::focusWidget(), load);
        QCOMPARE(load->selectedText(), QStringLiteral("0"));
    }

    void englishVerdicts_data()
    {
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<double>("slew");
        QTest::addColumn<QString>("verdict");
        // The figures of the Italian rows above.
        QTest::newRow("en: 100 mV within")
            << 0.1 << 10.0 << "With 100 mV at the input at fo the output is 5,6 V peak: within the limits";
        QTest::newRow("en: 1 V over the swing")
            << 1.0 << 10.0
            << "With 1 V at the input at fo the output would be 56 V peak: it exceeds the output swing limit by "
               "460 % (10 V peak)";
        QTest::newRow("en: 1 V over the slew rate")
            << 1.0 << 0.1
            << "With 1 V at the input at fo the output would be 56 V peak: it exceeds the slew-rate limit by 600 % "
               "(8 V peak)";
    }
    void englishVerdicts()
    {
        QFETCH(double, amplitude);
        QFETCH(double, slew);
        QFETCH(QString, verdict);
        InEnglish english;
        LimitsScene scene(",");
        LimitsSettings settings;
        settings.amplitude = amplitude;
        scene.set(Designed, figures(slew, 2, 20), settings, {});
        QCOMPARE(scene.verdictText(), verdict);
        const QStringList texts{scene.limitsText(), scene.requirementText()};
        QVERIFY2(vorquel::test::italianAmong(texts).isEmpty(), qPrintable(texts.join('\n')));
    }

    // What the plots paint in English: the legend, the level, the markers
    // and the notices; no Italian among all the painted texts.
    void englishPictures()
    {
        InEnglish english;
        OpAmp noisy = bipolar();
        NoiseScene noise(".");
        noise.set(Designed, noisy, 0, 0, 300);
        QStringList texts = paintedTexts(noise.picture());
        for (const char* legend : {"total", "resistors", "op-amp en", "op-amp in"})
            QVERIFY2(texts.contains(QString::fromLatin1(legend)), qPrintable(texts.join(" | ")));
        LimitsScene limits(".");
        limits.set(Designed, figures(0.05, 1.5, 20), {}, {});
        const QStringList limitTexts = paintedTexts(limits.picture());
        for (const char* legend : {"limit: swing", "limit: slew rate", "input: 100 mV", "fo"})
            QVERIFY2(limitTexts.contains(QString::fromLatin1(legend)), qPrintable(limitTexts.join(" | ")));
        texts << limitTexts;
        // K = 4.1 oscillates: a notice instead of each plot.
        const Circuit oscillating{10000, 1.1254e-8, 10000, 31000};
        noise.set(oscillating, noisy, 0, 0, 300);
        limits.set(oscillating, noisy, {}, {});
        QCOMPARE(paintedTexts(noise.picture()),
                 QStringList{"circuit unstable with this amplifier: no noise to compute"});
        QCOMPARE(paintedTexts(limits.picture()),
                 QStringList{"circuit unstable with this amplifier: no signal to limit"});
        QVERIFY2(vorquel::test::italianAmong(texts).isEmpty(), qPrintable(texts.join(" | ")));
    }

    // The windows in English: a few texts compared, none left in Italian,
    // and a refused field's message.
    void englishWindows()
    {
        InEnglish english;
        FormNoise noise;
        noise.setInputs(Designed, bipolar());
        QCOMPARE(noise.windowTitle(), QStringLiteral("Noise"));
        QCOMPARE(label(noise, "noiseAmplifier"), QStringLiteral("Amplifier: General-purpose bipolar (typical)"));
        QVERIFY2(label(noise, "noiseIntegrated").startsWith(QStringLiteral("Noise integrated from 1.951 kHz to 2.051 kHz: ")),
                 qPrintable(label(noise, "noiseIntegrated")));
        QCOMPARE(noise.findChild<QLineEdit*>("noiseF1")->accessibleName(), QStringLiteral("Band from [Hz]"));
        FormLimits limits;
        limits.setInputs(Designed, IdealOpAmp(), 12, {bipolar()});
        limits.show();
        QVERIFY(QTest::qWaitForWindowExposed(&limits));
        QCOMPARE(limits.windowTitle(), QStringLiteral("Maximum signal"));
        QCOMPARE(label(limits, "limitsAmplifier"), QString::fromUtf8("Amplifier: ideal, supply ±12 V, load 10 kΩ"));
        QVERIFY2(label(limits, "limitsLibrary").startsWith(
                     QStringLiteral("Library: General-purpose bipolar (typical): not suitable (")),
                 qPrintable(label(limits, "limitsLibrary")));
        const QStringList italian = vorquel::test::italianAmong(ownTexts(&noise, "noiseClose") +
                                                                ownTexts(&limits, "limitsClose"));
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join('\n')));
        enter(limits, "limitsLoad", "0");
        QCOMPARE(m_messages, QStringList{"Input error for the load: type a number from 1 to 1E12 (ohms), with the "
                                         "point as the decimal separator."});
        // A band the wrong way round, and the readout under the mouse.
        enter(noise, "noiseF1", "3000");
        enter(noise, "noiseF2", "1000");
        QCOMPARE(label(noise, "noiseIntegrated"), QStringLiteral("The band goes from a lower frequency to a higher one."));
        QTest::mouseMove(limits.findChild<LogLogPlot*>("limitsPlot"), QPoint(400, 100));
        const QString readout = label(limits, "limitsReadout");
        QVERIFY2(readout.startsWith(QStringLiteral("f = ")) && readout.contains(QStringLiteral(": maximum input ")) &&
                     vorquel::test::italianAmong({readout}).isEmpty(),
                 qPrintable(readout));
    }

    // Each shipped amplifier and "Personalizzato" shown in English; a
    // user's entry as written, even when its name is a text of Vorquel.
    void amplifierNamesInEnglish()
    {
        InEnglish english;
        forgetAmplifierLibrary();
        QStringList names;
        for (const OpAmp& entry : amplifierLibrary(nullptr))
            names << amplifierName(entry.name);
        QCOMPARE(names.size(), 4);
        QVERIFY2(vorquel::test::italianAmong(names).isEmpty(), qPrintable(names.join('\n')));
        QCOMPARE(amplifierName("Personalizzato"), QStringLiteral("Custom"));
        QCOMPARE(amplifierName("Carico [Ω]"), QString::fromUtf8("Carico [Ω]"));
    }

    // A bad user file: one message naming it, the shipped list in use; in
    // English, the window's sentence after the reader's message.
    void libraryWithABadUserFile_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("tail");
        QTest::newRow("it") << false << " Restano disponibili gli amplificatori forniti con Vorquel.";
        QTest::newRow("en") << true << " The amplifiers shipped with Vorquel remain available.";
    }
    void libraryWithABadUserFile()
    {
        QFETCH(bool, english);
        QFETCH(QString, tail);
        std::optional<InEnglish> language;
        if (english)
            language.emplace();
        QStandardPaths::setTestModeEnabled(true);
        const QString path = userLibraryPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"amplifiers": [{"name": "Mio", "gbw_Hz": -1}]})");
        file.close();
        forgetAmplifierLibrary();
        const std::vector<OpAmp>& list = amplifierLibrary(nullptr);
        QFile::remove(path);
        forgetAmplifierLibrary();
        QCOMPARE(list.size(), std::size_t(4));
        QCOMPARE(m_messages.size(), 1);
        if (!english)
            QVERIFY2(m_messages[0].startsWith("Il file \"" + QDir::toNativeSeparators(path) + "\" non si può usare"),
                     qPrintable(m_messages[0]));
        QVERIFY2(m_messages[0].endsWith(tail), qPrintable(m_messages[0]));
    }

    // Through the main window: "Calcola", then Strumenti → Rumore and
    // Segnale massimo show the design with the amplifier the Bode window
    // chooses, and follow its choice and the supply typed there.
    void windowsFollowTheSession()
    {
        setMessageSink({});
        testing::Window w;
        w.click("Command1");
        w.choose("actionNoise");
        w.choose("actionLimits");
        auto* noise = w.form.workbench()->madeWindow<FormNoise>();
        auto* limits = w.form.workbench()->madeWindow<FormLimits>();
        QVERIFY(noise && limits);
        QCOMPARE(label(*noise, "noiseAmplifier"), QStringLiteral("Amplificatore: ideale, senza rumore"));
        QCOMPARE(label(*limits, "limitsVerdict"),
                 QString::fromUtf8("Con 100 mV in ingresso a fo l'uscita è 5.6 V di picco: entro i limiti"));
        w.choose("actionBode");
        auto* bode = w.form.workbench()->madeWindow<FormBode>();
        bode->findChild<QCheckBox*>("bodeRealAmp")->click();
        auto* model = bode->findChild<QComboBox*>("bodeAmplifierModel");
        model->setCurrentIndex(model->findText("CMOS rail-to-rail (tipico)"));
        QCOMPARE(label(*noise, "noiseAmplifier"), QStringLiteral("Amplificatore: CMOS rail-to-rail (tipico)"));
        QVERIFY(label(*limits, "limitsAmplifier").startsWith(
            QString::fromUtf8("Amplificatore: CMOS rail-to-rail (tipico), alimentazione ±12 V")));
        enter(*bode, "bodeSupply", "2.5");
        QVERIFY2(label(*limits, "limitsAmplifier").contains(QString::fromUtf8("alimentazione ±2.5 V")),
                 qPrintable(label(*limits, "limitsAmplifier")));
        // +-2.5 V less 0.05 V over |H(fo)| of about 53: 46 mV, under the 100 mV.
        QVERIFY(label(*limits, "limitsVerdict").contains(QStringLiteral("supera del")));
        QVERIFY(!label(*limits, "limitsVerdict").contains(QStringLiteral("attenzione")));
        // +-12 V is beyond the CMOS part's 5.5 V between the rails.
        enter(*bode, "bodeSupply", "12");
        QVERIFY2(label(*limits, "limitsVerdict")
                     .endsWith(QString::fromUtf8("; attenzione: ±12 V è fuori dal campo di alimentazione "
                                                 "dell'operazionale (da 1.8 V a 5.5 V tra i binari)")),
                 qPrintable(label(*limits, "limitsVerdict")));
        QVERIFY(w.messages.isEmpty());
    }

private:
    QStringList m_messages;
};

QTEST_MAIN(TestOpAmp)
#include "tst_opamp.moc"
