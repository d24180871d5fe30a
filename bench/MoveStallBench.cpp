// Figures for moving many clips to a target set with the real program on its own Xvfb display
// (no window manager). The database holds N clips in the main set and an empty set "target";
// this process does what a person does: the "Clip Sets" tab, "Open Target Set" and a click on
// "target", a click on the first clip line and Ctrl+A, then "Move To Target". Reported per run
// (a fresh program each): how many clips went, the time from the click to the commit of the
// move, and the window's longest stall from the click until it has answered again after the
// commit, and half a second more (a second connection sends _NET_WM_PING every 20 ms and times
// the answer, which the toolkit sends from the GUI thread). Prints figures only.
//
//   bench_move_stall <path to tessaro> [clips] [runs]     (default 10000 3)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "BenchProgram.h"
#include "MainWindowPlaces.h"
#include "UserInput.h"
#include "Waits.h"

// Includes Xlib, whose macros clash with Qt's headers: it comes last.
#include "WorkStall.h"

namespace tessaro::bench {
namespace {

constexpr auto kBound = std::chrono::seconds(300);

bool Drawn(Display* display, Window window, Place place, unsigned long colour) {
    return WaitFor([&] { return ColourNear(PixelAt(display, window, place), colour); },
                   std::chrono::seconds(60));
}

// "Open Target Set" waits for a click on the set to choose; the indicator then turns yellow.
bool OpenTarget(Display* display, Window window) {
    return ClickAt(display, window, places::kSetsTab) &&
           Drawn(display, window, places::kOpenTargetButtonFace, colours::kSetButtonFace) &&
           ClickAt(display, window, places::kOpenTargetButton) &&
           ClickAt(display, window, places::kFirstSetLine) &&
           Drawn(display, window, places::kTargetIndicator, colours::kTargetOpen);
}

bool SelectEveryLine(Display* display, Window window) {
    if (!ClickAt(display, window, places::kFirstClipLine)) return false;
    // The program takes a click on a line as a single one, and shows that line's clip, only once
    // a second click can no longer make it a double-click (two thirds of the 400 ms double-click
    // time); Ctrl+A comes after that. The clip shown is the one shown before, so nothing on
    // screen marks that moment: the wait is the program's own timing.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return PressKeys("ctrl+a") &&
           Drawn(display, window, places::kTenthClipLine, colours::kSelectedLine);
}

// One run on a fresh program; `moved` receives how many clips the target holds after it.
WorkStall MoveOnce(const std::string& tessaro, const std::string& displayName, Display* display,
                   int clips, long long& moved) {
    WorkStall figures;
    BenchProgram program;
    Prefill prefill;
    prefill.clips = clips;
    prefill.sets = {"target"};
    program.Fill(prefill);
    if (!program.Start(tessaro, display)) return figures;
    const Window window = FindMainWindow(display);
    const auto inTarget = [&program] {
        return program.QueryNumber("SELECT count(*) FROM cTbl WHERE cSet = 'target'");
    };
    if (window != 0 && OpenTarget(display, window) && SelectEveryLine(display, window)) {
        const long long listed =
            program.QueryNumber("SELECT count(*) FROM cTbl WHERE cSet = 'qv_clips'");
        PointAt(display, window, places::kMoveToTargetButton);
        figures = MeasureWorkStall(
            displayName, window, [] { Click(); }, [&] { return inTarget() >= listed; }, kBound);
    }
    moved = inTarget();
    program.Stop();
    return figures;
}

}  // namespace
}  // namespace tessaro::bench

int main(int argc, char** argv) {
    using namespace tessaro::bench;
    WorkArguments arguments;
    if (!ReadWorkArguments(argc, argv, "clips", 10000, arguments)) return 2;
    const StallDisplay display;
    if (display.connection == nullptr) return 1;
    std::printf(
        "Move To Target of every line of a list of %d clips (and the welcome clip); a fresh\n"
        "program per run. Stall: the longest wait for the window's answer to _NET_WM_PING.\n"
        "run | moved | to commit   | longest stall\n",
        arguments.amount);
    StallRuns report;
    for (int run = 1; run <= arguments.runs; ++run) {
        long long moved = -1;
        const WorkStall figures =
            MoveOnce(arguments.tessaro, display.name, display.connection, arguments.amount, moved);
        report.Report(run, std::to_string(moved), figures);
    }
    report.Summary();
    return 0;
}
