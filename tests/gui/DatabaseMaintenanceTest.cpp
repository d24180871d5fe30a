// The database file commands through the File menu's numbers, one after another as a person
// uses them: backups into numbered slots (and what the next prompt says), restores that bring a
// backup back, restores of files that are no clip database (the database in use stays byte for
// byte), the prior-database restore that backs out instead of ending, and an alternate database
// that the settings remember and the restores then act on.
#include <QAction>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <future>

#include "MenuFixture.h"
#include "app/maintenance/LongWork.h"
#include "base/FixedNames.h"
#include "support/SmallDisk.h"
#include "ui/lists/SetsList.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

// Matched as a prefix: the box may go on after this sentence, so the check looks for it at
// position 0 instead of comparing the whole text.
constexpr const char* kNotAClipDatabase =
    "The restored database does not appear to be a valid qvclips database.";

// Answers are queued before a command runs: typed holds the text entries, files the chosen files,
// answers the buttons. A command takes them from the front as it asks, and an empty files queue
// acts as a cancelled requester. The record in home.dialogs.shown keeps growing, so a test that
// counts boxes clears it first. The library starts with the clips "first" and "second" in the set
// qv_clips.
class DatabaseMaintenanceTest : public test::MenuFixture {
  protected:
    void SetUp() override {
        StartWithEmptySet();
        app().mainWindow->show();
        AddClipsAndLoad({{"first"}, {"second"}});
    }

    // Joins without a separator, so userDataFolder has to end in a slash.
    std::string Data(const std::string& name) { return app().state.userDataFolder + name; }
    // The texts of the message boxes and questions shown, in order (not the requesters).
    std::vector<std::string> Messages() {
        // Built anew from home.dialogs.shown on each call. The slot and file prompts are recorded
        // there too, under other kinds, so this list can be shorter than shown itself.
        std::vector<std::string> texts;
        for (const ScriptedDialogs::Shown& box : home.dialogs.shown)
            if (box.kind == "message" || box.kind == "yesno" || box.kind == "yesnocancel")
                texts.push_back(box.text);
        return texts;
    }
    // The slot is queued first because the command asks for it while RunCommand is still running;
    // pushed afterwards, it would come too late for the prompt.
    void Backup(const std::string& slot) {
        home.dialogs.typed.push_back(slot);
        RunCommand(app(), Command::BackupDatabase);
    }
    // A clip stored in the database in use, as a capture stores it.
    void Capture(const std::string& text) { AddClipsAndLoad({{text}}); }
    // The texts of a database file's active-set clips, oldest first, read with a connection of
    // our own.
    static std::vector<std::string> TextsIn(const std::string& file) {
        // A separate connection reads what the file really holds, whatever the program shows in
        // its list. The set name is fixed in the query, so clips of other sets do not appear. The
        // statement is finalized before the close because SQLite does not fully let go of a
        // connection that still has one open.
        SqlLayer sql;
        Connection connection = sql.OpenDatabase(file);
        std::vector<std::string> texts;
        Statement statement =
            sql.Prepare(connection, "SELECT cText FROM cTbl WHERE cSet = 'qv_clips' ORDER BY cKey");
        while (sql.Step(statement) == SQLITE_ROW) texts.push_back(sql.ColumnText(statement, 0));
        sql.Finalize(statement);
        sql.CloseDatabase(connection);
        return texts;
    }
    // The names of a database file's sets, oldest first, read with a connection of our own.
    static std::vector<std::string> SetsIn(const std::string& file) {
        SqlLayer sql;
        Connection connection = sql.OpenDatabase(file);
        std::vector<std::string> sets;
        Statement statement = sql.Prepare(connection, "SELECT setName FROM Sets ORDER BY setID");
        while (sql.Step(statement) == SQLITE_ROW) sets.push_back(sql.ColumnText(statement, 0));
        sql.Finalize(statement);
        sql.CloseDatabase(connection);
        return sets;
    }
    // The database in use, its log folded in, as bytes.
    std::string DatabaseBytes() {
        // In write-ahead mode recent changes can sit in the log beside the database. TRUNCATE
        // moves them into the main file and empties the log, so two reads with no change between
        // them give equal bytes, and a stray write shows up in the comparison.
        app().sql.Execute("PRAGMA wal_checkpoint(TRUNCATE)", app().state.database);
        return test::ReadFile(app().settings.databasePath);
    }
};

