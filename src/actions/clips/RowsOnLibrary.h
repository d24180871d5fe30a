#pragma once

#include <functional>

#include "store/ClipTransfers.h"
#include "store/SqlLayer.h"

namespace tessaro {

class App;
class ProgressMarks;

// Work on many rows at once, given the connection to do it on and the call to make after each
// row.
using RowsWork =
    std::function<RowsOutcome(SqlLayer& sql, Connection database, const RowProgress& progress)>;

// Runs `work` on the library's thread, so the window goes on painting and answering the desktop
// meanwhile, and returns its outcome; `marks`, when given, advance with the rows on this
// thread. The work may touch nothing of the window.
RowsOutcome RunRowsOnLibrary(App& app, ProgressMarks* marks, RowsWork work);

}  // namespace tessaro
