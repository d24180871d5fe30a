#pragma once

#include <string>

#include "platform/Dialogs.h"
#include "store/SqlLayer.h"

namespace tessaro {

// Asks the user where the clip database is (or should be), starting at `path`. The chosen name
// always ends in ".db". Returns the path, or an empty text when the user cancels.
std::string LocateDatabaseFile(Dialogs& dialogs, const std::string& path);

// Whether an open database looks like a clip database: its sets can be listed and every row
// yields a name and a number.
enum class DatabaseCheck { Ok, QueryFailed, SetNameMissing, SetIdMissing };
DatabaseCheck CheckClipDatabase(SqlLayer& sql, Connection connection);

}  // namespace tessaro
