#include "library/SetQueries.h"

namespace tessaro {

std::vector<SetCount> ListedSets(SqlLayer& sql, Connection connection) {
    // One pass over the clips counts every set at once: a count per set would read the whole
    // clip table once for each set.
    Statement statement = sql.Prepare(
        connection,
        "SELECT s.setName, coalesce(c.clips, 0) FROM Sets s LEFT JOIN "
        "(SELECT cSet, count(*) AS clips FROM cTbl GROUP BY cSet) c ON c.cSet = s.setName "
        "WHERE s.setName NOT IN ('+', '++') ORDER BY s.setID");
    std::vector<SetCount> sets;
    if (statement == nullptr) return sets;
    int stepped;
    while ((stepped = sql.Step(statement)) == SQLITE_ROW) {
        const char* name = sql.ColumnText(statement, 0);
        sets.push_back(
            SetCount{name == nullptr ? std::string() : name, sqlite3_column_int(statement, 1)});
    }
    if (stepped != SQLITE_DONE) sets.clear();
    // Finalising repeats a failed step's result, so the last message tells the failure.
    sql.Finalize(statement);
    return sets;
}

bool SetRowExists(SqlLayer& sql, Connection connection, const std::string& name) {
    Statement statement = sql.Prepare(connection, "SELECT setName FROM Sets WHERE setName = ?");
    sql.BindText(statement, 1, name);
    const bool found = sql.Step(statement) == SQLITE_ROW;
    sql.Finalize(statement);
    return found;
}

SetDeletion DeleteSetRows(SqlLayer& sql, Connection connection, const std::string& name) {
    using Refused = SetDeletion::Refused;
    if (sql.ExecuteWithValues("DELETE FROM cTbl WHERE cSet = ?", connection, {name}) != 1)
        return {Refused::Clips, sql.LastMessage()};
    if (sql.ExecuteWithValues("DELETE FROM Sets WHERE setName = ?", connection, {name}) != 1)
        return {Refused::SetRow, sql.LastMessage()};
    return {};
}

std::vector<std::string> KeysOfSet(SqlLayer& sql, Connection connection, const std::string& name) {
    std::vector<std::string> keys;
    Statement statement = sql.Prepare(connection, "SELECT cKey FROM cTbl WHERE cSet = ? ORDER BY cKey");
    if (statement == nullptr) return keys;
    sql.BindText(statement, 1, name);
    while (sql.Step(statement) == SQLITE_ROW) keys.push_back(sql.ColumnText(statement, 0));
    sql.Finalize(statement);
    return keys;
}

}  // namespace tessaro
