// Vorquel: the command line, the main window and the event loop; everything
// else lives in the vorquel_ui library.
#include "commandline.h"
#include "form1.h"
#include "language.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    using namespace vorquel::ui;
    if (const auto status = answerHelpOrVersion(argc, argv))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorquel"));
    // The language of the user's setting or of "Aiuto → Lingua".
    useLanguage(chosenLanguage());
    const CommandLine line = parseCommandLine(QApplication::arguments());
    if (!line.error.isEmpty())
        return reportCommandLineError(line);
    Form1 form1;
    // A FILE that cannot be opened: its message, then the window as at start.
    if (!line.file.isEmpty())
        openFromCommandLine(form1, argc, argv, line.file);
    form1.show();
    return app.exec();
}
