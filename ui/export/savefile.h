// Writing a file whole or not at all: the data goes to a QSaveFile, which
// replaces the file only when everything was written. A failure leaves the
// old file (or none) and is told in Italian with its reason.
#pragma once

#include <QString>

#include <functional>

class QIODevice;
class QWidget;

namespace vorquel::ui {

// Runs write on the open file and commits it; false with the reason in
// Italian when the file cannot be opened, written or committed, or when
// write returns false (then the reason is empty: the writer gave up).
bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString& reason);

// The one message of a failed save: "Impossibile salvare il file ...".
QString saveFailedMessage(const QString& path, const QString& reason);

} // namespace vorquel::ui
