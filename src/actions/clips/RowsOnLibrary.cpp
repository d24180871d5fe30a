#include "actions/clips/RowsOnLibrary.h"

#include <atomic>
#include <utility>

#include "context/App.h"
#include "ui/window/ProgressMarks.h"

namespace tessaro {

std::string RunOnLibraryWithMarks(App& app, ProgressMarks* marks, MarkedJob job,
                                  RowChanges whenDone) {
    std::atomic<int> stepsDone{0};
    int stepsMarked = 0;
    const auto showProgress = [&] {
        for (const int done = stepsDone.load(); marks != nullptr && stepsMarked < done;
             ++stepsMarked)
            marks->Step();
    };
    const std::string result = app.library.RunJobAndWait(
        SqlLayer::FileOf(app.state.database),
        [&](SqlLayer& sql, Connection database) {
            return job(sql, database, [&stepsDone] { ++stepsDone; });
        },
        showProgress, std::move(whenDone));
    showProgress();
    return result;
}

RowsOutcome RunRowsOnLibrary(App& app, ProgressMarks* marks, RowsWork work,
                             RowChanges whenDone) {
    RowsOutcome outcome;
    bool ran = false;
    const std::string failure = RunOnLibraryWithMarks(
        app, marks, [&](SqlLayer& sql, Connection database, const RowProgress& progress) {
            ran = true;
            outcome = work(sql, database, progress);
            return outcome.done ? std::string() : outcome.reason;
        },
        std::move(whenDone));
    // A connection the library could not open refuses the work before it starts.
    if (!ran) return RowsOutcome{false, failure};
    return outcome;
}

}  // namespace tessaro
