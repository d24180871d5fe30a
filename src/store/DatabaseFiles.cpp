#include "store/DatabaseFiles.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "store/ClipSchema.h"
#include "store/DatabaseLocation.h"

namespace tessaro {
namespace {

// Pages copied between two updates of the percentage; with 4096-byte pages, 256 of them make 1
// MiB.
constexpr int kPagesPerStep = 256;
constexpr std::size_t kCopyChunk = std::size_t{1} << 20;

// The same folder means the same file system, which the final rename needs.
std::string PartFile(const std::string& destination) {
    return destination + ".part";
}

// Puts the finished file in its place, readable by the user alone (it holds every clip).
FileOutcome Finish(const std::string& part, const std::string& destination) {
    // Permissions are narrowed before the rename, so the file does not appear under its final name
    // with wider ones.
    std::error_code error;
    std::filesystem::permissions(
        part, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
    if (!error) std::filesystem::rename(part, destination, error);
    if (!error) return {true, {}};
    std::filesystem::remove(part, error);
    return {false, "the copy could not be put in place: " + error.message()};
}

FileOutcome Fail(sqlite3* connection, const std::string& part, const std::string& what) {
    // Without a connection there are no engine words to add.
    const std::string reason =
        connection != nullptr ? what + ": " + sqlite3_errmsg(connection) : what;
    std::error_code error;
    std::filesystem::remove(part, error);
    return {false, reason};
}

}  // namespace

FileOutcome BackupDatabaseFile(const std::string& source, const std::string& destination,
                               std::atomic<int>& percent) {
    percent = 0;
    const std::string part = PartFile(destination);
    std::error_code ignored;
    // A part file left by an interrupted run would otherwise be opened as an existing database.
    std::filesystem::remove(part, ignored);
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    if (sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        FileOutcome outcome = Fail(from, part, "the database could not be read");
        // SQLite usually hands out a handle even when opening fails, and it must still be closed.
        sqlite3_close(from);
        return outcome;
    }
    // Waits up to 2 seconds for a lock. The BEGIN below is deferred, so it is the SELECT after it
    // that really starts the read and fixes the snapshot.
    sqlite3_busy_timeout(from, 2000);
    // One read transaction for the whole copy: every step reads the same snapshot, so clips
    // stored meanwhile neither tear the copy nor make it start over.
    if (sqlite3_exec(from, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        FileOutcome outcome = Fail(from, part, "the database could not be read");
        sqlite3_close(from);
        return outcome;
    }
    FileOutcome outcome;
    const int opened =
        sqlite3_open_v2(part.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_backup* backup =
        opened == SQLITE_OK ? sqlite3_backup_init(to, "main", from, "main") : nullptr;
    if (backup == nullptr) {
        outcome = Fail(to, part, "the copy could not be made");
    } else {
        int result = SQLITE_OK;
        // SQLITE_OK means pages remain and SQLITE_DONE that all are copied; anything else, a busy
        // lock included, ends the copy as failed.
        while ((result = sqlite3_backup_step(backup, kPagesPerStep)) == SQLITE_OK) {
            const int total = sqlite3_backup_pagecount(backup);
            const int left = sqlite3_backup_remaining(backup);
            // With 1000 pages and 744 left this gives 25. The long long factor keeps the product
            // from overflowing an int.
            if (total > 0) percent = static_cast<int>(100LL * (total - left) / total);
        }
        // Must come before the copy is closed, because sqlite3_close refuses a connection with an
        // unfinished backup.
        sqlite3_backup_finish(backup);
        outcome = result == SQLITE_DONE ? FileOutcome{true, {}}
                                        : Fail(to, part, "the copy could not be written");
    }
    sqlite3_exec(from, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(from);
    // Closing folds the copy's own write-ahead log into it: the backup is one file.
    if (sqlite3_close(to) != SQLITE_OK && outcome.done)
        outcome = Fail(nullptr, part, "the copy could not be finished");
    if (!outcome.done) return outcome;
    // The loop does not report 100 itself, as the last step returns SQLITE_DONE and skips its
    // body. Finish can still fail after this, so only the outcome tells success.
    percent = 100;
    return Finish(part, destination);
}

FileOutcome CopyWholeFile(const std::string& source, const std::string& destination,
                          std::atomic<int>& percent) {
    percent = 0;
    const std::string part = PartFile(destination);
    std::error_code error;
    // The size is taken before the part file is created, so a missing source leaves nothing
    // behind.
    const auto total = std::filesystem::file_size(source, error);
    if (error) return {false, "the file could not be read: " + error.message()};
    std::ifstream in(source, std::ios::binary);
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!in || !out) return Fail(nullptr, part, "the file could not be copied");
    std::vector<char> buffer(kCopyChunk);
    std::uintmax_t copied = 0;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and sets the stream's fail state, yet its bytes
        // count: 2.5 MiB arrives as two full chunks and a half one. An empty file stops at the
        // break and is copied as empty.
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        out.write(buffer.data(), got);
        if (!out) return Fail(nullptr, part, "the copy could not be written (is the disk full?)");
        copied += static_cast<std::uintmax_t>(got);
        if (total > 0) percent = static_cast<int>(100 * copied / total);
    }
    out.flush();
    // Comparing with the size taken at the start also catches a source that grew or shrank during
    // the copy.
    if (!out || in.bad() || copied != total)
        return Fail(nullptr, part, "the copy could not be written (is the disk full?)");
    out.close();
    percent = 100;
    return Finish(part, destination);
}

// Returns the first fault found, or an empty string for none. Each check runs only if those before
// it passed, and once the file is open every path leads to CloseDatabase.
std::string ClipDatabaseFault(const std::string& path) {
    SqlLayer sql;
    Connection connection = sql.OpenDatabaseToInspect(path);
    if (connection == nullptr) return sql.LastMessage();
    std::string fault;
    Recordset check;
    // quick_check reads every page: a file cut short or damaged anywhere fails here.
    if (!sql.Query("PRAGMA quick_check", connection, check)) {
        fault = sql.LastMessage();
    } else {
        // A sound file answers with the single row "ok"; otherwise the first row describes a
        // problem and is quoted in the fault.
        const char* answer = check.rows >= 1 ? check.table[1] : nullptr;
        if (answer == nullptr || std::string(answer) != "ok")
            fault = "the file is damaged" + (answer ? " (" + std::string(answer) + ")" : "");
        sql.FreeRecordset(check);
    }
    std::string reason;
    // InspectSchema fills the reason only for an unreadable file, so missing tables get the
    // general wording.
    if (fault.empty() && InspectSchema(sql, connection, reason) != SchemaState::Usable)
        fault = reason.empty() ? "it does not hold the clip tables" : reason;
    if (fault.empty() && CheckClipDatabase(sql, connection) != DatabaseCheck::Ok)
        fault = "its sets cannot be listed";
    sql.CloseDatabase(connection);
    return fault;
}

}  // namespace tessaro
