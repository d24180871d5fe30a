// The set commands through the window's own buttons, menu items and clicks: the sets list with
// its counts, creating sets (name length, cancel, names that exist), deleting them (protected
// sets, Yes/No, clips deleted for good), opening a set as the active set and choosing a target.
// Set names with apostrophes, SQL or markup in them behave like any other name.
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <optional>

#include "MenuFixture.h"
#include "base/FixedNames.h"
#include "base/Palette.h"
#include "support/WritingConnection.h"
#include "ui/controls/MainControls.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/SetsList.h"
#include "ui/menus/TrayIcon.h"

namespace tessaro {
namespace {

// Compared word for word with the dialog's text, so a change of wording in the program has to be
// made here as well.
constexpr const char* kLengthError =
    "Sorry, but the Set name can not be more than 32 characters in length";
constexpr const char* kProtected =
    "Sorry, you may not delete either the main, trash or Active set.";

// Each test starts with an empty set in a shown window. Actions go through Click, ClickSet or
// RunCommand. The results are checked twice over: in what the window shows (SetLines, Status,
// Caption) and in what the database holds (ClipsIn, SetStored). Test data is written with SQL
// through test::WritingConnection, past the window, which is how a test can make the list and the
// database disagree.
class SetCommandsTest : public test::MenuFixture {
  protected:
    void SetUp() override {
        StartWithEmptySet();
        app().mainWindow->show();
    }

