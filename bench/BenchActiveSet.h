#pragma once

#include "BenchDatabase.h"
#include "context/App.h"
#include "support/WritingConnection.h"

namespace tessaro {

// Replaces every clip by `clips` clips of about 200 characters in the active set and loads it
// into the list, as the in-process benchmarks start.
inline void FillActiveSet(App& app, int clips) {
    const test::WritingConnection writes(app);
    app.sql.Execute("DELETE FROM cTbl", writes);
    InsertRows(app.sql, writes,
               "insert into cTbl values (NULL, '2026-12-15  10:00:00', ?, 'N', 'N', 'N', 'bench', "
               "' ', ?, ' ', ' ', NULL)",
               clips, [&app](Statement insert, int i) {
                   app.sql.BindText(insert, 1, app.state.activeSet);
                   app.sql.BindText(insert, 2, BenchClipText(i));
               });
    app.repository.LoadActiveSet();
}

}  // namespace tessaro
