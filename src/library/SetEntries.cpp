#include "library/SetEntries.h"

#include <charconv>
#include <new>
#include <string_view>

namespace tessaro {
namespace {

// The texts are cut here rather than with the engine's substr() and length(): those walk every
// character of every text, where a list line needs at most the first thousand, and a set of
// 100,000 clips spent a third of its load in them.
#define TESSARO_ENTRY_COLUMNS "cKey, cDate, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText"
constexpr char kEntriesStatement[] =
    "SELECT " TESSARO_ENTRY_COLUMNS " FROM cTbl WHERE cSet = ? ORDER BY cKey";
constexpr char kRowStatement[] = "SELECT " TESSARO_ENTRY_COLUMNS ", cSet FROM cTbl WHERE cKey = ?";
#undef TESSARO_ENTRY_COLUMNS
enum Column {
    kKeyColumn,
    kDateColumn,
    kRtfColumn,
    kHtmlColumn,
    kImageColumn,
    kSourceColumn,
    kNoteColumn,
    kTextColumn,
    kSetColumn  // the lookup by key only
};

// A column of zero bytes (or none) reads as the single blank that stands for "none". The view
// lasts until the statement steps on.
std::string_view ViewOrBlank(std::string_view text) {
    return text.empty() ? std::string_view(" ") : text;
}

std::string_view ColumnView(Statement statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

struct ListText {
    std::string_view text;
    bool whole = true;
};

// The start of a clip's text a list entry keeps, counted as the engine counts characters, so an
// entry holds what it always held: a lead byte (0xC0 and up) and the continuation bytes after
// it are one character, any other byte is one, and a text ends at its first zero byte. A text
// stored as a blob is counted in bytes. Whole means fewer than kListTextLimit characters.
ListText ListTextOf(Statement statement) {
    const bool blob = sqlite3_column_type(statement, kTextColumn) == SQLITE_BLOB;
    const std::string_view column = ColumnView(statement, kTextColumn);
    constexpr auto limit = static_cast<std::size_t>(kListTextLimit);
    if (blob) return {column.substr(0, limit), column.size() < limit};
    // Fewer bytes than the limit are fewer characters too: only the end needs finding.
    if (column.size() < limit) return {column.substr(0, column.find('\0')), true};
    std::size_t end = 0;
    std::size_t characters = 0;
    while (characters < limit && end < column.size() && column[end] != '\0') {
        if (static_cast<unsigned char>(column[end++]) >= 0xC0)
            while (end < column.size() && (static_cast<unsigned char>(column[end]) & 0xC0) == 0x80)
                ++end;
        ++characters;
    }
    return {column.substr(0, end), characters < limit};
}

// The list entry of the row the statement stands on.
ClipListEntry EntryOfRow(Statement statement) {
    char key[24];
    const std::to_chars_result keyEnd =
        std::to_chars(key, key + sizeof key, sqlite3_column_int64(statement, kKeyColumn));
    const ListText text = ListTextOf(statement);
    ClipListEntry::Texts texts{};
    texts[ClipListEntry::kKey] = std::string_view(key, static_cast<std::size_t>(keyEnd.ptr - key));
    texts[ClipListEntry::kDate] = ViewOrBlank(ColumnView(statement, kDateColumn));
    texts[ClipListEntry::kRtfFlag] = ViewOrBlank(ColumnView(statement, kRtfColumn));
    texts[ClipListEntry::kHtmlFlag] = ViewOrBlank(ColumnView(statement, kHtmlColumn));
    texts[ClipListEntry::kImageFlag] = ViewOrBlank(ColumnView(statement, kImageColumn));
    texts[ClipListEntry::kSource] = ViewOrBlank(ColumnView(statement, kSourceColumn));
    texts[ClipListEntry::kNote] = ViewOrBlank(ColumnView(statement, kNoteColumn));
    texts[ClipListEntry::kText] = ViewOrBlank(text.text);
    texts[ClipListEntry::kTextWhole] = text.whole ? "Y" : "N";
    return ClipListEntry(texts);
}

}  // namespace

SetEntriesRead AppendSetEntries(SqlLayer& sql, Connection connection, const std::string& set,
                                std::vector<ClipListEntry>& entries) {
    Statement statement = sql.Prepare(connection, kEntriesStatement);
    if (statement == nullptr) return {SetEntriesRead::Outcome::Refused, sql.EngineText(connection)};
    int stepped = sql.BindText(statement, 1, set) == 1 ? SQLITE_ROW : 0;
    while (stepped == SQLITE_ROW && (stepped = sql.Step(statement)) == SQLITE_ROW) {
        try {
            entries.push_back(EntryOfRow(statement));
        } catch (const std::bad_alloc&) {
            sql.Finalize(statement);
            return {SetEntriesRead::Outcome::NoMemory, {}};
        }
    }
    SetEntriesRead read;
    if (stepped == 0) read = {SetEntriesRead::Outcome::Refused, sql.EngineText(connection)};
    sql.Finalize(statement);
    return read;
}

std::vector<RowEntry> ReadRowEntries(SqlLayer& sql, Connection connection,
                                     const std::vector<std::string>& keys) {
    std::vector<RowEntry> rows;
    Statement statement = sql.Prepare(connection, kRowStatement);
    if (statement == nullptr) return rows;
    rows.reserve(keys.size());
    for (const std::string& key : keys) {
        sqlite3_reset(statement);
        if (sql.BindText(statement, 1, key) != 1) continue;
        const int stepped = sql.Step(statement);
        if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) continue;
        RowEntry row;
        row.key = key;
        row.exists = stepped == SQLITE_ROW;
        if (row.exists) {
            row.set = std::string(ColumnView(statement, kSetColumn));
            row.entry = EntryOfRow(statement);
        }
        rows.push_back(std::move(row));
    }
    sql.Finalize(statement);
    return rows;
}

}  // namespace tessaro
