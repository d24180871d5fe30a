// Figure for "Save Active Stack contents as a plain text file...": 100,000 clips of 200
// characters exported through the command as the window runs it (offscreen), the requester and
// the confirmation answered at once. Prints the time of each run (the window is busy for that
// long) and the file's size; never passes or fails on a figure.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchActiveSet.h"
#include "OffscreenApplication.h"
#include "app/lifecycle/Startup.h"
#include "context/App.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

constexpr int kClips = 100000;

}  // namespace
}  // namespace tessaro

int main(int argc, char** argv) {
    using namespace tessaro;
    bench::OffscreenApplication application(argc, argv);
    const int runs = bench::RunsAsked(argc, argv, 3);
    std::vector<double> times;
    qint64 bytes = 0;
    for (int run = 0; run < runs; ++run) {
        test::TestApp home;
        App& app = home.app;
        if (!StartUp(app)) return 1;
        FillActiveSet(app, kClips);
        const std::string path = home.paths.DocumentsFolder() + "Tessaro/bench.txt";
        home.dialogs.saveChoices.push_back({path, 0});
        home.dialogs.answers.push_back(DialogAnswer::Yes);
        QElapsedTimer timer;
        timer.start();
        RunCommand(app, Command::SaveSetAsTextFile);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        bytes = QFileInfo(QString::fromStdString(path)).size();
        if (bytes < static_cast<qint64>(kClips) * 200) {
            std::fprintf(stderr, "the export file holds only %lld bytes\n",
                         static_cast<long long>(bytes));
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "Export %d clips of 200 characters (%.1f MB written): median %.0f ms (min %.0f, "
        "max %.0f); aim under 2000 ms\n",
        kClips, static_cast<double>(bytes) / 1e6, times[times.size() / 2], times.front(),
        times.back());
    return 0;
}