TEST_F(DatabaseMaintenanceTest, BackupGoesToItsSlotAndTheNextPromptNamesIt) {
    Backup("3");
    ASSERT_EQ(Messages(), std::vector<std::string>{"Backup completed successfully"});
    const std::string file = Data("qvclips_3.dbk");
    EXPECT_EQ(TextsIn(file), (std::vector<std::string>{"first", "second"}));
    // The mask keeps the nine read, write and execute bits, so the comparison demands exactly read
    // and write for the owner: an extra bit for group or others fails it just as a lacking one
    // does.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "a backup holds every clip: for the user alone";
    EXPECT_FALSE(fs::exists(file + ".part"));
    EXPECT_EQ(app().settings.backupNum, "3");
    // The first ten characters of the timestamp are its date; the time after them is not kept in
    // the settings.
    EXPECT_EQ(app().settings.lastBackup, app().state.timestampText.substr(0, 10));

    home.dialogs.shown.clear();
    Backup("");
    // The questions list is not cleared along with shown, so index 0 is the prompt of the first
    // backup and index 1 the one that has to name slot 3.
    ASSERT_EQ(home.dialogs.questions.size(), 2u);
    EXPECT_EQ(home.dialogs.questions[1].prompt, "Your last backup was  3 on " +
                                                    app().state.timestampText.substr(0, 10) +
                                                    "\r\nPlease enter a qvclips backup number 1-9");
    // The one entry is the slot prompt itself; a second entry would be a message or question that
    // an empty answer must not bring up.
    EXPECT_EQ(home.dialogs.shown.size(), 1u) << "an empty answer ends the command";
}

TEST_F(DatabaseMaintenanceTest, OnlyOneDigitFromOneToNineIsASlot) {
    // "10" fails although it starts with a valid digit, and " 4" fails because the blank is not
    // trimmed away: the answer has to be exactly one character long.
    for (const char* answer : {"0", "10", "a", " 4"}) {
        SCOPED_TRACE(answer);
        home.dialogs.shown.clear();
        // No ends the asking. Without it the command would want another slot while the typed queue
        // is already empty.
        home.dialogs.answers.push_back(DialogAnswer::No);
        Backup(answer);
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{"Invalid backup number. Do you wish to re enter?"});
    }
    // Yes asks again.
    home.dialogs.shown.clear();
    // Backup adds "9" behind "x", so the first prompt reads "x" and refuses it, Yes leads to a
    // second prompt, and that one reads "9". This shows that the repeated prompt takes a fresh
    // answer.
    home.dialogs.answers.push_back(DialogAnswer::Yes);
    home.dialogs.typed.push_back(std::string("x"));
    Backup("9");
    EXPECT_EQ(Messages().back(), "Backup completed successfully");
    EXPECT_TRUE(fs::exists(Data("qvclips_9.dbk")));
}

