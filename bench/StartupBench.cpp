// Figures for starting the real program with a large active set: the time from starting the
// process to its main window being mapped, and the memory the running process then holds
// (proportional set size, from /proc/PID/smaps_rollup). Runs its own Xvfb display without a
// window manager, so a map is reported to the root window directly. Prints figures only.
//
//   bench_startup <path to tessaro> [clip counts...]     (default 1000 10000 100000)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "PrefilledDatabase.h"

// Xlib's macros (Status, Bool) clash with Qt's headers: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "XvfbSession.h"

namespace tessaro {

namespace {

constexpr int kRuns = 5;
using Clock = std::chrono::steady_clock;

long PssKilobytes(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line))
        if (line.rfind("Pss:", 0) == 0) return std::stol(line.substr(4));
    return -1;
}

struct Run {
    double seconds = -1;
    long pssKilobytes = -1;
};

// Starts the program in `home` and waits (up to 60 s) for its main window to be mapped.
Run StartOnce(const std::string& tessaro, const std::string& home, Display* display) {
    Run run;
    XSync(display, True);
    const Clock::time_point start = Clock::now();
    const pid_t pid = bench::LaunchTessaro(tessaro, home);
    run.seconds = bench::WaitForMainWindow(display, start, 60);
    // Memory once the program has settled after showing its window.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    run.pssKilobytes = PssKilobytes(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return run;
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace
}  // namespace tessaro

int main(int argc, char** argv) {
    using namespace tessaro;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <path to tessaro> [clip counts...]\n", argv[0]);
        return 2;
    }
    const std::string tessaro = argv[1];
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {1000, 10000, 100000};

    std::string displayName;
    pid_t xvfb = -1;
    Display* display = bench::OpenPrivateDisplay(displayName, xvfb);
    if (display == nullptr) return 1;

    std::printf("Start-up to shown window and PSS, median of %d runs each\n", kRuns);
    for (int count : counts) {
        QTemporaryDir home;
        const std::string root = home.path().toStdString();
        bench::Prefill prefill;
        prefill.clips = count;
        bench::FillClipDatabase(bench::PrepareHome(root) + "/qvclips.db", prefill);
        std::vector<double> seconds;
        std::vector<long> pss;
        for (int run = 0; run < kRuns; ++run) {
            const Run result = StartOnce(tessaro, root, display);
            seconds.push_back(result.seconds);
            pss.push_back(result.pssKilobytes);
        }
        std::printf("%7d clips: shown after %6.0f ms (min %.0f, max %.0f), PSS %.1f MiB\n", count,
                    Median(seconds) * 1000,
                    *std::min_element(seconds.begin(), seconds.end()) * 1000,
                    *std::max_element(seconds.begin(), seconds.end()) * 1000, Median(pss) / 1024.0);
        std::fflush(stdout);
    }
    bench::ClosePrivateDisplay(display, xvfb);
    return 0;
}
