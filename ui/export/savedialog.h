// The file dialog of every export, through one seam that tests replace.
// The dialog is Qt's own and opens in the folder the last save went to
// (for as long as the program runs).
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vorquel::ui {

// Given the suggested path (the last folder and a file name), returns the
// chosen path or an empty text when the user gives up.
using SaveFileChooser =
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)>;

// An empty chooser brings Qt's dialog back.
void setSaveFileChooser(SaveFileChooser chooser);

// Asks for a file to save; remembers the folder of the answer.
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter);

// The folder the next dialog opens in.
QString lastSaveFolder();

// The chosen path with ".suffix" added when its name has no suffix of its own.
QString withSuffix(QString path, const char* suffix);

} // namespace vorquel::ui
