// Whole database files: a backup taken while another connection keeps storing clips is a sound
// database holding exactly the clips committed when it began (never a torn mix), and the check a
// file must pass before it may replace the database in use.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "store/ClipSchema.h"
#include "store/DatabaseFiles.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

long long Number(SqlLayer& sql, Connection connection, const std::string& query) {
    Statement statement = sql.Prepare(connection, query);
    const long long value =
        sql.Step(statement) == SQLITE_ROW ? std::atoll(sql.ColumnText(statement, 0)) : -1;
    sql.Finalize(statement);
    return value;
}

void AddClip(SqlLayer& sql, Connection connection, int i) {
    sql.ExecuteWithValues("INSERT INTO cTbl (cDate, cSet, cText) VALUES ('d', 'qv_clips', ?)",
                          connection, {"clip " + std::to_string(i) + std::string(400, 'x')});
}

// A clip database holding `clips` clips, left open.
Connection MakeClipDatabase(SqlLayer& sql, const std::string& path, int clips) {
    Connection connection = sql.CreateDatabase(path, 1);
    CreateClipTables(sql, connection);
    InsertSetRow(sql, connection, "qv_clips");
    sql.Execute("BEGIN", connection);
    for (int i = 0; i < clips; ++i) AddClip(sql, connection, i);
    sql.Execute("COMMIT", connection);
    return connection;
}

TEST(DatabaseFilesTest, BackupWhileClipsArriveHoldsExactlyTheClipsOfOneMoment) {
    test::TempFolder folder;
    const std::string database = folder.File("qvclips.db");
    SqlLayer sql;
    Connection connection = MakeClipDatabase(sql, database, 20000);

    // Clips go on arriving, one commit each, for the whole backup.
    std::atomic<bool> stop{false};
    std::atomic<int> added{0};
    std::thread captures([&] {
        SqlLayer writer;
        Connection other = writer.OpenDatabase(database);
        while (!stop) AddClip(writer, other, 20000 + added++);
        writer.CloseDatabase(other);
    });
    std::atomic<int> percent{0};
    const FileOutcome outcome = BackupDatabaseFile(database, folder.File("copy.dbk"), percent);
    stop = true;
    captures.join();
    ASSERT_TRUE(outcome.done) << outcome.reason;
    EXPECT_EQ(percent.load(), 100);
    EXPECT_GT(added.load(), 0) << "nothing was stored during the backup";

    EXPECT_EQ(ClipDatabaseFault(folder.File("copy.dbk")), "");
    Connection copy = sql.OpenDatabase(folder.File("copy.dbk"));
    const long long count = Number(sql, copy, "SELECT count(*) FROM cTbl");
    EXPECT_GE(count, 20000);
    EXPECT_LE(count, 20000 + added.load());
    // The clips of one moment: every key up to the newest, none missing in between.
    EXPECT_EQ(Number(sql, copy, "SELECT max(cKey) FROM cTbl"), count);
    sql.CloseDatabase(copy);
    sql.CloseDatabase(connection);
}

TEST(DatabaseFilesTest, OnlyASoundDatabaseWithTheClipTablesPasses) {
    test::TempFolder folder;
    SqlLayer sql;
    const std::string good = folder.File("good.db");
    sql.CloseDatabase(MakeClipDatabase(sql, good, 2000));
    const std::string bytes = test::ReadFile(good);
    std::string damaged = bytes;
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 4096; ++i) damaged[i] = '\x5a';

    struct Case {
        const char* name;
        std::string content;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"the clip database", bytes, true},
        {"cut in half", bytes.substr(0, bytes.size() / 2), false},
        {"pages overwritten", damaged, false},
        {"text", "some words, no database", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.File("case.db");
        test::WriteFile(file, c.content);
        EXPECT_EQ(ClipDatabaseFault(file).empty(), c.passes) << ClipDatabaseFault(file);
    }
}

}  // namespace
}  // namespace tessaro
