// Vorquel's command line: `vorquel [FILE]`, `--help`, `--version`.
//
// main() asks answerHelpOrVersion() first, on the raw arguments, so help
// and version print without a display; then it makes the application
// (which takes Qt's own options such as -platform out of the list) and
// parses the rest with parseCommandLine(), which also tells one of Qt's
// own options left without its value (`-style` at the end). A FILE is
// opened with openFromCommandLine() before the window shows.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorquel::ui {

class Form1;

struct CommandLine {
    bool help = false;
    bool version = false;
    QString file;  // empty: start with the defaults
    QString error; // a line for the terminal in the language in use; empty when the line is good
};

// `arguments` starts with the program's name.
CommandLine parseCommandLine(const QStringList& arguments);

QString helpText();
QString versionText(); // "Vorquel 1.0.0"

// Prints help or version for a line that asks for one, or the error of a
// line that is wrong, and gives the exit status; nothing for a good line.
// It needs no display. What it prints is in the language chosen for the
// windows (chosenLanguage(), language.h); after a status the program ends,
// as the translations it used went with it.
std::optional<int> answerHelpOrVersion(int argc, char** argv);
// The argument the parsed FILE came from, in the system's own bytes.
QByteArray nativeFileArgument(int argc, char** argv, const QString& file);
// Opens the FILE of the command line in the window, by its own bytes when
// its name is not valid UTF-8; false after the file's message.
bool openFromCommandLine(Form1& form1, int argc, char** argv, const QString& file);

// Prints the error with a pointer to --help and gives the exit status.
int reportCommandLineError(const CommandLine& line);

} // namespace vorquel::ui
