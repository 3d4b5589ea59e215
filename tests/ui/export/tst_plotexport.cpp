// The graph windows' exports, driven through their actions as the context
// menu and the shortcuts run them, with the file dialog replaced: the CSV
// reads back to the samples bit for bit, the PNG and SVG show the curve;
// every plot's picture with or without its title and legend, as the save
// dialog's check box says, and its SVG naming installed font families.
// Run with a point and under an Italian regional setting (the CSV keeps
// its point). The commands, dialogs and messages in English too.
#include "csvread.h"
#include "english.h"
#include "exportable.h"
#include "formbode.h"
#include "language.h"
#include "longwork.h"
#include "plotexport.h"
#include "savechooser.h"
#include "savedialog.h"
#include "shown.h"
#include "window.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QImage>
#include <QPainter>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <charconv>
#include <cstring>

using namespace vorquel::ui;
using testing::Window;

using testing::csvNumber;
using testing::sameBits;

using testing::SaveChooser;

namespace {

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// Draws the graph by pressing the form's own controls in order: N goes into field 10 and the 20fo
// view is chosen before Command6 draws. The result is the graph of 0 to 2fo, or with `panoramic`
// the 20fo window. Both are reached through w.form, so callers keep `w` alive while they use the
// pointer.
GraphWindow* drawDefaults(Window& w, const QString& N = QStringLiteral("1000"), bool panoramic = false)
{
    w.click("Command1");
    w.type(10, N);
    if (panoramic)
        w.view20fo();
    w.click("Command6");
    return panoramic ? static_cast<GraphWindow*>(w.form.form3()) : w.form.form2();
}

// Runs an action by its object name, wherever it sits below the window. The action must exist: the
// pointer found is used unchecked, so a mistyped name crashes the test instead of failing it.
void trigger(QWidget* window, const char* action)
{
    window->findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

// The pixels of the colour (or, smoothed, near it) inside the grid of a plot
// painted at `scale` times its size.
QRect colourInside(const QImage& image, int scale, QColor colour)
{
    // Starts null and grows by union into the bounding box of the matches. With no match it stays
    // null and its top() is 0, which the callers' lower limits of 62 and 30 reject.
    QRect found;
    // The bounds skip the labels around the grid and assume an image of at least 740 x 520 times
    // the scale; the full plot is 817 x 563.
    for (int y = 0; y < 520 * scale; ++y)
        for (int x = 20 * scale; x < 740 * scale; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel distances are summed. Against black, a grey of 60, 60, 60 gives
            // 180 and counts, while 70, 70, 70 gives 210 and does not; pure red or green gives
            // 255, so the coloured lines are never taken for the curve.
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 200)
                found |= QRect(x, y, 1, 1);
        }
    return found;
}

// The window of one of the plots, drawn as a person draws it: the graph
// 2fo, the Bode view, the tolerance analysis after a short run.
QWidget* plotWindow(Window& w, const QString& which)
{
    if (which == "graph")
        return drawDefaults(w);
    w.click("Command1");
    w.choose(which == "Bode" ? "actionBode" : "actionTolerance");
    const QString name = which == "Bode" ? "FormBode" : "FormTolerance";
    // The Bode and tolerance windows are looked up among the application's top-level widgets by
    // object name. Only a visible one is accepted, since a hidden window may carry the same name.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name && top->isVisible()) {
            if (which == "tolerance") {
                top->findChild<QLineEdit*>("toleranceRuns")->setText("500");
                auto* run = top->findChild<QPushButton*>("toleranceRun");
                run->click();
                // The run button being enabled again is taken as the end of the run. qWaitFor
                // keeps events going meanwhile, and after 20 seconds the window is given up.
                if (!QTest::qWaitFor([run] { return run->isEnabled(); }, 20000))
                    return nullptr;
            }
            return top;
        }
    return nullptr;
}

// Rows of `image` from `top` to `bottom` (exclusive) that hold a pixel of the colour.
int rowsWithColour(const QImage& image, int top, int bottom, QColor colour)
{
    int rows = 0;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 60) {
                ++rows;
                break;
            }
        }
    return rows;
}

