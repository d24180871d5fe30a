// The menus: the menu bar's exact structure and the states of its items, the item that opens a
// clip's web source, the clip, sets, picture and text popups, and the tray menu's clip items.
#include <QTabWidget>
#include <QTextEdit>

#include "MenuFixture.h"
#include "ui/controls/MainControls.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/SetsList.h"
#include "ui/menus/MenuBar.h"
#include "ui/menus/Popups.h"
#include "ui/menus/TrayIcon.h"
#include "ui/menus/TrayMenu.h"

namespace tessaro {
namespace {

using Contents = std::map<std::string, std::vector<std::string>>;

// Tests here read menus as lists of "number text" entries and act on them by command number or by
// a right click. The number stored in an action's data links a menu item to its command, and the
// same command can appear in the bar, a popup and the tray menu. The menus are built from
// app().state and the list selection, so a test sets those first and then calls the matching build
// or update function, or triggers an item that does so itself. A rebuild can replace the whole
// menu bar, which is why items are looked up again after it.
class MenusTest : public test::MenuFixture {
  protected:
    // Runs before each test. A fatal failure during the start makes the test framework skip the
    // test body.
    void SetUp() override { StartWithEmptySet(); }
};

// Menus and submenus stand side by side, keyed by title. A submenu appears twice: as a "> title"
// entry in its parent and under its own key. Item order counts inside a list, but not between the
// keys. Command 528 is absent because it is offered only for a clip with a web source.
const Contents kMenuBar = {
    {"File",
     {"504 Create New Set...", "505 Change Active Set...", "—",
      "506 Open Set as Move/Duplicate targe...t", "542 Close Target Set", "—", "543 Delete Set",
      "—", "544 Refresh Cliplist Display", "—", "545 Print Item Text...", "—",
      "546 Backup Database...", "547 Restore Database from Backup...",
      "548 Replace the current Database from the original Database...", "—",
      "549 Open an alternate Tessaro database...", "550 Import Sets...", "—",
      "573 Synchronise Set with Folder...", "574 Stop Synchronising"}},
    {"Edit",
     {"> Actions applying to Clip List", "—", "> Actions applying to text in 'Text' panel"}},
    {"Actions applying to Clip List",
     {"530 Search All Clips...", "516 Delete Clip(s)", "519 Combine Selected Clips", "—",
      "520 Save Active Stack contents as a plain text file...", "—",
      "523 Copy Clip Source to Clipboard", "524 Edit Clip Note",
      "525 Add Sequence Numbers to Notes", "526 Remove Sequence Numbers from Notes"}},
    {"Actions applying to text in 'Text' panel",
     {"512 Cut Selected Data from text to clipboard", "513 Copy Selected Data to clipboard",
      "514 Paste clipboard contents into 'Text' entry", "529 Search 'Text' entry...",
      "531 Find and replace text...", "533 Delete selected text", "—",
      "518 Add Item to Active Clip Set", "517 Save Image as File...", "—",
      "521 Edit/Print/Save the Active Text Clip contents using text editor...", "—",
      "527 Display Additional Clip Information"}},
    {"Options",
     {"1001 Select options", "564 Turn off clip collecting", "—", "558 Toggle Tooltips On/Off",
      "560 Check for new version of Tessaro"}},
    {"Exit",
     {"509 Exit program normally", "—",
      "510 Exit program and empty Trash set - deleted items will not be recoverable", "—",
      "565 Compress Database and Exit Tessaro - deleted items will not be recoverable"}},
    {"Help",
     {"557 Tessaro Help", "554 Open Tessaro Home Page in Browser Window",
      "555 Repair Clipboard Chain", "556 About Tessaro"}},
};

TEST_F(MenusTest, MenuBarHoldsEveryItemInOrderWithItsNumber) {
    // The order of the bar is checked separately because the map sorts its keys.
    EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"File", "Edit", "Options", "Exit", "Help"}));
    EXPECT_EQ(MenuBarContents(), kMenuBar);
    // Every item is reachable by its number and runs the command of that number.
    for (const auto& [title, items] : kMenuBar)
        for (const std::string& item : items) {
            // Separators and submenu entries have no number at the front, and std::stoi would
            // throw on them.
            if (item == "—" || item[0] == '>') continue;
            // std::stoi stops at the first character that is not a digit, so "504 Create New
            // Set..." gives 504.
            const int number = std::stoi(item);
            QAction* action = BarItem(number);
            ASSERT_NE(action, nullptr) << item;
            EXPECT_EQ(action->data().toInt(), number);
        }
    // The item stays in the bar but disabled, unlike in the sets popup, which leaves it out.
    EXPECT_FALSE(BarItem(542)->isEnabled()) << "no target set is open";
    EXPECT_TRUE(BarItem(543)->isEnabled());
}

