// Work that may take longer than a moment runs off the user-interface
// thread: a progress dialog with "Annulla" comes up when it lasts, and the
// window stays alive meanwhile. Exports of large plots and the ngspice
// check go through here.
#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace vorquel::ui {

// Runs work on another thread and waits for it with the event loop
// running; the work looks at cancel now and then. Returns what work
// returned (false when cancelled).
bool runWithProgress(QWidget* parent, const QString& label,
                     const std::function<bool(const std::atomic<bool>& cancel)>& work);

} // namespace vorquel::ui
