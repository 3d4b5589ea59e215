#include "savedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace vorquel::ui {

namespace {

SaveFileChooser& chooser()
{
    static SaveFileChooser current;
    return current;
}

QString& folder()
{
    static QString last = QDir::homePath();
    return last;
}

} // namespace

void setSaveFileChooser(SaveFileChooser newChooser)
{
    chooser() = std::move(newChooser);
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter)
{
    const QString suggested = QDir(folder()).filePath(fileName);
    const QString path = chooser() ? chooser()(parent, caption, suggested, filter)
                                   : QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    if (!path.isEmpty())
        folder() = QFileInfo(path).absolutePath();
    return path;
}

QString lastSaveFolder()
{
    return folder();
}

QString withSuffix(QString path, const char* suffix)
{
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QLatin1String(suffix);
    return path;
}

} // namespace vorquel::ui