TEST_F(MenusTest, MenuBarFollowsTheTargetSetAndCollecting) {
    app().state.targetSet = "work";
    app().state.targetOpen = 1;
    // The flag is kept separately from targetOpen, so both are set to describe an open target.
    app().state.closeTargetDisabled = 0;
    RebuildMenus(app());
    EXPECT_TRUE(BarItem(542)->isEnabled());
    // Numbers() leaves out separators, so this list fixes the commands and their order but not the
    // grouping. 542 is present because a target is open.
    EXPECT_EQ(Numbers(*controls().setsPopup), (std::vector<int>{540, 541, 542, 551, 573, 574}));

    // Choosing "Close Target Set" rebuilds the bar under the item that was chosen.
    BarItem(542)->trigger();
    // The chosen action belongs to the bar that is being rebuilt, so the lookup below asks for the
    // item afresh and keeps no pointer across the trigger.
    EXPECT_EQ(app().state.targetOpen, 0);
    EXPECT_FALSE(BarItem(542)->isEnabled());
    EXPECT_EQ(Numbers(*controls().setsPopup), (std::vector<int>{540, 541, 551, 573, 574}));

    // The item names what the next click will do: turning collecting off changes the text to "Turn
    // on clip collecting".
    BarItem(564)->trigger();
    EXPECT_EQ(app().state.collecting, 0);
    EXPECT_EQ(BarItem(564)->text(), QStringLiteral("Turn on clip collecting"));
    // The tray menu has its own action with this number. Its text has to change with the bar's,
    // without the test asking for a rebuild.
    EXPECT_EQ(ItemOf(*controls().tray->Menu(), 564)->text(),
              QStringLiteral("Turn on clip collecting"));
    BarItem(564)->trigger();
    EXPECT_EQ(app().state.collecting, 1);
    EXPECT_EQ(BarItem(564)->text(), QStringLiteral("Turn off clip collecting"));
}

TEST_F(MenusTest, SourceItemIsOfferedOnlyForAWebSourceAndRebuildsOnlyOnChange) {
    // Lines: 0 "notepad" (Notepad), 1 "ftp" (ftp://y), 2 "web" (http://x), 3 "web2".
    AddClipsAndLoad({{"web2", " ", "https://z"},
                     {"web", " ", "http://x"},
                     {"ftp", " ", "ftp://y"},
                     {"notepad", " ", "Notepad"}});
    struct Case {
        int line;
        bool offered;
    };
    // The order makes the item appear, disappear, stay away and come back. An ftp address does not
    // count as a web source. The last case leaves the item in place for the checks below.
    for (const Case& c : {Case{2, true}, Case{1, false}, Case{0, false}, Case{3, true}}) {
        SelectOnly(c.line);
        // Changing the selection in the view is followed by an explicit update here, which decides
        // whether the item is offered.
        UpdateSourceItem(app());
        EXPECT_EQ(BarItem(528) != nullptr, c.offered) << "line " << c.line;
        EXPECT_EQ(ItemOf(*controls().clipPopup, 528) != nullptr, c.offered) << "line " << c.line;
    }
    ASSERT_NE(BarItem(528), nullptr);
    EXPECT_EQ(BarItem(528)->text(), QStringLiteral("Open Clip Source In Browser"));
    // The item is added at the end of the submenu, after the fixed ones.
    EXPECT_EQ(MenuBarContents()["Actions applying to Clip List"].back(),
              "528 Open Clip Source In Browser");

    // Another web source keeps the bar as it is; losing the web source replaces it.
    const QMenuBar* before = &Bar();
    SelectOnly(2);
    UpdateSourceItem(app());
    EXPECT_EQ(&Bar(), before);
    SelectOnly(0);
    UpdateSourceItem(app());
    EXPECT_NE(&Bar(), before);
}

