// Captures the database refuses to store: a full disk keeps the clip off the list and says why,
// the next capture once there is room is stored as usual, and a window out of sight comes back
// before the box that tells of the failure.
#include <QTest>

#include "CaptureFixture.h"
#include "support/ClipDatabaseFile.h"
#include "support/HeldDatabase.h"
#include "support/SmallDisk.h"
#include "ui/lists/ClipListModel.h"

namespace tessaro::test {
namespace {

class RefusedWrites : public CaptureFixture {
  protected:
    // The clip database becomes a new one at `path`, its active set empty.
    void UseDatabaseAt(const std::string& path) {
        SqlLayer& sql = app().sql;
        sql.CloseDatabase(app().state.database);
        ASSERT_EQ(MakeClipDatabaseFile(path), "");
        app().settings.databasePath = path;
        app().state.database = sql.OpenDatabase(path);
        ASSERT_NE(app().state.database, nullptr);
        app().repository.LoadActiveSet();
    }

    std::vector<std::string> ListedTexts() {
        std::vector<std::string> texts;
        for (const ClipListEntry& entry : app().clips.entries) texts.push_back(entry.text());
        return texts;
    }
};

TEST_F(RefusedWrites, AFullDiskLeavesNoLineSaysWhyAndTheNextCaptureWithRoomIsStored) {
    struct Case {
        const char* name;
        int combineMode;
        std::string stored;  // what the capture with room stores
    };
    const std::vector<Case> cases = {
        {"plain capture", 0, "plain: room again"},
        // The refused piece is not joined to the next one either.
        {"first piece of Combine Captures", 1, "combined: room again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallDisk disk("size=256k");
        if (!disk.Mounted()) GTEST_SKIP() << "no permission to mount a small file system here";
        UseDatabaseAt(disk.File("qvclips.db"));
        app().state.combineMode = c.combineMode;
        app().capture.combinedText.clear();
        home.dialogs.shown.clear();
        disk.Fill();

        Copy(std::string(c.name) + ": no room");

        EXPECT_TRUE(app().clips.entries.empty());
        EXPECT_EQ(controls().clipModel->LineCount(), 0);
        EXPECT_TRUE(StoredTexts().empty());
        ASSERT_EQ(home.dialogs.shown.size(), 1u);
        EXPECT_NE(home.dialogs.shown[0].text.find("database or disk is full"), std::string::npos)
            << home.dialogs.shown[0].text;

        disk.MakeRoom();
        Copy(c.stored);

        EXPECT_EQ(StoredTexts(), std::vector<std::string>{c.stored});
        EXPECT_EQ(ListedTexts(), std::vector<std::string>{c.stored});
        ASSERT_EQ(controls().clipModel->LineCount(), 1);
        EXPECT_EQ(app().clips.entries[0].key(), app().clips.lastInsertKey);
        EXPECT_EQ(home.dialogs.shown.size(), 1u);
        app().sql.CloseDatabase(app().state.database);
        app().state.database = nullptr;
    }
}

TEST_F(RefusedWrites, AWindowOutOfSightIsShownBeforeTheBoxAboutAFailedInsert) {
    struct Case {
        const char* name;
        void (QWidget::*putAway)();
    };
    const std::vector<Case> cases = {
        {"hidden in the tray", &QWidget::hide},
        {"minimised", &QWidget::showMinimized},
    };
    QWidget* window = app().mainWindow.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (window->*c.putAway)();
        ASSERT_TRUE(window->isHidden() || window->isMinimized());
        bool inSightAtTheBox = false;
        home.dialogs.whileMessageShows = [&](const std::string&) {
            inSightAtTheBox = window->isVisible() && !window->isMinimized();
        };
        {
            ExclusiveLock lock(app().settings.databasePath);
            Copy(std::string("refused while ") + c.name);
        }
        home.dialogs.whileMessageShows = nullptr;

        EXPECT_TRUE(inSightAtTheBox);
        EXPECT_TRUE(app().clips.entries.empty());
        EXPECT_FALSE(home.process.Ended());
    }
}

}  // namespace
}  // namespace tessaro::test
