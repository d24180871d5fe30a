#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Waits.h"
#include "XvfbSession.h"

// Includes Xlib, whose macros clash with Qt's headers: include this one last.
#include "WindowPinger.h"

namespace tessaro::bench {

// What one piece of work cost the window: its time from the step that started it until it was
// done, and the window's longest stall from that step until it had
// answered again after the work, and half a second more.
struct WorkStall {
    double workMs = -1;  // -1: the work was not done within the bound
    double stallMs = -1;
    int answered = 0;
};

// Pings `window` from a connection of its own while `start()` begins the work and until `done()`
// holds (looked at every 20 ms, up to `bound`).
template <typename Start, typename Done>
WorkStall MeasureWorkStall(const std::string& displayName, Window window, Start start, Done done,
                           std::chrono::seconds bound) {
    using Clock = std::chrono::steady_clock;
    WorkStall figures;
    Pinger pinger(displayName, window);
    const Clock::time_point started = Clock::now();
    start();
    if (!WaitFor(done, bound)) return figures;
    figures.workMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    // The window shows the work's outcome after it is done: it must have answered after that.
    pinger.WaitUntilCaughtUp(bound);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    figures.stallMs = pinger.LongestStallMs();
    figures.answered = pinger.Answered();
    return figures;
}

// The private Xvfb display of a benchmark whose pings come from threads of their own (Xlib made
// safe for threads first), closed and its server ended at the end; `connection` is null (the
// reason printed) when it could not be had.
class StallDisplay {
  public:
    StallDisplay() {
        XInitThreads();
        connection = OpenPrivateDisplay(name, server_);
    }
    ~StallDisplay() {
        if (connection != nullptr) ClosePrivateDisplay(connection, server_);
    }
    StallDisplay(const StallDisplay&) = delete;
    StallDisplay& operator=(const StallDisplay&) = delete;

    std::string name;
    Display* connection = nullptr;

  private:
    pid_t server_ = -1;
};

// The figures of several runs, printed a line per run and a summary of the stalls.
class StallRuns {
  public:
    // "<run> | <what> | <work> ms | <stall> ms (<n> pings answered)", or that it was not done.
    void Report(int run, const std::string& what, const WorkStall& figures) {
        if (figures.workMs < 0) {
            std::printf("%3d | %s | not done\n", run, what.c_str());
        } else {
            std::printf("%3d | %s | %8.0f ms | %8.0f ms (%d pings answered)\n", run, what.c_str(),
                        figures.workMs, figures.stallMs, figures.answered);
            stalls_.push_back(figures.stallMs);
        }
        std::fflush(stdout);
    }
    // "longest stall: median X ms (min Y, max Z)" over the runs that were done.
    void Summary() {
        if (stalls_.empty()) return;
        std::sort(stalls_.begin(), stalls_.end());
        std::printf("longest stall: median %.0f ms (min %.0f, max %.0f)\n",
                    stalls_[stalls_.size() / 2], stalls_.front(), stalls_.back());
    }

  private:
    std::vector<double> stalls_;
};

// The command line of a benchmark of one piece of work: "<path to tessaro> [amount] [runs]".
struct WorkArguments {
    std::string tessaro;
    int amount = 0;
    int runs = 3;
};

// Reads the command line, with `fallbackAmount` when no amount is given; false (with the usage
// printed) without the program's path.
inline bool ReadWorkArguments(int argc, char** argv, const char* amountName, int fallbackAmount,
                              WorkArguments& arguments) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <path to tessaro> [%s] [runs]\n", argv[0], amountName);
        return false;
    }
    arguments.tessaro = argv[1];
    arguments.amount = argc > 2 ? std::atoi(argv[2]) : fallbackAmount;
    if (argc > 3) arguments.runs = std::atoi(argv[3]);
    return true;
}

}  // namespace tessaro::bench
