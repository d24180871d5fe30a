#include "store/ClipSchema.h"

namespace tessaro {

void CreateClipTables(SqlLayer& sql, Connection connection) {
    sql.Execute(schema::kCreateClipTable, connection);
    sql.Execute(schema::kCreateSetsTable, connection);
}

int InsertSetRow(SqlLayer& sql, Connection connection, const std::string& setName) {
    Statement statement = sql.Prepare(connection, "INSERT INTO Sets (setName) VALUES (?)");
    if (statement == nullptr) return 0;
    const int stepped = sql.BindText(statement, 1, setName) == 1 ? sql.Step(statement) : 0;
    sql.Finalize(statement);
    return stepped == SQLITE_DONE ? 1 : 0;
}

}  // namespace tessaro