TEST_F(MenusTest, ClipPopupOffersWhatFitsTheClickedClip) {
    struct Case {
        const char* what;
        int line;
        bool targetOpen;
        std::vector<int> numbers;
    };
    // Lines: 0 text from Notepad, 1 picture, 2 text from a web page.
    AddClipsAndLoad({{"page", " ", "http://x"},
                     {"Picture 10 x 10", " ", "Paint", "Y"},
                     {"words", " ", "Notepad"}});
    // The lists grow by parts. The first five numbers are common; a text clip adds 519 and 545, a
    // picture adds 517 instead, a web source adds 528, and an open target adds 534 and 537 at the
    // end. The third case has all the text parts: 5 + 2 + 1 + 2 = 10 items.
    const Case cases[] = {
        {"text clip", 0, false, {516, 523, 524, 518, 527, 519, 545}},
        {"picture clip", 1, false, {516, 523, 524, 518, 527, 517}},
        {"web clip, target open", 2, true, {516, 523, 524, 518, 527, 519, 545, 528, 534, 537}},
        {"text clip, target open", 0, true, {516, 523, 524, 518, 527, 519, 545, 534, 537}},
    };
    app().mainWindow->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app().state.targetOpen = c.targetOpen ? 1 : 0;
        // The click makes the line current, and the context-menu event after it opens the popup
        // for that line. The two are sent separately, in this order.
        QTest::mouseClick(List().viewport(), Qt::RightButton, {}, LineCentre(c.line));
        RightClick(List(), LineCentre(c.line));
        EXPECT_EQ(app().state.currentIndex, c.line);
        // Comparing the whole list of visible menus also proves that no second menu opened.
        EXPECT_EQ(VisibleMenus(), std::vector<QMenu*>{controls().clipPopup});
        EXPECT_EQ(Numbers(*controls().clipPopup), c.numbers);
        // A popup left open would show up among the visible menus of the next case.
        CloseMenus();
    }
    const std::vector<std::string> pictureItems = {"516 Delete Clip(s)",
                                                   "523 Copy Clip Source to Clipboard",
                                                   "524 Edit Clip Note",
                                                   "518 Add Item to Active Clip Set",
                                                   "527 Display Additional Clip Information",
                                                   "517 Save Image as File"};
    // The last case above left a target open, which would add the two target commands to the
    // popup.
    app().state.targetOpen = 0;
    SelectOnly(1);
    // SelectOnly changes the view alone. The selection is carried into the state before the popup
    // is built from it.
    SyncSelection(app());
    BuildClipPopup(app());
    EXPECT_EQ(Items(*controls().clipPopup), pictureItems);
    SelectOnly(0);
    SyncSelection(app());
    BuildClipPopup(app());
    // Position 6 follows the five common items and 519. The popup's text has no trailing dots,
    // unlike the same command in the menu bar.
    EXPECT_EQ(Items(*controls().clipPopup).at(6), "545 Print Item Text");
}

TEST_F(MenusTest, ClipPopupOfAnEmptyListOffersOnlyTheCommonItems) {
    app().state.targetOpen = 0;
    BuildClipPopup(app());
    // With no clip to look at, the popup falls back to the five common commands.
    EXPECT_EQ(Numbers(*controls().clipPopup), (std::vector<int>{516, 523, 524, 518, 527}));
    // A right click on no line shows nothing.
    RightClick(List(), QPoint(5, 5));
    EXPECT_TRUE(VisibleMenus().empty());
}