TEST_F(DatabaseMaintenanceTest, AnEarlierBackupIsReplacedOnlyWhenTheUserSaysSo) {
    Backup("2");
    // Captured between the two backups so that the old and the new content of slot 2 differ;
    // otherwise the checks below could not tell a kept file from a replaced one.
    Capture("third");
    home.dialogs.shown.clear();
    home.dialogs.answers.push_back(DialogAnswer::No);
    Backup("2");
    // The question about replacing the file comes before this message, so only the last text is
    // compared.
    EXPECT_EQ(Messages().back(), "Backup did NOT complete successfully");
    EXPECT_EQ(TextsIn(Data("qvclips_2.dbk")), (std::vector<std::string>{"first", "second"}));

    home.dialogs.answers.push_back(DialogAnswer::Yes);
    Backup("2");
    EXPECT_EQ(Messages().back(), "Backup completed successfully");
    EXPECT_EQ(TextsIn(Data("qvclips_2.dbk")),
              (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(DatabaseMaintenanceTest, RestoreBringsTheBackupBackAndListsIt) {
    Backup("3");
    Capture("after one");
    Capture("after two");
    // The list on screen runs from newest to oldest, while TextsIn reads from oldest to newest.
    // The same two clips are therefore expected in opposite orders further down.
    ASSERT_EQ(LineTitles(),
              (std::vector<std::string>{"after two", "after one", "second", "first"}));
    home.dialogs.files.push_back(Data("qvclips_3.dbk"));
    RunCommand(app(), Command::RestoreDatabase);
    EXPECT_EQ(LineTitles(), (std::vector<std::string>{"second", "first"}));
    // Read from the file as well as from the list, so a list that was merely redrawn would not
    // pass for a restored database.
    EXPECT_EQ(TextsIn(app().settings.databasePath), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(fs::exists(Data("qvclips_3.dbk"))) << "the backup stays for another restore";
    // A successful restore leaves neither the set-aside old database nor the incoming copy behind
    // in the data folder.
    EXPECT_FALSE(fs::exists(Data("qvclips.kept-before-restore.db")));
    EXPECT_FALSE(fs::exists(Data("qvclips.db.restoring")));
    // The restored database takes captures.
    Capture("new");
    EXPECT_EQ(LineTitles().front(), "new");
}

TEST_F(DatabaseMaintenanceTest, AFileThatIsNoClipDatabaseLeavesTheDatabaseInUseAsItWas) {
    Backup("1");
    // A real backup supplies the bytes for the case that is cut in half: its beginning is that of
    // a proper database, but the later part is gone, so looking at the header alone would not be
    // enough to refuse it.
    const std::string good = test::ReadFile(Data("qvclips_1.dbk"));
    struct Case {
        const char* name;
        std::string bytes;
    };
    SqlLayer sql;
    const std::string other = Data("other.db");
    // This file is a sound SQLite database that merely has other tables, so it has to be refused
    // for its contents and not because it cannot be opened.
    Connection connection = sql.CreateDatabase(other, 1);
    sql.Execute("CREATE TABLE notes (x)", connection);
    sql.CloseDatabase(connection);
    const std::vector<Case> cases = {
        {"a text file", "just some words\n"},
        {"a database cut short", good.substr(0, good.size() / 2)},
        {"a database without the clip tables", test::ReadFile(other)},
        {"an empty file", ""},
    };
    // An empty file is refused here, although the command for an alternate database accepts one as
    // a new library: a restore from it would replace the clips with nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Data("bad.dbk");
        test::WriteFile(file, c.bytes);
        // Taken anew in each round and after the log is folded in, so the comparison below covers
        // this one restore and no earlier activity.
        const std::string before = DatabaseBytes();
        home.dialogs.shown.clear();
        home.dialogs.files.push_back(file);
        RunCommand(app(), Command::RestoreDatabase);
        // Two boxes are expected, in this order: the reason for the refusal, then the notice that
        // the restore was backed out, with the name of the chosen file.
        ASSERT_EQ(Messages().size(), 2u);
        EXPECT_EQ(Messages()[0].rfind(kNotAClipDatabase, 0), 0u) << Messages()[0];
        EXPECT_EQ(Messages()[1], "The Restore was backed out.  " + file);
        EXPECT_EQ(DatabaseBytes(), before);
        EXPECT_EQ(LineTitles(), (std::vector<std::string>{"second", "first"}));
        EXPECT_FALSE(home.process.Ended());
    }
}

TEST_F(DatabaseMaintenanceTest, ACopyTheFullDiskRefusesIsReportedAsSuchAndChangesNothing) {
    test::SmallDisk disk("size=256k");
    if (!disk.Mounted()) GTEST_SKIP() << "no permission to mount a small file system here";
    // The library in use lives on a small disk of its own, its backup in the data folder.
    const std::string library = disk.File("work.db");
    test::WriteFile(library, "");
    // Opening the empty file moves the program to a new library on the small disk. The assertion
    // below stops the test if that fails, since the rest would then act on the default database.
    home.dialogs.files.push_back(library);
    RunCommand(app(), Command::OpenAlternateDatabase);
    ASSERT_EQ(app().settings.databasePath, library);
    Capture("kept");
    Backup("1");
    Capture("after the backup");
    // Filled only now, because both captures still need room on the disk. The restore is then the
    // first step that meets the lack of space.
    disk.Fill();

    const std::string before = DatabaseBytes();
    home.dialogs.shown.clear();
    home.dialogs.files.push_back(Data("qvclips_1.dbk"));
    RunCommand(app(), Command::RestoreDatabase);
    // One box instead of the two for a bad file: the copy failed before the database in use was
    // touched, so there is nothing to back out and the text says so.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Restore did NOT complete successfully\r\n(the copy could not be written (is the "
              "disk full?))\r\nThe database in use is unchanged.");
    EXPECT_EQ(DatabaseBytes(), before);
    EXPECT_EQ(LineTitles(), (std::vector<std::string>{"after the backup", "kept"}));
    // The copy is made beside the library, on the same full disk, so a leftover under either name
    // would hold space that the user needs.
    EXPECT_FALSE(fs::exists(library + ".restoring"));
    EXPECT_FALSE(fs::exists(library + ".restoring.part")) << "no half copy takes the room";

    // With room again, the same backup restores.
    disk.MakeRoom();
    home.dialogs.shown.clear();
    home.dialogs.files.push_back(Data("qvclips_1.dbk"));
    RunCommand(app(), Command::RestoreDatabase);
    EXPECT_TRUE(Messages().empty());
    // "after the backup" is gone because it was captured after slot 1 was written; the restore
    // brings back the state with "kept" alone.
    EXPECT_EQ(LineTitles(), std::vector<std::string>{"kept"});
}

TEST_F(DatabaseMaintenanceTest, NoSecondDatabaseJobStartsWhileOneRuns) {
    // The files that the later commands would pick have to exist beforehand, so that a command
    // that wrongly starts would get through and be noticed.
    Backup("2");
    fs::copy_file(Data("qvclips_2.dbk"), Data("prior.dbkm"));
    test::WriteFile(Data("other.db"), "");
    const std::string database = app().settings.databasePath;
    const Command second[] = {Command::BackupDatabase, Command::RestoreDatabase,
                              Command::ReplaceDatabase, Command::OpenAlternateDatabase};
    for (const Command command : second) {
        SCOPED_TRACE(static_cast<int>(command));
        QAction* item = BarItem(static_cast<int>(command));
        ASSERT_NE(item, nullptr);
        // Whatever the second command would ask, the answer is ready, so only a refusal stops it.
        home.dialogs.shown.clear();
        // Assigned rather than appended, so each round begins with exactly one typed answer and
        // one file. A size of 1 after the round then proves that the second command took neither.
        home.dialogs.typed = {std::string("3")};
        home.dialogs.files = {command == Command::RestoreDatabase   ? Data("qvclips_2.dbk")
                              : command == Command::ReplaceDatabase ? Data("prior.dbkm")
                                                                    : Data("other.db")};
        // The first job holds on until the menu item has been chosen during it, before its
        // progress window has come up.
        std::promise<void> chosen;
        // These are filled in from inside the first job, because the status text and the mark can
        // change again once RunLongWork returns.
        std::string statusDuring;
        int markDuring = 0;
        // The zero timer fires when RunLongWork handles events on this thread, while the job waits
        // on its own. The captured locals stay alive because RunLongWork cannot return before
        // set_value lets the job finish. If events were not handled during the job, neither side
        // could go on.
        QTimer::singleShot(0, app().mainWindow.get(), [&] {
            item->trigger();
            statusDuring = Status();
            markDuring = app().state.longWorkRunning;
            chosen.set_value();
        });
        std::future<void> held = chosen.get_future();
        const FileOutcome first =
            RunLongWork(app(), "Backing up the clip database...", [&held](std::atomic<int>&) {
                held.wait();
                return FileOutcome{true, {}};
            });
        EXPECT_TRUE(first.done);
        EXPECT_TRUE(home.dialogs.shown.empty()) << home.dialogs.shown.front().text;
        EXPECT_EQ(home.dialogs.typed.size(), 1u) << "no backup slot was asked";
        EXPECT_EQ(home.dialogs.files.size(), 1u) << "no file was asked";
        EXPECT_EQ(statusDuring, "Please Wait");
        EXPECT_EQ(markDuring, 1) << "the first job is still marked as running";
        EXPECT_EQ(app().state.longWorkRunning, 0);
        EXPECT_EQ(app().settings.databasePath, database);
        EXPECT_FALSE(fs::exists(Data("qvclips_3.dbk")));
        EXPECT_EQ(LineTitles(), (std::vector<std::string>{"second", "first"}));
    }
    // The refused commands left "3" and a file name in the queues; the next backup would otherwise
    // take the old entry instead of its own.
    home.dialogs.typed.clear();
    home.dialogs.files.clear();

    // Once the first has ended, the next one runs.
    home.dialogs.shown.clear();
    // The same slot that no refused command may have written, so no question about replacing a
    // file comes up here.
    Backup("3");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Backup completed successfully"});
}

TEST_F(DatabaseMaintenanceTest, RestoreAsksAgainForAWrongNameAndStopsAtAMissingFile) {
    test::WriteFile(Data("notes.txt"), "words");
    // The first name exists but has the wrong ending, which leads to a second request; that one
    // takes missing.dbk, which has the right ending but no file behind it, and the command stops
    // there.
    home.dialogs.files = {Data("notes.txt"), Data("missing.dbk")};
    RunCommand(app(), Command::RestoreDatabase);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              Data("notes.txt") +
                                  " is not a proper Database to restore. Please select another. ",
                              "Unable to Open the Database " + Data("missing.dbk")}));
    // The prior-database restore ends silently when cancelled.
    home.dialogs.shown.clear();
    RunCommand(app(), Command::ReplaceDatabase);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DatabaseMaintenanceTest, ABadPriorDatabaseBacksOutAndTessaroGoesOn) {
    const std::string file = Data("original.dbkm");
    // These are the opening words of an SQLite header without the rest, so the file looks like a
    // database at its start and still cannot be read as one.
    test::WriteFile(file, "SQLite format 3");
    RunCommand(app(), Command::ReplaceDatabase);  // cancelled: nothing
    home.dialogs.files.push_back(file);
    RunCommand(app(), Command::ReplaceDatabase);
    // The count also covers the cancelled run before it, which must have added no box of its own.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1], "The Restore was backed out.  " + file);
    EXPECT_FALSE(home.process.Ended());
    Capture("still collecting");
    EXPECT_EQ(LineTitles().front(), "still collecting");

    // A sound one is restored like a backup.
    Backup("5");
    fs::copy_file(Data("qvclips_5.dbk"), Data("good.dbkm"));
    Capture("later");
    home.dialogs.files.push_back(Data("good.dbkm"));
    RunCommand(app(), Command::ReplaceDatabase);
    // "still collecting" comes back because it was captured before slot 5 was written; "later" was
    // captured after it and disappears.
    EXPECT_EQ(LineTitles(), (std::vector<std::string>{"still collecting", "second", "first"}));
}

