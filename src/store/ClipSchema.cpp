#include "store/ClipSchema.h"

namespace tessaro {

void CreateClipTables(SqlLayer& sql, Connection connection) {
    sql.Execute(schema::kCreateClipTable, connection);
    sql.Execute(schema::kCreateSetsTable, connection);
    sql.Execute(schema::kCreateSetIndex, connection);
}

SchemaState InspectSchema(SqlLayer& sql, Connection connection, std::string& reason) {
    // Reading the schema reads the file's header and first page: a file that is no database,
    // or one cut short (its header counts more pages than the file has), fails here, before
    // anything could be written to it.
    Recordset tables;
    if (!sql.Query("SELECT lower(name) FROM sqlite_master WHERE type = 'table'", connection,
                   tables)) {
        reason = sql.LastMessage();
        return SchemaState::Unreadable;
    }
    bool clips = false;
    bool sets = false;
    for (int row = 1; row <= tables.rows; ++row) {
        const char* name = tables.table[row];
        clips = clips || (name != nullptr && std::string(name) == "ctbl");
        sets = sets || (name != nullptr && std::string(name) == "sets");
    }
    // Counts every table, so a file with a single unrelated table is NoClipTable, not Empty, and
    // does not pass for a new library.
    const int count = tables.rows;
    sql.FreeRecordset(tables);
    if (count == 0) return SchemaState::Empty;
    if (!clips) return SchemaState::NoClipTable;
    return sets ? SchemaState::Usable : SchemaState::NoSetsTable;
}

int RebuildSetsFromClips(SqlLayer& sql, Connection connection, std::string& reason) {
    // GROUP BY gives each name once, as the Unique column demands. Clips 1 Work, 2 Home, 3 Work
    // insert Work (lowest key 1), then Home (2).
    const std::string rebuild = std::string("BEGIN; ") + schema::kCreateSetsTable +
                                "; INSERT INTO Sets (setName) SELECT cSet FROM cTbl WHERE cSet IS "
                                "NOT NULL GROUP BY cSet ORDER BY min(cKey); COMMIT;";
    if (sql.Execute(rebuild, connection) != 1) {
        // Read before the ROLLBACK, which is a call of its own on the connection.
        reason = sql.LastMessage();
        sql.Execute("ROLLBACK", connection);
        return -1;
    }
    Recordset count;
    // The rebuild is committed by now, so an unreadable count gives 0; -1 is kept for a rebuild
    // that changed nothing.
    if (!sql.Query("SELECT count(*) FROM Sets", connection, count)) return 0;
    const int sets = count.rows == 1 ? std::stoi(count.table[1]) : 0;
    sql.FreeRecordset(count);
    return sets;
}

int InsertSetRow(SqlLayer& sql, Connection connection, const std::string& setName) {
    Statement statement = sql.Prepare(connection, "INSERT INTO Sets (setName) VALUES (?)");
    if (statement == nullptr) return 0;
    // A refused bind leaves 0, which is not SQLITE_DONE, so both kinds of failure reach Finalize
    // and return 0.
    const int stepped = sql.BindText(statement, 1, setName) == 1 ? sql.Step(statement) : 0;
    sql.Finalize(statement);
    return stepped == SQLITE_DONE ? 1 : 0;
}

}  // namespace tessaro
