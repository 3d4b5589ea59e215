#include "plotexport.h"

#include "csv.h"
#include "exportable.h"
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

bool writePlotImage(const ExportablePlot& plot, QIODevice& device, bool svg)
{
    const QSize size = plot.exportSize();
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&device);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(plot.exportName());
        generator.setDescription(QStringLiteral("Vorquel"));
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        plot.paintExport(painter);
        return painter.end();
    }
    const qreal ratio = 2 * plot.exportPixelRatio();
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        plot.paintExport(painter);
    }
    // Encoded in memory first: libpng gives up on a failing device by a jump
    // that leaks the image, and the file's write is checked here anyway.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter writer(&png, "png");
    return writer.write(image) && device.write(png.data()) == png.size();
}

bool writePlotCsv(const ExportablePlot& plot, QIODevice& device, const std::atomic<bool>& cancel)
{
    CsvWriter writer([&device](std::string_view block) {
        return device.write(block.data(), static_cast<qint64>(block.size())) == static_cast<qint64>(block.size());
    });
    return plot.writeCsv(writer, cancel) && writer.finish() && !cancel;
}

void saveImageOf(QWidget* window, const ExportablePlot& plot)
{
    if (!plot.hasExportData()) {
        showMessage(window, plot.emptyExportMessage());
        return;
    }
    const QString path = chooseSaveFile(window, QStringLiteral("Salva immagine"), plot.exportName() + ".png",
                                  QStringLiteral("Immagine PNG (*.png);;Disegno vettoriale SVG (*.svg)"),
                                  {QStringLiteral("png"), QStringLiteral("svg")});
    if (path.isEmpty())
        return;
    const bool svg = QFileInfo(path).suffix().toLower() == QLatin1String("svg");
    QString reason;
    if (!saveFile(path, [&](QIODevice& device) { return writePlotImage(plot, device, svg); }, reason))
        showMessage(window, saveFailedMessage(path, reason.isEmpty() ? QStringLiteral("il disegno non è riuscito")
                                                                     : reason));
}

void saveCsvOf(QWidget* window, const ExportablePlot& plot)
{
    if (!plot.hasExportData()) {
        showMessage(window, plot.emptyExportMessage());
        return;
    }
    const QString path = chooseSaveFile(window, QStringLiteral("Esporta dati"), plot.exportName() + ".csv",
                                  QStringLiteral("Dati CSV (*.csv)"), {QStringLiteral("csv")});
    if (path.isEmpty())
        return;
    QString reason;
    bool cancelled = false;
    const bool saved = runWithProgress(window, QStringLiteral("Esportazione dei dati…"),
                                       [&](const std::atomic<bool>& cancel) {
                                           const bool ok = saveFile(
                                               path, [&](QIODevice& d) { return writePlotCsv(plot, d, cancel); },
                                               reason);
                                           cancelled = cancel;
                                           return ok;
                                       });
    if (!saved && !cancelled)
        showMessage(window, saveFailedMessage(path, reason.isEmpty() ? QStringLiteral("errore di scrittura")
                                                                     : reason));
}

namespace {

// A field of the window would take Ctrl+E (the end of the line, on X11) or
// Ctrl+S for itself: the plot's two shortcuts go first anywhere in the window.
class PlotShortcutsFirst : public QObject {
public:
    PlotShortcutsFirst(QWidget* window, QList<QKeySequence> keys) : QObject(window), m_window(window), m_keys(std::move(keys))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != m_window)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence typed(key->keyCombination());
        if (!m_keys.contains(typed))
            return false;
        event->ignore(); // no override: the shortcut map decides
        return true;
    }

private:
    QWidget* m_window;
    QList<QKeySequence> m_keys;
};

} // namespace

void installPlotExport(QWidget* window, QWidget* plotArea, const ExportablePlot& plot)
{
    auto* image = new QAction(QStringLiteral("Salva immagine…"), window);
    image->setObjectName(QStringLiteral("actionSaveImage"));
    image->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QObject::connect(image, &QAction::triggered, window, [window, &plot] { saveImageOf(window, plot); });
    auto* data = new QAction(QStringLiteral("Esporta dati (CSV)…"), window);
    data->setObjectName(QStringLiteral("actionExportCsv"));
    data->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    QObject::connect(data, &QAction::triggered, window, [window, &plot] { saveCsvOf(window, plot); });
    for (QAction* action : {image, data}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
        plotArea->addAction(action);
    }
    plotArea->setContextMenuPolicy(Qt::ActionsContextMenu);
    new PlotShortcutsFirst(window, {image->shortcut(), data->shortcut()});
}

} // namespace vorquel::ui
