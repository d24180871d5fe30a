#include "store/ClipTexts.h"

#include <sqlite3.h>

#include <unordered_map>

namespace tessaro {
namespace {

// A column of no bytes reads as the blank that stands for "none", as in a read of one clip.
std::string TextOrBlank(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    if (text == nullptr || bytes <= 0) return " ";
    return {text, static_cast<std::size_t>(bytes)};
}

// Every row of `set` by its key; false when the database refused the query midway.
bool ReadSet(Connection connection, const std::string& set,
             std::unordered_map<std::string, std::string>& texts, const RowProgress& progress) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(connection, "SELECT cKey, cText FROM cTbl WHERE cSet = ?1", -1,
                                    &statement, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_bind_text(statement, 1, set.c_str(), static_cast<int>(set.size()),
                                   SQLITE_STATIC);
    while (result == SQLITE_OK && (result = sqlite3_step(statement)) == SQLITE_ROW) {
        texts.emplace(TextOrBlank(statement, 0), TextOrBlank(statement, 1));
        if (progress) progress();
        result = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
}

// One clip outside `set`: its text, " " when its row is gone, nullopt when the read failed.
std::optional<std::string> ReadOne(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_reset(statement);
    if (sqlite3_bind_text(statement, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC) !=
        SQLITE_OK)
        return std::nullopt;
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return TextOrBlank(statement, 0);
    if (result == SQLITE_DONE) return std::string(" ");
    return std::nullopt;
}

}  // namespace

std::vector<std::optional<std::string>> ReadClipTexts(Connection connection, const std::string& set,
                                                      const std::vector<std::string>& keys,
                                                      const RowProgress& progress) {
    std::vector<std::optional<std::string>> result(keys.size());
    std::unordered_map<std::string, std::string> texts;
    texts.reserve(keys.size());
    // When the query of the set fails, each clip is tried on its own, so one damaged row
    // costs only its own text.
    ReadSet(connection, set, texts, progress);
    sqlite3_stmt* single = nullptr;
    const bool singleReady =
        sqlite3_prepare_v2(connection, "SELECT cText FROM cTbl WHERE cKey = ?1", -1, &single,
                           nullptr) == SQLITE_OK;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto found = texts.find(keys[i]);
        if (found != texts.end())
            result[i] = std::move(found->second);
        else if (singleReady)
            result[i] = ReadOne(single, keys[i]);
    }
    sqlite3_finalize(single);
    return result;
}

}  // namespace tessaro
