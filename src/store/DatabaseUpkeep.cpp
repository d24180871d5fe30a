#include "store/DatabaseUpkeep.h"

#include "base/FixedNames.h"

namespace tessaro {

void EmptyTrash(SqlLayer& sql, Connection connection, int emptyTrashOnExit, Dialogs& dialogs) {
    if (emptyTrashOnExit == 0) return;
    // The trash set's name is fixed, so it can stand in the statement text.
    sql.Execute(std::string("DELETE FROM cTbl WHERE cSet = '") + names::trashSet + "'", connection);
    if (sql.LastMessage() != "OK")
        dialogs.ShowMessage("Tessaro", "Database Delete not done = " + sql.LastMessage());
}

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
