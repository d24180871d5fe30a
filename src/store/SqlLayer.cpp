#include "store/SqlLayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

namespace tessaro {

namespace {

constexpr const char* kOk = "OK";
constexpr const char* kWrongDatabase = "Wrong Database-Handle";
constexpr const char* kWrongRecordset = "Wrong Recordset-Handle";
constexpr const char* kStatementEmpty = "Statement is empty";
constexpr const char* kIndexTooSmall = "Index must be greater than 0";
constexpr const char* kCreateFailed = "Couldn't create database";

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Only a path whose size can be read counts as an existing database file.
bool FileSizeReadable(const std::string& path) {
    std::error_code error;
    static_cast<void>(std::filesystem::file_size(path, error));
    return !error;
}

// Another program reading the file (a backup, the sqlite3 tool) holds its lock for moments:
// waiting that long keeps a capture from failing, while a lock held for good still fails fast
// enough not to freeze the window.
constexpr int kOtherProgramsLockWaitMs = 250;
// The program's own writer holds the lock for as long as its transaction takes (a text of many
// megabytes, thousands of rows moved): a write of the window waits for it rather than fail.
constexpr int kOwnWritersLockWaitMs = 30000;
constexpr int kLockLookMs = 2;

int WaitForLock(void* ownWriterWorking, int attempts) {
    const auto* working = static_cast<const std::atomic<bool>*>(ownWriterWorking);
    const int waitedMs = attempts * kLockLookMs;
    if (waitedMs >= (working->load() ? kOwnWritersLockWaitMs : kOtherProgramsLockWaitMs)) return 0;
    sqlite3_sleep(kLockLookMs);
    return 1;
}

void WaitForShortLocks(sqlite3* connection, const std::atomic<bool>* ownWriterWorking) {
    if (ownWriterWorking != nullptr)
        sqlite3_busy_handler(connection, &WaitForLock,
                             const_cast<std::atomic<bool>*>(ownWriterWorking));
    else
        sqlite3_busy_timeout(connection, kOtherProgramsLockWaitMs);
}

// Every connection commits through a write-ahead log synced at each commit: one sync per
// capture instead of the rollback journal's create, four syncs and delete, and still nothing
// committed is lost to a killed process or a power cut (the log is checked on the next open).
// Readers (the sqlite3 tool, a backup) then never block the insert of a capture. The log mode
// is kept in the file; when another program holds the file so that it cannot be switched, the
// file keeps the rollback journal, which is just as safe, and is switched at a later open.
void CommitThroughSyncedLog(sqlite3* connection) {
    sqlite3_exec(connection, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(connection, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

void PrepareConnection(sqlite3* connection, const std::atomic<bool>* ownWriterWorking) {
    WaitForShortLocks(connection, ownWriterWorking);
    CommitThroughSyncedLog(connection);
}

}  // namespace

int SqlLayer::InitEngine() {
    // The engine is linked into the program, so its entry points are always there; the only
    // thing that can fail is the engine's own initialisation.
    lastResultCode_ = sqlite3_initialize();
    if (lastResultCode_ == SQLITE_OK) return 1;
    MessageForCode(lastResultCode_);
    return 0;
}

Connection SqlLayer::CreateDatabase(const std::string& path, int overwrite) {
    if (FileExists(path)) {
        if (overwrite != 1) return nullptr;
        std::error_code error;
        if (!std::filesystem::remove(path, error)) {
            lastMessage_ = kCreateFailed;
            return nullptr;
        }
    }
    // The engine would open an empty path as a private temporary database, not a file.
    if (path.empty()) {
        lastMessage_ = kCreateFailed;
        return nullptr;
    }
    // The clips hold everything the user ever copied: the file is the user's alone from its
    // first byte on, wherever it is made (the engine gives its log and shared-memory files the
    // same mode). The engine takes an empty file as a new database.
    const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made >= 0) ::close(made);
    sqlite3* connection = nullptr;
    lastResultCode_ = sqlite3_open_v2(path.c_str(), &connection,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (lastResultCode_ != SQLITE_OK) {
        sqlite3_close(connection);  // a failed open may still hand out a handle
        lastMessage_ = kCreateFailed;
        return nullptr;
    }
    PrepareConnection(connection, ownWriterWorking_);
    if (forReading_) RefuseChanges(connection, true);
    lastMessage_ = kOk;
    return connection;
}

Connection SqlLayer::OpenDatabase(const std::string& path) {
    Connection connection = OpenDatabaseToInspect(path);
    if (connection != nullptr) PrepareConnection(connection, ownWriterWorking_);
    return connection;
}

void SqlLayer::PrepareForUse(Connection connection) {
    if (connection != nullptr) PrepareConnection(connection, ownWriterWorking_);
}

Connection SqlLayer::OpenDatabaseToInspect(const std::string& path) {
    if (!FileSizeReadable(path)) {
        lastMessage_ = "Database doesn't exists";
        return nullptr;
    }
    // Without SQLITE_OPEN_CREATE the engine never makes a file that vanished meanwhile.
    sqlite3* connection = nullptr;
    lastResultCode_ = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    if (lastResultCode_ != SQLITE_OK) {
        lastMessage_ = sqlite3_errmsg(connection);
        sqlite3_close(connection);
        return nullptr;
    }
    // A look at the file waits out another program's short locks as well.
    WaitForShortLocks(connection, ownWriterWorking_);
    // The switch to the write-ahead log still goes through: it is no change of the contents.
    if (forReading_) RefuseChanges(connection, true);
    lastMessage_ = kOk;
    return connection;
}

void SqlLayer::RefuseChanges(Connection connection, bool refuse) {
    if (connection == nullptr) return;
    sqlite3_exec(connection, refuse ? "PRAGMA query_only=ON" : "PRAGMA query_only=OFF", nullptr,
                 nullptr, nullptr);
}

bool SqlLayer::RefusesChanges(Connection connection) {
    if (connection == nullptr) return false;
    sqlite3_stmt* statement = nullptr;
    bool refuses = false;
    if (sqlite3_prepare_v2(connection, "PRAGMA query_only", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        refuses = sqlite3_column_int(statement, 0) != 0;
    sqlite3_finalize(statement);
    return refuses;
}

int SqlLayer::CloseDatabase(Connection connection) {
    if (connection == nullptr) {
        lastMessage_ = kWrongDatabase;
        return 0;
    }
    // sqlite3_close (not _v2) refuses while statements are open, so leaks show up here.
    lastResultCode_ = sqlite3_close(connection);
    if (lastResultCode_ != SQLITE_OK) {
        lastMessage_ = "Unable to close database. Return code = " + std::to_string(lastResultCode_);
        return 0;
    }
    lastMessage_ = kOk;
    return 1;
}

int SqlLayer::Execute(const std::string& sql, Connection connection) {
    if (connection == nullptr) {
        lastMessage_ = kWrongDatabase;
        return 0;
    }
    char* error = nullptr;
    lastResultCode_ = sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &error);
    if (lastResultCode_ != SQLITE_OK) {
        lastMessage_ = error != nullptr ? error : sqlite3_errmsg(connection);
        sqlite3_free(error);
        return 0;
    }
    lastMessage_ = kOk;
    return 1;
}

bool SqlLayer::Query(const std::string& sql, Connection connection, Recordset& recordset) {
    if (connection == nullptr) {
        lastMessage_ = kWrongDatabase;
        return false;
    }
    // A table still held from an earlier query would otherwise be lost.
    if (recordset.table != nullptr) sqlite3_free_table(recordset.table);
    recordset = Recordset{};

    char** table = nullptr;
    int rows = 0;
    int columns = 0;
    char* error = nullptr;
    lastResultCode_ = sqlite3_get_table(connection, sql.c_str(), &table, &rows, &columns, &error);
    if (lastResultCode_ != SQLITE_OK) {
        lastMessage_ = error != nullptr ? error : sqlite3_errmsg(connection);
        sqlite3_free(error);
        sqlite3_free_table(table);
        return false;
    }
    recordset.table = table;
    recordset.rows = rows;
    recordset.columns = columns;
    recordset.row = 1;
    recordset.atFirst = true;
    recordset.atLast = rows == 0;
    lastMessage_ = kOk;
    return true;
}

void SqlLayer::FreeRecordset(Recordset& recordset) {
    if (recordset.table != nullptr) {
        sqlite3_free_table(recordset.table);
        recordset.table = nullptr;
    }
    lastMessage_ = kOk;
}

void SqlLayer::FirstRow(Recordset& recordset) {
    if (recordset.table == nullptr) {
        lastMessage_ = kWrongRecordset;
        return;
    }
    recordset.row = 1;
    recordset.atFirst = true;
    recordset.atLast = recordset.rows == 1;
}

void SqlLayer::NextRow(Recordset& recordset) {
    if (recordset.table == nullptr) {
        lastMessage_ = kWrongRecordset;
        return;
    }
    recordset.atFirst = false;
    recordset.atLast = false;
    ++recordset.row;
    if (recordset.row > recordset.rows) {
        recordset.row = recordset.rows;
        recordset.atLast = true;
    }
    if (recordset.row == 1) recordset.atFirst = true;
}

int SqlLayer::FieldByIndex(int index, Recordset& recordset) {
    recordset.value.clear();
    if (recordset.table == nullptr) {
        lastMessage_ = kWrongRecordset;
        return 0;
    }
    // The row check keeps a hand-edited `row` from reading outside the table.
    const bool rowHeld = recordset.row >= 1 && recordset.row <= recordset.rows;
    if (index < 0 || index >= recordset.columns || !rowHeld) {
        lastMessage_ = "No such Columnindex: '" + std::to_string(index) + "'";
        return 0;
    }
    const char* field = recordset.table[index + recordset.row * recordset.columns];
    if (field != nullptr) recordset.value = field;  // SQL NULL reads as the empty text
    lastMessage_ = kOk;
    return 1;
}

int SqlLayer::FieldByName(const std::string& name, Recordset& recordset) {
    const int index = ColumnIndex(name, recordset);
    if (index < 0) {
        recordset.value.clear();
        return 0;
    }
    return FieldByIndex(index, recordset);
}

int SqlLayer::ColumnIndex(const std::string& name, Recordset& recordset) {
    if (recordset.table == nullptr) {
        lastMessage_ = kWrongRecordset;
        return -1;
    }
    for (int column = 0; column < recordset.columns; ++column) {
        const char* columnName = recordset.table[column];
        if (columnName != nullptr && name == columnName) {
            lastMessage_ = kOk;
            return column;
        }
    }
    lastMessage_ = "No such Columnname: '" + name + "'";
    return -1;
}

Statement SqlLayer::Prepare(Connection connection, const std::string& sql) {
    if (connection == nullptr) {
        lastMessage_ = kWrongDatabase;
        return nullptr;
    }
    if (sql.empty()) {
        lastMessage_ = "SQL-Query is empty";
        return nullptr;
    }
    // The _v2 form makes a failed step report its real error code, which Finalize repeats.
    sqlite3_stmt* statement = nullptr;
    lastResultCode_ = sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr);
    MessageForCode(lastResultCode_);
    if (lastResultCode_ != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

int SqlLayer::BindText(Statement statement, int index, const char* text) {
    // The engine keeps its own copy, so callers may pass temporaries.
    return BindTextWith(statement, index, text, SQLITE_TRANSIENT);
}

std::string SqlLayer::FileOf(Connection connection) {
    const char* file = connection != nullptr ? sqlite3_db_filename(connection, "main") : nullptr;
    return file != nullptr ? file : "";
}

int SqlLayer::BindTextInPlace(Statement statement, int index, const std::string& text) {
    return BindTextWith(statement, index, text.c_str(), SQLITE_STATIC);
}

int SqlLayer::BindTextWith(Statement statement, int index, const char* text,
                           void (*keeping)(void*)) {
    if (statement == nullptr) {
        lastMessage_ = kStatementEmpty;
        return 0;
    }
    if (index < 1) {
        lastMessage_ = kIndexTooSmall;
        return 0;
    }
    if (text == nullptr) {
        lastMessage_ = "Textbuffer is empty";
        return 0;
    }
    lastResultCode_ = sqlite3_bind_text(statement, index, text, -1, keeping);
    MessageForCode(lastResultCode_);
    return lastResultCode_ == SQLITE_OK ? 1 : 0;
}

int SqlLayer::BindBlob(Statement statement, int index, const void* data, int length) {
    if (statement == nullptr) {
        lastMessage_ = kStatementEmpty;
        return 0;
    }
    if (index < 1) {
        lastMessage_ = kIndexTooSmall;
        return 0;
    }
    if (data == nullptr) {
        lastMessage_ = "Binarybuffer is empty";
        return 0;
    }
    // A negative length is undefined for the engine, so it counts as no length at all.
    if (length <= 0) {
        lastMessage_ = "Binarybufferlength is empty";
        return 0;
    }
    lastResultCode_ = sqlite3_bind_blob(statement, index, data, length, SQLITE_TRANSIENT);
    if (lastResultCode_ != SQLITE_OK) {
        lastMessage_ = "BindBlobError";
        return 0;
    }
    lastMessage_ = kOk;
    return 1;
}

int SqlLayer::Step(Statement statement) {
    if (statement == nullptr) {
        lastMessage_ = kStatementEmpty;
        return -1;
    }
    lastResultCode_ = sqlite3_step(statement);
    MessageForCode(lastResultCode_);
    const bool expected = lastResultCode_ == SQLITE_OK || lastResultCode_ == SQLITE_ROW ||
                          lastResultCode_ == SQLITE_DONE;
    return expected ? lastResultCode_ : 0;
}

int SqlLayer::Finalize(Statement statement) {
    if (statement == nullptr) {
        lastMessage_ = kStatementEmpty;
        return 0;
    }
    lastResultCode_ = sqlite3_finalize(statement);
    MessageForCode(lastResultCode_);
    return lastResultCode_ == SQLITE_OK ? 1 : 0;
}

int SqlLayer::ColumnBytes(Statement statement, int column) {
    if (statement == nullptr) {
        lastMessage_ = kStatementEmpty;
        return 0;
    }
    lastMessage_ = kOk;
    return sqlite3_column_bytes(statement, column);
}

const char* SqlLayer::ColumnText(Statement statement, int column) {
    if (statement == nullptr) {
        lastMessage_ = kStatementEmpty;
        return nullptr;
    }
    lastMessage_ = kOk;
    return reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
}

const void* SqlLayer::ColumnBlob(Statement statement, int column) {
    if (statement == nullptr) {
        lastMessage_ = kStatementEmpty;
        return nullptr;
    }
    lastMessage_ = kOk;
    return sqlite3_column_blob(statement, column);
}

long long SqlLayer::LastInsertKey(Connection connection) {
    if (connection == nullptr) {
        lastMessage_ = kWrongDatabase;
        return 0;
    }
    return sqlite3_last_insert_rowid(connection);
}

void SqlLayer::MessageForCode(int code) {
    // The texts are fixed: callers compare with them and show them to the user.
    static constexpr const char* kTexts[] = {
        "OK",
        "SQL error Or missing database",
        "An internal logic error in SQLite",
        "Access permission denied",
        "Callback routine requested An abort",
        "The database file is locked",
        "A table in The database is locked",
        "A malloc() failed",
        "Attempt To write A readonly database",
        "Operation terminated by SQLite_Interrupt()",
        "Some kind of disk I/O error occurred",
        "The database disk image is malformed",
        "(internal Only) table Or record not found",
        "Insertion failed because database is full",
        "Unable To open The database file",
        "database lock protocol error",
        "(internal Only) database table is empty",
        "The database schema changed",
        "Too much Data For one Row of A table",
        "abort due To contraint violation",
        "Data type mismatch",
        "Library used incorrectly",
        "Uses OS features not supported on host",
        "Authorization denied",
    };
    constexpr int kTextCount = static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]));
    if (code >= 0 && code < kTextCount) {
        lastMessage_ = kTexts[code];
    } else if (code == SQLITE_ROW) {
        lastMessage_ = "sqlite_step() has another Row ready";
    } else if (code == SQLITE_DONE) {
        lastMessage_ = "sqlite_step() has finished executing";
    } else {
        lastMessage_ = "Unknown Error (No. " + std::to_string(code) + ")";
    }
}

int SqlLayer::ExecuteWithValues(const std::string& sql, Connection connection,
                                const std::vector<std::string>& values) {
    if (connection == nullptr) {
        lastMessage_ = kWrongDatabase;
        return 0;
    }
    sqlite3_stmt* statement = nullptr;
    lastResultCode_ = sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr);
    for (std::size_t i = 0; lastResultCode_ == SQLITE_OK && i < values.size(); ++i)
        lastResultCode_ = sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(),
                                            -1, SQLITE_TRANSIENT);
    if (lastResultCode_ == SQLITE_OK) {
        while ((lastResultCode_ = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (lastResultCode_ == SQLITE_DONE) lastResultCode_ = SQLITE_OK;
    }
    // The error text belongs to the failed call, so it is read before finalising.
    const std::string error =
        lastResultCode_ == SQLITE_OK ? std::string() : sqlite3_errmsg(connection);
    sqlite3_finalize(statement);
    lastMessage_ = lastResultCode_ == SQLITE_OK ? std::string(kOk) : error;
    return lastResultCode_ == SQLITE_OK ? 1 : 0;
}

void SqlLayer::FinalizeAll(Connection connection) {
    if (connection == nullptr) return;
    while (sqlite3_stmt* statement = sqlite3_next_stmt(connection, nullptr))
        sqlite3_finalize(statement);
}

std::string SqlLayer::EngineText(Connection connection) const {
    return connection == nullptr ? std::string(kWrongDatabase) : sqlite3_errmsg(connection);
}

}  // namespace tessaro
