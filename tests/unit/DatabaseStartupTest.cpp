// Opening the clip database at start-up: an existing file, the Yes/No question when there is
// none, locating or creating one, and a later copy of the program stepping aside.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>

#include "app/lifecycle/DatabaseStartup.h"
#include "store/ClipSchema.h"
#include "support/HeldDatabase.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

// Compared as a whole with the first dialog's text, so the blank before the line break counts too.
const char kNoLibraryQuestion[] =
    "We are unable to locate and open an existing Tessaro data library. \r\nDo you wish to "
    "locate an existing Library or create a new library?";
const char kCannotOpen[] = "We are unable to open a Tessaro library. \r\nThe program will end now";

// Each test gets its own TestApp. The configured database path points into its temporary root but
// no file is made there, so a test that wants an existing database must write one first.
class DatabaseStartupTest : public ::testing::Test {
  protected:
    DatabaseStartupTest() {
        app().state.userDataFolder = home.paths.ApplicationDataFolder() + "Orvanta/Tessaro/";
        app().state.activeSet = "qv_clips";
        app().settings.databasePath = home.root.File("qvclips.db");
    }
    App& app() { return home.app; }

    // Reads the set names in setID order, so a comparison checks the order in which the sets were
    // added as well as the names. The result is one flat array whose entry 0 is the column
    // heading. With a single column, row n is therefore entry n, counted from 1. The names are
    // copied into strings before the recordset is freed.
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

// SQLite takes a file of zero length as an empty database, so start-up must create the tables and
// both set rows without asking anything. The quote in the active set's name would break an INSERT
// that pasted the name unescaped into its SQL text.
TEST_F(DatabaseStartupTest, OpensAnExistingFileAndAddsTheActiveAndTrashSets) {
    test::WriteFile(app().settings.databasePath, "");  // a new installation leaves an empty file
    app().state.activeSet = "it's mine";

    ASSERT_TRUE(OpenDatabaseAtStartup(app()));

    EXPECT_NE(app().state.database, nullptr);
    EXPECT_TRUE(home.dialogs.shown.empty());
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"it's mine", "qv_trash"}));
    EXPECT_TRUE(test::FileExists(home.paths.TempFolder() + "qv_print/"));
}

// The first start adds the two rows and the second must find them. The first connection is closed
// in between, as it would be when the program ends.
TEST_F(DatabaseStartupTest, StartingTwiceOnTheSameDatabaseAddsNoSecondRows) {
    test::WriteFile(app().settings.databasePath, "");
    ASSERT_TRUE(OpenDatabaseAtStartup(app()));
    app().sql.CloseDatabase(app().state.database);
    app().state.database = nullptr;

    test::TestApp again;
    again.app.settings.databasePath = app().settings.databasePath;
    again.app.state.activeSet = "qv_clips";
    ASSERT_TRUE(OpenDatabaseAtStartup(again.app));
    // SetNames reads through the fixture's own state, whose handle was cleared above, so the file
    // is opened once more for it.
    app().state.database = again.app.sql.OpenDatabase(app().settings.databasePath);

    EXPECT_EQ(SetNames(), (std::vector<std::string>{"qv_clips", "qv_trash"}));
}

// Declining is no error: exit code 0, no message after the question, no file created, and the
// single-instance claim given up so that a later start is not turned away.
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

// No file name is scripted, so the file dialog comes back with nothing. The closing message is
// looked up as the last text because the question comes before it.
TEST_F(DatabaseStartupTest, MissingDatabaseAndNoFileChosenEndsWithAMessage) {
    home.dialogs.answers = {DialogAnswer::Yes};

    EXPECT_FALSE(OpenDatabaseAtStartup(app()));

    EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
    EXPECT_EQ(home.dialogs.Texts().back(), kCannotOpen);
}

