/*
 * Asks for the file to save to, through a chooser that was set or else through Qt's dialog, and
 * gives back its path with a suffix. The replaceable functions and the two folders live in
 * function statics, so they last as long as the program and are shared by all callers.
 * chooseSaveFile() runs the steps in order: suggest a path, ask, remember the folder, complete the
 * name, and ask once more if completing it led to another existing file.
 */
#include "savedialog.h"

#include "exporttext.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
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
                  const QString& suffix, SaveOption* option)
{
    QFileDialog dialog(parent, caption, QFileInfo(suggested).absolutePath(), filter);
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    QCheckBox* check = nullptr;
    if (option) {
        // A desktop's own dialog takes no widgets of ours: Qt's does.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        check = new QCheckBox(option->text, &dialog);
        check->setObjectName(QStringLiteral("saveDialogOption"));
        check->setChecked(option->checked);
        // rowCount() is the first free row, so the box stands below the dialog's own fields and
        // across its columns.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(check, grid->rowCount(), 0, 1, grid->columnCount());
        else
            dialog.layout()->addWidget(check);
    }
    dialog.selectFile(QFileInfo(suggested).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Written only once the dialog is accepted; giving up leaves the caller's option as it was.
    if (check)
        option->checked = check->isChecked();
    return dialog.selectedFiles().constFirst();
}

bool mayReplace(QWidget* parent, const QString& path)
{
    if (replaceQuestion())
        return replaceQuestion()(parent, path);
    return QMessageBox::question(parent, QStringLiteral("Vorquel"),
                                 ExportText::tr("Sostituire \"%1\"?\nIl file esiste già e verrà sovrascritto.")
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
                       const QStringList& suffixes, SaveOption* option)
{
    const QString suggested = QDir(lastSaveFolder()).filePath(fileName);
    const QString path = chooser() ? chooser()(parent, caption, suggested, filter, option)
                                   : runDialog(parent, caption, suggested, filter, suffixes.value(0), option);
    if (path.isEmpty())
        return {};
    // Remembered before the question below, so the folder stays even when the person refuses to
    // replace the file.
    folder() = QFileInfo(path).absolutePath();
    const QString completed = withSuffix(path, suffixes);
    // The dialog asked about the name it gave; the completed one is another file.
    if (completed != path && QFileInfo::exists(completed) && !mayReplace(parent, completed))
        return {};
    return completed;
}

QString lastSaveFolder()
{
    // A design's folder hides the remembered one until setDesignFolder() gets an empty text.
    return designFolder().isEmpty() ? folder() : designFolder();
}

void setDesignFolder(const QString& folder)
{
    designFolder() = folder;
}

QString withSuffix(QString path, const QStringList& suffixes)
{
    const QString suffix = QFileInfo(path).suffix();
    // With one suffix any ending counts as the person's own: for csv, "plot.v2" stays and "plot"
    // becomes "plot.csv". With several the ending must be one of them, in capitals or not: for png
    // and svg, "plot.SVG" stays and "plot.v2" becomes "plot.v2.png".
    const bool kept = suffixes.size() > 1 ? suffixes.contains(suffix, Qt::CaseInsensitive) : !suffix.isEmpty();
    if (!suffixes.isEmpty() && !kept)
        path += QLatin1Char('.') + suffixes.constFirst();
    return path;
}

} // namespace vorquel::ui
