// The exit routine: settings saved, temporary files gone, the trash emptied or the database
// compressed on request (with the progress window), and the process ended with 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "CaptureFixture.h"
#include "app/lifecycle/ExitRoutine.h"
#include "store/ClipSchema.h"
#include "support/TestHome.h"
#include "support/WritingConnection.h"
#include "ui/window/ShutdownProgress.h"

namespace tessaro {
namespace {

// Finds the progress window while it shows.
ShutdownProgress* ShownProgress() {
    // Only a visible window counts, so one that exists but is hidden gives null, just as when
    // there is none.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<ShutdownProgress*>(widget);
            progress && progress->isVisible())
            return progress;
    return nullptr;
}

// Sets up just the state that the exit routine works with: folders, settings path, and an open
// database with the clip tables. Both folders end in a slash because file names are appended to
// them directly.
class ExitRoutineTest : public ::testing::Test {
  protected:
    ExitRoutineTest() {
        AppState& state = app().state;
        state.userDataFolder = home.paths.ApplicationDataFolder() + "Orvanta/Tessaro/";
        state.printFolder = home.paths.TempFolder() + "qv_print/";
        state.activeSet = "qv_clips";
        app().settings.settingsPath = state.userDataFolder + "tessaro.ini";
        app().settings.settingsFolder = state.userDataFolder;
        databasePath = state.userDataFolder + "qvclips.db";
        // SQLite takes an empty file as a new database, so the tables can be created in it right
        // after opening.
        test::WriteFile(databasePath, "");
        state.database = app().sql.OpenDatabase(databasePath);
        CreateClipTables(app().sql, test::WritingConnection(app()));
    }
    App& app() { return home.app; }

    // textLength sets how much room the clips take in the file, which the compression test needs;
    // the other tests use short texts.
    void AddClips(const std::string& set, int count, int textLength) {
        const std::string text(textLength, 'x');
        const test::WritingConnection writes(app());
        for (int i = 0; i < count; ++i) {
            Statement insert =
                app().sql.Prepare(writes, "insert into cTbl (cSet, cText) values (?, ?)");
            app().sql.BindText(insert, 1, set);
            app().sql.BindText(insert, 2, text);
            app().sql.Step(insert);
            app().sql.Finalize(insert);
        }
    }
    // Opens the file anew because ExitProgram closes the program's own connection and leaves its
    // pointer null.
    int Count(const std::string& set) {
        SqlLayer sql;
        Connection connection = sql.OpenDatabase(databasePath);
        Recordset result;
        sql.Query("select count(*) from cTbl where cSet = '" + set + "'", connection, result);
        // Entry 0 of the table is the column heading, so the one value of the one row stands at
        // index 1.
        const int count = std::stoi(result.table[1]);
        sql.FreeRecordset(result);
        sql.CloseDatabase(connection);
        return count;
    }

