#pragma once

#include <functional>

#include "library/ClipLibrary.h"
#include "store/ClipTransfers.h"
#include "store/SqlLayer.h"

namespace tessaro {

class App;
class ProgressMarks;

// Work on many rows at once, given the connection to do it on and the call to make after each
// row.
using RowsWork =
    std::function<RowsOutcome(SqlLayer& sql, Connection database, const RowProgress& progress)>;

// Runs `job` on the library's thread, so the window goes on painting and answering the desktop
// meanwhile, and returns what it returned (empty: done; else why not); `marks`, when given,
// advance on this thread with each call the job makes to its progress. The job may touch
// nothing of the window. `whenDone` is what it changes, announced by the library once it is done.
using MarkedJob =
    std::function<std::string(SqlLayer& sql, Connection database, const RowProgress& progress)>;
std::string RunOnLibraryWithMarks(App& app, ProgressMarks* marks, MarkedJob job,
                                  RowChanges whenDone = {});

// The same for work on many rows, with its outcome.
RowsOutcome RunRowsOnLibrary(App& app, ProgressMarks* marks, RowsWork work,
                             RowChanges whenDone = {});

}  // namespace tessaro
