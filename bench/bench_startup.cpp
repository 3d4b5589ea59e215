// Start-up time of the program to its first shown main window, and the
// resident memory then. It starts itself again as a probe, a fresh process
// each time, and prints the median of the runs:
//   bench_startup [runs]
#include "form1.h"
#include "memory.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int probe(int argc, char** argv)
{
    QApplication app(argc, argv);
    vorquel::ui::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    std::printf("%ld\n", testing::residentKiB());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--probe") == 0)
        return probe(argc, argv);

    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string command = std::string("'") + argv[0] + "' --probe";
    std::vector<double> ms;
    long rss = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        FILE* p = popen(command.c_str(), "r");
        if (!p || std::fscanf(p, "%ld", &rss) != 1 || pclose(p) != 0) {
            std::fprintf(stderr, "probe failed\n");
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("start-up to first shown window: median %.1f ms, min %.1f ms, max %.1f ms over %d runs (%s)\n",
                ms[ms.size() / 2], ms.front(), ms.back(), runs, std::getenv("QT_QPA_PLATFORM"));
    std::printf("resident memory after start: %.1f MiB\n", static_cast<double>(rss) / 1024.0);
    return 0;
}
