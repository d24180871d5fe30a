#include "store/ClipSchema.h"

namespace tessaro {

void CreateClipTables(SqlLayer& sql, Connection connection) {
    sql.Execute(schema::kCreateClipTable, connection);
    sql.Execute(schema::kCreateSetsTable, connection);
}

int InsertSetRow(SqlLayer& sql, Connection connection, const std::string& setName) {
    Statement statement = sql.Prepare(connection, "INSERT INTO Sets (setName) VALUES (?)");
    if (statement == nullptr) return 0;
    sql.BindText(statement, 1, setName);
    const int stepped = sql.Step(statement);
    sql.Finalize(statement);
    return stepped == SQLITE_DONE ? 1 : 0;
}

}  // namespace tessaro