TEST_F(DatabaseMaintenanceTest, AnAlternateDatabaseIsUsedRememberedAndRestoredInto) {
    const std::string alternate = app().state.userDataFolder + "elsewhere/work.db";
    fs::create_directories(fs::path(alternate).parent_path());
    test::WriteFile(alternate, "");  // an empty file starts a new library
    home.dialogs.files.push_back(alternate);
    RunCommand(app(), Command::OpenAlternateDatabase);
    EXPECT_EQ(app().settings.databasePath, alternate);
    EXPECT_TRUE(LineTitles().empty());
    const std::string settings = test::ReadFile(app().settings.settingsPath);
    // The line end is part of the search, so the path must be the complete value and not just the
    // start of a longer one. Reading the file shows that the choice was written at once and not
    // left for the exit.
    EXPECT_NE(settings.find("clipDatFile = " + alternate + "\r\n"), std::string::npos) << settings;

    Capture("in the alternate");
    Backup("4");
    Capture("more");
    // The backup of an alternate library still goes to the data folder, not to the folder of that
    // library.
    home.dialogs.files.push_back(Data("qvclips_4.dbk"));
    RunCommand(app(), Command::RestoreDatabase);
    EXPECT_EQ(LineTitles(), std::vector<std::string>{"in the alternate"});
    EXPECT_EQ(TextsIn(alternate), std::vector<std::string>{"in the alternate"});
    EXPECT_EQ(TextsIn(Data("qvclips.db")), (std::vector<std::string>{"first", "second"}))
        << "the default database is not touched";

    // A file that is no database is refused and the one in use stays.
    test::WriteFile(Data("text.db"), "not a database at all, just text");
    home.dialogs.shown.clear();
    home.dialogs.files.push_back(Data("text.db"));
    RunCommand(app(), Command::OpenAlternateDatabase);
    ASSERT_EQ(Messages().size(), 1u);
    // Only the start is compared, as a reason may follow the file name.
    EXPECT_EQ(Messages()[0].rfind("Unable to Open the Database " + Data("text.db"), 0), 0u);
    EXPECT_EQ(app().settings.databasePath, alternate);
}