    test::TestApp home;
    std::string databasePath;
};

TEST_F(ExitRoutineTest, PlainExitSavesSettingsRemovesTemporaryFilesAndEndsWithZero) {
    // The trash is filled without asking for it to be emptied; the count of 3 at the end shows
    // that a plain exit leaves it alone.
    AddClips("qv_trash", 3, 10);
    const std::string page = app().state.userDataFolder + "Tessaro_.htm";
    test::WriteFile(page, "<html>");
    test::WriteFile(app().state.printFolder + "clip.txt", "print me");

    ExitProgram(app());

    EXPECT_FALSE(test::FileExists(page));
    // The print folder itself has to be gone, not just the file in it.
    EXPECT_FALSE(test::FileExists(app().state.printFolder));
    EXPECT_TRUE(test::FileExists(app().settings.settingsPath));
    EXPECT_TRUE(home.singleInstance.released);
    EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
    EXPECT_EQ(app().state.database, nullptr);
    EXPECT_EQ(Count("qv_trash"), 3);
}

TEST_F(ExitRoutineTest, EmptyTrashOnExitDeletesOnlyTheTrashSet) {
    AddClips("qv_trash", 3, 10);
    // Clips in a second set show that the delete is limited to the trash.
    AddClips("qv_clips", 2, 10);
    app().state.emptyTrashOnExit = 1;

    ExitProgram(app());

    EXPECT_EQ(Count("qv_trash"), 0);
    EXPECT_EQ(Count("qv_clips"), 2);
    EXPECT_TRUE(home.dialogs.shown.empty());
}

TEST_F(ExitRoutineTest, AFailedEmptyTrashIsReportedAndTheExitGoesOn) {
    AddClips("qv_trash", 1, 10);
    app().state.emptyTrashOnExit = 1;
    SqlLayer other;
    Connection locker = other.OpenDatabase(databasePath);
    // The exclusive transaction of a second connection keeps the program from deleting, which
    // forces the failure. Execute returns 1 on success; without the lock the test would prove
    // nothing, so it stops here.
    ASSERT_EQ(other.Execute("BEGIN EXCLUSIVE", locker), 1);

    ExitProgram(app());

    ASSERT_EQ(home.dialogs.shown.size(), 1u);
    EXPECT_EQ(home.dialogs.shown[0].title, "Tessaro");
    EXPECT_EQ(home.dialogs.shown[0].text, "Database Delete not done = database is locked");
    // The exit code stays 0: a trash that could not be emptied is reported but does not count as a
    // failed exit.
    EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
    // The lock is given up before Count opens its own connection, which could otherwise be kept
    // out as well.
    other.Execute("ROLLBACK", locker);
    other.CloseDatabase(locker);
    EXPECT_EQ(Count("qv_trash"), 1);
}

TEST_F(ExitRoutineTest, CompressShrinksTheFileBehindTheProgressWindowAndKeepsTheTrash) {
    AddClips("qv_clips", 400, 2000);
    AddClips("qv_trash", 2, 10);
    app().sql.Execute("DELETE FROM cTbl WHERE cSet = 'qv_clips'", test::WritingConnection(app()));
    // Measured after the delete. SQLite by default keeps the freed pages in the file, so the 400
    // clips of 2000 characters, some 800,000 in all, still take their room, and only compressing
    // can bring the size below a quarter.
    const qint64 before = QFileInfo(QString::fromStdString(databasePath)).size();
    app().state.compressOnExit = 1;

    QString shownText;
    QPoint shownAt;
    // ExitProgram returns after the window has gone, so its text and position are read by a timer
    // that fires while the routine handles events. If the window never came up, shownText would
    // stay empty and fail the check.
    QTimer::singleShot(0, [&] {
        if (ShutdownProgress* progress = ShownProgress()) {
            shownText = progress->Label()->text();
            shownAt = progress->pos();
        }
    });
    ExitProgram(app());

    EXPECT_LT(QFileInfo(QString::fromStdString(databasePath)).size(), before / 4);
    EXPECT_EQ(Count("qv_trash"), 2);
    EXPECT_EQ(shownText, QStringLiteral("Tessaro\nWriting Data Base"));
    const QRect work = QApplication::primaryScreen()->availableGeometry();
    // QRect::right and bottom give the last pixel inside, hence the + 1. With an area of 1024 by
    // 768 at 0,0 this is 1023 + 1 - 132 = 892 and 767 + 1 - 60 = 708.
    EXPECT_EQ(shownAt, QPoint(work.right() + 1 - 132, work.bottom() + 1 - 60));
    EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
}

TEST_F(ExitRoutineTest, SessionEndSavesButNeverCompresses) {
    AddClips("qv_trash", 2, 10);
    app().state.compressOnExit = 1;
    bool progressShown = false;
    // Looks for hidden progress windows too, unlike ShownProgress, so even one that was created
    // and not yet shown is noticed.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            progressShown |= qobject_cast<ShutdownProgress*>(widget) != nullptr;
    });

    EndForSession(app());
    // Gives the timer its turn in case ending the session handled no events; otherwise
    // progressShown could be false just because nobody looked.
    QApplication::processEvents();

    EXPECT_FALSE(progressShown);
    // The request is withdrawn rather than carried out, as the flag goes from 1 to 0.
    EXPECT_EQ(app().state.compressOnExit, 0);
    EXPECT_EQ(app().state.quitRequested, 1);
    EXPECT_TRUE(test::FileExists(app().settings.settingsPath));
    EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
}

// Compressing runs on a worker thread through the clip database's connection while this thread
// keeps handling events: a copy or a shortcut key then must not reach the database.
using ExitWhileCollecting = test::CaptureFixture;

TEST_F(ExitWhileCollecting, OnceCompressingStartsNoCopyAndNoShortcutKeyIsHandled) {
    // Both features are switched on so that the two keys would have an effect if they were still
    // handled; with them off, the checks below would pass for the wrong reason.
    app().settings.reverseCase = true;
    app().settings.listPaste = true;
    Copy("stored before the exit");
    const std::size_t writesBefore = home.clipboard.writes.size();
    app().state.compressOnExit = 1;

    bool compressing = false;
    // Runs in the middle of the compression. The window is checked first, because a copy and key
    // presses at another moment would say nothing about this one.
    QTimer::singleShot(0, [&] {
        compressing = ShownProgress() != nullptr;
        Copy("copied while compressing");
        home.keys.Press(MonitoredKey::R, true, true);  // case reversal of the newest clip
        home.keys.Press(MonitoredKey::V, true, true);  // list paste on
    });
    ExitProgram(app());

    ASSERT_TRUE(compressing);
    EXPECT_TRUE(home.keys.stopped);
    // A case reversal would write to the clipboard, so an unchanged count shows that the R key did
    // nothing; listPasteOn does the same for the V key.
    EXPECT_EQ(home.clipboard.writes.size(), writesBefore);
    EXPECT_EQ(app().state.listPasteOn, 0);
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"stored before the exit"});
    EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
}

}  // namespace
}  // namespace tessaro
