// Synchronised sets in the window: "Synchronise Set with Folder..." and "Stop Synchronising"
// from the sets popup and the File menu (the trash set refused, a cancelled requester changing
// nothing), the choice kept in the settings file and followed again at the next start, the
// sets list's marks following what Syncthing says, and what other devices' clips and skipped
// files do to the window (also when they come while the window is busy).
#include <QDir>
#include <QTest>
#include <QTextEdit>

#include "MenuFixture.h"
#include "actions/sets/SyncStatusPolling.h"
#include "base/FixedNames.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/SetsList.h"
#include "ui/menus/Popups.h"
#include "ui/viewer/SelectedClip.h"
#include "support/WritingConnection.h"

namespace tessaro {
namespace {

constexpr int kSynchronise = 573;
constexpr int kStop = 574;
// Bounds for what a loaded machine may take; the waits end as soon as the lines are there.
constexpr int kPatienceMs = 60000;

class SetSyncCommandsTest : public test::MenuFixture {
  protected:
    void SetUp() override {
        StartWithEmptySet();
        AddSetsAndList({"shared", "work"});
        QDir().mkpath(QString::fromStdString(folder));
    }

    SetsList& Sets() { return *controls().setsList; }
    int LineOf(const std::string& name) {
        for (int line = 0; line < Sets().rowCount(); ++line)
            if (Sets().SetName(line) == name) return line;
        ADD_FAILURE() << "no line for " << name;
        return -1;
    }
    std::string LineText(const std::string& name) {
        return Sets().item(LineOf(name), 0)->text().toStdString();
    }
    // Chooses the set's line and runs the command from the sets popup.
    void FromPopup(const std::string& name, int command) {
        Sets().selectRow(LineOf(name));
        BuildSetsPopup(app());
        QAction* item = ItemOf(*controls().setsPopup, command);
        ASSERT_NE(item, nullptr) << command;
        item->trigger();
    }
    std::string SettingsFile() { return test::ReadFile(app().settings.settingsPath); }
    bool FileNames(const std::string& line) {
        return SettingsFile().find(line + "\r\n") != std::string::npos;
    }
    SyncStatusPolling& Polling() {
        auto* polling = app().mainWindow->findChild<SyncStatusPolling*>();
        EXPECT_NE(polling, nullptr);
        return *polling;
    }

