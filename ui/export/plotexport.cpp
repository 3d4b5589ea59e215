/*
 * Saves a plot as a PNG or SVG picture or as CSV, and gives a window the actions and shortcuts
 * that do so. An action asks for a path, and saveFile() then hands an open device to
 * writePlotImage() or writePlotCsv(). Pictures are drawn on the calling thread, while CSV runs on
 * a worker behind a cancellable progress dialog. Decoration lays out the title and legend from the
 * plot and its width. It is built once to size the picture and again to paint it, so the plot must
 * give the same title, legend and size both times.
 */
#include "plotexport.h"

#include "csv.h"
#include "exportable.h"
#include "exporttext.h"
#include "look.h"
#include "longwork.h"
#include "message.h"
#include "savedialog.h"
#include "savefile.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>

namespace vorquel::ui {

namespace {

// Pixels at the plot's own size, before any scaling for a PNG. EntryGap is counted after each
// entry, the last one in a row included.
constexpr int Pad = 6, SwatchLength = 24, SwatchGap = 6, EntryGap = 18;

// The title's and the legend's fonts, by the families they are drawn with.
QFont titleFont()
{
    QFont font;
    // Sized in pixels, so the title keeps its proportion to the plot whatever resolution the
    // output device reports.
    font.setPixelSize(15);
    font.setBold(true);
    return fontInUse(font);
}

QFont legendFont()
{
    QFont font;
    font.setPixelSize(12);
    return fontInUse(font);
}

// The title and legend of a picture `width` pixels wide: the title's box
// over the plot and the legend's rows under it, each row the entries that
// fit the width side by side.
struct Decoration {
    QString title;
    std::vector<LegendEntry> entries;
    QRect titleBox;
    std::vector<std::vector<std::size_t>> rows;
    int legendHeight = 0;

    // Does all the measuring, so that top() and legendHeight are ready before anything is painted.
    // Without a title or entries, the matching part takes no height.
    Decoration(const ExportablePlot& plot, int width) : title(plot.exportTitle()), entries(plot.exportLegend())
    {
        if (!title.isEmpty()) {
            const QFontMetrics fm(titleFont());
            // The height of 10000 only gives the wrapped title space for its lines; the height
            // really needed is what goes into titleBox.
            const QRect needed = fm.boundingRect(QRect(Pad, Pad, width - 2 * Pad, 10000),
                                                 Qt::AlignHCenter | Qt::TextWordWrap, title);
            titleBox = QRect(Pad, Pad, width - 2 * Pad, needed.height());
        }
        const QFontMetrics fm(legendFont());
        int used = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int w = entryWidth(fm, i);
            // With width 400 a row holds 388 pixels: of three entries 150 wide, two fill 300 and
            // the third would reach 450, so it opens a new row. An entry wider than the room gets
            // a row to itself.
            if (rows.empty() || used + w > width - 2 * Pad) {
                rows.emplace_back();
                used = 0;
            }
            rows.back().push_back(i);
            used += w;
        }
        // Two rows of 20 pixels give 52, with the padding above and below; no entries leave 0,
        // without padding.
        if (!rows.empty())
            legendHeight = int(rows.size()) * rowHeight(fm) + 2 * Pad;
    }

    static int rowHeight(const QFontMetrics& fm) { return fm.height() + 4; }
    int entryWidth(const QFontMetrics& fm, std::size_t i) const
    {
        return SwatchLength + SwatchGap + fm.horizontalAdvance(entries[i].text) + EntryGap;
    }
    // QRect::bottom() is the last row inside the box, hence the + 1: a title 18 high ends at 23
    // and the plot starts at 30.
    int top() const { return title.isEmpty() ? 0 : titleBox.bottom() + 1 + Pad; }

