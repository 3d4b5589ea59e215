// Writing a file whole or not at all: the one save path of every export
// and of design files. The data goes to a QSaveFile through a device that
// notices any short write (Qt's PDF, SVG and image writers do not look at
// what write() returns); then the file is flushed and synced, every step is
// checked, and only then does the commit put it in place. A failure leaves
// the old file (or none), nothing beside it, and is told with its reason
// in the language in use. A target that exists and is not a regular file
// (a device, a pipe) is refused before anything is written.
#pragma once

#include <QFileDevice>
#include <QString>

#include <functional>

class QIODevice;
class QWidget;

namespace vorquel::ui {

struct SaveFailure {
    enum Kind { None, NotRegularFile, Folder, MissingFolder, Denied, Full, WriteFailed, WriterGaveUp };
    Kind kind = None;
    QString reason; // for the message, in the language in use; empty when the writer gave up
};

// Runs write on the open file and commits it; false with the reason when
// the file cannot be opened, written, flushed, synced or committed, or when
// write returns false.
bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString& reason);
bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write, SaveFailure& failure);

// The reason of a target that exists and is not a regular file, or an
// empty text when it may be written.
QString notRegularTarget(const QString& path);

// The one message of a failed save: "Impossibile salvare il file ...".
QString saveFailedMessage(const QString& path, const QString& reason);

} // namespace vorquel::ui