// A typed name without an extension gets ".db" before the file is created, and from then on the
// settings hold the completed path.
TEST_F(DatabaseStartupTest, MissingDatabaseAndANewNameCreatesANewLibrary) {
    const std::string typed = home.root.File("my library");
    // The first Yes answers the question about the missing library; the second is for what is
    // asked once a file has been chosen.
    home.dialogs.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
    home.dialogs.files = {typed};

    ASSERT_TRUE(OpenDatabaseAtStartup(app()));

    EXPECT_EQ(app().settings.databasePath, typed + ".db");
    EXPECT_TRUE(test::FileExists(typed + ".db"));
    EXPECT_EQ(app().state.databaseIsNew, 1);
    EXPECT_EQ(app().state.activeSet, "qv_clips");
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"qv_clips", "qv_trash"}));
    // Entry 2, because the question and the file dialog come first.
    EXPECT_EQ(home.dialogs.Texts()[2], "You have selected:\n" + typed + ".db");
    EXPECT_FALSE(home.process.Ended());
}

// Opening a chosen library only fills in what it lacks. The active set is already there and gets
// no second row, "kept" stays in place, and only the trash set is added, at the end.
TEST_F(DatabaseStartupTest, MissingDatabaseAndAnExistingLibraryChosenOpensIt) {
    const std::string other = home.root.File("other.db");
    {
        // The block ends the separate connection before start-up opens the same file.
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

// A library with clips in three sets, made through the engine alone; `setup` runs on it last.
void MakeLibrary(const std::string& path, const char* setup) {
    SqlLayer sql;
    Connection connection = sql.CreateDatabase(path, 0);
    CreateClipTables(sql, connection);
    // This order differs on purpose from the order in which the clips below use the sets, so a
    // list rebuilt from the clips can be told from the original one.
    for (const char* set : {"qv_clips", "work", "qv_trash", "home"})
        InsertSetRow(sql, connection, set);
    // Five clips over four sets, with two of them in "work". The 20000-byte blob makes the file
    // far longer than the 1024 bytes that the cut-short case keeps.
    ASSERT_EQ(sql.Execute("INSERT INTO cTbl (cSet, cText) VALUES ('work', 'a'), ('qv_clips', "
                          "'b'), ('home', 'c'), ('work', 'd'), ('qv_trash', 'e');"
                          "CREATE TABLE padding (x); INSERT INTO padding VALUES (zeroblob(20000));",
                          connection),
              1)
        << sql.LastMessage();
    // Runs after the tables are filled, so a caller can drop one of them and leave the rest of the
    // library intact.
    if (setup != nullptr) {
        ASSERT_EQ(sql.Execute(setup, connection), 1) << sql.LastMessage();
    }
    sql.CloseDatabase(connection);
}

// The reasons are SQLite's own messages, passed on inside the question. Start-up then carries on
// with a new library at another path, and the rejected file must not have changed by a single
// byte.
TEST_F(DatabaseStartupTest, AFileThatIsNoLibraryIsNamedWithItsReasonAndLeftByteForByte) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [](const std::string& path) {
             // 200 lines of 34 characters make 6800 bytes, more than enough for a full SQLite
             // header, so the file is refused for its content and not for being short or empty.
             std::string text;
             for (int line = 0; line < 200; ++line) text += "Dear diary, today I copied a lot.\n";
             test::WriteFile(path, text);
         },
         "file is not a database"},
        {"cut short",
         [](const std::string& path) {
             MakeLibrary(path, nullptr);
             // The first 1024 bytes keep the header, so SQLite still recognises a database but
             // finds the pages it describes missing. That gives a different message from plain
             // text.
             test::WriteFile(path, test::ReadFile(path).substr(0, 1024));
         },
         "database disk image is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's member of the same name, so that dialogs and state from one case
        // cannot leak into the next.
        test::TestApp home;
        App& app = home.app;
        app.state.activeSet = "qv_clips";
        const std::string path = home.root.File("qvclips.db");
        app.settings.databasePath = path;
        c.make(path);
        const std::string bytes = test::ReadFile(path);
        const std::string fresh = home.root.File("fresh.db");
        home.dialogs.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
        home.dialogs.files = {fresh};

        ASSERT_TRUE(OpenDatabaseAtStartup(app));

        ASSERT_FALSE(home.dialogs.shown.empty());
        EXPECT_EQ(home.dialogs.shown[0].kind, "yesno");
        EXPECT_EQ(home.dialogs.shown[0].text,
                  "The file " + path + " cannot be used as a Tessaro library: " + c.reason +
                      ".\r\nThe file has been left as it is.\r\nDo you wish to locate an existing "
                      "Library or create a new library?");
        EXPECT_EQ(app.settings.databasePath, fresh);
        EXPECT_EQ(app.state.databaseIsNew, 1);
        app.sql.CloseDatabase(app.state.database);
        app.state.database = nullptr;
        EXPECT_EQ(test::ReadFile(path), bytes);
        // Side files next to the rejected database would show that checking it had gone beyond
        // reading.
        EXPECT_FALSE(test::FileExists(path + "-wal"));
        EXPECT_FALSE(test::FileExists(path + "-journal"));
    }
}