    void paint(QPainter& painter, int width, int plotBottom) const
    {
        painter.save();
        if (!title.isEmpty()) {
            painter.setFont(titleFont());
            painter.setPen(Qt::black);
            painter.drawText(titleBox, Qt::AlignHCenter | Qt::TextWordWrap, title);
        }
        painter.setFont(legendFont());
        const QFontMetrics fm(painter.font());
        int y = plotBottom + Pad;
        for (const std::vector<std::size_t>& row : rows) {
            // Starting at minus one gap cancels the gap after the last entry, so the visible part
            // is centred: entries of 100 and 80 make 162, and in a width of 400 they start at x
            // 119.
            int rowWidth = -EntryGap;
            for (std::size_t i : row)
                rowWidth += entryWidth(fm, i);
            int x = (width - rowWidth) / 2;
            const int middle = y + rowHeight(fm) / 2;
            for (std::size_t i : row) {
                painter.setPen(entries[i].pen);
                painter.drawLine(QPointF(x, middle), QPointF(x + SwatchLength, middle));
                painter.setPen(Qt::black);
                painter.drawText(QRect(x + SwatchLength + SwatchGap, y, fm.horizontalAdvance(entries[i].text) + 2,
                                       rowHeight(fm)),
                                 Qt::AlignLeft | Qt::AlignVCenter, entries[i].text);
                x += entryWidth(fm, i);
            }
            y += rowHeight(fm);
        }
        painter.restore();
    }
};

// The plot, under its title and over its legend when titled; the font the
// painter starts with narrowed to the family in use.
void paintPicture(QPainter& painter, const ExportablePlot& plot, bool titled)
{
    // Set before the branch, so the plot starts from the same font with or without decoration.
    painter.setFont(fontInUse(painter.font()));
    if (!titled) {
        plot.paintExport(painter);
        return;
    }
    const QSize size = plot.exportSize();
    const Decoration decoration(plot, size.width());
    // An SVG has no background of its own, so the strips above and below the plot are painted
    // white here, before the title and legend go on top.
    painter.fillRect(QRect(QPoint(0, 0), plotImageSize(plot, true)), Qt::white);
    decoration.paint(painter, size.width(), decoration.top() + size.height());
    painter.save();
    // The plot paints from (0, 0), so the origin is moved below the title; restore() also drops
    // whatever painter state the plot leaves behind.
    painter.translate(0, decoration.top());
    plot.paintExport(painter);
    painter.restore();
}

} // namespace

// A 600 by 400 plot with its top at 30 and a legend of 52 gives 600 by 482.
QSize plotImageSize(const ExportablePlot& plot, bool titled)
{
    const QSize size = plot.exportSize();
    if (!titled)
        return size;
    const Decoration decoration(plot, size.width());
    return {size.width(), decoration.top() + size.height() + decoration.legendHeight};
}

bool writePlotImage(const ExportablePlot& plot, QIODevice& device, bool svg, bool titled)
{
    const QSize size = plotImageSize(plot, titled);
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&device);
        generator.setSize(size);
        // A view box equal to the size makes one drawing unit one pixel, so the same painting code
        // serves both formats.
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(titled ? plot.exportTitle() : plot.exportName());
        generator.setDescription(QStringLiteral("Vorquel"));
        // Declared after the generator, so it is destroyed first on every way out.
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        paintPicture(painter, plot, titled);
        return painter.end();
    }
    // A screen ratio of 1.5 gives 3, so a 600 by 482 picture becomes 1800 by 1446 pixels. With the
    // ratio set on the image, painting still uses the 600 by 482 coordinates.
    const qreal ratio = 2 * plot.exportPixelRatio();
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        paintPicture(painter, plot, titled);
    }
    // Encoded in memory first: libpng gives up on a failing device by a jump
    // that leaks the image, and the file's write is checked here anyway.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter writer(&png, "png");
    // A device that takes fewer bytes than were encoded counts as a failure.
    return writer.write(image) && device.write(png.data()) == png.size();
}

bool writePlotCsv(const ExportablePlot& plot, QIODevice& device, const std::atomic<bool>& cancel)
{
    CsvWriter writer([&device](std::string_view block) {
        // A short write returns false, which tells the writer that the block did not get through.
        return device.write(block.data(), static_cast<qint64>(block.size())) == static_cast<qint64>(block.size());
    });
    // finish() runs only when all records were written, and cancel is read last, so a cancel that
    // arrives during finish() still makes the result false.
    return plot.writeCsv(writer, cancel) && writer.finish() && !cancel;
}

