/*
 * Runs the SQLite wrapper against real database files in temporary folders and checks return
 * values, message texts and cursor state call by call. A SqlLayer keeps one last message and one
 * last result code, which later calls may overwrite, so a test reads them straight after the call
 * it is about. Many tests first plant a marker text, which shows whether the call wrote a message
 * of its own or left the old one. Query results travel through a Recordset that has to be freed,
 * and prepared statements have to be finalized before their connection can close. One fixture
 * supplies an open database with an empty table, the other leaves opening and creating to the
 * test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "store/SqlLayer.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

using test::FileExists;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// The id column is SQLite's own row number, so it is filled in when an insert leaves it out, and
// it is what the last insert key reports. The other columns accept NULL, which lets tests insert
// partial rows.
constexpr const char* kCreateNotes =
    "CREATE TABLE notes (id INTEGER PRIMARY KEY, name TEXT, note TEXT, data BLOB)";

// A text no operation ever leaves, so a check sees only what the operation itself wrote.
constexpr const char* kMarker = "Unknown Error (No. 999)";

// Gives each test its own folder, layer and open database holding an empty notes table, so no rows
// or messages carry over from one test to another.
class SqlLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        connection = sql.CreateDatabase(folder.File("clips.db"), 1);
        // A fatal failure here skips the test body, but TearDown still runs, which is why it has
        // to cope with a null connection.
        ASSERT_NE(connection, nullptr) << sql.LastMessage();
        ASSERT_EQ(sql.Execute(kCreateNotes, connection), 1) << sql.LastMessage();
    }

    // A test that closes the connection itself must set it to null afterwards, otherwise it would
    // be closed a second time here.
    void TearDown() override {
        // Closing fails while a test left a statement open.
        if (connection != nullptr) {
            EXPECT_EQ(sql.CloseDatabase(connection), 1) << sql.LastMessage();
        }
    }

    // Plants the marker by asking for the text of a code that has none. A check for "OK" or an
    // error text afterwards proves the call wrote it; a check for the marker proves the call wrote
    // nothing.
    void Mark() {
        sql.MessageForCode(999);
        ASSERT_EQ(sql.LastMessage(), kMarker);
    }

    // The ids 1 to 3 give a fixed order for ORDER BY id, and the NULL note of row 2 serves the
    // test for NULL fields.
    void InsertThreeNotes() {
        ASSERT_EQ(sql.Execute("INSERT INTO notes (id, name, note) VALUES (1, 'alpha', 'first');"
                              "INSERT INTO notes (id, name, note) VALUES (2, 'beta', NULL);"
                              "INSERT INTO notes (id, name, note) VALUES (3, 'gamma', 'third')",
                              connection),
                  1)
            << sql.LastMessage();
    }

    // Returns the first field of the first row as text. It runs queries of its own and so replaces
    // the last message and code: check those before calling it. A query without rows fails here,
    // because an empty result has no column 0.
    std::string Scalar(const std::string& query) {
        Recordset recordset;
        EXPECT_TRUE(sql.Query(query, connection, recordset)) << sql.LastMessage();
        EXPECT_EQ(sql.FieldByIndex(0, recordset), 1) << sql.LastMessage();
        // Copied before the recordset is freed, so the returned text does not depend on what
        // freeing does to it.
        std::string value = recordset.value;
        sql.FreeRecordset(recordset);
        return value;
    }

    // Members are destroyed in reverse order, so the folder outlives the layer that worked on
    // files inside it.
    TempFolder folder;
    SqlLayer sql;
    // Null means there is nothing for TearDown to close.
    Connection connection = nullptr;
};

// The texts are compared letter for letter, odd capitals and spelling included, so tidying one up
// in the layer fails this test. Codes without an entry fall back to a text that carries the
// number, as 24, 25 and 102 do.
TEST(SqlLayerMessages, FixedTextForEveryResultCode) {
    // 275 is 256 + 19. Cutting it down to its low byte would give the text for 19, and the case
    // near the end of the table rules that out.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "OK"},
        {1, "SQL error Or missing database"},
        {2, "An internal logic error in SQLite"},
        {3, "Access permission denied"},
        {4, "Callback routine requested An abort"},
        {5, "The database file is locked"},
        {6, "A table in The database is locked"},
        {7, "A malloc() failed"},
        {8, "Attempt To write A readonly database"},
        {9, "Operation terminated by SQLite_Interrupt()"},
        {10, "Some kind of disk I/O error occurred"},
        {11, "The database disk image is malformed"},
        {12, "(internal Only) table Or record not found"},
        {13, "Insertion failed because database is full"},
        {14, "Unable To open The database file"},
        {15, "database lock protocol error"},
        {16, "(internal Only) database table is empty"},
        {17, "The database schema changed"},
        {18, "Too much Data For one Row of A table"},
        {19, "abort due To contraint violation"},
        {20, "Data type mismatch"},
        {21, "Library used incorrectly"},
        {22, "Uses OS features not supported on host"},
        {23, "Authorization denied"},
        {24, "Unknown Error (No. 24)"},
        {25, "Unknown Error (No. 25)"},
        {99, "Unknown Error (No. 99)"},
        {100, "sqlite_step() has another Row ready"},
        {101, "sqlite_step() has finished executing"},
        {102, "Unknown Error (No. 102)"},
        {275, "Unknown Error (No. 275)"},  // an extended code is not folded into its primary
        {-1, "Unknown Error (No. -1)"},
    };
    // No database is opened: the text depends on the code alone.
    SqlLayer sql;
    for (const auto& [code, text] : cases) {
        sql.MessageForCode(code);
        EXPECT_EQ(sql.LastMessage(), text) << "code " << code;
    }
}

TEST(SqlLayerEngine, InitialisesAndStartsWithoutMessage) {
    SqlLayer sql;
    // Read before InitEngine is called, so the empty text belongs to the new object and not to
    // that call.
    EXPECT_EQ(sql.LastMessage(), "");
    EXPECT_EQ(sql.InitEngine(), 1);
}

// Every missing handle or argument is caught before the engine is called.
TEST_F(SqlLayerTest, RejectsMissingHandlesAndArguments) {
    // The statement has two parameters, name at 1 and data at 2. Index 0 is therefore just below
    // the valid range and index 3 just above it.
    Statement statement = sql.Prepare(connection, "INSERT INTO notes (name, data) VALUES (?, ?)");
    ASSERT_NE(statement, nullptr) << sql.LastMessage();
    const char bytes[] = {1, 2, 3};

    // One refused call with its expected outcome. The lambdas turn pointer and bool results into 1
    // or 0, so that one number type can hold the result of every case.
    struct Case {
        const char* what;
        std::function<long long(Recordset&)> run;
        long long result;
        const char* message;
    };
    // Some cases break several rules at once to pin the order of the checks: statement, index,
    // buffer, then length. BindBlob(statement, 0, nullptr, 0) breaks three and must report the
    // index. Failure is 0 except for Step and ColumnIndex, which give -1: Step already uses 0 for
    // a failed step, and 0 is a valid column. Past the last parameter, BindText gives the text for
    // code 25 while BindBlob has a fixed text.
    const std::vector<Case> cases = {
        {"close without connection", [&](Recordset&) { return sql.CloseDatabase(nullptr); }, 0,
         "Wrong Database-Handle"},
        {"execute without connection", [&](Recordset&) { return sql.Execute("SELECT 1", nullptr); },
         0, "Wrong Database-Handle"},
        {"query without connection",
         [&](Recordset& r) { return sql.Query("SELECT 1", nullptr, r) ? 1 : 0; }, 0,
         "Wrong Database-Handle"},
        {"prepare without connection",
         [&](Recordset&) { return sql.Prepare(nullptr, "SELECT 1") != nullptr ? 1 : 0; }, 0,
         "Wrong Database-Handle"},
        {"last key without connection", [&](Recordset&) { return sql.LastInsertKey(nullptr); }, 0,
         "Wrong Database-Handle"},
        {"prepare empty text",
         [&](Recordset&) { return sql.Prepare(connection, "") != nullptr ? 1 : 0; }, 0,
         "SQL-Query is empty"},
        {"bind text without statement", [&](Recordset&) { return sql.BindText(nullptr, 1, "x"); },
         0, "Statement is empty"},
        {"bind text at index 0", [&](Recordset&) { return sql.BindText(statement, 0, "x"); }, 0,
         "Index must be greater than 0"},
        {"bind missing text",
         [&](Recordset&) { return sql.BindText(statement, 1, static_cast<const char*>(nullptr)); },
         0, "Textbuffer is empty"},
        {"bind checks the statement before the index",
         [&](Recordset&) { return sql.BindText(nullptr, 0, "x"); }, 0, "Statement is empty"},
        {"bind checks the index before the text",
         [&](Recordset&) { return sql.BindText(statement, 0, static_cast<const char*>(nullptr)); },
         0, "Index must be greater than 0"},
        {"bind text past the parameters",
         [&](Recordset&) { return sql.BindText(statement, 3, "x"); }, 0, "Unknown Error (No. 25)"},
        {"bind blob without statement",
         [&](Recordset&) { return sql.BindBlob(nullptr, 2, bytes, 3); }, 0, "Statement is empty"},
        {"bind blob at index 0", [&](Recordset&) { return sql.BindBlob(statement, 0, bytes, 3); },
         0, "Index must be greater than 0"},
        {"bind missing bytes", [&](Recordset&) { return sql.BindBlob(statement, 2, nullptr, 3); },
         0, "Binarybuffer is empty"},
        {"bind zero-length blob", [&](Recordset&) { return sql.BindBlob(statement, 2, bytes, 0); },
         0, "Binarybufferlength is empty"},
        {"bind blob checks the bytes before the length",
         [&](Recordset&) { return sql.BindBlob(statement, 2, nullptr, 0); }, 0,
         "Binarybuffer is empty"},
        {"bind blob checks the index before the bytes",
         [&](Recordset&) { return sql.BindBlob(statement, 0, nullptr, 0); }, 0,
         "Index must be greater than 0"},
        {"bind negative blob length",
         [&](Recordset&) { return sql.BindBlob(statement, 2, bytes, -3); }, 0,
         "Binarybufferlength is empty"},
        {"bind blob past the parameters",
         [&](Recordset&) { return sql.BindBlob(statement, 3, bytes, 3); }, 0, "BindBlobError"},
        {"step without statement", [&](Recordset&) { return sql.Step(nullptr); }, -1,
         "Statement is empty"},
        {"finalize without statement", [&](Recordset&) { return sql.Finalize(nullptr); }, 0,
         "Statement is empty"},
        {"column bytes without statement", [&](Recordset&) { return sql.ColumnBytes(nullptr, 0); },
         0, "Statement is empty"},
        {"column text without statement",
         [&](Recordset&) { return sql.ColumnText(nullptr, 0) != nullptr ? 1 : 0; }, 0,
         "Statement is empty"},
        {"column blob without statement",
         [&](Recordset&) { return sql.ColumnBlob(nullptr, 0) != nullptr ? 1 : 0; }, 0,
         "Statement is empty"},
        {"first row without table",
         [&](Recordset& r) {
             // The outcome is judged by the row, which must still be 0 because there is no table
             // to move in.
             sql.FirstRow(r);
             return r.row;
         },
         0, "Wrong Recordset-Handle"},
        {"next row without table",
         [&](Recordset& r) {
             sql.NextRow(r);
             return r.row;
         },
         0, "Wrong Recordset-Handle"},
        {"field by index without table", [&](Recordset& r) { return sql.FieldByIndex(0, r); }, 0,
         "Wrong Recordset-Handle"},
        {"field by name without table", [&](Recordset& r) { return sql.FieldByName("id", r); }, 0,
         "Wrong Recordset-Handle"},
        {"column index without table", [&](Recordset& r) { return sql.ColumnIndex("id", r); }, -1,
         "Wrong Recordset-Handle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recordset for each case, so none of them can see a table or value left by the one
        // before.
        Recordset fresh;
        Mark();
        EXPECT_EQ(c.run(fresh), c.result);
        EXPECT_EQ(sql.LastMessage(), c.message);
        // A refused call must leave no trace in the recordset, whether or not the case used it.
        EXPECT_EQ(fresh.table, nullptr);
        EXPECT_EQ(fresh.value, "");
    }
    // None of the refused binds reached the statement: both parameters are still NULL.
    EXPECT_EQ(sql.Step(statement), SQLITE_DONE);
    // Needed before TearDown, since an open statement would make the close fail.
    EXPECT_EQ(sql.Finalize(statement), 1);
    // Parameters that were never bound are inserted as NULL, so the single row must match both
    // conditions.
    EXPECT_EQ(Scalar("SELECT count(*) FROM notes WHERE name IS NULL AND data IS NULL"), "1");
}

// The UPDATE comes last and touches the rows of both inserts, so the result "a!,b!" is only
// possible if all three statements ran, and in order.
TEST_F(SqlLayerTest, ExecuteRunsEveryStatementOfTheText) {
    Mark();
    EXPECT_EQ(sql.Execute("INSERT INTO notes (name) VALUES ('a'); INSERT INTO notes (name) "
                          "VALUES ('b'); UPDATE notes SET note = name || '!'",
                          connection),
              1);
    EXPECT_EQ(sql.LastMessage(), "OK");
    EXPECT_EQ(Scalar("SELECT group_concat(note, ',') FROM notes"), "a!,b!");
}

// Execute passes on the engine's own wording, which names the table, word or column at fault.
// Prepare gives only the general text for the code, as a later test shows.
TEST_F(SqlLayerTest, ExecuteReportsTheEngineText) {
    struct Case {
        const char* sql;
        const char* message;
        int code;
    };
    // In the last case the first insert succeeds and the second repeats its id, so an error in a
    // later statement of the text still fails the whole call. The code expected is the plain
    // constraint code, not an extended one.
    const Case cases[] = {
        {"INSERT INTO missing VALUES (1)", "no such table: missing", SQLITE_ERROR},
        {"SELEKT 1", "near \"SELEKT\": syntax error", SQLITE_ERROR},
        {"INSERT INTO notes (id) VALUES (1); INSERT INTO notes (id) VALUES (1)",
         "UNIQUE constraint failed: notes.id", SQLITE_CONSTRAINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Mark();
        EXPECT_EQ(sql.Execute(c.sql, connection), 0);
        EXPECT_EQ(sql.LastMessage(), c.message);
        EXPECT_EQ(sql.LastResultCode(), c.code);
    }
}

// Rows are counted from 1 and columns from 0: straight after the query the cursor is on row 1, and
// the third column, note, has index 2.
TEST_F(SqlLayerTest, QueryHoldsTheWholeResult) {
    InsertThreeNotes();
    Recordset recordset;
    Mark();
    ASSERT_TRUE(sql.Query("SELECT id, name, note FROM notes ORDER BY id", connection, recordset));
    EXPECT_EQ(sql.LastMessage(), "OK");
    EXPECT_NE(recordset.table, nullptr);
    // Counts data rows only; the column names are not included.
    EXPECT_EQ(recordset.rows, 3);
    EXPECT_EQ(recordset.columns, 3);
    EXPECT_EQ(recordset.row, 1);
    EXPECT_TRUE(recordset.atFirst);
    // False straight after the query, because the flag does not look at the position but waits for
    // a move that finds no further row.
    EXPECT_FALSE(recordset.atLast);

    EXPECT_EQ(sql.ColumnIndex("note", recordset), 2);
    EXPECT_EQ(sql.LastMessage(), "OK");
    // The return value only says whether the column was found. The field's text is put into
    // recordset.value, where the next read replaces it.
    EXPECT_EQ(sql.FieldByName("name", recordset), 1);
    EXPECT_EQ(recordset.value, "alpha");
    EXPECT_EQ(sql.FieldByIndex(2, recordset), 1);
    EXPECT_EQ(recordset.value, "first");
    sql.FreeRecordset(recordset);
}

// atLast turns true when a move finds no next row, not on arriving at the last one. A loop that
// reads, calls NextRow and stops at atLast therefore handles rows 1, 2 and 3 once each: the second
// move lands on row 3 with the flag still false, and the third sets it.
TEST_F(SqlLayerTest, NavigationMovesThroughRowsAndStopsAtTheLast) {
    InsertThreeNotes();
    Recordset recordset;
    ASSERT_TRUE(sql.Query("SELECT id, name FROM notes ORDER BY id", connection, recordset));

    struct Expected {
        int row;
        bool atFirst;
        bool atLast;
        const char* name;
    };
    const Expected afterNext[] = {
        {2, false, false, "beta"},
        {3, false, false, "gamma"},
        {3, false, true, "gamma"},  // a move past the last row stays on it
        {3, false, true, "gamma"},
    };
    for (const Expected& e : afterNext) {
        Mark();
        sql.NextRow(recordset);
        // A successful move writes no message, nor does the move that stays on the last row, so
        // the end of the rows can be told only from atLast.
        EXPECT_EQ(sql.LastMessage(), kMarker);
        EXPECT_EQ(recordset.row, e.row);
        EXPECT_EQ(recordset.atFirst, e.atFirst);
        EXPECT_EQ(recordset.atLast, e.atLast);
        EXPECT_EQ(sql.FieldByName("name", recordset), 1);
        EXPECT_EQ(recordset.value, e.name);
    }

    Mark();
    sql.FirstRow(recordset);
    EXPECT_EQ(sql.LastMessage(), kMarker);
    EXPECT_EQ(recordset.row, 1);
    EXPECT_TRUE(recordset.atFirst);
    // Going back clears the flag the loop above had set, so the same rows can be walked again.
    EXPECT_FALSE(recordset.atLast);
    EXPECT_EQ(sql.FieldByName("name", recordset), 1);
    EXPECT_EQ(recordset.value, "alpha");
    sql.FreeRecordset(recordset);
}

// With one row, atLast is still false after the query, so a loop that stops at atLast reads the
// row once before NextRow ends it. The row never changes, so atFirst stays true as well.
TEST_F(SqlLayerTest, SingleRowIsFirstAndLastOnlyAfterMoving) {
    InsertThreeNotes();
    Recordset recordset;
    ASSERT_TRUE(sql.Query("SELECT name FROM notes WHERE id = 2", connection, recordset));
    EXPECT_EQ(recordset.rows, 1);
    EXPECT_TRUE(recordset.atFirst);
    EXPECT_FALSE(recordset.atLast);

    sql.NextRow(recordset);
    EXPECT_EQ(recordset.row, 1);
    EXPECT_TRUE(recordset.atFirst);
    EXPECT_TRUE(recordset.atLast);

    // Cleared by hand to show that FirstRow works the flag out again: true when there is one row,
    // false when there are three, as in the test before.
    recordset.atLast = false;
    sql.FirstRow(recordset);
    EXPECT_EQ(recordset.row, 1);
    EXPECT_TRUE(recordset.atFirst);
    EXPECT_TRUE(recordset.atLast);
    sql.FreeRecordset(recordset);
}

TEST_F(SqlLayerTest, NullFieldReadsAsEmptyText) {
    InsertThreeNotes();
    Recordset recordset;
    ASSERT_TRUE(sql.Query("SELECT note FROM notes WHERE id = 2", connection, recordset));
    // The stale text proves that reading a NULL writes an empty string instead of leaving the
    // previous value in place.
    recordset.value = "left over";
    Mark();
    // Reading a NULL counts as success, so through a recordset a NULL and an empty text look the
    // same.
    EXPECT_EQ(sql.FieldByIndex(0, recordset), 1);
    EXPECT_EQ(recordset.value, "");
    EXPECT_EQ(sql.LastMessage(), "OK");
    recordset.value = "left over";
    EXPECT_EQ(sql.FieldByName("note", recordset), 1);
    EXPECT_EQ(recordset.value, "");
    sql.FreeRecordset(recordset);
}

TEST_F(SqlLayerTest, UnknownColumnsFailWithTheirOwnText) {
    InsertThreeNotes();
    Recordset recordset;
    ASSERT_TRUE(sql.Query("SELECT id, name FROM notes ORDER BY id", connection, recordset));

    // With two columns the valid indexes are 0 and 1, so -1 and 2 are the nearest values on either
    // side.
    const std::pair<int, const char*> badIndexes[] = {{-1, "No such Columnindex: '-1'"},
                                                      {2, "No such Columnindex: '2'"}};
    for (const auto& [index, message] : badIndexes) {
        recordset.value = "left over";
        EXPECT_EQ(sql.FieldByIndex(index, recordset), 0);
        EXPECT_EQ(sql.LastMessage(), message);
        // A failed read clears the value, so a caller who ignores the return value does not get
        // the previous field again.
        EXPECT_EQ(recordset.value, "");
    }
    // Names compare exactly, case included.
    for (const char* name : {"NAME", "nam", "name ", ""}) {
        SCOPED_TRACE(name);
        recordset.value = "left over";
        EXPECT_EQ(sql.FieldByName(name, recordset), 0);
        EXPECT_EQ(sql.LastMessage(), std::string("No such Columnname: '") + name + "'");
        EXPECT_EQ(recordset.value, "");
        // The lookup signals failure with -1 rather than 0, since 0 is the index of the first
        // column.
        EXPECT_EQ(sql.ColumnIndex(name, recordset), -1);
        EXPECT_EQ(sql.LastMessage(), std::string("No such Columnname: '") + name + "'");
    }
    sql.FreeRecordset(recordset);
}

// A lookup by name stops at the first match, so a later column of the same name, here "three" at
// index 2, can be reached by index only.
TEST_F(SqlLayerTest, DuplicateColumnNamesFindTheFirst) {
    Recordset recordset;
    ASSERT_TRUE(sql.Query("SELECT 'one' AS x, 'two' AS y, 'three' AS x", connection, recordset));
    EXPECT_EQ(sql.ColumnIndex("x", recordset), 0);
    EXPECT_EQ(sql.FieldByName("x", recordset), 1);
    EXPECT_EQ(recordset.value, "one");
    EXPECT_EQ(sql.FieldByIndex(2, recordset), 1);
    EXPECT_EQ(recordset.value, "three");
    sql.FreeRecordset(recordset);
}

// When no row matches, the column names are missing too, so even a column named in the SELECT is
// reported as unknown. Callers should look at the rows or atLast before they treat that message as
// a wrong name.
TEST_F(SqlLayerTest, EmptyResultHasNoColumnsEither) {
    Recordset recordset;
    ASSERT_TRUE(sql.Query("SELECT id, name FROM notes", connection, recordset));
    EXPECT_EQ(sql.LastMessage(), "OK");
    EXPECT_EQ(recordset.rows, 0);
    EXPECT_EQ(recordset.columns, 0);
    EXPECT_TRUE(recordset.atFirst);
    // Both flags are true from the start, so a loop that checks atLast first does not run at all.
    EXPECT_TRUE(recordset.atLast);

    EXPECT_EQ(sql.FieldByName("name", recordset), 0);
    EXPECT_EQ(sql.LastMessage(), "No such Columnname: 'name'");
    EXPECT_EQ(sql.FieldByIndex(0, recordset), 0);
    EXPECT_EQ(sql.LastMessage(), "No such Columnindex: '0'");

    sql.NextRow(recordset);
    EXPECT_TRUE(recordset.atLast);
    sql.FirstRow(recordset);
    EXPECT_EQ(sql.FieldByIndex(0, recordset), 0);
    sql.FreeRecordset(recordset);
}

// A missing connection is refused before the recordset is touched, so the earlier result stays
// readable at the same row. A query that the engine rejects behaves differently, as the next test
// shows.
TEST_F(SqlLayerTest, QueryWithoutConnectionLeavesTheRecordsetAlone) {
    InsertThreeNotes();
    Recordset recordset;
    ASSERT_TRUE(sql.Query("SELECT name FROM notes ORDER BY id", connection, recordset));
    sql.NextRow(recordset);
    // Comparing the pointer shows that the old table was kept, not freed and loaded again.
    char** heldTable = recordset.table;

    EXPECT_FALSE(sql.Query("SELECT id FROM notes", nullptr, recordset));
    EXPECT_EQ(sql.LastMessage(), "Wrong Database-Handle");
    EXPECT_EQ(recordset.table, heldTable);
    EXPECT_EQ(recordset.rows, 3);
    EXPECT_EQ(recordset.row, 2);
    EXPECT_EQ(sql.FieldByName("name", recordset), 1);
    EXPECT_EQ(recordset.value, "beta");
    sql.FreeRecordset(recordset);

    // A recordset that never held a result still has no table after the refused query, so reading
    // it fails on the handle, not on the column name.
    Recordset fresh;
    EXPECT_FALSE(sql.Query("SELECT id FROM notes", nullptr, fresh));
    EXPECT_EQ(sql.FieldByName("id", fresh), 0);
    EXPECT_EQ(sql.LastMessage(), "Wrong Recordset-Handle");
}

// Once the engine has been asked, the old result is gone even if the query fails. The recordset
// ends up empty with both flags true, so a loop over it does nothing instead of showing old rows.
TEST_F(SqlLayerTest, FailedQueryResetsTheRecordsetAndGivesTheEngineText) {
    InsertThreeNotes();
    Recordset recordset;
    ASSERT_TRUE(sql.Query("SELECT name FROM notes ORDER BY id", connection, recordset));
    sql.NextRow(recordset);
    sql.FieldByIndex(0, recordset);

    EXPECT_FALSE(sql.Query("SELECT * FROM missing", connection, recordset));
    EXPECT_EQ(sql.LastMessage(), "no such table: missing");
    EXPECT_EQ(sql.LastResultCode(), SQLITE_ERROR);
    EXPECT_EQ(recordset.table, nullptr);
    EXPECT_EQ(recordset.rows, 0);
    EXPECT_EQ(recordset.columns, 0);
    // 0 means no current row; a successful query with rows starts at 1.
    EXPECT_EQ(recordset.row, 0);
    EXPECT_TRUE(recordset.atFirst);
    EXPECT_TRUE(recordset.atLast);
    // The table is already null, so this test ends without freeing the recordset.
    EXPECT_EQ(recordset.value, "");
}

TEST_F(SqlLayerTest, FreeRecordsetForgetsTheTable) {
    Recordset recordset;
    ASSERT_TRUE(sql.Query("SELECT 1 AS one", connection, recordset));
    Mark();
    sql.FreeRecordset(recordset);
    EXPECT_EQ(sql.LastMessage(), "OK");
    EXPECT_EQ(recordset.table, nullptr);
    // The freed recordset is recognised by its null table, so the read is refused instead of
    // reaching into released memory.
    EXPECT_EQ(sql.FieldByIndex(0, recordset), 0);
    EXPECT_EQ(sql.LastMessage(), "Wrong Recordset-Handle");

    Mark();
    sql.FreeRecordset(recordset);  // nothing held: still fine
    EXPECT_EQ(sql.LastMessage(), "OK");
}

TEST_F(SqlLayerTest, PreparedInsertAndSelectRoundTripTextAndBytes) {
    // The length is given because the data begins with a zero byte and has another inside; without
    // it the string would end at the first one and be empty.
    const std::string bytes("\x00\xff\x10\x00\x7f", 5);
    Statement insert = sql.Prepare(connection, "INSERT INTO notes (name, data) VALUES (?, ?)");
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(sql.LastMessage(), "OK");
    {
        // The engine keeps its own copy: the caller's buffer may change before the step.
        std::string name = "Grüße";
        Mark();
        EXPECT_EQ(sql.BindText(insert, 1, name), 1);
        EXPECT_EQ(sql.LastMessage(), "OK");
        // Had the bind kept only a pointer, the row would now hold a run of x and the ColumnText
        // check below would fail.
        name.assign(name.size(), 'x');
    }
    Mark();
    EXPECT_EQ(sql.BindBlob(insert, 2, bytes.data(), static_cast<int>(bytes.size())), 1);
    EXPECT_EQ(sql.LastMessage(), "OK");
    // Success is the engine's own code here, not 1: SQLITE_DONE when finished, SQLITE_ROW when a
    // row is ready to read.
    EXPECT_EQ(sql.Step(insert), SQLITE_DONE);
    EXPECT_EQ(sql.LastMessage(), "sqlite_step() has finished executing");
    EXPECT_EQ(sql.Finalize(insert), 1);
    EXPECT_EQ(sql.LastMessage(), "OK");

    Statement select = sql.Prepare(connection, "SELECT name, data FROM notes");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(sql.Step(select), SQLITE_ROW);
    EXPECT_EQ(sql.LastMessage(), "sqlite_step() has another Row ready");
    Mark();
    EXPECT_STREQ(sql.ColumnText(select, 0), "Grüße");
    EXPECT_EQ(sql.LastMessage(), "OK");
    Mark();
    // Fatal on a mismatch, because the memcmp below reads this many bytes from the stored blob and
    // would run past a shorter one.
    ASSERT_EQ(sql.ColumnBytes(select, 1), static_cast<int>(bytes.size()));
    EXPECT_EQ(sql.LastMessage(), "OK");
    Mark();
    const void* stored = sql.ColumnBlob(select, 1);
    EXPECT_EQ(sql.LastMessage(), "OK");
    ASSERT_NE(stored, nullptr);
    // Compared before the next step, since SQLite's column pointers hold only until the statement
    // is stepped or finalized.
    EXPECT_EQ(std::memcmp(stored, bytes.data(), bytes.size()), 0);
    EXPECT_EQ(sql.Step(select), SQLITE_DONE);
    EXPECT_EQ(sql.LastMessage(), "sqlite_step() has finished executing");
    EXPECT_EQ(sql.Finalize(select), 1);
    EXPECT_EQ(sql.LastMessage(), "OK");
}

// Unlike a recordset, a prepared statement keeps NULL apart from an empty text: the text and blob
// pointers are null and the length is 0.
TEST_F(SqlLayerTest, NullColumnsReadAsNothing) {
    ASSERT_EQ(sql.Execute("INSERT INTO notes (id) VALUES (1)", connection), 1);
    Statement select = sql.Prepare(connection, "SELECT note, data FROM notes");
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(sql.Step(select), SQLITE_ROW);
    EXPECT_EQ(sql.ColumnText(select, 0), nullptr);
    EXPECT_EQ(sql.ColumnBytes(select, 1), 0);
    EXPECT_EQ(sql.ColumnBlob(select, 1), nullptr);
    EXPECT_EQ(sql.Finalize(select), 1);
}

// Whatever follows the first statement is dropped without an error, so only 'a' is stored. Text
// holding several statements belongs in Execute, which runs them all.
TEST_F(SqlLayerTest, PrepareCompilesOnlyTheFirstStatement) {
    Statement statement = sql.Prepare(
        connection, "INSERT INTO notes (name) VALUES ('a'); INSERT INTO notes (name) VALUES ('b')");
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(sql.Step(statement), SQLITE_DONE);
    EXPECT_EQ(sql.Finalize(statement), 1);
    EXPECT_EQ(Scalar("SELECT group_concat(name) FROM notes"), "a");
}

// Both failures share one result code and so one general message; it does not say that the table
// is missing. A null result also means there is no statement to finalize.
TEST_F(SqlLayerTest, PrepareFailureGivesTheTextForTheCode) {
    for (const char* text : {"SELEKT 1", "SELECT * FROM missing"}) {
        SCOPED_TRACE(text);
        Mark();
        EXPECT_EQ(sql.Prepare(connection, text), nullptr);
        EXPECT_EQ(sql.LastResultCode(), SQLITE_ERROR);
        EXPECT_EQ(sql.LastMessage(), "SQL error Or missing database");
    }
}

TEST_F(SqlLayerTest, FailedStepIsRepeatedByFinalize) {
    ASSERT_EQ(sql.Execute("INSERT INTO notes (id) VALUES (7)", connection), 1);
    Statement insert = sql.Prepare(connection, "INSERT INTO notes (id) VALUES (7)");
    ASSERT_NE(insert, nullptr);
    // A failed step gives 0, apart from the -1 for a null statement and the engine codes for a row
    // or the end.
    EXPECT_EQ(sql.Step(insert), 0);
    EXPECT_EQ(sql.LastResultCode(), SQLITE_CONSTRAINT);
    EXPECT_EQ(sql.LastMessage(), "abort due To contraint violation");
    Mark();
    // SQLite's finalize reports the error of the last step again, so 0 does not mean the statement
    // is still open. The close in TearDown, which fails on an open statement, confirms that it was
    // released.
    EXPECT_EQ(sql.Finalize(insert), 0);
    EXPECT_EQ(sql.LastMessage(), "abort due To contraint violation");
}

// A key given explicitly counts as well: after 41 the next automatic id is 42. The call leaves the
// message alone on success, so it can come between a statement and the reading of its message.
TEST_F(SqlLayerTest, LastInsertKeyFollowsInsertsAndKeepsTheMessage) {
    ASSERT_EQ(sql.Execute("INSERT INTO notes (id, name) VALUES (41, 'a')", connection), 1);
    Mark();
    EXPECT_EQ(sql.LastInsertKey(connection), 41);
    EXPECT_EQ(sql.LastMessage(), kMarker);

    Statement insert = sql.Prepare(connection, "INSERT INTO notes (name) VALUES ('b')");
    ASSERT_NE(insert, nullptr);
    ASSERT_EQ(sql.Step(insert), SQLITE_DONE);
    ASSERT_EQ(sql.Finalize(insert), 1);
    EXPECT_EQ(sql.LastInsertKey(connection), 42);
}

TEST_F(SqlLayerTest, CloseRefusesWhileAStatementIsOpen) {
    Statement statement = sql.Prepare(connection, "SELECT 1");
    ASSERT_NE(statement, nullptr);
    // The handle stays valid after a refused close, so the caller can finalize what is open and
    // try again, as the lines below do.
    EXPECT_EQ(sql.CloseDatabase(connection), 0);
    // The number in the text is the engine's result code, here 5 for SQLITE_BUSY.
    EXPECT_EQ(sql.LastMessage(), "Unable to close database. Return code = 5");
    EXPECT_EQ(sql.LastResultCode(), SQLITE_BUSY);

    EXPECT_EQ(sql.Step(statement), SQLITE_ROW);  // the connection is still usable
    EXPECT_EQ(sql.Finalize(statement), 1);
    Mark();
    EXPECT_EQ(sql.CloseDatabase(connection), 1);
    EXPECT_EQ(sql.LastMessage(), "OK");
    // Tells TearDown that the connection is already closed.
    connection = nullptr;
}

// For tests about opening and creating: it supplies only a folder and a layer, so each test closes
// the connections it opens.
class SqlLayerFileTest : public ::testing::Test {
  protected:
    // Creates a database at `path` holding one note, and closes it again.
    void MakeDatabaseWithNote(const std::string& path) {
        Connection made = sql.CreateDatabase(path, 1);
        ASSERT_NE(made, nullptr) << sql.LastMessage();
        ASSERT_EQ(
            sql.Execute(std::string(kCreateNotes) + "; INSERT INTO notes (name) VALUES ('kept')",
                        made),
            1);
        // Closing the last connection moves the write-ahead log into the main file, so the file
        // alone then holds the note and can be compared byte for byte.
        ASSERT_EQ(sql.CloseDatabase(made), 1);
    }

    // Counts the entries in SQLite's schema table, which is 0 for a new database and at least 1
    // once the notes table exists.
    int TableCount(Connection connection) {
        Recordset recordset;
        EXPECT_TRUE(sql.Query("SELECT count(*) AS n FROM sqlite_master", connection, recordset));
        EXPECT_EQ(sql.FieldByName("n", recordset), 1);
        // An empty value after a failed query would make std::stoi throw; -1 matches no expected
        // count and lets the test fail in the usual way.
        const int count = recordset.value.empty() ? -1 : std::stoi(recordset.value);
        sql.FreeRecordset(recordset);
        return count;
    }

    TempFolder folder;
    SqlLayer sql;
};

// Opening never creates a file, so a mistyped path cannot leave an empty database behind. Creating
// with overwrite 0 does make one, as long as the path is free.
TEST_F(SqlLayerFileTest, OpenOnAMissingPathCreatesNothing) {
    const std::string path = folder.File("absent.db");
    EXPECT_EQ(sql.OpenDatabase(path), nullptr);
    EXPECT_EQ(sql.LastMessage(), "Database doesn't exists");
    EXPECT_FALSE(FileExists(path));

    Connection created = sql.CreateDatabase(path, 0);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(sql.LastMessage(), "OK");
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(sql.Execute(kCreateNotes, created), 1);
    EXPECT_EQ(sql.CloseDatabase(created), 1);
}

TEST_F(SqlLayerFileTest, OpenFindsWhatWasStored) {
    const std::string path = folder.File("clips.db");
    MakeDatabaseWithNote(path);
    Connection opened = sql.OpenDatabase(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(sql.LastMessage(), "OK");
    Recordset recordset;
    ASSERT_TRUE(sql.Query("SELECT name FROM notes", opened, recordset));
    EXPECT_EQ(sql.FieldByIndex(0, recordset), 1);
    EXPECT_EQ(recordset.value, "kept");
    sql.FreeRecordset(recordset);
    EXPECT_EQ(sql.CloseDatabase(opened), 1);
}

// SQLite takes a file of zero length as a database without tables, so the check for a missing
// database must not go by size. The table created afterwards shows that it can be written as well.
TEST_F(SqlLayerFileTest, OpenAcceptsAnEmptyFileAsAnEmptyDatabase) {
    const std::string path = folder.File("empty.db");
    WriteFile(path, "");
    ASSERT_TRUE(FileExists(path));
    Connection opened = sql.OpenDatabase(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(sql.LastMessage(), "OK");
    EXPECT_EQ(TableCount(opened), 0);
    EXPECT_EQ(sql.Execute(kCreateNotes, opened), 1);
    EXPECT_EQ(sql.CloseDatabase(opened), 1);
}

// A folder exists as a path but is not a file, and it gets the same message as a missing database.
TEST_F(SqlLayerFileTest, OpenRefusesAFolder) {
    EXPECT_EQ(sql.OpenDatabase(folder.Path()), nullptr);
    EXPECT_EQ(sql.LastMessage(), "Database doesn't exists");
}

// Only the exact value 1 overwrites. 2 and -1 act like 0, so the flag must not be treated as true
// for anything but zero.
TEST_F(SqlLayerFileTest, CreateKeepsAnExistingFileUnlessOverwriteIsOne) {
    const std::string path = folder.File("clips.db");
    MakeDatabaseWithNote(path);
    const std::string before = ReadFile(path);
    ASSERT_FALSE(before.empty());

    for (int overwrite : {0, 2, -1}) {
        SCOPED_TRACE(overwrite);
        sql.MessageForCode(999);
        EXPECT_EQ(sql.CreateDatabase(path, overwrite), nullptr);
        // This refusal sets no message, so the null result is the only sign of it; LastMessage
        // still shows the text of an earlier call.
        EXPECT_EQ(sql.LastMessage(), kMarker);
        EXPECT_EQ(ReadFile(path), before);
    }

    Connection replaced = sql.CreateDatabase(path, 1);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(sql.LastMessage(), "OK");
    // No tables means the old content was replaced, not merely opened.
    EXPECT_EQ(TableCount(replaced), 0);
    EXPECT_EQ(sql.CloseDatabase(replaced), 1);
}

// Opening such a file as it stands would fail at the first statement, because it lacks the SQLite
// header. Execute succeeding therefore shows that the old bytes are gone.
TEST_F(SqlLayerFileTest, OverwriteReplacesAFileThatIsNoDatabase) {
    const std::string path = folder.File("junk.db");
    WriteFile(path, std::string(4096, 'j'));
    Connection replaced = sql.CreateDatabase(path, 1);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(sql.Execute(kCreateNotes, replaced), 1) << sql.LastMessage();
    EXPECT_EQ(sql.CloseDatabase(replaced), 1);
}

// A capture must be on disk before the next one is read, with one sync per commit: every
// connection the layer hands out commits through the write-ahead log, synced in full.
TEST_F(SqlLayerFileTest, EveryConnectionCommitsThroughASyncedLog) {
    const std::string path = folder.File("clips.db");
    Connection created = sql.CreateDatabase(path, 1);
    ASSERT_NE(created, nullptr);
    Connection opened = sql.OpenDatabase(path);
    ASSERT_NE(opened, nullptr);
    // Both ways of getting a connection are checked, because the sync level belongs to each
    // connection, while the journal mode is kept in the file. SQLite reports the full level as 2.
    for (Connection connection : {created, opened}) {
        for (const auto& [pragma, expected] :
             {std::pair<const char*, const char*>{"PRAGMA journal_mode", "wal"},
              {"PRAGMA synchronous", "2"}}) {
            SCOPED_TRACE(pragma);
            Recordset recordset;
            ASSERT_TRUE(sql.Query(pragma, connection, recordset)) << sql.LastMessage();
            EXPECT_EQ(sql.FieldByIndex(0, recordset), 1);
            EXPECT_EQ(recordset.value, expected);
            sql.FreeRecordset(recordset);
        }
    }
    EXPECT_EQ(sql.CloseDatabase(opened), 1);
    EXPECT_EQ(sql.CloseDatabase(created), 1);
}

TEST_F(SqlLayerFileTest, ANewDatabaseAndItsLogAreTheUsersAlone) {
    // Whatever the umask says, another local user must not read the clips.
    const mode_t previous = umask(0022);
    const std::string path = folder.File("private.db");
    Connection created = sql.CreateDatabase(path, 1);
    // The umask applies to the whole process, so it is put back before the first assertion that
    // could leave the test early. Under 0022 a file created with the usual mode 0666 would end up
    // as 0644, readable by others.
    umask(previous);
    ASSERT_NE(created, nullptr);
    // The write makes sure the log and its shared-memory file exist. They are checked while the
    // connection is open, because closing the last one normally removes them.
    ASSERT_EQ(sql.Execute("CREATE TABLE t (x TEXT); INSERT INTO t VALUES ('copied')", created), 1);
    for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
        SCOPED_TRACE(file);
        struct stat status {};
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        // The mask drops the file type bits, leaving read and write for the owner and nothing for
        // anyone else.
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(sql.CloseDatabase(created), 1);
}

// Covers a path whose parent folders are missing and an empty path. The final check shows that the
// missing folders are not created along the way.
TEST_F(SqlLayerFileTest, CreateFailsWhereNoFileCanBeMade) {
    for (const std::string& path : {folder.File("no/such/folder/clips.db"), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(sql.CreateDatabase(path, 1), nullptr);
        EXPECT_EQ(sql.LastMessage(), "Couldn't create database");
    }
    EXPECT_FALSE(FileExists(folder.File("no")));
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

// Another program that reads the file for a moment (a backup, the sqlite3 tool) must not make a
// write fail: the write waits for the reader's lock to go.
TEST(SqlLayerLocks, AWriteWaitsForAShortReadLockOfAnotherConnection) {
    // Writer and reader are separate layers, so each keeps its own message and the reader's calls
    // cannot replace the one checked for the writer.
    test::TempFolder folder;
    SqlLayer writer;
    Connection written = writer.CreateDatabase(folder.File("shared.db"), 0);
    ASSERT_EQ(writer.Execute("CREATE TABLE t (v text); INSERT INTO t VALUES ('a')", written), 1);

    SqlLayer reader;
    Connection reading = reader.OpenDatabase(folder.File("shared.db"));
    Recordset rows;
    // Without an open transaction the read would end with the query. BEGIN keeps it going until
    // COMMIT, even after the recordset has been freed.
    ASSERT_EQ(reader.Execute("BEGIN", reading), 1);
    ASSERT_TRUE(reader.Query("SELECT * FROM t", reading, rows));  // holds the read lock
    reader.FreeRecordset(rows);
    // The commit comes from a second thread because this one goes straight on to the insert and
    // may be held up inside it.
    std::thread finishReading([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        reader.Execute("COMMIT", reading);
    });

    const int insertResult = writer.Execute("INSERT INTO t VALUES ('b')", written);
    // Joined before anything is closed, because the thread still uses the reading connection. A
    // std::thread destroyed without a join would also end the whole program.
    finishReading.join();
    EXPECT_EQ(insertResult, 1) << writer.LastMessage();
    EXPECT_EQ(writer.LastMessage(), "OK");
    reader.CloseDatabase(reading);
    writer.CloseDatabase(written);
}

}  // namespace
}  // namespace tessaro
