// Figures for a synchronised set receiving many clips at once with the real program on its own
// Xvfb display (no window manager). Its settings file makes the set "shared" (empty, the active
// set, so its list is shown) follow a folder; once the window is shown, 1,000 version files of
// another device (clips of about 200 characters; with "pictures", each with a 60 KB PNG beside
// it), written beforehand in a staging folder by the program's own writer, are renamed into the
// folder at one moment, as a replicator puts whole files in place. Reported per run (a fresh
// program each): the time from the first rename until every clip is committed (counted through
// a read-only connection of our own), and the window's longest stall from the first rename until
// it has answered again after that, and half a second more (a second connection sends
// _NET_WM_PING every 20 ms and times the answer, which the toolkit sends from the GUI thread).
// Prints figures only.
//
//   bench_sync_apply_window <path to tessaro> [clips] [runs] [pictures]     (default 1000 3)
#include <QDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "StagedVersions.h"
#include "settings/IniFile.h"
#include "settings/SyncFolderKeys.h"

// Includes Xlib, whose macros clash with Qt's headers: it comes last.
#include "WorkStall.h"

namespace tessaro::bench {
namespace {

constexpr auto kBound = std::chrono::seconds(300);
constexpr char kSet[] = "shared";

// The settings file the program finds at its start: the set active and following `folder`.
bool FollowAtStart(const BenchProgram& program, const std::string& folder) {
    IniFile settings;
    settings.Set("ActiveClipSet", kSet);
    settings.Set(SyncFolderKeyOf(kSet), folder);
    return settings.Save(program.dataFolder + "/tessaro.ini");
}

// One run on a fresh program; `arrived` receives how many clips the set holds after it.
WorkStall ApplyOnce(const std::string& tessaro, const std::string& displayName, Display* display,
                    int clips, bool pictures, long long& arrived) {
    WorkStall figures;
    BenchProgram program;
    Prefill prefill;
    prefill.sets = {kSet};
    program.Fill(prefill);
    const std::string root = program.home.path().toStdString();
    const std::string staging = root + "/staging";
    const std::string followed = root + "/Sync/shared";
    std::vector<std::string> names;
    if (!QDir().mkpath(QString::fromStdString(staging)) ||
        !QDir().mkpath(QString::fromStdString(followed)) || !FollowAtStart(program, followed) ||
        !StageVersions(staging, kSet, clips, pictures, names) || !program.Start(tessaro, display))
        return figures;
    const Window window = FindMainWindow(display);
    const auto inSet = [&program] {
        return program.QueryNumber("SELECT count(*) FROM cTbl WHERE cSet = 'shared'");
    };
    if (window != 0)
        figures = MeasureWorkStall(
            displayName, window, [&] { RenameInto(staging, names, followed); },
            [&] { return inSet() >= clips; }, kBound);
    arrived = inSet();
    program.Stop();
    return figures;
}

}  // namespace
}  // namespace tessaro::bench

int main(int argc, char** argv) {
    using namespace tessaro::bench;
    WorkArguments arguments;
    if (!ReadWorkArguments(argc, argv, "clips", 1000, arguments)) return 2;
    const bool pictures = argc > 4 && std::strcmp(argv[4], "pictures") == 0;
    const StallDisplay display;
    if (display.connection == nullptr) return 1;
    std::printf(
        "%d version files of another device renamed at once into the folder the active set\n"
        "\"shared\" follows%s; a fresh program per run. Stall: the longest wait for the\n"
        "window's answer to _NET_WM_PING. Time: from the first rename until every clip is\n"
        "committed.\n"
        "run | clips | to commit   | longest stall\n",
        arguments.amount, pictures ? ", each with a 60 KB PNG" : "");
    StallRuns report;
    for (int run = 1; run <= arguments.runs; ++run) {
        long long arrived = -1;
        const WorkStall figures = ApplyOnce(arguments.tessaro, display.name, display.connection,
                                            arguments.amount, pictures, arrived);
        char count[16];
        std::snprintf(count, sizeof count, "%5lld", arrived);
        report.Report(run, count, figures);
    }
    report.Summary();
    return 0;
}
