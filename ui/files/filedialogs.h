// The questions the file commands ask: which file to open, where to save,
// and whether to save changes first. Each goes through one function here so
// tests answer in place of the person; informational messages go through
// the windows' message seam instead.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vorquel::ui {

enum class SaveChoice { Save, Discard, Cancel };

struct FileDialogs {
    // Each gets the dialog's parent; an empty path means the person cancelled.
    std::function<QString(QWidget* parent, const QString& folder)> openFileName;
    std::function<QString(QWidget* parent, const QString& suggestion)> saveFileName;
    std::function<SaveChoice(QWidget* parent, const QString& fileName)> saveChanges;
    std::function<bool(QWidget* parent, const QString& fileName)> overwriteChanged;
};

// Replaces the dialogs for the whole program; a member left empty keeps the
// real dialog. FileDialogs{} puts all of them back.
void setFileDialogs(FileDialogs dialogs);

// "Apri…": a .vorquel file to open, starting in `folder`.
QString askOpenFileName(QWidget* parent, const QString& folder);
// "Salva con nome…": where to save, starting at `suggestion`; the dialog
// adds .vorquel to a bare name and asks before replacing a file.
QString askSaveFileName(QWidget* parent, const QString& suggestion);
// "Salvare le modifiche a NOME?" with Salva / Non salvare / Annulla.
SaveChoice askSaveChanges(QWidget* parent, const QString& fileName);
// Whether "Salva" may replace a file another program has changed since it
// was opened or saved here.
bool askOverwriteChanged(QWidget* parent, const QString& fileName);

} // namespace vorquel::ui
