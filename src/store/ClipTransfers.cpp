#include "store/ClipTransfers.h"

#include <sqlite3.h>

namespace tessaro {
namespace {

constexpr char kCopyRow[] =
    "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText, cRTF, "
    "cHTML, cImage) SELECT cDate, ?1, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText, cRTF, "
    "cHTML, cImage FROM cTbl WHERE cKey = ?2";
constexpr char kMoveRow[] = "UPDATE cTbl SET cSet = ?1 WHERE cKey = ?2";
constexpr char kDeleteRow[] = "DELETE FROM cTbl WHERE cKey = ?2";

// Runs `statement` once per key (bound as ?2, with `set` as ?1 where the statement has it)
// inside one transaction; rolls everything back at the first refusal.
RowsOutcome RunForEachKey(SqlLayer& sql, Connection connection, const char* statementText,
                          const std::vector<std::string>& keys, const std::string& set,
                          const RowProgress& progress) {
    if (sql.Execute("BEGIN IMMEDIATE", connection) != 1) return {false, sql.LastMessage()};
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(connection, statementText, -1, &statement, nullptr);
    if (result == SQLITE_OK && sqlite3_bind_parameter_count(statement) >= 2)
        result = sqlite3_bind_text(statement, 1, set.c_str(), static_cast<int>(set.size()),
                                   SQLITE_STATIC);
    for (std::size_t i = 0; result == SQLITE_OK && i < keys.size(); ++i) {
        const std::string& key = keys[i];
        result = sqlite3_bind_text(statement, 2, key.c_str(), static_cast<int>(key.size()),
                                   SQLITE_STATIC);
        if (result == SQLITE_OK) result = sqlite3_step(statement);
        if (result == SQLITE_DONE) result = sqlite3_reset(statement);
        if (progress) progress();
    }
    // The reason belongs to the failed call, so it is read before anything else runs.
    const std::string reason = result == SQLITE_OK ? std::string() : sqlite3_errmsg(connection);
    sqlite3_finalize(statement);
    if (result == SQLITE_OK && sql.Execute("COMMIT", connection) == 1) return {true, {}};
    const std::string why = reason.empty() ? sql.LastMessage() : reason;
    // A refused commit may leave the transaction open; a failed step always does.
    if (!sqlite3_get_autocommit(connection)) sql.Execute("ROLLBACK", connection);
    return {false, why};
}

}  // namespace

RowsOutcome CopyClipRows(SqlLayer& sql, Connection connection, const std::vector<std::string>& keys,
                         const std::string& set, const RowProgress& progress) {
    return RunForEachKey(sql, connection, kCopyRow, keys, set, progress);
}

RowsOutcome MoveClipRows(SqlLayer& sql, Connection connection, const std::vector<std::string>& keys,
                         const std::string& set, const RowProgress& progress) {
    return RunForEachKey(sql, connection, kMoveRow, keys, set, progress);
}

RowsOutcome DeleteClipRows(SqlLayer& sql, Connection connection,
                           const std::vector<std::string>& keys, const RowProgress& progress) {
    return RunForEachKey(sql, connection, kDeleteRow, keys, std::string(), progress);
}

}  // namespace tessaro
