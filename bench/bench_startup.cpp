// Start-up time of the program to its first shown main window, and the
// resident memory then, beside an empty QWidget program linked the same way
// (empty_window). Each run is a fresh process; the two alternate, so both
// see the same machine. Prints medians:
//   bench_startup [runs]
// The probe also times its own steps from main: the application object
// (platform plugin, fonts), the main window made (widgets, layout, SVG
// schematic) and the window shown and exposed.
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
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
    QApplication app(argc, argv);
    const double appMs = since();
    vorquel::ui::Form1 form;
    const double madeMs = since();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    std::printf("%ld %.3f %.3f %.3f\n", testing::residentKiB(), appMs, madeMs, since());
    return 0;
}

struct Run {
    double wholeMs;  // the process, from start to exit, as the parent sees it
    long rssKiB;     // after the window is shown
    double appMs, madeMs, shownMs; // inside the process, from main
};

bool runOnce(const std::string& command, Run& run)
{
    const auto start = std::chrono::steady_clock::now();
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return false;
    const bool read = std::fscanf(p, "%ld %lf %lf %lf", &run.rssKiB, &run.appMs, &run.madeMs, &run.shownMs) == 4;
    if (pclose(p) != 0 || !read)
        return false;
    run.wholeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return true;
}

template <class T>
double median(const std::vector<Run>& runs, T Run::*field)
{
    std::vector<double> v;
    for (const Run& r : runs)
        v.push_back(static_cast<double>(r.*field));
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void print(const char* name, const std::vector<Run>& runs)
{
    std::vector<double> whole;
    for (const Run& r : runs)
        whole.push_back(r.wholeMs);
    std::sort(whole.begin(), whole.end());
    std::printf("%-12s whole process median %6.1f ms (min %.1f, max %.1f); in main: application %.1f ms, "
                "window made %.1f ms, shown %.1f ms; resident %.1f MiB\n",
                name, whole[whole.size() / 2], whole.front(), whole.back(), median(runs, &Run::appMs),
                median(runs, &Run::madeMs), median(runs, &Run::shownMs), median(runs, &Run::rssKiB) / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--probe") == 0)
        return probe(argc, argv);

    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string self = argv[0];
    const std::string folder = self.find('/') == std::string::npos ? "." : self.substr(0, self.rfind('/'));
    const std::string program = "'" + self + "' --probe";
    const std::string empty = "'" + folder + "/empty_window'";
    std::vector<Run> form1, bare;
    for (int i = 0; i < runs; ++i) {
        Run a{}, b{};
        if (!runOnce(program, a) || !runOnce(empty, b)) {
            std::fprintf(stderr, "probe failed\n");
            return 1;
        }
        form1.push_back(a);
        bare.push_back(b);
    }
    std::printf("start-up to the first shown window, %d runs each, alternating (%s):\n", runs,
                std::getenv("QT_QPA_PLATFORM"));
    print("Form1", form1);
    print("empty QWidget", bare);
    std::printf("ratio: time %.2f, resident memory %.2f\n", median(form1, &Run::wholeMs) / median(bare, &Run::wholeMs),
                median(form1, &Run::rssKiB) / median(bare, &Run::rssKiB));
    return 0;
}
