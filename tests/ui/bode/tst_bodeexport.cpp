// What leaves the Bode window: its plot as PNG, SVG and CSV through the
// context menu's actions (the file dialog replaced), ngspice's points drawn
// over the curves with their largest difference, its section of the PDF
// report, and the real amplifier it hands to the netlist. Expected numbers
// come from FilterResponse, the closed form of fo and, for the simulated
// points, from ngspice itself. In English too: the painted texts and the
// report's section.
#include "amplifier.h"
#include "bode.h"
#include "bodepaint.h"
#include "bodeplot.h"
#include "bodescene.h"
#include "bodewindow.h"
#include "csvread.h"
#include "engineering.h"
#include "english.h"
#include "filter.h"
#include "formbode.h"
#include "message.h"
#include "netlist.h"
#include "numtext.h"
#include "report.h"
#include "session.h"
#include "savechooser.h"
#include "savedialog.h"
#include "spicecheck.h"
#include "uitext.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

using namespace vorquel;
using namespace vorquel::ui;

using testing::csvNumber;
using testing::sameBits;

using testing::Designed;

using testing::SaveChooser;

namespace {


// The records of a CSV file without their CR LF.
QList<QByteArray> records(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    if (!text.endsWith("\r\n"))
        return {};
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    for (QByteArray& line : lines)
        line.chop(1);
    return lines;
}

QString local(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('.'), QString::fromStdString(decimalSeparator()));
}

// The scene painted as the plot paints it, at a fixed size.
QImage painted(const BodeScene& scene)
{
    QImage image(900, 520, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintBode(painter, scene, QRectF(image.rect()));
    return image;
}

// The texts the scene paints, as the SVG of the painting holds them, each
// as "painted: text".
QStringList paintedTexts(const BodeScene& scene)
{
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&svg);
        generator.setSize(QSize(900, 520));
        QPainter painter(&generator);
        paintBode(painter, scene, QRectF(0, 0, 900, 520));
    }
    QStringList texts;
    QXmlStreamReader xml(svg.data());
    while (!xml.atEnd())
        if (xml.readNextStartElement() && xml.name() == QLatin1String("text"))
            texts << QStringLiteral("painted: ") + xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    return texts;
}

