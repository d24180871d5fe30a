/*
 * Finds the clips of a set that hold a pattern by teaching the engine a matching function and
 * calling it from the WHERE clause. KeysOfClipsHolding registers Holds on the connection, then
 * runs one SELECT; for the rows it tests, the engine calls Holds, which leaves the decision to
 * StoredTextHolds. Only keys come back, so the texts are not gathered in memory here.
 */
#include "store/ClipSearch.h"

#include <sqlite3.h>

namespace tessaro {
namespace {

// The SELECT below spells this name out again, with four arguments; a change to either must be
// made in both.
constexpr char kFunction[] = "tessaro_holds";

// tessaro_holds(text, pattern, match case, whole word): 1 when the text holds the pattern by the
// text panel's rules.
void Holds(sqlite3_context* context, int, sqlite3_value** values) {
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(values[1]));
    const int patternBytes = sqlite3_value_bytes(values[1]);
    const SearchPattern wanted{QString::fromUtf8(pattern, patternBytes),
                               sqlite3_value_int(values[2]) != 0,
                               sqlite3_value_int(values[3]) != 0};
    // The text is fetched before its byte count, since fetching may convert the value to UTF-8 and
    // change its length. A NULL column arrives as a null pointer with 0 bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    sqlite3_result_int(context, StoredTextHolds(text, sqlite3_value_bytes(values[0]), wanted));
}

}  // namespace

std::optional<std::unordered_set<long long>> KeysOfClipsHolding(Connection connection,
                                                                const std::string& set,
                                                                const SearchPattern& pattern) {
    // DIRECTONLY keeps views and triggers stored in the database file from calling the function.
    if (sqlite3_create_function_v2(connection, kFunction, 4,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                   Holds, nullptr, nullptr, nullptr) != SQLITE_OK)
        return std::nullopt;
    sqlite3_stmt* statement = nullptr;
    // Bound with SQLITE_STATIC, so the engine keeps only a pointer: this array must live until the
    // statement is finalised.
    const QByteArray wanted = pattern.text.toUtf8();
    int result = sqlite3_prepare_v2(
        connection, "SELECT cKey FROM cTbl WHERE cSet = ?1 AND tessaro_holds(cText, ?2, ?3, ?4)",
        -1, &statement, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_bind_text(statement, 1, set.data(), static_cast<int>(set.size()),
                                   SQLITE_STATIC);
    if (result == SQLITE_OK)
        result = sqlite3_bind_text(statement, 2, wanted.constData(),
                                   static_cast<int>(wanted.size()), SQLITE_STATIC);
    if (result == SQLITE_OK) result = sqlite3_bind_int(statement, 3, pattern.matchCase ? 1 : 0);
    if (result == SQLITE_OK) result = sqlite3_bind_int(statement, 4, pattern.wholeWord ? 1 : 0);
    std::unordered_set<long long> keys;
    // A row sets the result back to SQLITE_OK to keep the loop going; it ends on SQLITE_DONE or an
    // error.
    while (result == SQLITE_OK && (result = sqlite3_step(statement)) == SQLITE_ROW) {
        keys.insert(sqlite3_column_int64(statement, 0));
        result = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    // An error midway drops the keys found so far, so a partial answer is not mistaken for a full
    // one.
    if (result != SQLITE_DONE) return std::nullopt;
    return keys;
}

}  // namespace tessaro