// A plot that has nothing to export and says so in the words every plot has.
struct NothingToExport : ExportablePlot {
    QString exportName() const override { return QStringLiteral("nulla"); }
    QSize exportSize() const override { return {10, 10}; }
    void paintExport(QPainter&) const override {}
    bool hasExportData() const override { return false; }
    bool writeCsv(vorquel::CsvWriter&, const std::atomic<bool>&) const override { return false; }
};

} // namespace

// The export tests mostly follow one path: build a Window, draw, put the file name in a
// SaveChooser, trigger the action, then read back the file and w.messages. A slot ending in _data
// supplies the rows for the slot of the same name, and Qt Test runs that slot once per row.
class TestPlotExport : public QObject {
    Q_OBJECT

private slots:
    void theWindowOffersBothExports()
    {
        Window w;
        GraphWindow* g = drawDefaults(w);
        auto* image = g->findChild<QAction*>("actionSaveImage");
        auto* data = g->findChild<QAction*>("actionExportCsv");
        QVERIFY(image && data);
        QCOMPARE(image->text(), QString::fromUtf8("Salva immagine…"));
        QCOMPARE(data->text(), QString::fromUtf8("Esporta dati (CSV)…"));
        QCOMPARE(image->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(data->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        // With this policy Qt builds the context menu from the widget's own actions, so both must
        // be added to the picture itself and not only to the window.
        QCOMPARE(g->picture1()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(g->picture1()->actions().contains(image) && g->picture1()->actions().contains(data));
    }

    void csvReadsBackBitForBit_data()
    {
        QTest::addColumn<QString>("N");
        QTest::addColumn<bool>("panoramic");
        QTest::addColumn<int>("rows");
        // The row counts follow 2N + 2: 2002 for N 1000, 7 for 2.5 and 8 for 3. In the 20fo view
        // the step is ten times as wide over a range ten times as long, so the counts stay the
        // same.
        QTest::newRow("2fo, N 1000: 2002 samples") << "1000" << false << 2002;
        QTest::newRow("2fo, N 2.5: samples 0 to 6") << "2.5" << false << 7;
        QTest::newRow("2fo, N 3: a step not exact in binary") << "3" << false << 8;
        QTest::newRow("20fo, N 1000: 2002 samples") << "1000" << true << 2002;
        QTest::newRow("20fo, N 3: a step not exact in binary") << "3" << true << 8;
    }
    void csvReadsBackBitForBit()
    {
        QFETCH(QString, N);
        QFETCH(bool, panoramic);
        QFETCH(int, rows);
        Window w;
        GraphWindow* g = drawDefaults(w, N, panoramic);
        QTemporaryDir dir;
        SaveChooser chooser;
        chooser.answer = dir.filePath("dati.csv");
        trigger(g, "actionExportCsv");
        QVERIFY(w.messages.isEmpty());
        QFile file(chooser.answer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.endsWith("\r\n"));
        QList<QByteArray> lines = text.split('\n');
        // The text ends with a line break, so splitting at '\n' leaves an empty last piece. It is
        // dropped before counting, and what remains is the header plus one line per sample.
        lines.removeLast();
        QCOMPARE(lines.size(), rows + 1);
        // The split removes only '\n', so each line still ends in '\r'; the header is compared
        // with it and the data lines have it chopped off below.
        QCOMPARE(lines[0], QByteArray("f_Hz,modulo,fase_gradi\r"));
        const Form1::State& s = w.form.state();
        // Sample i at the frequency reached by adding step i + 1 times.
        const double step = (panoramic ? 10 : 1) * s.Fo / N.toDouble();
        // The frequency is accumulated on purpose. Computing (i + 1) * step rounds once instead of
        // at each addition, and for N 3, whose step is not exact, the last bits could differ and
        // fail the comparison.
        double f = 0;
        for (int i = 0; i < rows; ++i) {
            f = f + step;
            const QList<QByteArray> cols = lines[i + 1].chopped(1).split(',');
            // Three columns also prove the decimal point: under an Italian setting a decimal comma
            // would split the numbers into more pieces.
            QCOMPARE(cols.size(), 3);
            QVERIFY2(sameBits(csvNumber(cols[0]), f), cols[0].constData());
            QVERIFY2(sameBits(csvNumber(cols[1]), s.GainSamples[std::size_t(i)]), cols[1].constData());
            QVERIFY2(sameBits(csvNumber(cols[2]), s.PhaseSamples[std::size_t(i)]), cols[2].constData());
        }
    }

    void pngIsThePlotAtTwiceItsScale()
    {
        Window w;
        GraphWindow* g = drawDefaults(w);
        QTemporaryDir dir;
        SaveChooser chooser;
        chooser.answer = dir.filePath("grafico.png");
        QTest::keyClick(g, Qt::Key_S, Qt::ControlModifier); // the shortcut, as the user presses it
        // The shortcut may already have run the export. Checking `asked` keeps the action from
        // being triggered a second time.
        if (chooser.asked == 0)
            trigger(g, "actionSaveImage"); // no active window offscreen: the action itself
        QVERIFY(w.messages.isEmpty());
        const QImage image(chooser.answer);
        QCOMPARE(image.size(), QSize(2 * 817, 2 * 563));
        // The peak on the Gmax line (row 32 on the screen) above fo (column 374).
        const QRect black = colourInside(image, 2, Qt::black);
        // Row 32 at twice the scale covers rows 64 and 65; the range allows two more on either
        // side for smoothing.
        QVERIFY2(black.top() >= 62 && black.top() <= 67, qPrintable(QString::number(black.top())));
        // Column 374 doubled is 748, and eight pixels are allowed each way. Only exact black is
        // tested here, so softened edge pixels do not matter.
        for (int x = 40; x < 1480; ++x) // the peak's row is black only above fo (column 2 x 374)
            if (image.pixelColor(x, black.top()) == Qt::black)
                QVERIFY2(x >= 740 && x <= 756, qPrintable(QString::number(x)));
        // At 15 twips to the pixel the line runs from column 146 to 608, so the scan from 150 to
        // 600 stays inside it. Each exact green pixel adds one. The gaps in the dash pattern and
        // the uncertain row are why 300 is enough out of 3600 pixels scanned.
        int green = 0; // the dash-dot Gmax line, 2190 .. 9120 twips on row 32
        for (int y = 63; y <= 66; ++y)
            for (int x = 2 * 150; x < 2 * 600; ++x)
                green += image.pixelColor(x, y) == QColor(0, 255, 0);
        QVERIFY2(green > 300, qPrintable(QString::number(green)));
    }

    void svgIsAVectorDrawingOfTheSamePlot_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::newRow("2fo") << false;
        QTest::newRow("20fo") << true;
    }
    void svgIsAVectorDrawingOfTheSamePlot()
    {
        QFETCH(bool, panoramic);
        Window w;
        GraphWindow* g = drawDefaults(w, QStringLiteral("1000"), panoramic);
        QTemporaryDir dir;
        SaveChooser chooser;
        chooser.answer = dir.filePath("grafico.svg");
        trigger(g, "actionSaveImage");
        QVERIFY(w.messages.isEmpty());
        QFile file(chooser.answer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        // A polyline element shows that the curve is stored as a vector shape; an embedded bitmap
        // would not contain one.
        QVERIFY(svg.contains("<polyline"));
        QVERIFY(svg.contains("Gmax")); // labels as text
        QSvgRenderer renderer(chooser.answer);
        QVERIFY(renderer.isValid());
        QImage image(817, 563, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the SVG need not paint its whole background, so
        // the white fill gives the colour search a known ground.
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, 817, 563));
        painter.end();
        // The peak at row 32; the antialiased tip of the sharp spike, drawn
        // with a one-pixel pen, stays lighter than black for a few rows.
        const QRect black = colourInside(image, 1, Qt::black);
        QVERIFY2(black.top() >= 30 && black.top() <= 38, qPrintable(QString::number(black.top())));
    }

    // The dialog offers the title and legend, on; the picture has them
    // over and under the plot as answered, and none without.
    void pictureCarriesTitleAndLegend_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("titled");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("legend");
        QTest::addColumn<QColor>("swatch"); // a legend's colour, under the plot
        // These strings must match the text elements of the SVG in full. The Bode row has an empty
        // list and an invalid colour, which the test reads as no legend.
        const QStringList graph{"|Vo/Vi|", "fase"};
        const QStringList tolerance{"nominale", "mediana", "5 % e 95 %", "min e max", "finestra di accettazione",
                                    "valore nominale"};
        const QString tolTitle = u8("Analisi delle tolleranze");
        for (bool titled : {true, false}) {
            const char* on = titled ? ", titled" : ", bare";
            QTest::newRow(qPrintable(QStringLiteral("graph 2fo") + on))
                << "graph" << titled << u8("|Vo/Vi| e fase da 0 a 2fo") << graph << QColor(255, 0, 0);
            QTest::newRow(qPrintable(QStringLiteral("Bode") + on))
                << "Bode" << titled << u8("Diagramma di Bode") << QStringList{} << QColor();
            QTest::newRow(qPrintable(QStringLiteral("tolerance") + on))
                << "tolerance" << titled << tolTitle << tolerance << QColor(200, 0, 0);
        }
    }
    void pictureCarriesTitleAndLegend()
    {
        QFETCH(QString, which);
        QFETCH(bool, titled);
        QFETCH(QString, title);
        QFETCH(QStringList, legend);
        QFETCH(QColor, swatch);
        Window w;
        QWidget* window = plotWindow(w, which);
        QVERIFY(window);
        const auto* plot = dynamic_cast<const ExportablePlot*>(window);
        const ExportablePlot* exportable = plot;
        // The graph and Bode windows are themselves the exportable plot. The tolerance window
        // instead holds it in a child widget, so the cast is tried again there. If that child is
        // missing the cast of null gives null, and the check below fails cleanly.
        if (!exportable)
            exportable = dynamic_cast<const ExportablePlot*>(window->findChild<QWidget*>("tolerancePictures"));
        QVERIFY(exportable);
        const QSize bare = exportable->exportSize();
        QTemporaryDir dir;
        SaveChooser chooser;
        chooser.optionAnswer = titled;
        chooser.answer = dir.filePath("disegno.svg");
        trigger(window, "actionSaveImage");
        QVERIFY(w.messages.isEmpty());
        QVERIFY(chooser.optionOffered);
        QCOMPARE(chooser.offeredOption.text, u8("Con titolo e legenda"));
        // The box is offered on in the bare rows too: optionAnswer is only the reply given, not
        // the state the dialog starts with.
        QVERIFY(chooser.offeredOption.checked);
        QFile file(chooser.answer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        // Counts text elements whose whole content is `t`, apart from surrounding space. So
        // "nominale" is not found inside "valore nominale", nor "fase" inside the title. The
        // escape is needed for "|Vo/Vi|", whose bars would otherwise mean alternatives in the
        // pattern.
        const auto texts = [&svg](const QString& t) {
            return svg.count(QRegularExpression(QStringLiteral(">\\s*%1\\s*</text>").arg(QRegularExpression::escape(t.toHtmlEscaped()))));
        };
        QCOMPARE(texts(title) > 0, titled);
        for (const QString& entry : legend)
            QVERIFY2((texts(entry) > 0) == titled, qPrintable(entry));

        chooser.answer = dir.filePath("disegno.png");
        trigger(window, "actionSaveImage");
        QVERIFY(w.messages.isEmpty());
        // Both pictures are brought to one 32-bit format so that their rows can be compared byte
        // by byte.
        const QImage image = QImage(chooser.answer).convertToFormat(QImage::Format_RGB32);
        // The third save is bare in every row, titled or not, and serves as the reference for the
        // picture saved before it.
        chooser.optionAnswer = false;
        chooser.answer = dir.filePath("nudo.png");
        trigger(window, "actionSaveImage");
        const QImage plain = QImage(chooser.answer).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(plain.size(), 2 * bare);
        // Title and legend may add height but no width. The row comparison below also relies on
        // this, because it reads the same number of bytes from both images.
        QCOMPARE(image.width(), plain.width());
        if (!titled) {
            QCOMPARE(image, plain);
            return;
        }
        // The bare plot lies in the titled picture, below a band with the
        // title's black and above one with the legend's colours.
        int top = -1;
        for (int off = 0; off + plain.height() <= image.height() && top < 0; ++off) {
            bool same = true;
            for (int y = 0; y < plain.height() && same; y += 7)
                same = std::memcmp(image.constScanLine(off + y), plain.constScanLine(y), std::size_t(plain.bytesPerLine())) == 0;
            if (same)
                top = off;
        }
        // The title band needs at least 15 pixels at normal scale, 30 in the doubled PNG. The same
        // limit catches the -1 of a failed search.
        QVERIFY2(top >= 2 * 15, qPrintable(QString::number(top)));
        QVERIFY(rowsWithColour(image, 0, top, Qt::black) >= 2 * 8);
        const int bottom = top + plain.height();
        // Something lies below the plot exactly when there is a legend: the Bode picture has to
        // end with the plot's last row.
        QCOMPARE(image.height() > bottom, !legend.isEmpty());
        if (swatch.isValid()) {
            QVERIFY(rowsWithColour(image, bottom, image.height(), swatch) >= 1);
            // The swatch alone would not show that the entries are written, so black lettering at
            // least 16 doubled rows high is required too.
            QVERIFY(rowsWithColour(image, bottom, image.height(), Qt::black) >= 2 * 8);
        }
    }

    // Every font-family an SVG names is one the machine has, so the text
    // is drawn with the face the program drew it with.
    void svgNamesInstalledFonts_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("titled");
        for (const char* which : {"graph", "Bode", "tolerance"})
            for (bool titled : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(which, titled ? ", titled" : ", bare")))
                    << which << titled;
    }
    void svgNamesInstalledFonts()
    {
        QFETCH(QString, which);
        QFETCH(bool, titled);
        Window w;
        QWidget* window = plotWindow(w, which);
        QVERIFY(window);
        QTemporaryDir dir;
        SaveChooser chooser;
        chooser.optionAnswer = titled;
        chooser.answer = dir.filePath("disegno.svg");
        trigger(window, "actionSaveImage");
        QFile file(chooser.answer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        const QStringList installed = QFontDatabase::families();
        // The captured value is compared whole with the installed names, so a comma-separated list
        // or a generic name passes only if the machine reports a family called exactly that.
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("font-family=\"([^\"]*)\"")).globalMatch(svg);
        int named = 0;
        while (it.hasNext()) {
            const QString family = it.next().captured(1);
            ++named;
            QVERIFY2(installed.contains(family), qPrintable(family));
        }
        // Without this an SVG that names no font would pass, as the loop would have nothing to
        // check.
        QVERIFY(named > 0);
    }

