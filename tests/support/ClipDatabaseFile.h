#pragma once

#include <string>

#include "base/FixedNames.h"
#include "store/ClipSchema.h"
#include "store/SqlLayer.h"

namespace tessaro::test {

// A new clip database at `path` (replacing a file there), made as the start-up makes one: the
// tables, the main set and the trash set; no connection is left open on it. Empty when it was
// made, else why not.
inline std::string MakeClipDatabaseFile(const std::string& path) {
    SqlLayer sql;
    Connection made = sql.CreateDatabase(path, 1);
    if (made == nullptr) return "the database could not be made: " + sql.LastMessage();
    CreateClipTables(sql, made);
    InsertSetRow(sql, made, names::mainSet);
    InsertSetRow(sql, made, names::trashSet);
    sql.CloseDatabase(made);
    return {};
}

}  // namespace tessaro::test
