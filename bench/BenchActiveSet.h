#pragma once

#include "BenchDatabase.h"
#include "context/App.h"

namespace tessaro {

// Replaces every clip by `clips` clips of about 200 characters in the active set and loads it
// into the list, as the in-process benchmarks start.
inline void FillActiveSet(App& app, int clips) {
    app.sql.Execute("DELETE FROM cTbl", app.state.database);
    InsertRows(app.sql, app.state.database,
               "insert into cTbl values (NULL, '2026-12-15  10:00:00', ?, 'N', 'N', 'N', 'bench', "
               "' ', ?, ' ', ' ', NULL)",
               clips, [&app](Statement insert, int i) {
                   app.sql.BindText(insert, 1, app.state.activeSet);
                   app.sql.BindText(insert, 2, BenchClipText(i));
               });
    app.repository.LoadActiveSet();
}

}  // namespace tessaro
