#include "savefile.h"

#include "exporttext.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <unistd.h>

namespace vorquel::ui {

namespace {

// Passes every write on to the file and remembers the first one that did
// not go through whole, so a writer that ignores write()'s result cannot
// hide a full disk.
class CheckedDevice : public QIODevice {
public:
    explicit CheckedDevice(QIODevice& target) : m_target(target) { open(QIODevice::WriteOnly); }
    bool failed() const { return m_failed; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_failed || m_target.write(data, size) != size) {
            m_failed = true;
            return -1;
        }
        return size;
    }

private:
    QIODevice& m_target;
    bool m_failed = false;
};

SaveFailure failureOf(const QSaveFile& file, const QString& path)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return {SaveFailure::MissingFolder, ExportText::tr("la cartella non esiste")};
    if (info.isDir())
        return {SaveFailure::Folder, ExportText::tr("c'è una cartella con questo nome")};
    // Qt reports a refused folder or file as a failure to open or to write.
    if (!QFileInfo(info.absolutePath()).isWritable())
        return {SaveFailure::Denied, ExportText::tr("permesso negato nella cartella")};
    if (file.error() == QFileDevice::PermissionsError || (info.exists() && !info.isWritable()))
        return {SaveFailure::Denied, ExportText::tr("permesso negato")};
    if (file.error() == QFileDevice::ResourceError)
        return {SaveFailure::Full, ExportText::tr("spazio su disco o risorse esaurite")};
    if (file.error() == QFileDevice::OpenError)
        return {SaveFailure::WriteFailed, ExportText::tr("il file non può essere aperto")};
    return {SaveFailure::WriteFailed, ExportText::tr("errore di scrittura")};
}

// fsync, so that a disk that fills only when the data leaves the cache says
// so before the rename; a file system that cannot sync is not an error.
bool synced(QSaveFile& file)
{
    const int fd = file.handle();
    return fd < 0 || ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

} // namespace

QString notRegularTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile() || info.isDir())
        return {};
    return ExportText::tr("non è un file normale ma una periferica, una pipe o un socket, e non viene sostituito");
}

bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write, SaveFailure& failure)
{
    failure = {};
    if (const QString notRegular = notRegularTarget(path); !notRegular.isEmpty()) {
        failure = {SaveFailure::NotRegularFile, notRegular};
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        failure = failureOf(file, path);
        return false;
    }
    CheckedDevice checked(file);
    const bool wrote = write(checked);
    checked.close();
    const bool complete = !checked.failed() && file.error() == QFileDevice::NoError && file.flush()
        && file.error() == QFileDevice::NoError;
    if (!wrote || !complete || !synced(file)) {
        if (complete && !wrote)
            failure = {SaveFailure::WriterGaveUp, {}};
        else
            failure = failureOf(file, path);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        failure = failureOf(file, path);
        return false;
    }
    return true;
}

bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString& reason)
{
    SaveFailure failure;
    const bool saved = saveFile(path, write, failure);
    reason = failure.reason;
    return saved;
}

QString saveFailedMessage(const QString& path, const QString& reason)
{
    return ExportText::tr("Impossibile salvare il file \"%1\": %2.").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace vorquel::ui
