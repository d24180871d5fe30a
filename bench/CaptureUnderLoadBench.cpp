// Figures for the program under clipboard load, on its own Xvfb display (no window manager): this
// process plays the other programs. Scenarios, each with a fresh program:
//   - bursts: 300 new owners 0 ms and 5 ms apart;
//   - a flood: a new owner every millisecond for 10 s;
//   - silent owners: 20 owners 50 ms apart that never answer a request.
// Each ends with one more copy a second after the load. Reported: how many of the load's texts
// were stored and the time the load took (a loaded machine may fall behind its pace), whether the
// copy after it was (collecting still on), and the window's longest stall: a second connection
// sends _NET_WM_PING to the main window every 20 ms and times the answer, which the toolkit sends
// from the GUI thread. Prints figures only.
//
//   bench_capture_under_load <path to tessaro> [burst0|burst5|flood|silent ...]   (default all)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchProgram.h"
#include "XvfbSession.h"

// Includes Xlib, whose macros clash with Qt's headers: it comes last.
#include "TextOwner.h"
#include "WindowPinger.h"

using tessaro::bench::BenchProgram;
using tessaro::bench::FindMainWindow;
using tessaro::bench::Pinger;

namespace {

using Clock = std::chrono::steady_clock;

struct Scenario {
    const char* name;
    int owners;
    std::chrono::microseconds spacing;
    bool silent;
};

// Serves the owners' requests until `until`.
void ServeUntil(Display* display, tessaro::bench::TextOwners& owners, Clock::time_point until) {
    for (;;) {
        owners.AnswerPending();
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now());
        if (left.count() <= 0) return;
        pollfd source{ConnectionNumber(display), POLLIN, 0};
        poll(&source, 1, static_cast<int>(left.count() / 1000) + 1);
    }
}

std::string TextOf(const Scenario& scenario, int index) {
    return std::string("Load bench ") + scenario.name + " text " + std::to_string(index);
}

void Measure(const std::string& tessaro, const std::string& displayName, Display* display,
             const Scenario& scenario) {
    BenchProgram program;
    if (!program.Start(tessaro, display)) {
        std::printf("%-18s | the program did not show its window\n", scenario.name);
        return;
    }
    const Window window = FindMainWindow(display);
    tessaro::bench::TextOwners owners(display);
    std::unique_ptr<Pinger> pinger;
    if (window != 0) pinger = std::make_unique<Pinger>(displayName, window);

    const Clock::time_point start = Clock::now();
    for (int i = 0; i < scenario.owners; ++i) {
        ServeUntil(display, owners, start + scenario.spacing * i);
        owners.Copy(TextOf(scenario, i), scenario.silent);
    }
    // A loaded machine may not keep the pace: the load's real span.
    const double loadSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    ServeUntil(display, owners, Clock::now() + std::chrono::seconds(1));
    const std::string after = std::string("Load bench ") + scenario.name + " after the load";
    owners.Copy(after, false);
    ServeUntil(display, owners, Clock::now() + std::chrono::seconds(3));
    const double stall = pinger ? pinger->LongestStallMs() : -1;
    const int answered = pinger ? pinger->Answered() : 0;
    pinger.reset();
    program.Stop();

    const std::vector<std::string> texts = program.StoredTexts();
    const std::string prefix = std::string("Load bench ") + scenario.name + " text ";
    const auto stored = std::count_if(texts.begin(), texts.end(), [&](const std::string& text) {
        return text.compare(0, prefix.size(), prefix) == 0;
    });
    const bool afterStored = std::find(texts.begin(), texts.end(), after) != texts.end();
    std::printf("%-18s | %5ld of %5d in %5.1f s | %-6s | %8.0f ms (%d pings answered)\n",
                scenario.name, static_cast<long>(stored), scenario.owners, loadSeconds,
                afterStored ? "stored" : "LOST", stall, answered);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <path to tessaro> [burst0|burst5|flood|silent ...]\n",
                     argv[0]);
        return 2;
    }
    XInitThreads();
    const std::vector<Scenario> all = {
        {"burst0", 300, std::chrono::microseconds(0), false},
        {"burst5", 300, std::chrono::microseconds(5000), false},
        {"flood", 10000, std::chrono::microseconds(1000), false},
        {"silent", 20, std::chrono::microseconds(50000), true},
    };
    std::vector<Scenario> chosen;
    for (int i = 2; i < argc; ++i)
        for (const Scenario& scenario : all)
            if (scenario.name == std::string(argv[i])) chosen.push_back(scenario);
    if (chosen.empty()) chosen = all;

    std::string displayName;
    pid_t xvfb = -1;
    Display* display = tessaro::bench::OpenPrivateDisplay(displayName, xvfb);
    if (display == nullptr) return 1;

    std::printf(
        "Capture under load: a fresh program per scenario; then one more copy 1 s later.\n"
        "Stall: the longest wait for the window's answer to _NET_WM_PING (sent every 20 ms).\n");
    std::printf("scenario           | stored of load in its span | after  | longest stall\n");
    for (const Scenario& scenario : chosen) Measure(argv[1], displayName, display, scenario);
    tessaro::bench::ClosePrivateDisplay(display, xvfb);
    return 0;
}
