#include "savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace vorquel::ui {

namespace {

QString reasonOf(const QSaveFile& file, const QString& path)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("la cartella non esiste");
    if (info.isDir())
        return QStringLiteral("c'è una cartella con questo nome");
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("permesso negato");
    case QFileDevice::ResourceError:
        return QStringLiteral("spazio su disco o risorse esaurite");
    case QFileDevice::WriteError:
        return QStringLiteral("errore di scrittura");
    case QFileDevice::OpenError:
        return info.exists() || QFileInfo(info.absolutePath()).isWritable()
                   ? QStringLiteral("il file non può essere aperto")
                   : QStringLiteral("permesso negato nella cartella");
    default:
        return QStringLiteral("errore del file system");
    }
}

} // namespace

bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString& reason)
{
    reason.clear();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = reasonOf(file, path);
        return false;
    }
    if (!write(file)) {
        const bool deviceFailed = file.error() != QFileDevice::NoError;
        file.cancelWriting();
        if (deviceFailed)
            reason = reasonOf(file, path);
        return false;
    }
    if (!file.commit()) {
        reason = reasonOf(file, path);
        return false;
    }
    return true;
}

QString saveFailedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Impossibile salvare il file \"%1\": %2.").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace vorquel::ui