    SetsList& Sets() { return *controls().setsList; }
    void Click(ButtonId id) { QTest::mouseClick(controls().Button(id), Qt::LeftButton); }
    // The click goes to the viewport because an item view takes its mouse events there, and
    // SetCentre's point is in viewport coordinates.
    void ClickSet(int line) {
        QTest::mouseClick(Sets().viewport(), Qt::LeftButton, {}, SetCentre(line));
    }
    QPoint SetCentre(int line) {
        return Sets().visualRect(Sets().model()->index(line, 0)).center();
    }
    // Changes the selection without any mouse event. Tests where a pending pick waits for a click
    // use ClickSet instead.
    void SelectSet(const std::string& name) { Sets().selectRow(LineOf(name)); }
    // ADD_FAILURE records the failure but does not stop the test, so after a missing name the
    // caller carries on with -1.
    int LineOf(const std::string& name) {
        for (int line = 0; line < Sets().rowCount(); ++line)
            if (Sets().SetName(line) == name) return line;
        ADD_FAILURE() << "no line for " << name;
        return -1;
    }
    // "name count" for each line, top first.
    std::vector<std::string> SetLines() {
        std::vector<std::string> lines;
        for (int line = 0; line < Sets().rowCount(); ++line)
            lines.push_back(Sets().SetName(line) + " " +
                            Sets().item(line, 1)->text().toStdString());
        return lines;
    }
    // Clips are numbered from 0 in the order they are stored, so with a count of 2 the newest is
    // "clip 1". No row goes into Sets and no list is refreshed here; tests that need the set
    // listed call AddSetsAndList too. A failed ASSERT leaves this helper, not the test that called
    // it.
    void AddClipsTo(const std::string& set, int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(app().sql.ExecuteWithValues(
                          "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, "
                          "cNote, cText) VALUES ('2024-01-02  03:04:05', ?, 'N', 'N', 'N', ' ', "
                          "' ', ?)",
                          test::WritingConnection(app()), {set, set + " clip " + std::to_string(i)}),
                      1);
    }
    // The query must have one parameter and give a number in its first column. No row gives -1,
    // which keeps a query that failed apart from a true count of 0. The text is turned into a
    // number before Finalize, since SQLite's column text does not outlive its statement.
    int Count(const std::string& sql, const std::string& value) {
        Statement statement = app().sql.Prepare(app().state.database, sql);
        app().sql.BindText(statement, 1, value);
        const int count = app().sql.Step(statement) == SQLITE_ROW
                              ? std::atoi(app().sql.ColumnText(statement, 0))
                              : -1;
        app().sql.Finalize(statement);
        return count;
    }
    int ClipsIn(const std::string& set) {
        return Count("SELECT count(*) FROM cTbl WHERE cSet = ?", set);
    }
    // Exactly one row is asked for, so a name stored twice fails here just as a missing one does.
    bool SetStored(const std::string& set) {
        return Count("SELECT count(*) FROM Sets WHERE setName = ?", set) == 1;
    }
    std::vector<std::string> Messages() { return home.dialogs.Texts(); }
    std::string Caption(ButtonId id) { return controls().Button(id)->Caption(); }
    std::string Text(QLabel* label) { return label->text().toStdString(); }
};

// Sets are added in the order work, +, ++, Jo's, and the list shows them in reverse above the two
// built-in sets. The "+" set is given a clip to show that having clips does not bring it into the
// list.
TEST_F(SetCommandsTest, ListShowsTheNewestSetFirstWithItsCountAndNeverThePlusSets) {
    AddClipsTo("work", 3);
    AddClipsTo(names::trashSet, 2);
    AddClipsTo("+", 1);
    AddSetsAndList({"work", "+", "++", "<b>Jo's</b>"});
    EXPECT_EQ(SetLines(),
              (std::vector<std::string>{"<b>Jo's</b> 0", "work 3", "qv_trash 2", "qv_clips 0"}));
    EXPECT_FALSE(Sets().item(0, 0)->icon().isNull()) << "each set carries its picture";

    // Counts that changed behind the list are counted afresh when the tab comes into view.
    AddClipsTo("<b>Jo's</b>", 4);
    // A QTabWidget reports a change only when the index differs, so this step relies on another
    // tab being in front beforehand.
    controls().viewerPanel->setCurrentIndex(kSetsTab);
    EXPECT_EQ(SetLines().front(), "<b>Jo's</b> 4");
}

// Each case queues the answers for the name requester, presses the button once and then sorts the
// recorded dialogs into requests and error messages. The cases share one database and one list, so
// sets made by earlier cases are still there in later ones and each created name must be new.
TEST_F(SetCommandsTest, CreateAsksForANameOfAtMost32Characters) {
    const std::string longest(32, 'a');
    // Tells a limit on characters from one on bytes: counted in bytes, this name would be twice
    // too long and would be refused.
    const std::string umlauts = [] {
        std::string text;
        for (int i = 0; i < 32; ++i) text += "\xc3\xbc";  // 32 characters, 64 bytes
        return text;
    }();
    struct Case {
        const char* what;
        // One entry for each time the name is asked for: nullopt cancels the requester, while ""
        // confirms it with nothing typed. Both must end without a message or a new set.
        std::vector<std::optional<std::string>> typed;
        std::vector<std::string> messages;
        std::string created;  // empty: none
        // Empty means the status line is expected to show the active set's name, even where the
        // case before left "Action Complete" there.
        std::string status;
    };
    const Case cases[] = {
        {"32 characters", {longest}, {}, longest, "Action Complete"},
        {"32 characters of two bytes each", {umlauts}, {}, umlauts, "Action Complete"},
        {"33 characters, asked again, then 32",
         {longest + "b", "new"},
         {kLengthError},
         "new",
         "Action Complete"},
        {"33 characters, then cancel", {longest + "b", std::nullopt}, {kLengthError}, "", ""},
        {"cancel", {std::nullopt}, {}, "", ""},
        {"empty name", {""}, {}, "", ""},
        {"a name that exists",
         {"qv_trash"},
         {"Sorry, but qv_trash could not be added"},
         "",
         "Action Complete"},
        {"apostrophe and SQL",
         {"Jo's notes; DROP TABLE cTbl"},
         {},
         "Jo's notes; DROP TABLE cTbl",
         "Action Complete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.dialogs.shown.clear();
        home.dialogs.typed.assign(c.typed.begin(), c.typed.end());
        // Taken afresh for each case, because the sets created by earlier cases stay in the list.
        const int linesBefore = Sets().rowCount();
        Click(ButtonId::CreateNewSet);

        std::vector<std::string> messages;
        int asked = 0;
        for (const auto& box : home.dialogs.shown) {
            if (box.kind == "text") {
                ++asked;
                EXPECT_EQ(box.title, "New Set");
                EXPECT_EQ(box.text, "Enter Name For New Set (1 - 32 Characters)");
            } else {
                messages.push_back(box.text);
                EXPECT_EQ(box.title, "Name Error");
            }
        }
        // Every queued answer must be used and no further question asked: 33 characters followed
        // by "new" makes two requests, a plain cancel makes one.
        EXPECT_EQ(asked, static_cast<int>(c.typed.size()));
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(Status(), c.status.empty() ? app().state.activeSet : c.status);
        if (c.created.empty()) {
            EXPECT_EQ(Sets().rowCount(), linesBefore);
        } else {
            EXPECT_TRUE(SetStored(c.created));
            EXPECT_EQ(SetLines().front(), c.created + " 0") << "new sets go on top";
            EXPECT_EQ(Sets().SelectedLine(), -1);
        }
    }
    // Had the typed SQL been run, cTbl would be gone, the query would give no row and Count would
    // return -1 instead of 0.
    EXPECT_EQ(ClipsIn(names::mainSet), 0) << "the clip table is still there";
}

TEST_F(SetCommandsTest, ProtectedSetsAndMissingSetsAreNotDeleted) {
    AddClipsTo("work", 1);
    AddSetsAndList({"work", "ghost"});
    // Removes the row behind the list's back, so "ghost" still has a line to select but no set in
    // the database.
    app().sql.ExecuteWithValues("DELETE FROM Sets WHERE setName = 'ghost'", test::WritingConnection(app()),
                                {});
    // Makes "work" protected purely by being active. The main set is then not the active one, so
    // its refusal below must come from its name.
    app().state.activeSet = "work";
    struct Case {
        const char* selected;  // nullptr: no line selected
        int command;           // 0: the "Delete a Set!" button
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"ghost",
         0,
         {"We are unable to open ghost. Possible Data error",
          "Information: This doesn't appear to be a valid Set, please select another"}},
        {names::mainSet, 0, {kProtected}},
        {names::trashSet, 543, {kProtected}},
        {"work", 551, {kProtected}},
        {nullptr, 0, {"Please select a Set to delete and click 'Delete Set' again"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected == nullptr ? "nothing selected" : c.selected);
        home.dialogs.shown.clear();
        // Without this the selection of the case before could remain, and the nullptr case would
        // not test an empty selection.
        Sets().ClearSetsSelection();
        if (c.selected != nullptr) SelectSet(c.selected);
        if (c.command == 0)
            Click(ButtonId::DeleteSet);
        else
            RunCommand(app(), static_cast<Command>(c.command));
        EXPECT_EQ(Messages(), c.messages);
        for (const auto& box : home.dialogs.shown) EXPECT_EQ(box.title, names::appName);
    }
    // Looked at after the loop because the case without a selection runs last.
    EXPECT_EQ(controls().viewerPanel->currentIndex(), kSetsTab)
        << "asked for a set, the sets are shown";
    EXPECT_TRUE(SetStored(names::mainSet));
    EXPECT_TRUE(SetStored("work"));
    EXPECT_TRUE(SetStored(names::trashSet));
    EXPECT_EQ(ClipsIn("work"), 1);
}

// Goes through both answers and both routes: No after the button, then Yes after the popup
// command. The name carries an apostrophe and SQL, so a deletion that pasted it into its statement
// would fail or hit the wrong table.
TEST_F(SetCommandsTest, DeletedSetTakesItsClipsForGoodOnceTheUserSaysYes) {
    const std::string name = "Jo's notes; DROP TABLE cTbl";
    AddClipsTo(name, 10);
    AddClipsTo(names::trashSet, 2);
    AddSetsAndList({name, "work"});

    SelectSet(name);
    home.dialogs.answers = {DialogAnswer::No};
    Click(ButtonId::DeleteSet);
    EXPECT_EQ(home.dialogs.shown.back().text, "Are you sure you want to delete " + name);
    EXPECT_EQ(ClipsIn(name), 10);
    EXPECT_TRUE(SetStored(name));

    // The set is the open target too: deleting it closes the target.
    SelectSet(name);
    RunCommand(app(), Command::SelectAsTarget);
    ASSERT_EQ(app().state.targetOpen, 1);
    // Selected anew so that the deletion does not depend on what choosing the target did to the
    // selection.
    SelectSet(name);
    home.dialogs.answers = {DialogAnswer::Yes};
    RunCommand(app(), Command::DeleteSetFromPopup);
    EXPECT_FALSE(SetStored(name));
    EXPECT_EQ(ClipsIn(name), 0);
    // Two clips were put in the trash at the start; had the ten deleted ones been moved there,
    // this would be 12.
    EXPECT_EQ(ClipsIn(names::trashSet), 2) << "the clips did not go to the trash";
    EXPECT_EQ(SetLines(), (std::vector<std::string>{"work 0", "qv_trash 2", "qv_clips 0"}));
    EXPECT_EQ(Status(), "Set Deleted");
    EXPECT_EQ(app().state.targetOpen, 0);
    EXPECT_EQ(Caption(ButtonId::OpenTargetSet), "Open Target Set");
}

// Refuses the deletion first on the clips' table, then on the sets' table. In both cases the set
// and its three clips must remain, so neither deletion may stand without the other. SQLite fires
// such a trigger once per deleted row, so "work" needs at least one clip for the cTbl case to
// refuse anything.
TEST_F(SetCommandsTest, ADeleteTheDatabaseRefusesLeavesTheSetAndEveryClipOfIt) {
    AddClipsTo("work", 3);
    AddSetsAndList({"work"});
    const std::vector<std::string> before{"work 3", "qv_trash 0", "qv_clips 0"};
    struct Case {
        const char* refusingTable;
        // The ending "disk refused" is the text given to RAISE, so the database's own reason must
        // reach the user.
        const char* message;
    };
    const Case cases[] = {
        {"cTbl", "Delete Items failed For Value disk refused"},
        {"Sets", "Delete Set failed For Value disk refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusingTable);
        // The database refuses, as a full disk would; the trigger goes again after the case.
        ASSERT_EQ(app().sql.Execute(std::string("CREATE TRIGGER refuse BEFORE DELETE ON ") +
                                        c.refusingTable +
                                        " BEGIN SELECT RAISE(ABORT, 'disk refused'); END",
                                    test::WritingConnection(app())),
                  1)
            << app().sql.LastMessage();
        home.dialogs.shown.clear();
        SelectSet("work");
        home.dialogs.answers = {DialogAnswer::Yes};
        Click(ButtonId::DeleteSet);
        // ASSERT rather than EXPECT, because back() on an empty list is undefined.
        ASSERT_FALSE(home.dialogs.shown.empty());
        EXPECT_EQ(home.dialogs.shown.back().title, std::string(names::appName) + " error");
        EXPECT_EQ(home.dialogs.shown.back().text, c.message);
        EXPECT_TRUE(SetStored("work"));
        EXPECT_EQ(ClipsIn("work"), 3);
        EXPECT_EQ(SetLines(), before);
        EXPECT_NE(Status(), "Set Deleted");
        // The next case creates a trigger of the same name, which would fail if this one were
        // still there.
        ASSERT_EQ(app().sql.Execute("DROP TRIGGER refuse", test::WritingConnection(app())), 1);
    }

    // Willing again, the database takes the set and its clips at once.
    SelectSet("work");
    home.dialogs.answers = {DialogAnswer::Yes};
    Click(ButtonId::DeleteSet);
    EXPECT_FALSE(SetStored("work"));
    EXPECT_EQ(ClipsIn("work"), 0);
    EXPECT_EQ(Status(), "Set Deleted");
}

TEST_F(SetCommandsTest, DoubleClickOpensTheSetAsActiveAndSavesIt) {
    const std::string name = "Jo's notes";
    AddClipsTo(name, 2);
    AddSetsAndList({name});
    // This and the pending pick are planted by hand, so that the checks below can see opening a
    // set clear both.
    app().capture.loopKey = "a capture made for the set before";
    app().state.pendingSetPick = "A";

    // As the windowing system reports it: press, release, press, double-click, release.
    QWidget* area = Sets().viewport();
    // Worked out once, so that all the events land on the same point whatever the first click does
    // to the list.
    const QPoint at = SetCentre(LineOf(name));
    QTest::mouseClick(area, Qt::LeftButton, {}, at);
    QTest::mousePress(area, Qt::LeftButton, {}, at);
    QTest::mouseDClick(area, Qt::LeftButton, {}, at);
    QTest::mouseRelease(area, Qt::LeftButton, {}, at);
    EXPECT_EQ(app().state.activeSet, name);
    EXPECT_EQ(LineTitles(), (std::vector<std::string>{name + " clip 1", name + " clip 0"}));
    EXPECT_EQ(Text(controls().activeSetIndicator), name);
    EXPECT_EQ(Status(), name);
    EXPECT_TRUE(app().state.pendingSetPick.empty());
    EXPECT_TRUE(app().capture.loopKey.empty());
    EXPECT_EQ(Sets().SelectedLine(), -1);
    // The line end is part of the search, so a longer name that merely starts with this one would
    // not match.
    EXPECT_NE(test::ReadFile(app().settings.settingsPath).find("ActiveClipSet = " + name + "\r\n"),
              std::string::npos);
    // The tray menu must follow the new active set as well: its item 605 is expected to carry the
    // title of the newest clip, the same one that heads the clip list.
    const QAction* firstClip = ItemOf(*controls().tray->Menu(), 605);
    ASSERT_NE(firstClip, nullptr);
    EXPECT_EQ(firstClip->text().trimmed().toStdString(), name + " clip 1");
}

TEST_F(SetCommandsTest, ChangeActiveSetWithoutASelectionWaitsForTheNextClick) {
    AddClipsTo("work", 1);
    AddSetsAndList({"work"});
    Click(ButtonId::ChangeActiveSet);
    EXPECT_EQ(Status(), "Select Set");
    EXPECT_EQ(controls().statusLine->BackColour(), palette::colourBlack);
    EXPECT_EQ(app().state.pendingSetPick, "S");
    EXPECT_EQ(controls().viewerPanel->currentIndex(), kSetsTab);
    // Pressing the button opens nothing yet; the set changes with the click that follows.
    EXPECT_EQ(app().state.activeSet, names::mainSet);

    ClickSet(LineOf("work"));
    EXPECT_EQ(app().state.activeSet, "work");
    EXPECT_EQ(LineTitles(), std::vector<std::string>{"work clip 0"});
    EXPECT_TRUE(app().state.pendingSetPick.empty());
    EXPECT_EQ(Sets().SelectedLine(), -1);

    // With a line selected the button opens it at once; the menu item does the same.
    SelectSet(names::trashSet);
    Click(ButtonId::ChangeActiveSet);
    EXPECT_EQ(app().state.activeSet, names::trashSet);
    SelectSet(names::mainSet);
    RunCommand(app(), Command::OpenAsActiveSet);
    EXPECT_EQ(app().state.activeSet, names::mainSet);
}

TEST_F(SetCommandsTest, ASetMissingFromTheDatabaseIsNotOpened) {
    // The loaded clip shows that a refused opening leaves the clip list alone, not just the active
    // set's name.
    AddClipsAndLoad({{"kept"}});
    AddSetsAndList({"ghost"});
    app().sql.ExecuteWithValues("DELETE FROM Sets WHERE setName = 'ghost'", test::WritingConnection(app()),
                                {});
    SelectSet("ghost");
    RunCommand(app(), Command::OpenAsActiveSet);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"We are unable to open ghost. Possible Data error"});
    EXPECT_EQ(app().state.activeSet, names::mainSet);
    EXPECT_EQ(LineTitles(), std::vector<std::string>{"kept"});
}

TEST_F(SetCommandsTest, TargetIsChosenByClickRefusedForTheActiveSetAndClosedByTheButton) {
    const std::string name = "<i>Jo's</i> notes";
    AddSetsAndList({name});
    Click(ButtonId::OpenTargetSet);
    EXPECT_EQ(Status(), "Select Target");
    EXPECT_EQ(app().state.pendingSetPick, "T");
    EXPECT_EQ(controls().viewerPanel->currentIndex(), kSetsTab);

    // The main set is the active one here, so it cannot be the target too. The refusal must keep
    // the pick waiting, which lets the next click choose another set without pressing the button
    // again.
    ClickSet(LineOf(names::mainSet));
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Sorry but that Set is the 'From' Set\n\rPlease select another"});
    EXPECT_EQ(app().state.targetOpen, 0);
    EXPECT_EQ(app().state.pendingSetPick, "T") << "still waiting for another set";

    ClickSet(LineOf(name));
    EXPECT_EQ(app().state.targetOpen, 1);
    EXPECT_EQ(app().state.targetSet, name);
    EXPECT_TRUE(app().state.pendingSetPick.empty());
    EXPECT_EQ(Text(controls().targetIndicator), " Target = " + name);
    EXPECT_EQ(controls().targetIndicator->palette().color(QPalette::Window), palette::colourYellow);
    // While a target is open the active set is shown with this label in front; without one the
    // indicator holds the bare name, as the next test checks after its target closes.
    EXPECT_EQ(Text(controls().activeSetIndicator), " Active Set = qv_clips");
    // Names are shown as typed: markup in them is not applied.
    EXPECT_EQ(controls().targetIndicator->textFormat(), Qt::PlainText);
    EXPECT_EQ(controls().activeSetIndicator->textFormat(), Qt::PlainText);
    EXPECT_EQ(controls().statusLine->textFormat(), Qt::PlainText);
    EXPECT_EQ(Caption(ButtonId::OpenTargetSet), "Close Target Set");
    EXPECT_EQ(controls().viewerPanel->currentIndex(), kTextTab) << "back to the clip";
    ASSERT_NE(BarItem(542), nullptr);
    EXPECT_TRUE(BarItem(542)->isEnabled());

    // The same button now closes the target, as its changed caption says, and needs no selection
    // for it.
    Click(ButtonId::OpenTargetSet);
    EXPECT_EQ(app().state.targetOpen, 0);
    EXPECT_EQ(Status(), "Target Closed");
    EXPECT_EQ(Caption(ButtonId::OpenTargetSet), "Open Target Set");
    EXPECT_EQ(Text(controls().targetIndicator), " ");
}

// One set cannot be active and target at once. Choosing the active set as target is refused, but
// opening the target as active set goes through and gives up the target.
TEST_F(SetCommandsTest, OpeningTheTargetAsActiveSetClosesTheTarget) {
    AddSetsAndList({"work"});
    SelectSet("work");
    RunCommand(app(), Command::OpenTargetSet);
    ASSERT_EQ(app().state.targetOpen, 1);

    SelectSet("work");
    RunCommand(app(), Command::OpenAsActiveSet);
    EXPECT_EQ(app().state.activeSet, "work");
    EXPECT_EQ(app().state.targetOpen, 0);
    EXPECT_EQ(Text(controls().activeSetIndicator), "work");
    EXPECT_EQ(Caption(ButtonId::OpenTargetSet), "Open Target Set");
}

TEST_F(SetCommandsTest, TargetFromThePopupTakesTheSetPickedLastWhenNoneIsSelected) {
    RunCommand(app(), Command::SelectAsTarget);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Sorry, you must select a valid set"});
    EXPECT_EQ(app().state.targetOpen, 0);

    AddSetsAndList({"work"});
    SelectSet("work");
    RunCommand(app(), Command::SelectAsTarget);
    ASSERT_EQ(app().state.targetSet, "work");
    RunCommand(app(), Command::CloseTargetSet);
    ASSERT_EQ(app().state.targetOpen, 0);
    // A precondition for the next command: with a line still selected, the set would come from the
    // selection and not from the earlier pick.
    ASSERT_EQ(Sets().SelectedLine(), -1);
    RunCommand(app(), Command::SelectAsTarget);
    EXPECT_EQ(app().state.targetSet, "work");
    // The one message is the refusal at the start, when nothing had been picked yet; the later
    // choices must add none.
    EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace
}  // namespace tessaro
