#pragma once

#include "platform/Dialogs.h"
#include "store/SqlLayer.h"

namespace tessaro {

// Deletes every clip of the trash set when `emptyTrashOnExit` is set; a failure is reported as
// "Database Delete not done = " + the engine's text.
void EmptyTrash(SqlLayer& sql, Connection connection, int emptyTrashOnExit, Dialogs& dialogs);

// Rebuilds the database file without free pages; keys and rows stay. Results are ignored.
void CompressDatabase(SqlLayer& sql, Connection connection);

}  // namespace tessaro