TEST_F(MenusTest, TextPopupReplacesTheEditorsOwnMenu) {
    app().mainWindow->show();
    QTextEdit& editor = *controls().textEditor;
    const std::vector<std::string> initial = {"512 Cut selection from text to clipboard",
                                              "513 Copy selection from text to clipboard",
                                              "514 Paste", "—"};
    // The editor starts with a short popup. BuildTextPopup gives it different contents for each
    // kind, so the contents are read again after each call.
    BuildTextPopup(app(), TextPopupKind::Initial);
    EXPECT_EQ(Items(*controls().textPopup), initial);
    RightClick(editor, QPoint(10, 10));
    // The editor's own context menu would be visible too if it opened, so finding exactly one menu
    // shows that it was replaced.
    EXPECT_EQ(VisibleMenus(), std::vector<QMenu*>{controls().textPopup});
    CloseMenus();

    BuildTextPopup(app(), TextPopupKind::ClipShown);
    const std::vector<std::string> forAClip = {"512 Cut selected text and copy it to clipboard",
                                               "513 Copy selected text to clipboard",
                                               "514 Paste into 'text' tab from clipboard",
                                               "533 Delete selected text from entry",
                                               "515 Select All text in Text Tab",
                                               "—",
                                               "508 Save to Database"};
    // With a clip shown the popup also offers deleting, selecting all and saving, and the wording
    // of the first three items changes.
    EXPECT_EQ(Items(*controls().textPopup), forAClip);
    RightClick(editor, QPoint(10, 10));
    EXPECT_EQ(VisibleMenus(), std::vector<QMenu*>{controls().textPopup});
    CloseMenus();
}

TEST_F(MenusTest, SetsAndPicturePopupsShowOnTheirRightClicks) {
    app().mainWindow->show();
    // The tab lists the database's sets: the trash set and the main set.
    controls().viewerPanel->setCurrentIndex(kSetsTab);
    RightClick(*controls().setsList, QPoint(10, 10));
    EXPECT_EQ(VisibleMenus(), std::vector<QMenu*>{controls().setsPopup});
    // No target is open, so 542 is missing between 541 and 551.
    EXPECT_EQ(Items(*controls().setsPopup),
              (std::vector<std::string>{"540 Open/Use as active Set",
                                        "541 Select as Move/Copy target Set", "551 Delete Set", "—",
                                        "573 Synchronise Set with Folder...",
                                        "574 Stop Synchronising"}));
    CloseMenus();

    controls().viewerPanel->setCurrentIndex(kImageTab);
    // Set to a value other than 0 so that the check at the end can see the popup reset it.
    app().state.combineMode = 2;
    // The event is built here and sent to the box itself, because RightClick sends to the viewport
    // of a scroll area.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            controls().pictureBox->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(controls().pictureBox, &click);
    EXPECT_EQ(VisibleMenus(), std::vector<QMenu*>{controls().picturePopup});
    EXPECT_EQ(Items(*controls().picturePopup),
              (std::vector<std::string>{"572 Save Image in Clips List", "571 Save Image as file"}));
    // Opening the picture popup ends combine mode; no item has been chosen at this point.
    EXPECT_EQ(app().state.combineMode, 0);
    CloseMenus();
}

TEST_F(MenusTest, TrayClipItemsCarryTheirLineNumbers) {
    std::vector<Clip> clips;
    // Ten clips are more than the tray menu shows, so the limit is tested as well.
    for (int i = 0; i < 10; ++i) clips.push_back({"clip number " + std::to_string(i)});
    AddClipsAndLoad(clips);
    RebuildTrayMenu(app());
    const QMenu& tray = *controls().tray->Menu();
    EXPECT_EQ(Numbers(tray),
              (std::vector<int>{562, 563, 564, 605, 606, 607, 608, 609, 610, 611, 612}));
    const std::vector<std::string> items = Items(tray);
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 5),
              (std::vector<std::string>{"562 Show Tessaro Window", "563 Exit Tessaro", "—",
                                        "564 Turn off clip collecting", "—"}));
    EXPECT_EQ(items[5].substr(0, 18), "605 clip number 9 ");
    // The number and its space take 4 characters and the clip text is padded to 35. "clip number
    // 9" has 13, so 22 spaces follow it.
    EXPECT_EQ(items[5].size(), 4u + 35u);
}

}  // namespace
}  // namespace tessaro
