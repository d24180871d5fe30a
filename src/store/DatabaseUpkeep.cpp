#include "store/DatabaseUpkeep.h"

namespace tessaro {

void CompressDatabase(SqlLayer& sql, Connection connection) {
    // Older engines ignored a name after VACUUM; current ones read it as the name of an attached
    // database and refuse "VACUUM cTbl", which would leave the file as it was. The clip tables
    // live in the main database, which a plain VACUUM rebuilds without free pages.
    Statement statement = sql.Prepare(connection, "VACUUM");
    if (statement == nullptr) return;
    sql.Step(statement);
    sql.Finalize(statement);
}

}  // namespace tessaro
