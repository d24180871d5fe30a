// Opening the clip database at start-up: an existing file, the Yes/No question when there is
// none, locating or creating one, and a later copy of the program stepping aside.
#include <gtest/gtest.h>

#include "app/lifecycle/DatabaseStartup.h"
#include "store/ClipSchema.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

const char kNoLibraryQuestion[] =
    "We are unable to locate and open an existing Tessaro data library. \r\nDo you wish to "
    "locate an existing Library or create a new library?";
const char kCannotOpen[] = "We are unable to open a Tessaro library. \r\nThe program will end now";

class DatabaseStartupTest : public ::testing::Test {
  protected:
    DatabaseStartupTest() {
        app().state.userDataFolder = home.paths.ApplicationDataFolder() + "Orvanta/Tessaro/";
        app().state.activeSet = "qv_clips";
        app().settings.databasePath = home.root.File("qvclips.db");
    }
    App& app() { return home.app; }

    std::vector<std::string> SetNames() {
        std::vector<std::string> names;
        Recordset sets;
        EXPECT_TRUE(
            app().sql.Query("select setName from Sets order by setID", app().state.database, sets));
        for (int row = 1; row <= sets.rows; ++row) names.push_back(sets.table[row]);
        app().sql.FreeRecordset(sets);
        return names;
    }

    test::TestApp home;
};

TEST_F(DatabaseStartupTest, OpensAnExistingFileAndAddsTheActiveAndTrashSets) {
    test::WriteFile(app().settings.databasePath, "");  // a new installation leaves an empty file
    app().state.activeSet = "it's mine";

    ASSERT_TRUE(OpenDatabaseAtStartup(app()));

    EXPECT_NE(app().state.database, nullptr);
    EXPECT_TRUE(home.dialogs.shown.empty());
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"it's mine", "qv_trash"}));
    EXPECT_TRUE(test::FileExists(home.paths.TempFolder() + "qv_print/"));
}

TEST_F(DatabaseStartupTest, StartingTwiceOnTheSameDatabaseAddsNoSecondRows) {
    test::WriteFile(app().settings.databasePath, "");
    ASSERT_TRUE(OpenDatabaseAtStartup(app()));
    app().sql.CloseDatabase(app().state.database);
    app().state.database = nullptr;

    test::TestApp again;
    again.app.settings.databasePath = app().settings.databasePath;
    again.app.state.activeSet = "qv_clips";
    ASSERT_TRUE(OpenDatabaseAtStartup(again.app));
    app().state.database = again.app.sql.OpenDatabase(app().settings.databasePath);

    EXPECT_EQ(SetNames(), (std::vector<std::string>{"qv_clips", "qv_trash"}));
}

TEST_F(DatabaseStartupTest, MissingDatabaseAnsweredNoEndsSilently) {
    home.dialogs.answers = {DialogAnswer::No};

    EXPECT_FALSE(OpenDatabaseAtStartup(app()));

    EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
    ASSERT_EQ(home.dialogs.shown.size(), 1u);
    EXPECT_EQ(home.dialogs.shown[0].title, "Tessaro");
    EXPECT_EQ(home.dialogs.shown[0].text, kNoLibraryQuestion);
    EXPECT_FALSE(test::FileExists(app().settings.databasePath));
    EXPECT_TRUE(home.singleInstance.released);
}

TEST_F(DatabaseStartupTest, MissingDatabaseAndNoFileChosenEndsWithAMessage) {
    home.dialogs.answers = {DialogAnswer::Yes};

    EXPECT_FALSE(OpenDatabaseAtStartup(app()));

    EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
    EXPECT_EQ(home.dialogs.Texts().back(), kCannotOpen);
}

TEST_F(DatabaseStartupTest, MissingDatabaseAndANewNameCreatesANewLibrary) {
    const std::string typed = home.root.File("my library");
    home.dialogs.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
    home.dialogs.files = {typed};

    ASSERT_TRUE(OpenDatabaseAtStartup(app()));

    EXPECT_EQ(app().settings.databasePath, typed + ".db");
    EXPECT_TRUE(test::FileExists(typed + ".db"));
    EXPECT_EQ(app().state.databaseIsNew, 1);
    EXPECT_EQ(app().state.activeSet, "qv_clips");
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"qv_clips", "qv_trash"}));
    EXPECT_EQ(home.dialogs.Texts()[2], "You have selected:\n" + typed + ".db");
    EXPECT_FALSE(home.process.Ended());
}

TEST_F(DatabaseStartupTest, MissingDatabaseAndAnExistingLibraryChosenOpensIt) {
    const std::string other = home.root.File("other.db");
    {
        SqlLayer sql;
        Connection connection = sql.CreateDatabase(other, 0);
        CreateClipTables(sql, connection);
        InsertSetRow(sql, connection, "qv_clips");
        InsertSetRow(sql, connection, "kept");
        sql.CloseDatabase(connection);
    }
    home.dialogs.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
    home.dialogs.files = {other};

    ASSERT_TRUE(OpenDatabaseAtStartup(app()));

    EXPECT_EQ(app().state.databaseIsNew, 0);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"qv_clips", "kept", "qv_trash"}));
}

TEST_F(DatabaseStartupTest, ALaterCopyAsksTheFirstForItsWindowAndEnds) {
    home.singleInstance.first = false;

    EXPECT_FALSE(OpenDatabaseAtStartup(app()));

    EXPECT_EQ(home.singleInstance.activationRequests, 1);
    EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
    EXPECT_EQ(app().state.database, nullptr);
    EXPECT_TRUE(home.dialogs.shown.empty());
}

}  // namespace
}  // namespace tessaro
