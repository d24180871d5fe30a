/*
 * Changes many clip rows in one transaction. Copy, move and delete differ only in their SQL text
 * and share RunForEachKey; RewriteNotes has its own loop because it must read each note before
 * writing it. Both loops stop at the first error, save the engine's message, finalise their
 * statements and leave the commit or rollback to Finish. The callbacks run while the transaction
 * is open, so they must not begin or end one on this connection.
 */
#include "store/ClipTransfers.h"

#include <sqlite3.h>

namespace tessaro {
namespace {

// cKey is left out so that each copy gets a new key from AUTOINCREMENT. The two column lists must
// stay in the same order, and a new column of cTbl belongs in both or copies lose it.
constexpr char kCopyRow[] =
    "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText, cRTF, "
    "cHTML, cImage) SELECT cDate, ?1, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText, cRTF, "
    "cHTML, cImage FROM cTbl WHERE cKey = ?2";
constexpr char kMoveRow[] = "UPDATE cTbl SET cSet = ?1 WHERE cKey = ?2";
// Numbered ?2 like the others so that one loop serves all three. SQLite sizes the parameters by
// the highest number, so binding ?1 is accepted here though the text does not use it.
constexpr char kDeleteRow[] = "DELETE FROM cTbl WHERE cKey = ?2";

// The reason a step failed (empty when `result` says every step went); read before anything
// else runs on the connection, since the text belongs to the failed call.
std::string FailureOf(Connection connection, int result) {
    return result == SQLITE_OK ? std::string() : sqlite3_errmsg(connection);
}

// Ends the transaction: committed when nothing failed, else rolled back with the reason.
RowsOutcome Finish(SqlLayer& sql, Connection connection, const std::string& failure) {
    if (failure.empty() && sql.Execute("COMMIT", connection) == 1) return {true, {}};
    // With no failed step it was the COMMIT that was refused, and its message has to be fetched
    // before the ROLLBACK runs.
    const std::string why = failure.empty() ? sql.LastMessage() : failure;
    // A refused commit may leave the transaction open; a failed step always does.
    if (!sqlite3_get_autocommit(connection)) sql.Execute("ROLLBACK", connection);
    return {false, why};
}

// SQLITE_STATIC makes no copy: the string must stay alive and unchanged until the parameter is
// bound again or the statement is finalised.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

// Runs `statement` once per key (bound as ?2, with `set` as ?1 where the statement has it)
// inside one transaction; rolls everything back at the first refusal.
RowsOutcome RunForEachKey(SqlLayer& sql, Connection connection, const char* statementText,
                          const std::vector<std::string>& keys, const std::string& set,
                          const RowProgress& progress) {
    // IMMEDIATE takes the write lock at once, so a database locked by another writer refuses here,
    // before any row is touched.
    if (sql.Execute("BEGIN IMMEDIATE", connection) != 1) return {false, sql.LastMessage()};
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(connection, statementText, -1, &statement, nullptr);
    // Bound once for all keys, because sqlite3_reset keeps the bindings.
    if (result == SQLITE_OK) result = BindText(statement, 1, set);
    for (std::size_t i = 0; result == SQLITE_OK && i < keys.size(); ++i) {
        result = BindText(statement, 2, keys[i]);
        if (result == SQLITE_OK) result = sqlite3_step(statement);
        // The reset turns SQLITE_DONE into SQLITE_OK, which the loop needs to go on. A key without
        // a row also steps to SQLITE_DONE, having changed nothing. If the second of three keys
        // fails, the third is not tried and the first is rolled back.
        if (result == SQLITE_DONE) result = sqlite3_reset(statement);
        if (progress) progress();
    }
    const std::string failure = FailureOf(connection, result);
    sqlite3_finalize(statement);
    return Finish(sql, connection, failure);
}

}  // namespace

RowsOutcome RewriteNotes(SqlLayer& sql, Connection connection, const std::vector<std::string>& keys,
                         const NoteRewrite& rewrite, const RowProgress& progress) {
    if (sql.Execute("BEGIN IMMEDIATE", connection) != 1) return {false, sql.LastMessage()};
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    int result = sqlite3_prepare_v2(connection, "SELECT cNote FROM cTbl WHERE cKey = ?1", -1, &read,
                                    nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_prepare_v2(connection, "UPDATE cTbl SET cNote = ?1 WHERE cKey = ?2", -1,
                                    &write, nullptr);
    for (std::size_t i = 0; result == SQLITE_OK && i < keys.size(); ++i) {
        result = BindText(read, 1, keys[i]);
        // Kept apart from result, so that SQLITE_DONE (no such row) leaves result at SQLITE_OK and
        // the loop moves on to the next key.
        const int found = result == SQLITE_OK ? sqlite3_step(read) : result;
        if (found == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
            const int bytes = sqlite3_column_bytes(read, 0);
            // No note reads as the single blank that stands for none.
            const std::string stored = text == nullptr || bytes <= 0
                                           ? std::string(" ")
                                           : std::string(text, static_cast<std::size_t>(bytes));
            // The new note lives only to the end of this block, while the statement holds a
            // pointer to it; the next row binds ?1 afresh before stepping again.
            const std::string note = rewrite(i, stored);
            result = BindText(write, 1, note);
            if (result == SQLITE_OK) result = BindText(write, 2, keys[i]);
            if (result == SQLITE_OK) result = sqlite3_step(write);
            if (result == SQLITE_DONE) result = sqlite3_reset(write);
        } else if (found != SQLITE_DONE) {
            result = found;
        }
        // The read must be reset before its next key is bound, as SQLite refuses to bind to a
        // statement still standing on a row.
        if (result == SQLITE_OK) result = sqlite3_reset(read);
        if (progress) progress();
    }
    const std::string failure = FailureOf(connection, result);
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    return Finish(sql, connection, failure);
}

// A key given twice is copied twice. For keys 7 and 3, the copy of 7 gets the lower new key.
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
    // The set is only a filler for ?1, which the delete does not use.
    return RunForEachKey(sql, connection, kDeleteRow, keys, std::string(), progress);
}

}  // namespace tessaro