void saveImageOf(QWidget* window, const ExportablePlot& plot)
{
    if (!plot.hasExportData()) {
        showMessage(window, plot.emptyExportMessage());
        return;
    }
    // The dialog gets a pointer to this option; its checked member is read only after a path has
    // come back.
    SaveOption titled{ExportText::tr("Con titolo e legenda"), true};
    const QString path = chooseSaveFile(window, ExportText::tr("Salva immagine"), plot.exportName() + ".png",
                                        ExportText::tr("Immagine PNG (*.png);;Disegno vettoriale SVG (*.svg)"),
                                        {QStringLiteral("png"), QStringLiteral("svg")}, &titled);
    if (path.isEmpty())
        return;
    // The path's ending picks the format, in either case of letters: "a.SVG" is written as SVG,
    // any other ending as PNG.
    const bool svg = QFileInfo(path).suffix().toLower() == QLatin1String("svg");
    QString reason;
    if (!saveFile(path, [&](QIODevice& device) { return writePlotImage(plot, device, svg, titled.checked); },
                  reason))
        showMessage(window, saveFailedMessage(path, reason.isEmpty() ? ExportText::tr("il disegno non è riuscito")
                                                                     : reason));
}

void saveCsvOf(QWidget* window, const ExportablePlot& plot)
{
    if (!plot.hasExportData()) {
        showMessage(window, plot.emptyExportMessage());
        return;
    }
    const QString path = chooseSaveFile(window, ExportText::tr("Esporta dati"), plot.exportName() + ".csv",
                                        ExportText::tr("Dati CSV (*.csv)"), {QStringLiteral("csv")});
    if (path.isEmpty())
        return;
    QString reason;
    // The worker writes reason and cancelled through references. They are read here only after
    // runWithProgress() has waited for the work to end, so they need no lock.
    bool cancelled = false;
    const bool saved = runWithProgress(window, ExportText::tr("Esportazione dei dati…"),
                                       [&](const std::atomic<bool>& cancel) {
                                           const bool ok = saveFile(
                                               path, [&](QIODevice& d) { return writePlotCsv(plot, d, cancel); },
                                               reason);
                                           // The flag lives inside runWithProgress(), so its value
                                           // is copied out here; a cancelled export then ends
                                           // without an error message.
                                           cancelled = cancel;
                                           return ok;
                                       });
    if (!saved && !cancelled)
        showMessage(window, saveFailedMessage(path, reason.isEmpty() ? ExportText::tr("errore di scrittura")
                                                                     : reason));
}

namespace {

// A field of the window would take Ctrl+E (the end of the line, on X11) or
// Ctrl+S for itself: the plot's two shortcuts go first anywhere in the window.
class PlotShortcutsFirst : public QObject {
public:
    PlotShortcutsFirst(QWidget* window, QList<QKeySequence> keys) : QObject(window), m_window(window), m_keys(std::move(keys))
    {
        // Qt sends ShortcutOverride to the focused widget first, so only a filter on the
        // application sees it ahead of any field. The window owns this object, and Qt drops the
        // filter when it is destroyed.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Other windows, dialogs included, keep their own handling of these keys.
        if (widget->window() != m_window)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence typed(key->keyCombination());
        if (!m_keys.contains(typed))
            return false;
        event->ignore(); // no override: the shortcut map decides
        // Stops the event before the field can accept it, which would turn the key into ordinary
        // input.
        return true;
    }

private:
    QWidget* m_window;
    QList<QKeySequence> m_keys;
};

} // namespace

// The actions keep a reference to the plot, so it must live as long as they can be triggered; the
// window owns them.
void installPlotExport(QWidget* window, QWidget* plotArea, const ExportablePlot& plot)
{
    auto* image = new QAction(ExportText::tr("Salva immagine…"), window);
    image->setObjectName(QStringLiteral("actionSaveImage"));
    image->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QObject::connect(image, &QAction::triggered, window, [window, &plot] { saveImageOf(window, plot); });
    auto* data = new QAction(ExportText::tr("Esporta dati (CSV)…"), window);
    data->setObjectName(QStringLiteral("actionExportCsv"));
    data->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    QObject::connect(data, &QAction::triggered, window, [window, &plot] { saveCsvOf(window, plot); });
    for (QAction* action : {image, data}) {
        // Makes the keys work wherever the focus is in the window, not just on the plot.
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
        // The plot area needs the actions too, since its context menu is built from its own action
        // list.
        plotArea->addAction(action);
    }
    plotArea->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Takes the keys from the actions, so the filter matches the shortcuts set above.
    new PlotShortcutsFirst(window, {image->shortcut(), data->shortcut()});
}

} // namespace vorquel::ui
