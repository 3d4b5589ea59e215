#include "filedialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vorquel::ui {

namespace {

// The texts of the questions, in the language in use.
class Text {
    Q_DECLARE_TR_FUNCTIONS(vorquel::ui::FileDialogs)
};

// One set shared by the whole program, made on first use with its members empty, so the real
// dialogs are the starting state.
FileDialogs& replaced()
{
    static FileDialogs dialogs;
    return dialogs;
}

QString runFileDialog(QWidget* parent, const QString& caption, const QString& start, QFileDialog::AcceptMode mode)
{
    const QString filter = Text::tr("Progetti di Vorquel (*.vorquel);;Tutti i file (*)");
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setAcceptMode(mode);
    // Opening needs a file that exists, while saving must accept a name that does not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("vorquel"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void setFileDialogs(FileDialogs dialogs)
{
    replaced() = std::move(dialogs);
}

QString askOpenFileName(QWidget* parent, const QString& folder)
{
    if (replaced().openFileName)
        return replaced().openFileName(parent, folder);
    return runFileDialog(parent, Text::tr("Apri progetto"), folder, QFileDialog::AcceptOpen);
}

QString askSaveFileName(QWidget* parent, const QString& suggestion)
{
    if (replaced().saveFileName)
        return replaced().saveFileName(parent, suggestion);
    return runFileDialog(parent, Text::tr("Salva progetto"), suggestion, QFileDialog::AcceptSave);
}

SaveChoice askSaveChanges(QWidget* parent, const QString& fileName)
{
    if (replaced().saveChanges)
        return replaced().saveChanges(parent, fileName);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vorquel"),
                    Text::tr("Salvare le modifiche a %1?").arg(fileName), QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(Text::tr("Salva"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(Text::tr("Non salvare"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(Text::tr("Annulla"), QMessageBox::RejectRole);
    // Enter saves; Escape or closing the box counts as Annulla.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveChoice::Save;
    if (box.clickedButton() == discard)
        return SaveChoice::Discard;
    // Whatever is not one of the two explicit choices ends as Cancel, so the design is kept.
    return SaveChoice::Cancel;
}

bool askOverwriteChanged(QWidget* parent, const QString& fileName)
{
    if (replaced().overwriteChanged)
        return replaced().overwriteChanged(parent, fileName);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vorquel"),
                    Text::tr("Il file %1 è stato modificato da un altro programma dopo che Vorquel lo ha "
                             "aperto o salvato. Sovrascriverlo con il progetto di questa finestra?")
                        .arg(fileName),
                    QMessageBox::NoButton, parent);
    QPushButton* overwrite = box.addButton(Text::tr("Sovrascrivi"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(Text::tr("Annulla"), QMessageBox::RejectRole);
    // Enter and Escape both land on Annulla, so replacing the other program's changes takes a
    // deliberate click.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == overwrite;
}

} // namespace vorquel::ui