TEST_F(DatabaseMaintenanceTest, AnotherLibraryOpensOnItsOwnSetsAndGainsNoneOfOurs) {
    AddSetsAndList({"work"});
    const std::string other = Data("other.db");
    {
        // The other library is built with a connection that is closed again before the program
        // opens the file, so no handle of the test is left on it.
        SqlLayer sql;
        Connection connection = sql.CreateDatabase(other, 1);
        CreateClipTables(sql, connection);
        for (const char* set : {names::mainSet, "letters", names::trashSet})
            ASSERT_EQ(InsertSetRow(sql, connection, set), 1);
        ASSERT_EQ(sql.ExecuteWithValues(
                      "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, "
                      "cText) VALUES ('2024-01-02  03:04:05', 'qv_clips', 'N', 'N', 'N', ' ', ' ', "
                      "'theirs')",
                      connection, {}),
                  1);
        sql.CloseDatabase(connection);
    }
    const std::string empty = Data("empty.db");
    test::WriteFile(empty, "");
    // The sets column is the core of the check: "work" is active when the library changes, and it
    // must not be written into the file that is opened.
    struct Case {
        std::string file;
        std::vector<std::string> sets;  // in the file afterwards, oldest first
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {other, {names::mainSet, "letters", names::trashSet}, {"theirs"}},
        // A new library: the tables with the main set, which the active set falls back to, and
        // the trash set.
        {empty, {names::mainSet, names::trashSet}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Back in our own library, "work" opened as the active set.
        home.dialogs.files.push_back(Data("qvclips.db"));
        RunCommand(app(), Command::OpenAlternateDatabase);
        SetsList& sets = *controls().setsList;
        // The command acts on the line selected in the sets list, so "work" is looked up by name
        // instead of relying on its position.
        for (int line = 0; line < sets.rowCount(); ++line)
            if (sets.SetName(line) == "work") sets.selectRow(line);
        RunCommand(app(), Command::ChangeActiveSet);
        // Without "work" as the active set the other library would have no unknown set to report,
        // and the message expected below could not appear.
        ASSERT_EQ(app().state.activeSet, "work");

        home.dialogs.shown.clear();
        home.dialogs.files.push_back(c.file);
        RunCommand(app(), Command::OpenAlternateDatabase);
        EXPECT_EQ(Messages(), std::vector<std::string>{
                                  "Active set work not found in database. Using default."});
        EXPECT_EQ(app().state.activeSet, names::mainSet);
        EXPECT_EQ(LineTitles(), c.titles);
        EXPECT_EQ(SetsIn(c.file), c.sets);
        // The list shows the newest set at the top. Reading it from the last line up gives oldest
        // first, the order used by SetsIn and the expected values.
        std::vector<std::string> listed;
        for (int line = sets.rowCount() - 1; line >= 0; --line)
            listed.push_back(sets.SetName(line));
        EXPECT_EQ(listed, c.sets) << "the sets list shows the other library's sets";
    }
}

}  // namespace
}  // namespace tessaro
