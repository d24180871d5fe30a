// Choosing where the clip database lives, and recognising a clip database once it is open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/ClipSchema.h"
#include "store/DatabaseLocation.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

TEST(LocateDatabaseFile, NamesAlwaysEndInASingleDbExtension) {
    struct Case {
        std::string typed;
        std::string expected;
    };
    test::TempFolder folder;
    // Every ".db" at the end, in either case, gives way to a single ".db", so "my.db.db" becomes
    // "my.db" and "Work.DB" becomes "Work.db". Another extension counts as part of the name and
    // stays.
    const std::vector<Case> cases = {
        {"clips", "clips.db"},
        {"my.db.db", "my.db"},
        {"Work.DB", "Work.db"},
        {"notes.txt", "notes.txt.db"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        // The scripted user picks this file in the requester and then confirms it with Yes.
        dialogs.files = {folder.File(c.typed)};
        dialogs.answers = {DialogAnswer::Yes};
        EXPECT_EQ(LocateDatabaseFile(dialogs, folder.Path()), folder.File(c.expected)) << c.typed;
        EXPECT_FALSE(test::FileExists(folder.File(c.expected))) << "probe file left behind";
    }
}

TEST(LocateDatabaseFile, AsksAgainUntilConfirmedAndAcceptsOnlyCreatablePlaces) {
    test::TempFolder folder;
    ScriptedDialogs dialogs;
    dialogs.files = {folder.File("first"), folder.File("no such folder/clips"),
                     folder.File("third")};
    dialogs.answers = {DialogAnswer::No, DialogAnswer::Yes, DialogAnswer::Yes};

    EXPECT_EQ(LocateDatabaseFile(dialogs, "start"), folder.File("third.db"));

    // The order of boxes shows the path taken. No to the first name leads straight back to the
    // requester, Yes to the second brings the refusal because its folder does not exist, and the
    // third is confirmed and returned.
    std::vector<std::string> titles;
    for (const auto& box : dialogs.shown) titles.push_back(box.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Locate Tessaro Database", "Information",
                                                "Locate Tessaro Database", "Information", "Tessaro",
                                                "Locate Tessaro Database", "Information"}));
    // The requester is recorded among the boxes too, with its file filter as the text.
    EXPECT_EQ(dialogs.shown[0].text, "Library files (*.db)|*.db");
    EXPECT_EQ(dialogs.shown[4].text,
              "Sorry, we are unable to create that file. Please select a different "
              "filename/location.");
}

TEST(LocateDatabaseFile, AnExistingFileThatCannotBeReadIsRefusedAndLeftWhole) {
    // Played by another user: root reads every file, so the choice is made in a child process
    // that has given up root, on a file of its own that it may write but not read.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to play a user without read access";
    constexpr uid_t kNobody = 65534;
    test::TempFolder folder;
    // Lets the child reach the file, so that a refusal comes from the file's own mode and not from
    // the folder's.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
    const std::string path = folder.File("locked.db");
    test::WriteFile(path, "SQLite format 3 and the user's clips");
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    // Write permission alone, for the owner: opening the file for writing would succeed and could
    // empty it, which is the loss this test watches for.
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group must change first, since a process that has given up root may no longer change
        // it. Exit code 3 keeps a failure here apart from an accepted file, which gives 1.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        ScriptedDialogs dialogs;
        dialogs.files = {path};
        dialogs.answers = {DialogAnswer::Yes};
        // Refused (empty: the requester is cancelled after the message), never emptied.
        _exit(LocateDatabaseFile(dialogs, folder.Path()).empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unreadable file was accepted";
    // The parent is still root and can read the file despite its mode.
    EXPECT_EQ(test::ReadFile(path), "SQLite format 3 and the user's clips");
}

TEST(LocateDatabaseFile, CancelGivesAnEmptyPath) {
    // With no files scripted, the requester acts as if cancelled at once.
    ScriptedDialogs dialogs;
    EXPECT_EQ(LocateDatabaseFile(dialogs, "/x/qvclips.db"), "");
    EXPECT_EQ(dialogs.lastStartPath, "/x/qvclips.db");
}

TEST(CheckClipDatabase, TellsAClipDatabaseFromOtherFiles) {
    struct Case {
        const char* name;
        // Null adds two set rows, an empty string leaves the new tables without rows, and anything
        // else is SQL run on them.
        const char* setup;
        DatabaseCheck expected;
    };
    // SQLite ignores case in table names, so a "sets" table takes the place of the dropped "Sets".
    const std::vector<Case> cases = {
        {"clip database", nullptr, DatabaseCheck::Ok},
        {"empty sets table", "", DatabaseCheck::Ok},
        {"no sets table", "DROP TABLE Sets", DatabaseCheck::QueryFailed},
        {"sets without names",
         "DROP TABLE Sets; CREATE TABLE sets (label text, setID integer);"
         "INSERT INTO sets VALUES ('a', 1)",
         DatabaseCheck::SetNameMissing},
        {"sets without numbers",
         "DROP TABLE Sets; CREATE TABLE sets (setName text);"
         "INSERT INTO sets VALUES ('a')",
         DatabaseCheck::SetIdMissing},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        SqlLayer sql;
        Connection connection = sql.CreateDatabase(folder.File("c.db"), 0);
        CreateClipTables(sql, connection);
        // Null has to be ruled out before the next branch looks at the first character.
        if (c.setup == nullptr) {
            InsertSetRow(sql, connection, "qv_clips");
            InsertSetRow(sql, connection, "qv_trash");
        } else if (*c.setup != '\0') {
            ASSERT_EQ(sql.Execute(c.setup, connection), 1) << c.name << ": " << sql.LastMessage();
        }
        EXPECT_EQ(CheckClipDatabase(sql, connection), c.expected) << c.name;
        sql.CloseDatabase(connection);
    }
}

}  // namespace
}  // namespace tessaro
