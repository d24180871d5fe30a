#pragma once

#include <sqlite3.h>

#include <atomic>
#include <string>
#include <vector>

namespace tessaro {

using Connection = sqlite3*;      // nullptr: no connection
using Statement = sqlite3_stmt*;  // nullptr: no statement

// A query result held in memory, read by row and by column name or index.
struct Recordset {
    bool atFirst = true;
    bool atLast = true;
    char** table = nullptr;  // column names, then the values row after row; nullptr: none held
    int rows = 0;
    int columns = 0;
    int row = 0;        // current row, counted from 1
    std::string value;  // the field read last
};

// The thin layer every database access goes through. Each operation reports through its result
// and leaves a text in LastMessage(): "OK" after success, a fixed text or the engine's error text
// after a failure. The layer owns nothing but that message and the last result code; connections,
// statements and recordsets belong to the callers. Texts pass through as UTF-8 bytes.
class SqlLayer {
  public:
    // 1 ready, 0 failed. The engine is linked in, so this only checks that it initialises.
    int InitEngine();
    // The connections opened from now on wait for the file's lock as long as `working` says
    // the program's own writer holds it (another program's lock still fails them in a moment).
    void WaitWhileOwnWriterWorks(const std::atomic<bool>* working) { ownWriterWorking_ = working; }
    // The connections opened from now on refuse every change of the file (the engine answers
    // "attempt to write a readonly database") until a MaintenanceWrites lets one write.
    void OpenConnectionsForReading() { forReading_ = true; }
    // Turns the refusal of changes on or off for one connection (PRAGMA query_only).
    static void RefuseChanges(Connection connection, bool refuse);
    // True when the connection refuses changes.
    static bool RefusesChanges(Connection connection);

    // Creates (or, with overwrite 1, replaces) a database file. nullptr on failure.
    Connection CreateDatabase(const std::string& path, int overwrite);
    Connection OpenDatabase(const std::string& path);
    // Opens without changing the file, for a look at a file that may not be a library: the switch
    // to the write-ahead log is written into the file's header, so it waits for
    // PrepareForUse.
    Connection OpenDatabaseToInspect(const std::string& path);
    // Gives a connection opened to inspect what every connection of OpenDatabase has.
    void PrepareForUse(Connection connection);
    int CloseDatabase(Connection connection);

    int Execute(const std::string& sql, Connection connection);
    bool Query(const std::string& sql, Connection connection, Recordset& recordset);
    void FreeRecordset(Recordset& recordset);
    void FirstRow(Recordset& recordset);
    void NextRow(Recordset& recordset);
    int FieldByIndex(int index, Recordset& recordset);
    int FieldByName(const std::string& name, Recordset& recordset);
    int ColumnIndex(const std::string& name, Recordset& recordset);

    Statement Prepare(Connection connection, const std::string& sql);
    // `text` nullptr means a missing text.
    int BindText(Statement statement, int index, const char* text);
    int BindText(Statement statement, int index, const std::string& text) {
        return BindText(statement, index, text.c_str());
    }
    // As BindText, but the engine reads `text` where it is: it must stay unchanged until the
    // statement has been stepped. A clip's text may be many megabytes.
    int BindTextInPlace(Statement statement, int index, const std::string& text);
    int BindBlob(Statement statement, int index, const void* data, int length);
    // 100 a row is ready, 101 finished, 0 engine error, -1 no statement.
    int Step(Statement statement);
    int Finalize(Statement statement);
    int ColumnBytes(Statement statement, int column);
    const char* ColumnText(Statement statement, int column);
    const void* ColumnBlob(Statement statement, int column);
    long long LastInsertKey(Connection connection);
    // The file the connection has open; empty for none.
    static std::string FileOf(Connection connection);

    // Runs one statement with its `?` parameters bound to `values` (texts, in order), to the end.
    // Reports like Execute: 1 and "OK", or 0 and the engine's own error text.
    int ExecuteWithValues(const std::string& sql, Connection connection,
                          const std::vector<std::string>& values);
    // Finalises every statement still prepared on the connection, so it can be closed.
    void FinalizeAll(Connection connection);
    // The engine's error text for the connection's last failed call.
    std::string EngineText(Connection connection) const;

    const std::string& LastMessage() const { return lastMessage_; }
    int LastResultCode() const { return lastResultCode_; }
    // Sets the last message to the fixed text for an engine result code.
    void MessageForCode(int code);

  private:
    // `keeping`: SQLITE_TRANSIENT (the engine copies) or SQLITE_STATIC (it reads in place).
    int BindTextWith(Statement statement, int index, const char* text, void (*keeping)(void*));

    std::string lastMessage_;
    int lastResultCode_ = 0;
    const std::atomic<bool>* ownWriterWorking_ = nullptr;
    bool forReading_ = false;
};

}  // namespace tessaro
