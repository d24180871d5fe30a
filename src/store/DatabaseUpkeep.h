#pragma once

#include "store/SqlLayer.h"

namespace tessaro {

// Rebuilds the database file without free pages; keys and rows stay. Results are ignored.
void CompressDatabase(SqlLayer& sql, Connection connection);

}  // namespace tessaro