    // Qt's own dialog shows the check box, on; turned off, the picture is
    // the bare plot.
    void theDialogHoldsTheCheckBox()
    {
        Window w;
        GraphWindow* g = drawDefaults(w);
        QTemporaryDir dir;
        const QString path = dir.filePath("dialogo.png");
        // An empty chooser takes the replacement away, so the save goes through the real dialog.
        setSaveFileChooser({});
        QString text;
        bool checked = false;
        bool answered = false;
        // Queued before the action is triggered, because the dialog blocks inside trigger(). The
        // timer fires in the dialog's own event loop, while the locals captured by reference are
        // still alive.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // With no file dialog open `answered` stays false, and the test fails after trigger()
            // returns.
            if (!dialog)
                return;
            auto* box = dialog->findChild<QCheckBox*>("saveDialogOption");
            if (box) {
                text = box->text();
                checked = box->isChecked();
                box->setChecked(false);
            }
            dialog->selectFile(path);
            answered = true;
            // QFileDialog declares accept() protected, while in QDialog it is public. The call
            // through the base is virtual and still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
        trigger(g, "actionSaveImage");
        QVERIFY(answered);
        QCOMPARE(text, u8("Con titolo e legenda"));
        QVERIFY(checked);
        // The size of the bare plot shows that the cleared box was obeyed, since a title would
        // have made the picture taller.
        QCOMPARE(QImage(path).size(), QSize(2 * 817, 2 * 563));
    }

