// The command dispatch: guards through real menu items, transfers that wait for a picked set,
// single and double clicks on the clip list, moving clips to the top (by double-click, button
// and tray item), the Delete key in the editor and in the list, web addresses, the add-item
// button and clips dropped on the sets list.
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

#include "MenuFixture.h"
#include "actions/textpanel/TextButtons.h"
#include "app/events/ControlEvents.h"
#include "app/events/Dispatch.h"
#include "base/FixedNames.h"
#include "base/Palette.h"
#include "platform/Shell.h"
#include "support/WritingConnection.h"
#include "ui/controls/MainControls.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/SetsList.h"
#include "ui/menus/TrayIcon.h"
#include "ui/menus/TrayMenu.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/viewer/WebPages.h"

namespace tessaro {
namespace {

// Drives commands the way a user would, through button clicks, menu items, keys and drag events,
// and then checks the shared app().state, the list lines, the status line and the recorders in
// home that collect dialogs, opened addresses and clipboard writes. The usual order is to load
// clips, select lines, run a command and compare. Those recorders keep adding up during a test, so
// a test either clears them or counts from an earlier value. State fields are often set to a wrong
// value beforehand, so that the expected value proves the command wrote it.
class CommandDispatchTest : public test::MenuFixture {
  protected:
    void SetUp() override {
        StartWithEmptySet();
        // Short, so the tests need not wait long for a single click to be taken as one.
        app().state.doubleClickWindow = 40;
    }
    void Click(ButtonId id) { QTest::mouseClick(controls().Button(id), Qt::LeftButton); }
    // A double-click as the windowing system reports it: press, release, press, double-click,
    // release.
    void DoubleClickLine(int line) {
        // Mouse events of a Qt item view arrive at its viewport, so events sent to the list widget
        // itself would not reach a line.
        QWidget* area = List().viewport();
        QTest::mouseClick(area, Qt::LeftButton, {}, LineCentre(line));
        QTest::mousePress(area, Qt::LeftButton, {}, LineCentre(line));
        QTest::mouseDClick(area, Qt::LeftButton, {}, LineCentre(line));
        QTest::mouseRelease(area, Qt::LeftButton, {}, LineCentre(line));
    }
    // The texts of the dialogs recorded so far, oldest first; back() is therefore the latest
    // message, and a size that stays the same proves that a step raised no new one.
    std::vector<std::string> Messages() { return home.dialogs.Texts(); }
    std::string EditorText() { return controls().textEditor->toPlainText().toStdString(); }
    // Cuts trailing line feeds and blanks: "beta\n" has its last other character at 3, so 4
    // characters are kept. For an empty or all-blank text the search gives npos, and npos + 1
    // wraps to 0, which yields an empty string. A trailing carriage return is kept.
    static std::string Trimmed(const std::string& text) {
        return text.substr(0, text.find_last_not_of("\n ") + 1);
    }
};

// Triggers the real menu action for each row and expects the guard to answer with a status text
// and to touch nothing on the clipboard. An "Empty Set" refusal also blanks the shown text, while
// "Action Failed" leaves it alone.
TEST_F(CommandDispatchTest, GuardsStopCommandsChosenFromTheMenus) {
    struct Case {
        const char* what;
        std::vector<Clip> clips;
        int listPasteOn;
        int command;
        std::string status;
    };
    // The "Y" in the fourth field is what makes a row a picture clip; the text rows leave that
    // field out.
    const Case cases[] = {
        {"delete clips, empty set", {}, 0, 516, "Empty Set"},
        {"copy clip source, empty set", {}, 0, 523, "Empty Set"},
        {"sequence numbers, empty set", {}, 0, 525, "Empty Set"},
        {"cut, empty set", {}, 0, 512, "Action Failed"},
        {"cut from a picture clip", {{"Picture 4 x 4", " ", " ", "Y"}}, 0, 512, "Action Failed"},
        {"paste while list paste runs", {{"words"}}, 1, 514, "Action Failed"},
        {"save image of a text clip", {{"words"}}, 0, 517, "Action Failed"},
        {"print a picture clip", {{"Picture 4 x 4", " ", " ", "Y"}}, 0, 545, "Action Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the table so that clips of the previous row cannot satisfy a guard. The expected
        // 1 is not a count of deleted rows: it also holds after rows that added no clips.
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        AddClipsAndLoad(c.clips);
        SelectOnly(0);
        SyncSelection(app());
        app().state.listPasteOn = c.listPasteOn;
        // Starts from 2 so that the 0 expected below shows a reset made by the refused command.
        app().state.combineMode = 2;
        app().state.shownText = "shown before";
        QAction* item = BarItem(c.command);
        ASSERT_NE(item, nullptr);
        item->trigger();
        // Status() still gives the guard's message here, although state.statusText already holds
        // the name of the active set.
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(app().state.combineMode, 0);
        EXPECT_EQ(app().state.shownText, c.status == "Empty Set" ? " " : "shown before");
        // The next refresh shows the active set again.
        EXPECT_EQ(app().state.statusText, app().state.activeSet);
    }
    // Checked once after the loop, because the recorder is not cleared between rows; a single
    // write by any of the refused commands would show up here.
    EXPECT_TRUE(home.clipboard.writes.empty());
}

// Follows a move that has no target yet: refused without a selection, then parked until a set is
// picked, still parked after a click on the active set, and completed by a click on another set.
TEST_F(CommandDispatchTest, MoveToTargetWithoutATargetWaitsForASetThatIsNotTheActiveOne) {
    // The lists have to be laid out on screen before the clicks below can be aimed at the
    // rectangles of their lines.
    app().mainWindow->show();
    AddClipsAndLoad({{"a"}, {"b"}, {"c"}});
    SetsList& sets = *controls().setsList;
    // Lines: work, qv_trash, qv_clips.
    AddSetsAndList({"work"});

    List().ClearLineSelection();
    Click(ButtonId::MoveToTarget);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Unable to detect any selected items, please try again"});
    EXPECT_EQ(home.dialogs.shown.back().title, names::appName);
    // A refused move must not stay parked, or a later click on a set would be taken as its target.
    EXPECT_TRUE(app().state.pendingSetPick.empty());

    SelectOnly(0);
    List().SelectLine(2);
    Click(ButtonId::MoveToTarget);
    EXPECT_EQ(Status(), "Select Target");
    EXPECT_EQ(controls().statusLine->BackColour(), palette::colourBlack);
    EXPECT_EQ(controls().viewerPanel->currentIndex(), kSetsTab);
    // A non-empty value means that the next click on a set is the answer to this command. Together
    // with transferMode 1, a move, it has to survive until a usable set is picked.
    EXPECT_EQ(app().state.pendingSetPick, "A");
    EXPECT_EQ(app().state.transferMode, 1);
    EXPECT_EQ(app().state.selectedCount, 2);

    const auto clickSet = [&sets](int line) {
        QTest::mouseClick(sets.viewport(), Qt::LeftButton, {},
                          sets.visualRect(sets.model()->index(line, 0)).center());
    };
    clickSet(2);
    EXPECT_EQ(Messages().back(), "Target set may not be the active set.");
    EXPECT_EQ(home.dialogs.shown.back().title, names::appName);
    EXPECT_EQ(app().state.pendingSetPick, "A") << "still waiting for a usable set";
    EXPECT_TRUE(sets.CurrentSetName().empty()) << "the pick is cleared";

    clickSet(0);
    EXPECT_EQ(app().state.transferTarget, "work");
    EXPECT_TRUE(app().state.pendingSetPick.empty());
    // Still the two earlier dialogs, the missing selection and the active set; the successful pick
    // added none.
    EXPECT_EQ(Messages().size(), 2u);

    // "Dup In Target" with a target open transfers at once, without asking for a set.
    app().state.targetOpen = 1;
    Click(ButtonId::DupInTarget);
    // The move above left 1 here, so 0 proves that the duplicate command ran and set its own mode.
    EXPECT_EQ(app().state.transferMode, 0);
    EXPECT_TRUE(app().state.pendingSetPick.empty());
}

// Both gestures begin with the same click, so the clip is shown after a delay and a second click
// within doubleClickWindow has to cancel that. The test covers both outcomes and the state they
// leave.
TEST_F(CommandDispatchTest, SingleClickShowsTheClipAfterTheWaitAndDoubleClickMovesItToTheTop) {
    app().mainWindow->show();
    AddClipsAndLoad({{"alpha"}, {"beta"}, {"gamma"}});
    ASSERT_EQ(LineTitles(), (std::vector<std::string>{"gamma", "beta", "alpha"}));
    // Loading may already have written to the clipboard, so the check below compares with this
    // count instead of with zero.
    const std::size_t writesBefore = home.clipboard.writes.size();

    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, LineCentre(1));
    // Read straight after the click, before the event loop has run again, so a timer cannot have
    // fired yet.
    EXPECT_NE(Trimmed(EditorText()), "beta") << "a single click waits for a second one";
    // Runs the event loop until the text appears, so it ends soon after the 40 ms window and fails
    // only on the far longer default timeout.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Trimmed(EditorText()) == "beta"; }));
    EXPECT_EQ(app().state.currentIndex, 1);
    EXPECT_EQ(LineTitles(), (std::vector<std::string>{"gamma", "beta", "alpha"}));
    EXPECT_EQ(home.clipboard.writes.size(), writesBefore) << "a single click only shows";

    DoubleClickLine(2);
    EXPECT_EQ(LineTitles(), (std::vector<std::string>{"alpha", "gamma", "beta"}));
    EXPECT_EQ(LastClipboardText(), "alpha");
    EXPECT_EQ(app().state.currentIndex, 0);
    EXPECT_EQ(List().CurrentLine(), 0);
    EXPECT_EQ(List().SelectedCount(), 1);
    // The first click of the pair is not shown on its own afterwards.
    controls().textEditor->clear();
    // With the editor emptied, a leftover single-click timer would fill it again. Waiting 4 x 40 =
    // 160 ms gives such a timer ample time to fire.
    QTest::qWait(app().state.doubleClickWindow * 4);
    EXPECT_EQ(EditorText(), "");
    // Only the order in memory changed: a reload shows the set in key order again.
    app().repository.LoadActiveSet();
    EXPECT_EQ(LineTitles(), (std::vector<std::string>{"gamma", "beta", "alpha"}));
}

// Loading derives a title from a limited stretch of the text, while moving a clip to the top
// builds the title anew from a longer one. A clip that was listed without a title can therefore
// gain one by being moved.
TEST_F(CommandDispatchTest, MovedClipTitlesAreMadeFromMoreOfTheText) {
    // The visible part starts after 90 blanks: beyond what a load looks at.
    const std::string deep = std::string(90, ' ') + "deep title";
    AddClipsAndLoad({{deep}, {"top"}});
    ASSERT_EQ(LineTitles(), (std::vector<std::string>{"top", ""}));
    SelectOnly(1);
    Click(ButtonId::ClipToClipboard);
    EXPECT_EQ(LineTitles(), (std::vector<std::string>{"deep title", "top"}));
    // The clipboard gets the full text with its 90 leading blanks; only the title is stripped.
    EXPECT_EQ(LastClipboardText(), deep);
    // The numbers 1 and 0 are the lines the two clips had before the move: the data travels with
    // its line and is not renumbered by position.
    EXPECT_EQ(controls().clipModel->LineData(0), 1);
    EXPECT_EQ(controls().clipModel->LineData(1), 0);
}

TEST_F(CommandDispatchTest, TrayClipItemPutsItsClipOnTheClipboardAndOnTheFirstLine) {
    AddClipsAndLoad({{"first"}, {"second"}, {"third"}, {"fourth"}});
    RebuildTrayMenu(app());
    QAction* item = ItemOf(*controls().tray->Menu(), 607);  // line 2: "second"
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->text().trimmed(), QStringLiteral("second"));
    item->trigger();
    EXPECT_EQ(LineTitles(), (std::vector<std::string>{"second", "fourth", "third", "first"}));
    EXPECT_EQ(LastClipboardText(), "second");
    EXPECT_EQ(Trimmed(EditorText()), "second");
    EXPECT_EQ(app().state.currentIndex, 0);
    // The command has to put this back to 0 before it ends, or the setting would outlast the
    // command's own clipboard write.
    EXPECT_EQ(app().state.captureSuppressed, 0);
    // The command itself has brought the menu into the new order, as the test does not rebuild it
    // again. The item is looked up afresh because a rebuild may replace the earlier action
    // objects.
    EXPECT_EQ(ItemOf(*controls().tray->Menu(), 605)->text().trimmed(), QStringLiteral("second"));