    test::TempFolder sync;
    const std::string folder = sync.File("Sync/shared");
};

// Deleting a followed set stops its synchronisation first (the other devices keep their clips),
// and only when the set really goes: a deletion the database refuses leaves it followed.
TEST_F(SetSyncCommandsTest, DeletingAFollowedSetStopsFollowingOnlyOnceTheSetIsGone) {
    home.dialogs.folders.push_back(folder);
    FromPopup("shared", kSynchronise);
    ASSERT_TRUE(app().sync.IsFollowed("shared"));
    const auto deleteShared = [this] {
        Sets().selectRow(LineOf("shared"));
        home.dialogs.answers = {DialogAnswer::Yes};
        QTest::mouseClick(controls().Button(ButtonId::DeleteSet), Qt::LeftButton);
    };

    ASSERT_EQ(app().sql.Execute("CREATE TRIGGER refuse BEFORE DELETE ON Sets BEGIN SELECT "
                                "RAISE(ABORT, 'disk refused'); END",
                                test::WritingConnection(app())),
              1);
    deleteShared();
    EXPECT_EQ(home.dialogs.shown.back().text, "Delete Set failed For Value disk refused");
    EXPECT_TRUE(app().sync.IsFollowed("shared"));
    EXPECT_EQ(app().sync.FolderOf("shared").toStdString(), folder);
    EXPECT_TRUE(FileNames("SyncFolder.shared = " + folder)) << SettingsFile();
    EXPECT_EQ(LineText("shared"), "shared  [synchronised]");

    ASSERT_EQ(app().sql.Execute("DROP TRIGGER refuse", test::WritingConnection(app())), 1);
    deleteShared();
    EXPECT_FALSE(app().sync.IsFollowed("shared"));
    EXPECT_FALSE(FileNames("SyncFolder.shared = " + folder)) << SettingsFile();
}

TEST_F(SetSyncCommandsTest, AChosenFolderIsFollowedSavedAndMarkedUntilStopped) {
    home.dialogs.folders.push_back(folder);
    FromPopup("shared", kSynchronise);
    ASSERT_EQ(home.dialogs.shown.size(), 1u);
    EXPECT_EQ(home.dialogs.shown[0].kind, "folder");
    EXPECT_EQ(home.dialogs.shown[0].text, QDir::homePath().toStdString());
    EXPECT_TRUE(app().sync.IsFollowed("shared"));
    EXPECT_EQ(app().sync.FolderOf("shared").toStdString(), folder);
    EXPECT_TRUE(FileNames("SyncFolder.shared = " + folder)) << SettingsFile();
    EXPECT_EQ(LineText("shared"), "shared  [synchronised]");
    EXPECT_EQ(LineText("work"), "work");

    // A cancelled requester changes nothing; the trash set is refused before any requester.
    home.dialogs.shown.clear();
    FromPopup("work", kSynchronise);
    EXPECT_FALSE(app().sync.IsFollowed("work"));
    FromPopup(names::trashSet, kSynchronise);
    EXPECT_FALSE(app().sync.IsFollowed(names::trashSet));
    ASSERT_EQ(home.dialogs.shown.size(), 2u);
    EXPECT_EQ(home.dialogs.shown[0].kind, "folder");
    EXPECT_EQ(home.dialogs.shown[1].kind, "message");
    EXPECT_EQ(home.dialogs.shown[1].text,
              "The trash set cannot be synchronised: what is thrown away here stays here.");
    EXPECT_EQ(app().settings.syncFolders.size(), 1u);

    // From the File menu: a set that is not synchronised says so, the synchronised one stops.
    home.dialogs.shown.clear();
    Sets().selectRow(LineOf("work"));
    BarItem(kStop)->trigger();
    EXPECT_EQ(home.dialogs.Texts(),
              std::vector<std::string>{"work is not synchronised with a folder."});
    Sets().selectRow(LineOf("shared"));
    BarItem(kStop)->trigger();
    EXPECT_FALSE(app().sync.IsFollowed("shared"));
    EXPECT_EQ(SettingsFile().find("SyncFolder."), std::string::npos) << SettingsFile();
    EXPECT_EQ(LineText("shared"), "shared");
}

TEST_F(SetSyncCommandsTest, TheNextStartFollowsTheSavedSetsButNeverTheTrash) {
    home.dialogs.folders.push_back(folder);
    FromPopup("shared", kSynchronise);
    // The saved key, on another device's settings of its own (its own database too).
    const std::string saved = SettingsFile();
    const size_t key = saved.find("SyncFolder.");
    ASSERT_NE(key, std::string::npos) << saved;
    const std::string keyLine = saved.substr(key, saved.find("\r\n", key) + 2 - key);

    test::TestApp next;
    const std::string data = next.paths.ApplicationDataFolder() + "Orvanta/Tessaro/";
    test::WriteFile(data + "tessaro.ini", keyLine + "SyncFolder.qv_trash = " + folder + "\r\n");
    test::WriteFile(data + "qvclips.db", "");
    ASSERT_TRUE(StartUp(next.app));
    EXPECT_TRUE(next.app.sync.IsFollowed("shared"));
    EXPECT_EQ(next.app.sync.FolderOf("shared").toStdString(), folder);
    EXPECT_FALSE(next.app.sync.IsFollowed(names::trashSet));
    next.app.library.Settle();
}

TEST_F(SetSyncCommandsTest, TheMarksFollowWhatTheEngineSaysOneQuestionAtATime) {
    home.dialogs.folders.push_back(folder);
    FromPopup("shared", kSynchronise);
    Sets().selectRow(LineOf("work"));
    FakeFolderSyncStatus& engine = home.syncStatus;
    engine.asked.clear();
    engine.waiting.clear();
    // The engine is asked through the config file the settings name.
    app().settings.syncthingConfig = "/elsewhere/syncthing/config.xml";

    struct Step {
        FolderReplication said;
        const char* shown;
    };
    const Step steps[] = {
        {FolderReplication::UpToDate, "shared  [synchronised, up to date]"},
        {FolderReplication::Syncing, "shared  [synchronised, syncing]"},
        {FolderReplication::Paused, "shared  [synchronised, paused in Syncthing]"},
        {FolderReplication::Failing, "shared  [synchronised, Syncthing reports errors]"},
        {FolderReplication::OutsideEngine, "shared  [synchronised, not in a Syncthing folder]"},
        {FolderReplication::Unknown, "shared  [synchronised]"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        engine.asked.clear();
        Polling().Poll();
        Polling().Poll();  // the first question is not answered yet: no second one
        EXPECT_EQ(engine.asked, std::vector<std::string>{folder});
        ASSERT_EQ(engine.waiting.size(), 1u);
        EXPECT_EQ(engine.waiting[0].engineConfig, "/elsewhere/syncthing/config.xml");
        engine.replication[folder] = step.said;
        engine.Deliver();
        EXPECT_EQ(LineText("shared"), step.shown);
        EXPECT_EQ(Sets().CurrentSetName(), "work") << "the chosen line stays chosen";
    }

    // An answer that comes after the set stopped draws no mark.
    engine.asked.clear();
    Polling().Poll();
    Sets().selectRow(LineOf("shared"));
    BarItem(kStop)->trigger();
    engine.replication[folder] = FolderReplication::UpToDate;
    engine.Deliver();
    EXPECT_EQ(LineText("shared"), "shared");
    Polling().Poll();
    EXPECT_EQ(engine.asked, std::vector<std::string>{folder});
    EXPECT_TRUE(engine.waiting.empty());
}

TEST_F(SetSyncCommandsTest, ArrivedClipsShowInTheActiveSetWithTheChosenClipKept) {
    AddClipsAndLoad({{"first"}, {"second"}, {"third"}});
    ASSERT_EQ(LineTitles(), (std::vector<std::string>{"third", "second", "first"}));
    SelectOnly(1);
    ShowSelectedClip(app());
    ASSERT_EQ(controls().textEditor->toPlainText().toStdString(), "second");

    // What the library committed for another device: one clip here, one in another set.
    const auto store = [this](const std::string& set, const std::string& text) {
        ASSERT_EQ(app().sql.ExecuteWithValues(
                      "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, "
                      "cText) VALUES ('2024-01-02  03:04:05', ?, 'N', 'N', 'N', ' ', ' ', ?)",
                      test::WritingConnection(app()), {set, text}),
                  1);
    };
    store("work", "elsewhere");
    emit app().sync.ClipsArrived("work");
    EXPECT_EQ(LineTitles(), (std::vector<std::string>{"third", "second", "first"}));

    store(app().state.activeSet, "from the laptop");
    emit app().sync.ClipsArrived(app().state.activeSet);
    EXPECT_EQ(LineTitles(),
              (std::vector<std::string>{"from the laptop", "third", "second", "first"}));
    EXPECT_EQ(List().SelectedLines(), std::vector<int>{2});
    EXPECT_EQ(controls().textEditor->toPlainText().toStdString(), "second");
    EXPECT_EQ(Status(), app().state.activeSet) << "the load's own word stayed";

    // While the window works on the list's lines for a command, the lines are left alone; the
    // arrival shows once that work is over.
    app().state.longWorkRunning = 1;
    store(app().state.activeSet, "while busy");
    emit app().sync.ClipsArrived(app().state.activeSet);
    EXPECT_EQ(LineTitles().size(), 4u);
    app().state.longWorkRunning = 0;
    EXPECT_TRUE(QTest::qWaitFor([this] { return LineTitles().size() == 5; }, kPatienceMs));
    EXPECT_EQ(LineTitles().front(), "while busy");
    EXPECT_EQ(List().SelectedLines(), std::vector<int>{3});

    // Typing into the shown clip is not thrown away by an arrival: the lines wait until the
    // person leaves the edit (here by choosing another line).
    controls().textEditor->moveCursor(QTextCursor::End);
    QTest::keyClicks(controls().textEditor, " edited");
    store(app().state.activeSet, "while typing");
    emit app().sync.ClipsArrived(app().state.activeSet);
    EXPECT_EQ(LineTitles().size(), 5u);
    EXPECT_EQ(controls().textEditor->toPlainText().toStdString(), "second edited");
    SelectOnly(0);
    ShowSelectedClip(app());
    EXPECT_TRUE(QTest::qWaitFor([this] { return LineTitles().size() == 6; }, kPatienceMs));
    EXPECT_EQ(LineTitles().front(), "while typing");

    // A rich text shown is the stored clip, not an edit: arrivals still show at once.
    ASSERT_EQ(app().sql.ExecuteWithValues(
                  "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, "
                  "cText, cRTF) VALUES ('2024-01-02  03:04:05', ?, 'Y', 'N', 'N', ' ', ' ', "
                  "'rich', ?)",
                  test::WritingConnection(app()),
                  {app().state.activeSet, std::string("{\\rtf1\\ansi {\\b rich}\\par}")}),
              1);
    emit app().sync.ClipsArrived(app().state.activeSet);
    ASSERT_EQ(LineTitles().front(), "rich");
    SelectOnly(0);
    ShowSelectedClip(app());
    store(app().state.activeSet, "after the rich one");
    emit app().sync.ClipsArrived(app().state.activeSet);
    EXPECT_EQ(LineTitles().front(), "after the rich one");

    emit app().sync.FileSkipped(QString::fromStdString(folder + "/d1_c2_3.json"),
                                QStringLiteral("damaged"));
    EXPECT_EQ(Status(), "Skipped d1_c2_3.json: damaged");
}

}  // namespace
}  // namespace tessaro
