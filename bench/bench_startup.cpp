// Start-up time of the program to its first shown main window, and the
// resident memory then, beside an empty QWidget program linked the same way
// (empty_window). Each run is a fresh process started without a shell; the
// two alternate, so both see the same machine. Prints medians:
//   bench_startup [runs]
// Two times for each process, from its launch as the parent sees it: to the
// line the probe prints once its window is shown and exposed (the start-up),
// and to the end of the process (the start-up and the exit). The probe also
// times its own steps: from launch to main (loading, relocating, the
// libraries' start-up code), and from main to the application object
// (platform plugin), to the main window made (widgets, fonts, layout) and to
// the window shown and exposed (first paint, the SVG schematic).
#include "bench_startup_clock.h"
#include "form1.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

int probe(int argc, char** argv)
{
    const auto start = startup::Clock::now();
    QApplication app(argc, argv);
    const double appMs = startup::millisecondsBetween(start, startup::Clock::now());
    vorquel::ui::Form1 form;
    const double madeMs = startup::millisecondsBetween(start, startup::Clock::now());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    startup::report(start, appMs, madeMs);
    return 0;
}

struct Run {
    double shownMs;  // from launch to the line printed once the window is shown
    double wholeMs;  // from launch to the end of the process
    long rssKiB;     // after the window is shown
    double appMs, madeMs, inMainMs; // inside the process, from main
    double toMainMs; // from launch to main
};

bool runOnce(const std::string& program, const char* flag, Run& run)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> args{const_cast<char*>(program.c_str())};
    if (flag)
        args.push_back(const_cast<char*>(flag));
    args.push_back(nullptr);

    const auto launched = startup::Clock::now();
    setenv("VORQUEL_LAUNCHED_NS",
           std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(launched.time_since_epoch()).count())
               .c_str(),
           1);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return false;
    }
    FILE* out = fdopen(fds[0], "r");
    const bool read = std::fscanf(out, "%ld %lf %lf %lf %lf", &run.rssKiB, &run.appMs, &run.madeMs, &run.inMainMs,
                                  &run.toMainMs)
        == 5;
    run.shownMs = startup::millisecondsBetween(launched, startup::Clock::now());
    while (std::fgetc(out) != EOF) {
    }
    std::fclose(out);
    int status = 0;
    waitpid(pid, &status, 0);
    run.wholeMs = startup::millisecondsBetween(launched, startup::Clock::now());
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

template <class T>
double lowest(const std::vector<Run>& runs, T Run::*field)
{
    double low = static_cast<double>(runs.front().*field);
    for (const Run& r : runs)
        low = std::min(low, static_cast<double>(r.*field));
    return low;
}

void print(const char* name, const std::vector<Run>& runs)
{
    std::printf("%-13s to the shown window %6.1f ms (min %.1f), whole process with its exit %6.1f ms (min %.1f); "
                "launch to main %.1f ms; in main: application %.1f ms, window made %.1f ms, shown %.1f ms; "
                "resident %.1f MiB\n",
                name, median(runs, &Run::shownMs), lowest(runs, &Run::shownMs), median(runs, &Run::wholeMs),
                lowest(runs, &Run::wholeMs), median(runs, &Run::toMainMs), median(runs, &Run::appMs),
                median(runs, &Run::madeMs), median(runs, &Run::inMainMs), median(runs, &Run::rssKiB) / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--probe") == 0)
        return probe(argc, argv);

    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 1;
    self[length] = '\0';
    const std::string program = self;
    const std::string empty = program.substr(0, program.rfind('/')) + "/empty_window";
    std::vector<Run> form1, bare, label;
    for (int i = 0; i < runs; ++i) {
        Run a{}, b{}, c{};
        if (!runOnce(program, "--probe", a) || !runOnce(empty, nullptr, b) || !runOnce(empty, "--label", c)) {
            std::fprintf(stderr, "probe failed\n");
            return 1;
        }
        form1.push_back(a);
        bare.push_back(b);
        label.push_back(c);
    }
    std::printf("start-up to the first shown window, %d runs each, alternating (%s):\n", runs,
                std::getenv("QT_QPA_PLATFORM"));
    print("Form1", form1);
    print("empty QWidget", bare);
    print("one label", label);
    for (const auto& [name, runs] : {std::pair{"empty QWidget", &bare}, std::pair{"one label", &label}})
        std::printf("Form1 / %s: whole process %.2f, to the shown window %.2f, resident memory %.2f\n", name,
                    median(form1, &Run::wholeMs) / median(*runs, &Run::wholeMs),
                    median(form1, &Run::shownMs) / median(*runs, &Run::shownMs),
                    median(form1, &Run::rssKiB) / median(*runs, &Run::rssKiB));
    return 0;
}