TEST_F(DatabaseStartupTest, ALibraryWithoutItsSetsGetsThemBackFromItsClips) {
    // Dropping the table after the clips are stored leaves their cSet values as the only record of
    // the sets. Clips a to e use work, qv_clips, home, work, qv_trash, which gives four distinct
    // names.
    MakeLibrary(app().settings.databasePath, "DROP TABLE Sets;");

    ASSERT_TRUE(OpenDatabaseAtStartup(app()));

    EXPECT_EQ(home.dialogs.Texts(),
              std::vector<std::string>{"The Tessaro library " + app().settings.databasePath +
                                       " had lost its list of sets. It has been made again from "
                                       "the set names of its clips: 4 sets, no clip lost."});
    // In the order the clips first used them.
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"work", "qv_clips", "home", "qv_trash"}));
    EXPECT_EQ(app().clips.entries.size(), 1u);  // the active set's one clip
    Recordset count;
    ASSERT_TRUE(app().sql.Query("SELECT count(*) FROM cTbl", app().state.database, count));
    EXPECT_STREQ(count.table[1], "5");
    app().sql.FreeRecordset(count);
}

// A library as earlier versions left it: the two tables without the set index, in the
// write-ahead log mode every connection of theirs switched it to.
void MakeEarlierLibrary(const std::string& path) {
    SqlLayer sql;
    Connection connection = sql.CreateDatabase(path, 0);
    // Only the two table statements are run, so the file has no cTbl_cSet index when start-up
    // first sees it.
    ASSERT_EQ(sql.Execute(std::string(schema::kCreateClipTable) + ";" + schema::kCreateSetsTable +
                              "; INSERT INTO Sets (setName) VALUES ('qv_clips'), ('qv_trash'), "
                              "('work'); INSERT INTO cTbl (cSet, cText) VALUES ('work', 'a'), "
                              "('qv_clips', 'b'), ('qv_trash', 'c'), ('qv_clips', 'd');",
                          connection),
              1)
        << sql.LastMessage();
    sql.CloseDatabase(connection);
}

// Looks the index up by name in SQLite's own catalogue, where a name occurs at most once, so one
// row means present and none means absent.
bool HasSetIndex(SqlLayer& sql, Connection connection) {
    Recordset index;
    const char* query =
        "SELECT name FROM sqlite_master WHERE type = 'index' AND name = 'cTbl_cSet'";
    EXPECT_TRUE(sql.Query(query, connection, index));
    const bool found = index.rows == 1;
    sql.FreeRecordset(index);
    return found;
}

// Adding the index is an improvement and not a condition for starting. When the write lock is
// taken, start-up must go on without it and still succeed.
TEST_F(DatabaseStartupTest, ALibraryOfAnEarlierVersionGetsTheSetIndexWhereItCanBeWritten) {
    struct Case {
        const char* name;
        bool anotherProgramWrites;
    };
    for (const Case& c : {Case{"the file is ours to write", false},
                          Case{"another program holds the write lock", true}}) {
        SCOPED_TRACE(c.name);
        test::TestApp home;
        App& app = home.app;
        app.state.activeSet = "qv_clips";
        app.settings.databasePath = home.root.File("earlier.db");
        MakeEarlierLibrary(app.settings.databasePath);
        // Held from before start-up until the case ends. Being declared after the TestApp, it is
        // released before the application and its folder go.
        std::optional<test::ExclusiveLock> otherWriter;
        if (c.anotherProgramWrites) otherWriter.emplace(app.settings.databasePath);

        ASSERT_TRUE(OpenDatabaseAtStartup(app));

        // Without the index the set is read all the same, and nobody is asked anything.
        EXPECT_EQ(HasSetIndex(app.sql, app.state.database), !c.anotherProgramWrites);
        EXPECT_TRUE(home.dialogs.shown.empty());
        // Two of the four clips belong to the active set, and they come in the order they were
        // stored.
        ASSERT_EQ(app.clips.entries.size(), 2u);
        EXPECT_EQ(app.clips.entries[0].text(), "b");
        EXPECT_EQ(app.clips.entries[1].text(), "d");
    }
}

