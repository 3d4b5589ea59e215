// The yardstick for bench_startup: an empty QWidget shown by a program linked
// like the start-up probe (the same libraries, the same link options). It
// prints what the probe prints (bench_startup_clock.h) once it is shown.
// With --label the widget holds one line of text in the program's font: the
// least a window with text costs (the font configuration, the font database
// and the first face loaded and drawn).
#include "bench_startup_clock.h"
#include "look.h"

#include <QApplication>
#include <QLabel>
#include <QtWidgets/qtestsupport_widgets.h>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    const auto start = startup::Clock::now();
    QApplication app(argc, argv);
    const double appMs = startup::millisecondsBetween(start, startup::Clock::now());
    QWidget widget;
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* label = new QLabel(QStringLiteral("Verifica"), &widget);
        label->setFont(vorquel::ui::uiFont(8.25, true));
        label->adjustSize();
    }
    const double madeMs = startup::millisecondsBetween(start, startup::Clock::now());
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        return 1;
    startup::report(start, appMs, madeMs);
    return 0;
}
