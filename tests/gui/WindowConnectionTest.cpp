// The window's connection only reads: every change of clips and sets is the clip library's, on
// a connection of its own. A write on the window's connection outside the work on the database
// as a whole is refused by the engine and leaves the file as it was, however the connection came
// to be (the start, a restart of the database, an alternate database, a restore), while copies
// go on being stored through the library.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "app/lifecycle/DatabaseRestart.h"
#include "base/FixedNames.h"

namespace tessaro::test {
namespace {

class WindowConnectionTest : public CaptureFixture {
  protected:
    // Everything the database in use holds (its schema and every row of its tables), read with
    // a connection of the test's own.
    std::string Contents() {
        SqlLayer reader;
        Connection connection = reader.OpenDatabase(app().settings.databasePath);
        std::string contents;
        for (const char* query :
             {"SELECT type, name, sql FROM sqlite_master ORDER BY name",
              "SELECT * FROM cTbl ORDER BY cKey", "SELECT * FROM Sets ORDER BY setID"}) {
            Recordset result;
            EXPECT_TRUE(reader.Query(query, connection, result)) << query;
            for (int field = 0; field < (result.rows + 1) * result.columns; ++field) {
                const char* value = result.table[field];
                contents += (value != nullptr ? value : "NULL") + std::string("|");
            }
            reader.FreeRecordset(result);
            contents += "\n";
        }
        reader.CloseDatabase(connection);
        return contents;
    }

    // Every kind of change tried on the window's connection is refused, with the engine's
    // words, and the file holds what it held.
    void ExpectEveryWriteRefused() {
        const std::string before = Contents();
        ASSERT_NE(before.find(names::trashSet), std::string::npos) << before;
        for (const char* write : {
                 "INSERT INTO cTbl (cSet, cText) VALUES ('qv_clips', 'written by the window')",
                 "UPDATE cTbl SET cText = 'changed by the window'",
                 "DELETE FROM cTbl",
                 "INSERT INTO Sets (setName) VALUES ('a set of the window')",
                 "DELETE FROM Sets",
                 "CREATE TABLE windowTable (x)",
                 "DROP INDEX cTbl_cSet",
                 "VACUUM",
             }) {
            SCOPED_TRACE(write);
            EXPECT_EQ(app().sql.Execute(write, app().state.database), 0);
            EXPECT_EQ(app().sql.LastMessage(), "attempt to write a readonly database");
        }
        EXPECT_EQ(Contents(), before);
    }

    std::string Data(const std::string& name) { return app().state.userDataFolder + name; }
};

TEST_F(WindowConnectionTest, RefusesEveryWriteWhileTheLibraryStoresTheCopies) {
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> stored;  // the texts of the database in use afterwards
    };
    const std::string alternate = Data("elsewhere.db");
    const Step steps[] = {
        {"started", [] {}, {}},
        {"copied", [&] { Copy("first copy"); }, {"first copy"}},
        {"database restarted",
         [&] {
             ASSERT_EQ(RestartDatabase(app()), 1);
             Copy("after the restart");
         },
         {"first copy", "after the restart"}},
        {"alternate database opened",
         [&] {
             WriteFile(alternate, "");  // an empty file becomes a new library
             home.dialogs.files.push_back(alternate);
             RunCommand(app(), Command::OpenAlternateDatabase);
             ASSERT_EQ(app().settings.databasePath, alternate);
             Copy("in the alternate");
         },
         {"in the alternate"}},
        {"backup restored",
         [&] {
             home.dialogs.typed.push_back(std::string("2"));
             RunCommand(app(), Command::BackupDatabase);
             Copy("after the backup");
             home.dialogs.files.push_back(Data("qvclips_2.dbk"));
             RunCommand(app(), Command::RestoreDatabase);
             Copy("after the restore");
         },
         {"in the alternate", "after the restore"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(StoredTexts(), step.stored);
        ExpectEveryWriteRefused();
    }
}

}  // namespace
}  // namespace tessaro::test
