// Vorquel: the main window and the event loop; everything else lives in the
// vorquel_ui library.
#include "form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorquel"));
    vorquel::ui::Form1 form1;
    form1.show();
    return app.exec();
}
