#include "longwork.h"

#include "exporttext.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QtConcurrent>

namespace vorquel::ui {

bool runWithProgress(QWidget* parent, const QString& label,
                     const std::function<bool(const std::atomic<bool>& cancel)>& work)
{
    std::atomic<bool> cancel = false;
    QProgressDialog progress(label, ExportText::tr("Annulla"), 0, 0, parent);
    progress.setWindowTitle(QStringLiteral("Vorquel"));
    // Nothing else runs meanwhile: the work reads what the windows hold.
    progress.setWindowModality(Qt::ApplicationModal);
    // The dialog's own timer, started at construction, would wait its
    // default 4 s; setValue at the minimum restarts it with 200 ms.
    progress.setMinimumDuration(200);
    progress.setValue(0);
    QFutureWatcher<bool> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<bool>::finished, &loop, &QEventLoop::quit);
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&cancel] { cancel = true; });
    watcher.setFuture(QtConcurrent::run([&work, &cancel] { return work(cancel); }));
    if (!watcher.isFinished())
        loop.exec();
    progress.reset();
    return watcher.result() && !cancel;
}

} // namespace vorquel::ui
