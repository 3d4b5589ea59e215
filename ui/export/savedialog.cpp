#include "savedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace vorquel::ui {

namespace {

SaveFileChooser& chooser()
{
    static SaveFileChooser current;
    return current;
}

ReplaceQuestion& replaceQuestion()
{
    static ReplaceQuestion current;
    return current;
}

QString& folder()
{
    static QString last = QDir::homePath();
    return last;
}

QString& designFolder()
{
    static QString open;
    return open;
}

QString runDialog(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter,
                  const QString& suffix)
{
    QFileDialog dialog(parent, caption, QFileInfo(suggested).absolutePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QFileInfo(suggested).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool mayReplace(QWidget* parent, const QString& path)
{
    if (replaceQuestion())
        return replaceQuestion()(parent, path);
    return QMessageBox::question(parent, QStringLiteral("Vorquel"),
                                 QStringLiteral("Sostituire \"%1\"?\nIl file esiste già e verrà sovrascritto.")
                                     .arg(QDir::toNativeSeparators(path)),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace

void setSaveFileChooser(SaveFileChooser newChooser)
{
    chooser() = std::move(newChooser);
}

void setReplaceQuestion(ReplaceQuestion question)
{
    replaceQuestion() = std::move(question);
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter,
                       const QStringList& suffixes)
{
    const QString suggested = QDir(lastSaveFolder()).filePath(fileName);
    const QString path = chooser() ? chooser()(parent, caption, suggested, filter)
                                   : runDialog(parent, caption, suggested, filter, suffixes.value(0));
    if (path.isEmpty())
        return {};
    folder() = QFileInfo(path).absolutePath();
    const QString completed = withSuffix(path, suffixes);
    // The dialog asked about the name it gave; the completed one is another file.
    if (completed != path && QFileInfo::exists(completed) && !mayReplace(parent, completed))
        return {};
    return completed;
}

QString lastSaveFolder()
{
    return designFolder().isEmpty() ? folder() : designFolder();
}

void setDesignFolder(const QString& folder)
{
    designFolder() = folder;
}

QString withSuffix(QString path, const QStringList& suffixes)
{
    const QString suffix = QFileInfo(path).suffix();
    const bool kept = suffixes.size() > 1 ? suffixes.contains(suffix, Qt::CaseInsensitive) : !suffix.isEmpty();
    if (!suffixes.isEmpty() && !kept)
        path += QLatin1Char('.') + suffixes.constFirst();
    return path;
}

} // namespace vorquel::ui
