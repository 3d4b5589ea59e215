// Vorquel's command line: `vorquel [FILE]`, `--help`, `--version`.
//
// main() asks answerHelpOrVersion() first, on the raw arguments, so help
// and version print without a display; then it makes the application
// (which takes Qt's own options such as -platform out of the list) and
// parses the rest with parseCommandLine(). A FILE is opened with
// Form1::openFile before the window shows.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vorquel::ui {

struct CommandLine {
    bool help = false;
    bool version = false;
    QString file;  // empty: start with the defaults
    QString error; // an Italian line for the terminal; empty when the line is good
};

// `arguments` starts with the program's name.
CommandLine parseCommandLine(const QStringList& arguments);

QString helpText();
QString versionText(); // "Vorquel 1.0.0"

// Prints help or version for a line that asks for one and gives the exit
// status; nothing for any other line.
std::optional<int> answerHelpOrVersion(int argc, char** argv);
// Prints the error with a pointer to --help and gives the exit status.
int reportCommandLineError(const CommandLine& line);

} // namespace vorquel::ui
