// Figures for backing up a large clip database with the real program on its own Xvfb display
// (no window manager). The database holds about M MB (clips of 5,000 characters in the main
// set); this process does what a person does: the File menu, "Backup Database...", slot 1 typed
// into the input box and Return. Reported per run (a fresh program on the same database each,
// its backup removed after the run): the time from the Return to the box that tells the backup
// completed, and the window's longest stall from the Return until it has answered again after
// that box, and half a second more (a second connection sends _NET_WM_PING every 20 ms and
// times the answer, which the toolkit sends from the GUI thread). Prints figures only.
//
//   bench_backup_stall <path to tessaro> [MB] [runs]     (default 500 3)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchProgram.h"
#include "MainWindowPlaces.h"
#include "UserInput.h"
#include "Waits.h"

// Includes Xlib, whose macros clash with Qt's headers: it comes last.
#include "WorkStall.h"

namespace tessaro::bench {
namespace {

constexpr auto kBound = std::chrono::seconds(600);
constexpr std::size_t kClipLength = 5000;
constexpr char kDone[] = "Backup completed successfully";
constexpr char kFailed[] = "Backup did NOT complete successfully";

// A box of the program: titled "Tessaro", unlike the progress window of long work by its role.
bool IsBox(Display* display, unsigned long window, bool overrideRedirect) {
    return !overrideRedirect && WindowTitle(display, window) == "Tessaro" &&
           WindowRole(display, window) != "progress";
}

// Waits for the next box and for it to have the keyboard focus; 0 when none comes.
Window FocusedBox(Display* display) {
    const Window box = WaitForMappedWindow(display, IsBox, 60);
    const bool focused = box != 0 && WaitFor([&] { return FocusedWindow(display) == box; },
                                             std::chrono::seconds(60));
    return focused ? box : 0;
}

// The File menu, then its backup item: the input box for the slot, focused.
bool AskForBackup(Display* display, Window window) {
    ForgetEvents(display);
    const auto isPopup = [](Display*, unsigned long, bool overrideRedirect) {
        return overrideRedirect;
    };
    return ClickAt(display, window, places::kFileMenu) &&
           WaitForMappedWindow(display, isPopup, 60) != 0 &&
           ClickAt(display, window, places::kBackupItem) && FocusedBox(display) != 0;
}

// One run of the program on what `program` holds; `backupMb` receives the backup's size.
WorkStall BackupOnce(const std::string& tessaro, const std::string& displayName, Display* display,
                     BenchProgram& program, double& backupMb) {
    WorkStall figures;
    if (!program.Start(tessaro, display)) return figures;
    const Window window = FindMainWindow(display);
    if (window != 0 && AskForBackup(display, window) && TypeText("1")) {
        const auto told = [&program] {
            return program.BoxLogged(kDone) || program.BoxLogged(kFailed);
        };
        ForgetEvents(display);
        figures = MeasureWorkStall(
            displayName, window, [] { PressKeys("Return"); }, told, kBound);
        if (!program.BoxLogged(kDone)) figures.workMs = -1;
        // The box that told it, closed as a person does.
        if (told() && FocusedBox(display) != 0) PressKeys("Return");
    }
    const std::filesystem::path backup = program.dataFolder + "/qvclips_1.dbk";
    std::error_code error;
    backupMb = static_cast<double>(std::filesystem::file_size(backup, error)) / 1e6;
    program.Stop();
    std::filesystem::remove(backup, error);
    return figures;
}

}  // namespace
}  // namespace tessaro::bench

int main(int argc, char** argv) {
    using namespace tessaro::bench;
    WorkArguments arguments;
    if (!ReadWorkArguments(argc, argv, "MB", 500, arguments)) return 2;
    BenchProgram program;
    Prefill prefill;
    prefill.clips =
        static_cast<int>(arguments.amount * 1000000LL / static_cast<long long>(kClipLength));
    prefill.length = kClipLength;
    program.Fill(prefill);
    const double databaseMb =
        static_cast<double>(std::filesystem::file_size(program.DatabasePath())) / 1e6;

    const StallDisplay display;
    if (display.connection == nullptr) return 1;
    std::printf(
        "Backup Database... of a %.0f MB database (%d clips of %zu characters) into slot 1;\n"
        "a fresh program per run. Stall: the longest wait for the window's answer to\n"
        "_NET_WM_PING. Time: from Return in the input box to the box telling it completed.\n"
        "run | backup  | to the box  | longest stall\n",
        databaseMb, prefill.clips, kClipLength);
    StallRuns report;
    for (int run = 1; run <= arguments.runs; ++run) {
        double backupMb = -1;
        const WorkStall figures =
            BackupOnce(arguments.tessaro, display.name, display.connection, program, backupMb);
        char size[32];
        std::snprintf(size, sizeof size, "%4.0f MB", backupMb);
        report.Report(run, size, figures);
    }
    report.Summary();
    return 0;
}