TEST_F(DatabaseStartupTest, ADatabaseWithoutClipsIsMadeALibraryOnlyWhenTheUserSaysSo) {
    const std::string path = app().settings.databasePath;
    const std::string question =
        "The file " + path +
        " is a database, but it holds no Tessaro clips (its table cTbl is missing).\r\nYes: add "
        "an empty clip table to this file and use it as your library.\r\nNo: locate an existing "
        "library or create a new one.\r\nCancel: end Tessaro and leave the file as it is.";
    struct Case {
        const char* name;
        DialogAnswer answer;
        bool started;
        bool unchanged;
    };
    for (const Case& c :
         std::vector<Case>{{"cancel", DialogAnswer::Cancel, false, true},
                           {"no, then no file chosen", DialogAnswer::No, false, true},
                           {"yes", DialogAnswer::Yes, true, false}}) {
        SCOPED_TRACE(c.name);
        test::TestApp home;
        App& app = home.app;
        app.state.activeSet = "qv_clips";
        app.settings.databasePath = path;
        // The path belongs to the fixture and is shared by the cases, so the file of the previous
        // case must go before its tables can be created again.
        std::remove(path.c_str());
        // Sets survives with its four rows; only the clip table is missing.
        MakeLibrary(path, "DROP TABLE cTbl;");
        const std::string bytes = test::ReadFile(path);
        // No file name is scripted, so answering No leads to a file dialog that yields nothing,
        // and start-up ends.
        home.dialogs.answers = {c.answer};

        EXPECT_EQ(OpenDatabaseAtStartup(app), c.started);

        ASSERT_FALSE(home.dialogs.shown.empty());
        EXPECT_EQ(home.dialogs.shown[0].kind, "yesnocancel");
        EXPECT_EQ(home.dialogs.shown[0].text, question);
        // Only No goes on to the file dialog. The size is tested first because the other answers
        // may leave no second entry to look at.
        EXPECT_EQ(home.dialogs.shown.size() > 1 && home.dialogs.shown[1].kind == "open",
                  c.answer == DialogAnswer::No);
        // Only the Yes case gets here with an open database. Closing it before the comparison
        // below lets SQLite finish its writes to the main file.
        if (app.state.database != nullptr) {
            Recordset sets;
            ASSERT_TRUE(app.sql.Query("SELECT count(*) FROM Sets", app.state.database, sets));
            // The active and trash sets are among the four, so none had to be added.
            EXPECT_STREQ(sets.table[1], "4") << "the sets it had are kept";
            app.sql.FreeRecordset(sets);
            app.sql.CloseDatabase(app.state.database);
            app.state.database = nullptr;
        }
        EXPECT_EQ(test::ReadFile(path) == bytes, c.unchanged);
    }
}

TEST_F(DatabaseStartupTest, ALaterCopyAsksTheFirstForItsWindowAndEnds) {
    // No database file exists here either, so the absence of any dialog also shows that the check
    // for another copy comes before the question about a missing library.
    home.singleInstance.first = false;

    EXPECT_FALSE(OpenDatabaseAtStartup(app()));

    EXPECT_EQ(home.singleInstance.activationRequests, 1);
    EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
    EXPECT_EQ(app().state.database, nullptr);
    EXPECT_TRUE(home.dialogs.shown.empty());
}

}  // namespace
}  // namespace tessaro