    void aFailedWriteSaysWhyAndLeavesNoFile()
    {
        Window w;
        GraphWindow* g = drawDefaults(w);
        QTemporaryDir dir;
        SaveChooser chooser;
        // The folder "manca" is never created, so the file cannot be opened for writing.
        chooser.answer = dir.filePath("manca/dati.csv");
        trigger(g, "actionExportCsv");
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].startsWith(QStringLiteral("Impossibile salvare il file")));
        QVERIFY(w.messages[0].contains(QStringLiteral("la cartella non esiste")));
        QVERIFY(!QFile::exists(chooser.answer));
        // A folder of that name is left as it is.
        w.messages.clear();
        chooser.answer = dir.filePath("cartella.png");
        QVERIFY(QDir(dir.path()).mkdir("cartella.png"));
        trigger(g, "actionSaveImage");
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].contains(QString::fromUtf8("c'è una cartella con questo nome")));
        QVERIFY(QFileInfo(chooser.answer).isDir());
    }

    void theDialogOpensWhereTheLastSaveWent()
    {
        Window w;
        GraphWindow* g = drawDefaults(w);
        QTemporaryDir dir;
        SaveChooser chooser;
        chooser.answer = dir.filePath("primo.csv");
        trigger(g, "actionExportCsv");
        chooser.answer.clear(); // the user gives up: nothing is written, nothing said
        trigger(g, "actionSaveImage");
        // The second dialog starts in the folder of the first save, with a name and extension of
        // its own. Giving up in it leaves the remembered folder unchanged.
        QCOMPARE(chooser.offered, dir.filePath("grafico_2fo.png"));
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(lastSaveFolder(), dir.path());
    }

    void anEmptyPlotHasNothingToSave()
    {
        Window w;
        // Built directly and never drawn, so it has no samples. The Window is still needed, as its
        // `messages` records what is said.
        Form3 empty;
        SaveChooser chooser;
        trigger(&empty, "actionExportCsv");
        QCOMPARE(w.messages, QStringList{QString::fromUtf8("Il grafico è vuoto: disegnalo prima con \"Grafico di Vo/Vi\".")});
        // Zero means the check for data comes before the dialog: nobody is asked for a name that
        // cannot be used.
        QCOMPARE(chooser.asked, 0);
        // A Bode view of a circuit without a curve (fo beyond the doubles)
        // says so in its own words.
        vorquel::ui::FormBode bode;
        // Each 1e-300 is a valid double, but the product of two, 1e-600, underflows to 0.
        bode.setCircuit({1e-300, 1e-300, 10000, 10000});
        w.messages.clear();
        trigger(&bode, "actionSaveImage");
        QCOMPARE(w.messages, QStringList{QString::fromUtf8("Il diagramma è vuoto: questo circuito non ha una curva da disegnare.")});
        QCOMPARE(chooser.asked, 0);
    }

    // ---- in English ----

    // The plot's two commands, what their dialogs offer and what they say
    // when a file cannot be written or there is nothing to save.
    void exportsInEnglish()
    {
        // The language is set before the windows are built, so that their texts are created in
        // English.
        QVERIFY(useLanguage(Language::English));
        // A failed QCOMPARE or QVERIFY returns from the slot at once. The guard restores Italian
        // on that path too, otherwise the later tests would run in English.
        const auto italianAgain = qScopeGuard([] { useLanguage(Language::Italian); });
        Window w;
        GraphWindow* g = drawDefaults(w);
        QCOMPARE(g->findChild<QAction*>("actionSaveImage")->text(), QString::fromUtf8("Save image…"));
        QCOMPARE(g->findChild<QAction*>("actionExportCsv")->text(), QString::fromUtf8("Export data (CSV)…"));
        QStringList offered;
        QTemporaryDir dir;
        // Given without an extension on purpose: the messages expected below name data.png and
        // data.csv, so the export completes the name by the kind of file. The chooser captures
        // this variable by reference, and assigning to it later changes the next reply.
        QString answer = dir.filePath("missing/data");
        setSaveFileChooser([&](QWidget*, const QString& caption, const QString&, const QString& filter,
                               SaveOption* option) {
            offered << QStringLiteral("caption: ") + caption << QStringLiteral("filter: ") + filter;
            if (option)
                offered << QStringLiteral("option: ") + option->text;
            return answer;
        });
        // Declared after the variables the chooser refers to, so it is destroyed first and no
        // chooser is left holding references to dead locals.
        const auto chooserAgain = qScopeGuard([] { setSaveFileChooser({}); });
        trigger(g, "actionSaveImage");
        trigger(g, "actionExportCsv");
        // Five entries for two dialogs: the image dialog passes an option, the CSV dialog passes
        // none.
        QCOMPARE(offered, (QStringList{"caption: Save image", "filter: PNG image (*.png);;SVG vector drawing (*.svg)",
                                       "option: With title and legend", "caption: Export data",
                                       "filter: CSV data (*.csv)"}));
        answer = dir.filePath("folder.png");
        QVERIFY(QDir(dir.path()).mkdir("folder.png"));
        trigger(g, "actionSaveImage");
        // Messages were not cleared in between, so the list holds all three failures in the order
        // of the triggers.
        QCOMPARE(w.messages,
                 (QStringList{QStringLiteral("Cannot save the file \"%1\": the folder does not exist.")
                                  .arg(QDir::toNativeSeparators(dir.filePath("missing/data.png"))),
                              QStringLiteral("Cannot save the file \"%1\": the folder does not exist.")
                                  .arg(QDir::toNativeSeparators(dir.filePath("missing/data.csv"))),
                              QStringLiteral("Cannot save the file \"%1\": there is a folder with this name.")
                                  .arg(QDir::toNativeSeparators(answer))}));
        w.messages.clear();
        Form3 empty;
        trigger(&empty, "actionExportCsv");
        // Form3 words its own hint about drawing first; this plot gets the general sentence. The
        // temporary lives until the call has returned.
        saveImageOf(g, NothingToExport());
        QCOMPARE(w.messages, (QStringList{"The graph is empty: draw it first with \"Graph of Vo/Vi\".",
                                          "The graph is empty: there is nothing to save."}));
        QStringList texts = offered;
        for (const QString& message : w.messages)
            texts << QStringLiteral("message: ") + message;
        // Captions, filters, the option and the last two messages are searched together for
        // leftover Italian, and the offending texts are printed if there are any.
        const QStringList italian = vorquel::test::italianAmong(texts);
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
    }

    // The progress window of long work says "Cancel", and it cancels.
    void progressInEnglish()
    {
        QVERIFY(useLanguage(Language::English));
        const auto italianAgain = qScopeGuard([] { useLanguage(Language::Italian); });
        QString button;
        // runWithProgress blocks until the work ends, so the button has to be pressed from a timer
        // started beforehand. That works because events are still handled while the work sleeps.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(top); progress && progress->isVisible())
                    for (QPushButton* cancel : progress->findChildren<QPushButton*>()) {
                        button = cancel->text();
                        cancel->click();
                    }
        });
        poll.start(20);
        // The work returns true even when cancelled, so a false `done` can only come from the
        // cancellation itself. The ten-second limit ends the loop if nobody presses the button;
        // `done` is then true and the test fails instead of hanging.
        const bool done = runWithProgress(nullptr, QStringLiteral("Working…"), [](const std::atomic<bool>& cancel) {
            for (QDeadlineTimer end(10000); !cancel && !end.hasExpired();)
                QThread::msleep(5);
            return true;
        });
        QVERIFY(!done);
        QCOMPARE(button, QStringLiteral("Cancel"));
    }
};

// Supplies main(), with the application object the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestPlotExport)
#include "tst_plotexport.moc"
