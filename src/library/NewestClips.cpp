#include "library/NewestClips.h"

#include <sqlite3.h>

#include "library/ClipRecords.h"

namespace tessaro {
namespace {

std::string ColumnString(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
}

}  // namespace

std::optional<std::vector<ListedClip>> NewestClipsOfSet(Connection connection,
                                                        const std::string& set, int count) {
    sqlite3_stmt* statement = nullptr;
    const std::string query =
        "SELECT cKey, cDate, substr(cText, 1, " + std::to_string(kListTextLimit) +
        "), cSource, cNote FROM cTbl WHERE cSet = ?1 ORDER BY cKey DESC LIMIT ?2";
    int result = sqlite3_prepare_v2(connection, query.c_str(), -1, &statement, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_bind_text(statement, 1, set.data(), static_cast<int>(set.size()),
                                   SQLITE_STATIC);
    if (result == SQLITE_OK) result = sqlite3_bind_int(statement, 2, count);
    std::vector<ListedClip> clips;
    while (result == SQLITE_OK && (result = sqlite3_step(statement)) == SQLITE_ROW) {
        clips.push_back({ColumnString(statement, 0), ColumnString(statement, 1),
                         ColumnString(statement, 2), ColumnString(statement, 3),
                         ColumnString(statement, 4)});
        result = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) return std::nullopt;
    return clips;
}

std::string SetOfClip(Connection connection, const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    std::string set;
    if (sqlite3_prepare_v2(connection, "SELECT cSet FROM cTbl WHERE cKey = ?1", -1, &statement,
                           nullptr) == SQLITE_OK &&
        // Bound as text: the key column's integer affinity converts it, and a text that is no
        // key matches nothing.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        set = ColumnString(statement, 0);
    sqlite3_finalize(statement);
    return set;
}

}  // namespace tessaro
