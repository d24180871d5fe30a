/*
 * Runs a slow job on a worker thread while the caller waits in the progress window, with two
 * atomics carrying the percentage and the end of the work between them.
 */
#include "app/maintenance/LongWork.h"

#include <thread>

#include "base/Palette.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/window/WorkProgress.h"

namespace tessaro {

FileOutcome RunLongWork(App& app, const std::string& text,
                        const std::function<FileOutcome(std::atomic<int>& percent)>& work) {
    std::atomic<int> percent{0};
    std::atomic<bool> done{false};
    FileOutcome outcome;
    app.state.longWorkRunning = 1;
    std::thread worker([&] {
        outcome = work(percent);
        done = true;
    });
    WaitWithProgress(app.mainWindow.get(), QString::fromStdString(text), percent, done);
    // The worker writes the plain `outcome`; only after the join is it sure to be complete and
    // readable here.
    worker.join();
    app.state.longWorkRunning = 0;
    return outcome;
}

bool RefusedWhileLongWorkRuns(App& app) {
    if (app.state.longWorkRunning != 1) return false;
    ShowStatusText(app, "Please Wait", palette::colourWhite, palette::colourRed);
    return true;
}

}  // namespace tessaro
