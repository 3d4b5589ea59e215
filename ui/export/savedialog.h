// The file dialog of every export, through one seam that tests replace.
// The dialog is Qt's own and opens in the folder the last save went to
// (for as long as the program runs). It adds the export's suffix to a bare
// name itself (its default suffix), so its own question before replacing a
// file is asked about the name that will be written; when the answer still
// lacks the suffix, the completed name is asked about here ("Sostituire
// …?"), through a second seam. An export may add a check box under the
// dialog's fields (SaveOption), whose answer comes back with the path.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vorquel::ui {

// A check box of the save dialog: its text, the state it opens with and,
// once the dialog is answered, the person's choice.
struct SaveOption {
    QString text;
    bool checked = true;
};

// Given the suggested path (the last folder and a file name), returns the
// chosen path or an empty text when the user gives up; an option, when
// there is one, holds the check box's answer.
using SaveFileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& suggested,
                                              const QString& filter, SaveOption* option)>;
// Whether the existing file at path may be replaced.
using ReplaceQuestion = std::function<bool(QWidget* parent, const QString& path)>;

// An empty chooser brings Qt's dialog back.
void setSaveFileChooser(SaveFileChooser chooser);
// An empty question brings the question box back.
void setReplaceQuestion(ReplaceQuestion question);

// Asks for a file to save and gives it completed by withSuffix, or an empty text when the
// user gave up or would not replace the completed name's file; remembers
// the folder of the answer.
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter,
                       const QStringList& suffixes, SaveOption* option = nullptr);

// The folder the next dialog opens in: the open design's, else the
// folder of the last answer.
QString lastSaveFolder();
// The folder of the design open in the main window; empty without one.
void setDesignFolder(const QString& folder);

// The path with ".suffix" (the first of suffixes) added when its name has
// no suffix or, where the suffixes choose a format, none of them.
QString withSuffix(QString path, const QStringList& suffixes);

} // namespace vorquel::ui