// The text of a PDF as pdftotext reads it, or an empty text; the plots'
// ligatures ("ﬁ") written as their letters.
QString pdfText(const QString& path)
{
    QProcess text;
    text.start("pdftotext", {path, "-"});
    if (!text.waitForFinished(20000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

} // namespace

class TestBodeExport : public testing::BodeWindowTest {
    Q_OBJECT

    void trigger(const char* action) const
    {
        m_window->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    }
    // The plot's CSV as the person saves it, read back as records.
    QList<QByteArray> savedCsv() const
    {
        QTemporaryDir dir;
        SaveChooser chooser(dir.filePath("bode.csv"));
        trigger("actionExportCsv");
        return records(chooser.answer);
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void thePlotOffersBothExports()
    {
        auto* image = m_window->findChild<QAction*>("actionSaveImage");
        auto* data = m_window->findChild<QAction*>("actionExportCsv");
        QVERIFY(image && data);
        QCOMPARE(image->text(), QString::fromUtf8("Salva immagine…"));
        QCOMPARE(data->text(), QString::fromUtf8("Esporta dati (CSV)…"));
        QCOMPARE(image->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(data->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        QCOMPARE(m_window->plot()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(m_window->plot()->actions().contains(image) && m_window->plot()->actions().contains(data));
    }

    // Ctrl+S and Ctrl+E reach the plot's exports while one of the window's
    // fields has the focus (a line edit takes Ctrl+E for itself otherwise).
    void shortcutsWorkFromAField_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+S") << int(Qt::Key_S);
        QTest::newRow("Ctrl+E") << int(Qt::Key_E);
    }
    void shortcutsWorkFromAField()
    {
        QFETCH(int, key);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QLineEdit* gbw = field("bodeGbw");
        gbw->setFocus();
        QCOMPARE(QApplication::focusWidget(), gbw);
        SaveChooser chooser; // gives up: only the question counts
        QTest::keyClick(gbw, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(chooser.asked, 1);
    }

    // Every swept frequency with the ideal curve and, when it is on, the
    // real amplifier's; the numbers read back bit for bit, and they are
    // FilterResponse and the one-pole model in dB.
    void csvReadsBackBitForBit_data()
    {
        QTest::addColumn<bool>("real");
        QTest::newRow("ideal amplifier") << false;
        QTest::newRow("real amplifier on") << true;
    }
    void csvReadsBackBitForBit()
    {
        QFETCH(bool, real);
        if (real)
            realAmp()->click();
        const QList<QByteArray> lines = savedCsv();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(lines.size(), 2001);
        QCOMPARE(lines[0], real ? QByteArray("f_Hz,modulo_dB,fase_gradi,reale_dB,reale_fase_gradi")
                                : QByteArray("f_Hz,modulo_dB,fase_gradi"));
        const BodeScene& scene = m_window->scene();
        const double fo = CentreFrequency(Designed.R, Designed.C);
        const Amplifier amplifier{1e6, 2e5};
        for (int i = 0; i < 2000; ++i) {
            const QList<QByteArray> cols = lines[i + 1].split(',');
            QCOMPARE(cols.size(), real ? 5 : 3);
            const auto k = std::size_t(i);
            QVERIFY(sameBits(csvNumber(cols[0]), scene.ideal().curve.f[k]));
            QVERIFY(sameBits(csvNumber(cols[1]), scene.ideal().curve.db[k]));
            QVERIFY(sameBits(csvNumber(cols[2]), scene.ideal().curve.phase[k]));
            if (real) {
                QVERIFY(sameBits(csvNumber(cols[3]), scene.real()->curve.db[k]));
                QVERIFY(sameBits(csvNumber(cols[4]), scene.real()->curve.phase[k]));
            }
            if (i % 97 != 0 && i != 1999)
                continue;
            const double f = csvNumber(cols[0]);
            QVERIFY(std::fabs(f / (fo / 100 * std::pow(10.0, 4.0 * i / 1999)) - 1) < 1e-12);
            double m = 0, p = 0;
            FilterResponse(f, Designed.C, Designed.R, Designed.K(), m, p);
            QVERIFY(std::fabs(csvNumber(cols[1]) - 20 * std::log10(m)) < 1e-9);
            QVERIFY(std::fabs(csvNumber(cols[2]) - p) < 1e-9);
            if (real) {
                const auto g = AmplifierResponse(f, Designed.R, Designed.C, Designed.K(), amplifier);
                QVERIFY(std::fabs(csvNumber(cols[3]) - 20 * std::log10(std::abs(g))) < 1e-9);
            }
        }
    }

    // K = 4.05 at 50 kHz: the ideal circuit oscillates and is not drawn,
    // so its columns are empty; the real amplifier's curve is there.
    void csvLeavesAnUndrawnCurveEmpty()
    {
        m_window->setCircuit({10000, 1.1254e-8 / 25, 10000, 30500});
        realAmp()->click();
        const QList<QByteArray> lines = savedCsv();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(lines.size(), 2001);
        for (int i = 1; i <= 2000; i += 199) {
            const QList<QByteArray> cols = lines[i].split(',');
            QCOMPARE(cols.size(), 5);
            QVERIFY(cols[1].isEmpty() && cols[2].isEmpty());
            QVERIFY(std::isfinite(csvNumber(cols[3])) && std::isfinite(csvNumber(cols[4])));
        }
    }

    void pngIsThePlotAtTwiceItsScale()
    {
        QTemporaryDir dir;
        SaveChooser chooser;
        chooser.answer = dir.filePath("bode.png");
        trigger("actionSaveImage");
        QVERIFY(m_messages.isEmpty());
        const QImage image(chooser.answer);
        const qreal ratio = 2 * m_window->devicePixelRatioF();
        QCOMPARE(image.size(), m_window->plot()->size() * ratio);
        // The magnitude's peak at fo is the scale's top: black pixels in fo's
        // column, at the top of the plot area.
        const QRectF plot = m_window->plot()->plotRect();
        const int x = int(std::lround(plot.center().x() * ratio));
        int top = image.height();
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 60 && y > plot.top() * ratio + 2) {
                top = y;
                break;
            }
        QVERIFY2(std::abs(top - plot.top() * ratio) <= 6, qPrintable(QString::number(top)));
    }

    // The decade lines stand at the round powers of ten inside fo/100 ..
    // 100 fo, wherever fo falls, and nowhere else: a column of the decade
    // grey down most of the plot's height.
    void decadeLinesAtRoundPowersOfTen_data()
    {
        QTest::addColumn<double>("fo");
        QTest::newRow("fo 2 kHz") << 2000.0;
        QTest::newRow("fo 1 kHz") << 1000.0;
        QTest::newRow("fo 37.3 Hz") << 37.3;
        QTest::newRow("fo 8.7 MHz") << 8.7e6;
    }
    void decadeLinesAtRoundPowersOfTen()
    {
        QFETCH(double, fo);
        // fo = sqrt 2 / (2 Pi R C) with R = 10 k.
        const double R = 10000, C = std::sqrt(2.0) / (2 * 3.141592654 * fo * R);
        BodeScene scene(".");
        scene.setCircuit(Circuit{R, C, 10000, 20000});
        const QImage image = painted(scene);
        const QRectF plot = BodeScene::plotRect(QRectF(image.rect()));
        const AxisMap x = scene.frequencyMap(plot);
        const auto greyColumn = [&](double f) {
            const int c = int(std::lround(x.toPlot(f)));
            int most = 0;
            for (int column = c - 1; column <= c + 1; ++column) {
                int grey = 0;
                for (int y = int(plot.top()) + 1; y < int(plot.bottom()); ++y)
                    grey += image.pixel(column, y) == qRgb(150, 150, 150);
                most = std::max(most, grey);
            }
            return most > plot.height() / 2;
        };
        int decades = 0;
        for (int e = -3; e <= 9; ++e) {
            const double decade = std::pow(10.0, e);
            // The end decades, on the frame, are drawn over by it.
            // fo's marker is drawn over its own line.
            if (decade < fo / 100 * 1.001 || decade > fo * 100 / 1.001 || std::fabs(decade / fo - 1) < 1e-3)
                continue;
            ++decades;
            QVERIFY2(greyColumn(decade), qPrintable(QStringLiteral("no line at 1E%1 Hz").arg(e)));
        }
        QVERIFY(decades >= 2);
        // fo itself is round only in the second row.
        QCOMPARE(greyColumn(fo * 10), fo == 1000.0);
    }

    // Zoomed in past the 1..9 lines, the view still has at least three
    // vertical lines, at a round step, and the markers stay on their
    // frequencies.
    void zoomedViewKeepsLinesAndMarkers()
    {
        BodeScene scene(".");
        scene.setCircuit(testing::Designed);
        const double fo = CentreFrequency(testing::Designed.R, testing::Designed.C);
        scene.zoom(fo, 0.001);
        QVERIFY(std::fabs(std::log10(scene.viewHigh() / scene.viewLow()) - BodeScene::MinimumViewDecades) < 1e-9);
        const QImage image = painted(scene);
        const QRectF plot = BodeScene::plotRect(QRectF(image.rect()));
        const int y = int(plot.top() + 0.9 * plot.height());
        int lines = 0;
        for (int x = int(plot.left()) + 2; x < int(plot.right()) - 1; ++x)
            lines += image.pixel(x, y) == qRgb(225, 225, 225);
        QVERIFY2(lines >= 3, qPrintable(QString::number(lines)));
        const double px = scene.frequencyMap(plot).toPlot(scene.ideal().markers.fo);
        QVERIFY(px > plot.left() && px < plot.right());
        bool marker = false;
        for (int x = int(px) - 1; x <= int(px) + 1; ++x)
            marker = marker || (image.pixel(x, y) & 0xFFFFFF) == MarkerRgb;
        QVERIFY(marker);
    }

    // The names of fo, f1, f2 and the -3 dB line never touch, however
    // narrow the band, with the ideal or the real amplifier.
    void markerNamesNeverOverlap_data()
    {
        QTest::addColumn<double>("RB");
        QTest::addColumn<double>("gbw");
        QTest::newRow("Q 20") << 29293.0 << 0.0;
        QTest::newRow("Q 2000") << 10000 * (3 - std::sqrt(2.0) / 2000) << 0.0;
        QTest::newRow("Q 2E5") << 10000 * (3 - std::sqrt(2.0) / 2e5) << 0.0;
        QTest::newRow("K 1") << 0.0 << 0.0;
        QTest::newRow("Q 2000, GBW 1 MHz") << 10000 * (3 - std::sqrt(2.0) / 2000) << 1e6;
        QTest::newRow("Q 20, GBW 30 kHz") << 29293.0 << 3e4;
    }
    void markerNamesNeverOverlap()
    {
        QFETCH(double, RB);
        QFETCH(double, gbw);
        BodeScene scene(".");
        scene.setCircuit(Circuit{10000, 1.1254e-8, 10000, RB});
        if (gbw > 0)
            scene.setAmplifier(Amplifier{gbw, 2e5});
        const QImage image = painted(scene);
        const QRectF plot = BodeScene::plotRect(QRectF(image.rect()));
        QPainter painter(const_cast<QImage*>(&image));
        const QFontMetricsF fm(painter.font());
        for (const BodeTrace* trace : {&scene.ideal(), scene.real() ? &*scene.real() : nullptr}) {
            if (!trace || !trace->stable)
                continue;
            const std::vector<MarkerLabel> labels = markerLabels(scene, *trace, plot, fm);
            QVERIFY(labels.size() >= 3);
            for (std::size_t i = 0; i < labels.size(); ++i)
                for (std::size_t j = i + 1; j < labels.size(); ++j)
                    QVERIFY2(!labels[i].box.intersects(labels[j].box),
                             qPrintable(labels[i].text + QStringLiteral(" touches ") + labels[j].text));
        }
    }

    void svgIsAVectorDrawingWithTextLabels()
    {
        QTemporaryDir dir;
        SaveChooser chooser;
        chooser.answer = dir.filePath("bode.svg");
        trigger("actionSaveImage");
        QVERIFY(m_messages.isEmpty());
        QFile file(chooser.answer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        QVERIFY(svg.contains("<polyline"));
        QVERIFY(svg.contains(QStringLiteral("10 kHz"))); // a decade label as text
        QVERIFY(QSvgRenderer(chooser.answer).isValid());
    }

    // Points as ngspice gives them: |Vo/Vi| and a phase in (-180, 180];
    // two of them moved by a known amount from the closed form.
    void spicePointsAndTheirLargestDifference()
    {
        const double fo = CentreFrequency(Designed.R, Designed.C);
        std::vector<double> f, magnitude, phase;
        for (double x : {0.05, 0.5, 1.0, 1.02, 7.0}) {
            double m = 0, p = 0;
            FilterResponse(x * fo, Designed.C, Designed.R, Designed.K(), m, p);
            f.push_back(x * fo);
            magnitude.push_back(m);
            phase.push_back(p);
        }
        magnitude[1] *= std::pow(10.0, 0.25 / 20); // 0.25 dB too high
        phase[3] = phase[3] - 1.5 - 360;           // 1.5 degrees low, a turn away
        m_window->showSpicePoints(f, magnitude, phase);
        QCOMPARE(label("bodeSpice")->text(), local("Scarto massimo rispetto a ngspice: 0.25 dB, 1.5°"));
        QVERIFY(label("bodeSpice")->isVisible());
        // Drawn on the curve's branch, in dB.
        const SpicePoints& drawn = m_window->scene().spicePoints();
        QCOMPARE(drawn.f.size(), std::size_t(5));
        QVERIFY(std::fabs(drawn.phase[3] - (phase[3] + 360)) < 1e-9);
        QVERIFY(std::fabs(drawn.db[0] - 20 * std::log10(magnitude[0])) < 1e-12);
        // The next circuit or amplifier clears them.
        m_window->setCircuit(Designed);
        QVERIFY(m_window->scene().spicePoints().empty());
        QVERIFY(label("bodeSpice")->isHidden());
        m_window->showSpicePoints(f, magnitude, phase);
        realAmp()->click();
        QVERIFY(m_window->scene().spicePoints().empty());
        // What is not a point is passed over.
        m_window->showSpicePoints({fo, -1, fo, 2 * fo}, {1, 1, std::nan(""), 0}, {0, 0, 0, 0});
        QCOMPARE(m_window->scene().spicePoints().f.size(), std::size_t(1));
    }

    // One point off the curves: the picture changes at its two rings (and
    // in the legend, which gains the "ngspice" row) and nowhere else.
    void aSpicePointIsPaintedWhereItBelongs()
    {
        const BodeScene& scene = m_window->scene();
        const QImage before = painted(scene);
        const double fo = CentreFrequency(Designed.R, Designed.C);
        const double f = fo / 10, db = scene.topDb() - 30, degrees = 10;
        m_window->showSpicePoints({f}, {std::pow(10.0, db / 20)}, {degrees});
        const QImage after = painted(scene);
        QCOMPARE(after.size(), before.size());
        const QRectF plot = BodeScene::plotRect(QRectF(QPointF(0, 0), QSizeF(after.size())));
        // Known pixels: fo/10 a quarter across, 30 dB down half the 60 dB
        // scale, 10 degrees just above the middle of -180 .. 180.
        const double x = plot.left() + plot.width() / 4;
        const QPointF ring[] = {{x, plot.top() + plot.height() / 2}, {x, plot.top() + plot.height() * (180 - 10) / 360}};
        int near[2] = {0, 0};
        for (int py = 0; py < after.height(); ++py)
            for (int px = 0; px < after.width(); ++px) {
                if (after.pixel(px, py) == before.pixel(px, py))
                    continue;
                const QPointF p(px + 0.5, py + 0.5);
                bool placed = false;
                for (int k = 0; k < 2; ++k)
                    if (QLineF(p, ring[k]).length() <= 4.5) {
                        ++near[k];
                        placed = true;
                    }
                const bool legend = px > plot.center().x() && py < plot.top() + 120;
                QVERIFY2(placed || legend, qPrintable(QStringLiteral("%1, %2").arg(px).arg(py)));
            }
        QVERIFY(near[0] > 0 && near[1] > 0);
    }

    // The real amplifier's netlist run in ngspice and drawn over its own
    // curve: the points lie on it (about 2e-8 dB and 3e-7 degrees off).
    void ngspicePointsLieOnTheRealCurve()
    {
        if (ngspiceProgram().isEmpty())
            QSKIP("ngspice is not installed (scripts/setup test installs it)");
        realAmp()->click();
        const std::optional<Amplifier> amplifier = m_window->realAmplifier();
        QVERIFY(amplifier);
        NetlistOptions options;
        options.gainBandwidth = amplifier->gbw;
        options.openLoopGain = amplifier->a0;
        const std::atomic<bool> cancel = false;
        const SpiceRun run =
            runNgspice(SpiceNetlist(Designed, CentreFrequency(Designed.R, Designed.C), options), cancel);
        QCOMPARE(run.status, SpiceRun::Done);
        std::vector<double> f, magnitude, phase;
        for (const SpicePoint& p : run.points) {
            f.push_back(p.f);
            magnitude.push_back(p.magnitude);
            phase.push_back(p.phaseDegrees);
        }
        m_window->showSpicePoints(f, magnitude, phase);
        const SpicePoints& drawn = m_window->scene().spicePoints();
        QCOMPARE(drawn.f.size(), run.points.size());
        QVERIFY(drawn.f.size() > 700); // 200 a decade over four decades
        QVERIFY2(drawn.worstDb < 1e-6 && drawn.worstDegrees < 1e-5,
                 qPrintable(QStringLiteral("%1 dB, %2°").arg(drawn.worstDb).arg(drawn.worstDegrees)));
        QVERIFY(label("bodeSpice")->text().startsWith(QStringLiteral("Scarto massimo rispetto a ngspice: ")));
    }

    void realAmplifierAsTheFieldsReadIt()
    {
        QVERIFY(!m_window->realAmplifier());
        realAmp()->click();
        QCOMPARE(m_window->realAmplifier()->gbw, 1e6);
        QCOMPARE(m_window->realAmplifier()->a0, 2e5);
        field("bodeGbw")->setText("3E6");
        QCOMPARE(m_window->realAmplifier()->gbw, 3e6);
        for (const char* bad : {"abc", "0", "-1E6", "", "1E400"}) {
            field("bodeGbw")->setText(bad);
            QVERIFY2(!m_window->realAmplifier(), bad);
        }
        field("bodeGbw")->setText("1E6");
        field("bodeA0")->setText("0.0");
        QVERIFY(!m_window->realAmplifier());
        QVERIFY(m_messages.isEmpty());
        field("bodeA0")->setText("2E5");
        realAmp()->click();
        QVERIFY(!m_window->realAmplifier());
    }

    void reportSection()
    {
        FormBode empty;
        QVERIFY(!empty.reportSection());
        // Made and given a circuit but never shown, as when a design file
        // brings the amplifier's settings: the picture at the plot's own size.
        empty.setCircuit(Designed);
        QVERIFY(empty.reportSection());
        QCOMPARE(empty.exportSize(), QSize(900, 520));

        realAmp()->click();
        const std::optional<ReportSection> section = m_window->reportSection();
        QVERIFY(section);
        QCOMPARE(section->heading, QStringLiteral("Diagramma di Bode"));
        QStringList paragraphs;
        const ExportablePlot* plot = nullptr;
        QList<QPair<QString, QString>> rows;
        for (const ReportBlock& block : section->blocks) {
            if (block.kind == ReportBlock::Paragraph)
                paragraphs << block.text;
            if (block.kind == ReportBlock::Plot)
                plot = block.plot;
            if (block.kind == ReportBlock::Rows)
                rows += block.rows;
        }
        QCOMPARE(plot, static_cast<const ExportablePlot*>(m_window.get()));
        for (const char* name : {"bodeFigures", "bodeRealFigures", "bodeMinimumGbw"})
            QVERIFY2(paragraphs.contains(label(name)->text()), name);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], (QPair<QString, QString>("fo", label("bodeMarkerFo")->text())));

        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("poppler-utils is not installed (scripts/setup test installs it)");
        QTemporaryDir dir;
        QFile pdf(dir.filePath("relazione.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        QVERIFY(writeReport(pdf, QStringLiteral("Relazione"), QStringLiteral("oggi"), {*section}));
        pdf.close();
        QProcess text;
        text.start("pdftotext", {pdf.fileName(), "-"});
        QVERIFY(text.waitForFinished(20000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& expected : {QStringLiteral("Diagramma di Bode"), label("bodeFigures")->text(),
                                        QStringLiteral("Con questo amplificatore"), QStringLiteral("10 kHz")})
            QVERIFY2(words.contains(expected), qPrintable(expected + "\n" + words));
    }

    // ---- in English ----

    // What the plot paints, in English: the legend, the cut scale's note,
    // the notices instead of a curve; the numbers keep the regional
    // separator.
    void paintedTextsInEnglish_data()
    {
        QTest::addColumn<double>("RB");
        QTest::addColumn<double>("gbw");
        QTest::addColumn<QStringList>("expected");
        const auto u = [](const char* s) { return QStringLiteral("painted: ") + QString::fromUtf8(s); };
        // A = 20 log10(K / (4 - K)) = 34.90 dB at K = 3.9293: the scale's
        // 60 dB end 25.10 dB below zero.
        QTest::newRow("real amplifier, pinned, ngspice")
            << 29293.0 << 1e6
            << QStringList{u("ideal amplifier"), u("real amplifier"), u("with the real amplifier"),
                           u("magnitude cut below -25#10 dB"), u("ngspice"), u("fo"), u("-3 dB")};
        QTest::newRow("unstable with both")
            << 30500.0 << 1e6
            << QStringList{u("unstable circuit: K = 1 + RB/RA is not less than 4"), u("unstable with this amplifier")};
        QTest::newRow("no diagram") << -1.0 << 0.0 << QStringList{u("no plot with these values")};
    }
    void paintedTextsInEnglish()
    {
        QFETCH(double, RB);
        QFETCH(double, gbw);
        QFETCH(QStringList, expected);
        reopenInEnglish();
        BodeScene scene(decimalSeparator());
        // R of 0 gives no diagram.
        scene.setCircuit(Circuit{RB < 0 ? 0.0 : 10000, 1.1254e-8, 10000, std::max(RB, 0.0)});
        if (gbw > 0)
            scene.setAmplifier(Amplifier{gbw, 2e5});
        scene.pin();
        scene.setSpicePoints({1000, 2000, 4000}, {0.9, 55, 0.9}, {80, 0, -80});
        scene.setGroupDelayShown(true);
        const QStringList texts = paintedTexts(scene);
        for (QString text : expected)
            QVERIFY2(texts.contains(text.replace(QLatin1Char('#'), QString::fromStdString(decimalSeparator()))),
                     qPrintable(text + QStringLiteral(" not among\n") + texts.join(QLatin1Char('\n'))));
        const QStringList italian = vorquel::test::italianAmong(texts);
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
    }

    // The report's Bode section in English, written and read back: its
    // heading, its sentences and the page's footer, and no Italian of
    // this section's texts, the plot's included.
    void reportSectionInEnglish()
    {
        reopenInEnglish();
        realAmp()->click();
        m_window->findChild<QCheckBox*>("bodeGroupDelay")->click();
        const std::optional<ReportSection> section = m_window->reportSection();
        QVERIFY(section);
        QCOMPARE(section->heading, QStringLiteral("Bode plot"));
        ReportSubject subject;
        subject.circuit = Designed;
        subject.amplifier = Amplifier{1e6, 2e5};
        const std::optional<ReportSection> ofSubject = m_window->reportSectionOf(subject);
        QVERIFY(ofSubject);
        QVERIFY2(ofSubject->heading.startsWith(QStringLiteral("Bode plot: R = 10 kΩ")), qPrintable(ofSubject->heading));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("poppler-utils is not installed (scripts/setup test installs it)");
        QTemporaryDir dir;
        QFile pdf(dir.filePath("report.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        QVERIFY(writeReport(pdf, QStringLiteral("Report"), QStringLiteral("today"), {*section}));
        pdf.close();
        const QString words = pdfText(pdf.fileName());
        // pdftotext breaks the lines of a paragraph where the page does.
        const QString joined = QString(words).replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (const QString& expected :
             {QStringLiteral("Bode plot"), QStringLiteral("Magnitude in dB (black) and phase in degrees (red)"),
              QStringLiteral("Dashed: with the real amplifier (GBW 1 MHz"), label("bodeFigures")->text(),
              QStringLiteral("With this amplifier: fo = "), QStringLiteral("Largest group delay: "),
              QStringLiteral("ideal amplifier"), QStringLiteral("Page 1 of 1")})
            QVERIFY2(joined.contains(expected), qPrintable(expected + "\n" + words));
        QStringList lines;
        for (const QString& line : words.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << QStringLiteral("pdf: ") + line;
        const QStringList italian = vorquel::test::italianAmong(lines);
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestBodeExport)
#include "tst_bodeexport.moc"
