// Figures for a synchronised set receiving many clips at once: the window runs offscreen with a
// set "shared" following a folder, and 1,000 version files of another device (clips of about
// 200 characters; with "pictures", each with a 60 KB PNG beside it) are renamed into the folder
// at one moment (by a thread of the benchmark's, as a replicator puts them in place). Reported per
// run: the time from the renames until every clip is committed, and the window's longest stall
// meanwhile: the longest gap between the turns of a 5 ms timer on the window's thread (5 ms
// when nothing held it; a _NET_WM_PING would have waited at most that long). Prints figures
// only.
//
//   bench_sync_apply [runs] [clips] [pictures]      (default 3 1000)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "OffscreenApplication.h"
#include "StagedVersions.h"
#include "app/lifecycle/Startup.h"
#include "context/App.h"
#include "support/TestHome.h"
#include "sync/SyncStatement.h"

namespace tessaro {
namespace {

constexpr char kSet[] = "shared";
constexpr int kTickMs = 5;
constexpr qint64 kBoundMs = 300000;

struct Figures {
    double applyMs = -1;
    double stallMs = -1;
};

Figures ApplyOnce(int clips, bool pictures) {
    Figures figures;
    test::TestApp home;
    App& app = home.app;
    if (!StartUp(app)) return figures;
    const std::string staging = home.root.File("staging");
    const std::string followed = home.root.File("Sync/clips");
    QDir().mkpath(QString::fromStdString(staging));
    QDir().mkpath(QString::fromStdString(followed));
    std::vector<std::string> names;
    if (!bench::StageVersions(staging, kSet, clips, pictures, names)) return figures;
    app.sync.Follow(kSet, QString::fromStdString(followed));
    QElapsedTimer bound;
    bound.start();
    while (app.library.Outstanding() > 0 && bound.elapsed() < kBoundMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, &ticks, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    const auto committed = [&] {
        SyncStatement count(app.sql, app.state.database,
                            "SELECT count(*) FROM cTbl WHERE cSet = 'shared'");
        return count.Step() == SQLITE_ROW && count.Number(0) >= clips;
    };
    QElapsedTimer apply;
    apply.start();
    sinceTick.start();
    ticks.start(kTickMs);
    // Another process's work, as the replicator's: on a thread of its own.
    std::thread replicator([&] { bench::RenameInto(staging, names, followed); });
    bool done = false;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &check, [&] {
        if (!done && committed()) {
            done = true;
            figures.applyMs = static_cast<double>(apply.nsecsElapsed()) / 1e6;
        }
    });
    check.start(20);
    while (!done && apply.elapsed() < kBoundMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ticks.stop();
    replicator.join();
    if (done) figures.stallMs = static_cast<double>(longestGap);
    return figures;
}

}  // namespace
}  // namespace tessaro

int main(int argc, char** argv) {
    using namespace tessaro;
    bench::OffscreenApplication application(argc, argv);
    const int runs = bench::RunsAsked(argc, argv, 3);
    const int clips = argc > 2 ? std::atoi(argv[2]) : 1000;
    const bool pictures = argc > 3 && std::strcmp(argv[3], "pictures") == 0;
    std::vector<double> applies;
    std::vector<double> stalls;
    for (int run = 0; run < runs; ++run) {
        const Figures figures = ApplyOnce(clips, pictures);
        if (figures.applyMs < 0) {
            std::printf("%3d | not done\n", run + 1);
            continue;
        }
        std::printf("%3d | %d clip files%s applied in %8.0f ms | longest gap between ticks %4.0f ms\n",
                    run + 1, clips, pictures ? " with pictures" : "", figures.applyMs,
                    figures.stallMs);
        std::fflush(stdout);
        applies.push_back(figures.applyMs);
        stalls.push_back(figures.stallMs);
    }
    if (applies.empty()) return 1;
    std::sort(applies.begin(), applies.end());
    std::sort(stalls.begin(), stalls.end());
    std::printf("apply: median %.0f ms (min %.0f, max %.0f); longest gap: median %.0f ms "
                "(max %.0f)\n",
                applies[applies.size() / 2], applies.front(), applies.back(),
                stalls[stalls.size() / 2], stalls.back());
    return 0;
}
