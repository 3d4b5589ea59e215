// The yardstick for bench_startup: an empty QWidget shown by a program linked
// like the start-up probe (the same libraries, the same link options). It
// prints what the probe prints: its resident memory and the milliseconds
// from main to the application object and to the shown window.
#include "memory.h"

#include <QApplication>
#include <QtWidgets/qtestsupport_widgets.h>
#include <QWidget>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
    QApplication app(argc, argv);
    const double appMs = since();
    QWidget widget;
    const double madeMs = since();
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        return 1;
    std::printf("%ld %.3f %.3f %.3f\n", testing::residentKiB(), appMs, madeMs, since());
    return 0;
}
