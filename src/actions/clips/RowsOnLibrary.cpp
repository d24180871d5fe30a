#include "actions/clips/RowsOnLibrary.h"

#include <atomic>
#include <utility>

#include "context/App.h"
#include "ui/window/ProgressMarks.h"

namespace tessaro {

RowsOutcome RunRowsOnLibrary(App& app, ProgressMarks* marks, RowsWork work) {
    std::atomic<int> rowsDone{0};
    int rowsMarked = 0;
    const auto showProgress = [&] {
        for (const int done = rowsDone.load(); marks != nullptr && rowsMarked < done; ++rowsMarked)
            marks->Step();
    };
    RowsOutcome outcome;
    bool ran = false;
    const std::string failure = app.library.RunJobAndWait(
        SqlLayer::FileOf(app.state.database),
        [&](SqlLayer& sql, Connection database) {
            ran = true;
            outcome = work(sql, database, [&rowsDone] { ++rowsDone; });
            return outcome.done ? std::string() : outcome.reason;
        },
        showProgress);
    showProgress();
    // A connection the library could not open refuses the work before it starts.
    if (!ran) return RowsOutcome{false, failure};
    return outcome;
}

}  // namespace tessaro