    // After the menu closes the window is shown, whatever was chosen.
    app().mainWindow->hide();
    // Emitting the signal by hand stands for the closing menu, so no popup has to be opened;
    // hiding the window first makes the visibility check meaningful.
    emit controls().tray->Menu()->aboutToHide();
    EXPECT_TRUE(app().mainWindow->isVisible());
    EXPECT_FALSE(app().mainWindow->isMinimized());
}

// One command with two meanings, chosen by keyboard focus: in the editor it removes the selected
// text, in the list it transfers the selected clips to the trash set.
TEST_F(CommandDispatchTest, DeleteKeyDeletesInTheEditorOrMovesTheSelectedClipsToTheTrash) {
    AddClipsAndLoad({{"one"}, {"two"}});
    app().mainWindow->show();
    app().mainWindow->activateWindow();
    // A widget reports hasFocus() only inside the active window, so the focus checks would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(app().mainWindow.get()));

    QTextEdit& editor = *controls().textEditor;
    editor.setPlainText(QStringLiteral("keep this drop"));
    // textCursor() returns a copy, so the selection takes effect only once setTextCursor hands it
    // back. Positions 10 to 14 cover "drop" in "keep this drop".
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(10);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.setFocus();
    ASSERT_TRUE(editor.hasFocus());
    Dispatch(app(), Command::DeleteKey);
    EXPECT_EQ(EditorText(), "keep this ");
    EXPECT_TRUE(Messages().empty());

    // In the list, with nothing selected, the trash transfer has nothing to take.
    List().setFocus();
    List().ClearLineSelection();
    QTest::keyClick(&List(), Qt::Key_Delete);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Unable to detect any selected items, please try again"});
    // Unchanged text shows that the key press was handled by the list and did not reach the
    // editor.
    EXPECT_EQ(EditorText(), "keep this ");
    SelectOnly(1);
    const int lines = controls().clipModel->LineCount();
    QTest::keyClick(&List(), Qt::Key_Delete);
    // Still the one message from the press without a selection, so this transfer went through
    // without a dialog.
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(app().state.transferMode, 2);
    // The line went to the trash set; the line above it is the current one now.
    EXPECT_EQ(controls().clipModel->LineCount(), lines - 1);
    EXPECT_EQ(app().state.currentIndex, 0);
}

// Opens the source field of the selected clip. Stricter than IsOpenableAddress, which accepts ftp
// addresses: here the source has to be a complete http or https address, and trailing blanks or
// line breaks are cut off before it is opened.
TEST_F(CommandDispatchTest, OnlyWebSourcesOpenInTheBrowser) {
    struct Case {
        std::string source;
        bool opened;
    };
    const Case cases[] = {
        {"http://x.example/page  ", true},
        {"https://y.example", true},
        // A browser's page address ends in a line break.
        {"https://z.example/article?id=7\r\n", true},
        {"ftp://y", false},
        {"Notepad", false},
        {"httpfoo", false},
        {"http:", false},
        // The desktop refuses what is no address, and the user is told.
        {"http://exa mple.org/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        AddClipsAndLoad({{"clip", " ", c.source}});
        // Both recorders are emptied per row, since each row expects exactly one entry in one of
        // them and none in the other.
        home.shell.opened.clear();
        home.dialogs.shown.clear();
        SelectOnly(0);
        Dispatch(app(), Command::OpenClipSource);
        if (c.opened) {
            EXPECT_EQ(home.shell.opened,
                      std::vector<std::string>{c.source.substr(0, c.source.find_first_of(" \r"))});
            EXPECT_TRUE(Messages().empty());
        } else {
            EXPECT_TRUE(home.shell.opened.empty());
            EXPECT_EQ(Messages(),
                      std::vector<std::string>{"Sorry, that source is not a valid URL"});
        }
    }

    // The Help menu's home page item opens the vendor's page in the browser.
    home.shell.opened.clear();
    Dispatch(app(), Command::OpenHomePage);
    EXPECT_EQ(home.shell.opened,
              std::vector<std::string>{std::string(names::vendorSite) + "index.htm"});
}

// The help button and the Help menu's help item show the help page shipped with the program
// in the "Online Help" tab, whatever the tab showed before, without sending anyone to a browser;
// its contents links stay in the page and its link to the vendor's site goes to the browser.
TEST_F(CommandDispatchTest, HelpShowsTheShippedHelpPage) {
    AddClipsAndLoad({{"one", " ", "Writer"}});
    QTextBrowser& view = *controls().webView;
    const std::function<void()> ways[] = {
        [this] { QTest::mouseClick(controls().helpButton, Qt::LeftButton); },
        [this] { Dispatch(app(), Command::ShowHelp); },
    };
    for (const auto& showHelp : ways) {
        // Puts another page and another tab in place first, so that the checks below cannot pass
        // on what the previous way left behind.
        ShowAboutPage(app());
        controls().viewerPanel->setCurrentIndex(kTextTab);
        home.shell.opened.clear();

        showHelp();

        EXPECT_EQ(controls().viewerPanel->currentIndex(), kHelpTab);
        EXPECT_EQ(view.documentTitle(), QStringLiteral("Tessaro Help"));
        const QString text = view.toPlainText();
        for (const char* heading :
             {"The buttons", "Shortcut keys", "List paste", "Sets", "Where your clips live"})
            EXPECT_NE(text.indexOf(QString::fromLatin1(heading)), -1) << heading;
        EXPECT_NE(text.indexOf(QStringLiteral("each press pastes")), -1);
        // This text belongs to the page shown before, so its absence proves that the content was
        // replaced.
        EXPECT_EQ(text.indexOf(QStringLiteral("Tessaro Homepage")), -1);
        EXPECT_TRUE(home.shell.opened.empty());
    }

    const QUrl helpPage = view.source();
    // Made small so that the help text is taller than the view; if it all fitted, the jump to the
    // anchor could not move the scroll bar.
    view.resize(400, 120);
    emit view.anchorClicked(QUrl(QStringLiteral("#list-paste")));
    EXPECT_TRUE(home.shell.opened.empty());
    EXPECT_EQ(view.documentTitle(), QStringLiteral("Tessaro Help"));
    EXPECT_GT(view.verticalScrollBar()->value(), 0);

    emit view.anchorClicked(QUrl(QString::fromLatin1(names::vendorSite)));
    EXPECT_EQ(home.shell.opened, std::vector<std::string>{names::vendorSite});
    // Only the paths are compared, because following "#list-paste" may have added a fragment to
    // the address.
    EXPECT_EQ(view.source().path(), helpPage.path());
}

// Checks the filter directly. The scheme is matched without regard to case, and something usable
// must follow it: "mailto:" and "http:/a" fail. Blanks and line breaks are refused rather than
// trimmed, so a caller has to trim the address first.
TEST_F(CommandDispatchTest, OnlyWebAddressesAreHandedToTheDesktop) {
    struct Case {
        const char* address;
        bool openable;
    };
    const Case cases[] = {
        {"http://a.example", true},
        {"HTTPS://a.example/x?y", true},
        {"ftp://files.example", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:", false},
        {"http:/a", false},
        {"www.example.org", false},
        {"", false},
        {"http://exa mple.org", false},
        {"https://a.example/page\r\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableAddress(c.address), c.openable) << c.address;
}

// Adding an item compares the editor with the clip on show. The clip is stored with "\r\n" but
// read back from the editor with "\n", so the comparison has to level line ends, or an unedited
// clip would be stored a second time.
TEST_F(CommandDispatchTest, AddItemStoresEditedTextButNotTheTextShown) {
    AddClipsAndLoad({{"one\r\ntwo"}});
    SelectOnly(0);
    ShowSelectedClip(app());
    // The editor keeps its lines apart with line feeds only.
    ASSERT_EQ(Trimmed(EditorText()), "one\ntwo");

    Click(ButtonId::AddItem);
    EXPECT_EQ(Status(), "Duplicate");
    EXPECT_EQ(controls().statusLine->TextColour(), palette::colourRed);
    EXPECT_EQ(controls().clipModel->LineCount(), 1);

    controls().textEditor->setPlainText(QStringLiteral("one\ntwo and three"));
    Click(ButtonId::AddItem);
    EXPECT_EQ(Status(), "Clip Saved");
    ASSERT_EQ(controls().clipModel->LineCount(), 2);
    // The title is the first line of the text, which the edit left as it was.
    EXPECT_EQ(LineTitle(0), "one");
    EXPECT_EQ(controls().clipModel->LineText(0, 1), "Created by User");
    // The new clip is the first line of the list but the last entry in memory; the two orders must
    // not be mixed up.
    EXPECT_EQ(app().clips.entries.back().text(), "one\ntwo and three");
    EXPECT_EQ(app().state.captureSuppressed, 0);

    // Nothing to add on the "Clip Sets" tab.
    controls().viewerPanel->setCurrentIndex(kSetsTab);
    Click(ButtonId::AddItem);
    EXPECT_EQ(Status(), "Invalid Selection");
    EXPECT_EQ(controls().clipModel->LineCount(), 2);
    // Line ends and trailing line breaks do not count as an edit, but a line break replaced by a
    // blank does.
    EXPECT_TRUE(IsShownText("a\r\nb\n\n", "a\nb"));
    EXPECT_FALSE(IsShownText("a\nb", "a b"));
}

// Sends the drag events by hand, as a real drag would need the windowing system. With Ctrl the
// drop becomes transfer mode 0, a duplicate, and without it mode 1, a move.
TEST_F(CommandDispatchTest, ClipsDroppedOnASetAreDuplicatedWithCtrlAndMovedWithout) {
    app().mainWindow->show();
    AddClipsAndLoad({{"a"}, {"b"}});
    SetsList& sets = *controls().setsList;
    // Lines: work, qv_trash, qv_clips.
    AddSetsAndList({"work"});
    controls().viewerPanel->setCurrentIndex(kSetsTab);
    // mimeData() returns an object that the caller owns. The events below keep a plain pointer to
    // it, so it has to outlive the loop.
    std::unique_ptr<QMimeData> lines(controls().clipModel->mimeData({List().model()->index(0, 0)}));
    struct Case {
        int line;
        Qt::KeyboardModifiers keys;
        std::string target;
        int mode;
        std::string status;
    };
    const Case cases[] = {
        {0, Qt::ControlModifier, "work", 0, ""},
        {0, Qt::NoModifier, "work", 1, ""},
        {-1, Qt::ControlModifier, "", -1, "Action Failed"},
    };
    for (const Case& c : cases) {
        app().state.transferTarget.clear();
        // -1 is no transfer mode, so finding it again after the drop that misses the lines proves
        // that no transfer was started.
        app().state.transferMode = -1;
        // Line -1 stands for the empty area under the sets: a point 2 pixels above the lower edge
        // of the viewport.
        const QPoint at = c.line < 0 ? QPoint(10, sets.viewport()->height() - 2)
                                     : sets.visualRect(sets.model()->index(c.line, 0)).center();
        // The proposed action is a move in all the rows, even those with Ctrl, so duplicate or
        // move has to be decided from the keys.
        QDragEnterEvent enter(at, Qt::MoveAction, lines.get(), Qt::LeftButton, c.keys);
        QApplication::sendEvent(sets.viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::MoveAction, lines.get(), Qt::LeftButton, c.keys);
        QApplication::sendEvent(sets.viewport(), &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, lines.get(), Qt::LeftButton, c.keys);
        QApplication::sendEvent(sets.viewport(), &drop);
        // A drop beside the lines is accepted as well; it is turned down through the status text
        // and not by refusing the event.
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(app().state.transferTarget, c.target) << c.line;
        EXPECT_EQ(app().state.transferMode, c.mode) << c.line;
        if (!c.status.empty()) {
            EXPECT_EQ(Status(), c.status) << c.line;
        }
        EXPECT_EQ(controls().viewerPanel->currentIndex(), kSetsTab);
    }
    // Anything but clip lines is refused.
    QMimeData text;
    text.setText(QStringLiteral("from elsewhere"));
    QDragEnterEvent foreign(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(sets.viewport(), &foreign);
    EXPECT_FALSE(foreign.isAccepted());
}

// Both buttons are toggles, so each is clicked twice. Starting a combine also turns collecting on,
// turns list paste off and drops text left over from an earlier combine; the fields are first set
// to the opposite to make that visible.
TEST_F(CommandDispatchTest, CombineCapturesAndSetActionsFlipTheirStates) {
    AddClipsAndLoad({{"words"}});
    app().state.collecting = 0;
    app().state.listPasteOn = 1;
    app().capture.combinedText = "left over";
    Click(ButtonId::CombineCaptures);
    EXPECT_EQ(app().state.combineMode, 1);
    EXPECT_EQ(app().state.collecting, 1);
    EXPECT_EQ(app().state.listPasteOn, 0);
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Combining);
    EXPECT_TRUE(app().capture.combinedText.empty());
    Click(ButtonId::CombineCaptures);
    EXPECT_EQ(app().state.combineMode, 0);
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Normal);

    Click(ButtonId::SetActions);
    EXPECT_EQ(controls().viewerPanel->currentIndex(), kSetsTab);
    // The caption names where the next click leads and not the tab on show, so it has to change
    // together with the tab.
    EXPECT_EQ(controls().Button(ButtonId::SetActions)->Caption(), "Clip Content");
    SelectOnly(0);
    Click(ButtonId::SetActions);
    EXPECT_EQ(controls().viewerPanel->currentIndex(), kTextTab);
    EXPECT_EQ(controls().Button(ButtonId::SetActions)->Caption(), "'Set' Actions");
}

}  // namespace
}  // namespace tessaro
