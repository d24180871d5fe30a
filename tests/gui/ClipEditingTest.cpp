// The commands that change clips, driven through the window's buttons and menu numbers: moving,
// duplicating and trashing the selected clips (all or nothing when the database refuses one),
// combining them, numbering the notes, editing a note and replacing a clip by the edited text.
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "MenuFixture.h"
#include "app/events/SetsListEvents.h"
#include "base/FixedNames.h"
#include "support/WritingConnection.h"
#include "ui/controls/MainControls.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/SetsList.h"

namespace tessaro {
namespace {

class ClipEditingTest : public test::MenuFixture {
  protected:
    // The window must be visible for the mouse clicks the tests send and for CollectInFront, which
    // waits until it is active.
    void SetUp() override {
        StartWithEmptySet();
        app().mainWindow->show();
    }

    void Click(ButtonId id) { QTest::mouseClick(controls().Button(id), Qt::LeftButton); }
    // Selects these lines (and only these) as a user does with Ctrl held.
    void SelectLines(const std::vector<int>& lines) {
        // SelectLine adds to what is selected, so without this a line chosen earlier in the test
        // would be moved or trashed along with the new ones.
        List().ClearLineSelection();
        for (int line : lines) List().SelectLine(line);
    }
    // Creates the set, selects its row and makes it the target, as a user would from the sets
    // list. The row is looked up by name because its position depends on the other sets. The
    // closing ASSERT ends only this helper; the test that called it goes on, marked as failed.
    void OpenTarget(const std::string& set) {
        AddSetsAndList({set});
        controls().setsList->selectRow(SetLine(set));
        RunCommand(app(), Command::SelectAsTarget);
        ASSERT_EQ(app().state.targetOpen, 1);
    }
    // Finds a set's row by its exact name. An absent set is recorded as a failure and gives -1,
    // and the caller carries on with that number.
    int SetLine(const std::string& set) {
        const SetsList& sets = *controls().setsList;
        for (int line = 0; line < sets.rowCount(); ++line)
            if (sets.SetName(line) == set) return line;
        ADD_FAILURE() << "no line for " << set;
        return -1;
    }
    // The selected clip lines dropped on the set's line of the sets list.
    void DropOn(const std::string& set, bool ctrlHeld) {
        // Calls the handler of a drop directly, without drag events. The clips concerned are the
        // selected lines, so SelectLines has to come first.
        ClipsDroppedOnSet(app(), SetLine(set), ctrlHeld);
    }
    // Clicks through the list's viewport, where an item view receives its mouse events. The wait
    // keeps the event loop running for the double-click time plus 50 ms: a window of 400 ms would
    // give 450 ms. Checks made sooner could still see the line shown before.
    void ClickLine(int line) {
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, LineCentre(line));
        // A single click is taken once no second click can make it a double-click.
        QTest::qWait(app().state.doubleClickWindow + 50);
    }
    // One column of the set's rows, oldest first.
    std::vector<std::string> Column(const std::string& column, const std::string& set) {
        // The column text is pasted into the SQL, so callers may pass an expression such as cText
        // || '=' || cNote, while the set name is bound as a value. Ordering by cKey is what makes
        // back() the newest row in the tests below.
        std::vector<std::string> values;
        Statement statement = app().sql.Prepare(
            app().state.database, "SELECT " + column + " FROM cTbl WHERE cSet = ? ORDER BY cKey");
        app().sql.BindText(statement, 1, set);
        while (app().sql.Step(statement) == SQLITE_ROW) {
            // A NULL becomes an empty string here, so the two cannot be told apart in a result.
            // SQLite owns the returned pointer only until the next step or the finalize, hence the
            // copy into values at once.
            const char* text = app().sql.ColumnText(statement, 0);
            values.push_back(text == nullptr ? "" : text);
        }
        app().sql.Finalize(statement);
        return values;
    }
    std::vector<std::string> Texts(const std::string& set) { return Column("cText", set); }
    // Copies of other programs are captured, and the window is in front before the first click
    // (coming to the front reselects the line it had).
    void CollectInFront() {
        StartCollecting(app());
        app().mainWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app().mainWindow.get()));
    }
    // Another program copies `text` (collecting must have been started).
    void CopyElsewhere(const std::string& text) {
        // The content must be in place before the notice goes out, because ClipboardChanged is
        // what makes the program look at the clipboard.
        home.clipboard.Clear(kOtherProgram);
        home.clipboard.SetText(text);
        home.viewerChain.ClipboardChanged();
    }
    static constexpr WindowId kOtherProgram = 0x500;
    // The word selected in the text panel, as a user drags over it.
    void SelectInPanel(const QString& word) {
        QTextEdit& editor = *controls().textEditor;
        // Finds the first occurrence from the start of the text, and the cursor returned has it
        // selected. Blanks count: finding " away" in "four away" selects the blank too, so cutting
        // it leaves "four".
        const QTextCursor found = editor.document()->find(word);
        ASSERT_FALSE(found.isNull()) << word.toStdString();
        editor.setTextCursor(found);
    }
    // Gives the first line with exactly this title, or -1. Tests use it after commands that may
    // shift lines, and take -1 as proof that a clip has left the list.
    int LineTitled(const std::string& title) {
        const std::vector<std::string> titles = LineTitles();
        const auto line = std::find(titles.begin(), titles.end(), title);
        return line == titles.end() ? -1 : static_cast<int>(line - titles.begin());
    }
    std::string EntryTextOfLine(int line) {
        // A line's data is the index of its clip in clips.entries, which need not equal the line
        // number. A negative index means the line has no entry and gives an empty text.
        const int entry = controls().clipModel->LineData(line);
        return entry < 0 ? std::string()
                         : app().clips.entries[static_cast<std::size_t>(entry)].text();
    }
    std::string PanelText() { return controls().textEditor->toPlainText().toStdString(); }
    std::vector<std::string> Messages() { return home.dialogs.Texts(); }
    std::string Active() { return app().state.activeSet; }

    // "one" (oldest, last line) to "five" (newest, line 0).
    void AddFiveClips() {
        AddClipsAndLoad({{"one"}, {"two"}, {"three"}, {"four"}, {"five"}});
        ASSERT_EQ(LineTitles(), (std::vector<std::string>{"five", "four", "three", "two", "one"}));
    }
};

TEST_F(ClipEditingTest, SelectedClipsAreMovedCopiedOrTrashedAndTheListFollowsTheDatabase) {
    // The titles in listed run from the top line down, while inTarget and inTrash run from the
    // oldest key to the newest.
    struct Case {
        const char* name;
        Command command;
        std::vector<std::string> listed;
        std::vector<std::string> inTarget;
        std::vector<std::string> inTrash;
    };
    const std::vector<Case> cases = {
        // Moved rows keep their keys; copies are made from the top line down.
        {"move", Command::MoveToTarget, {"four", "two"}, {"one", "three", "five"}, {}},
        {"copy",
         Command::CopyToTarget,
         {"five", "four", "three", "two", "one"},
         {"five", "three", "one"},
         {}},
        {"trash", Command::DeleteClips, {"four", "two"}, {}, {"one", "three", "five"}},
    };
    // One target serves all cases: the deletes between them empty cTbl but do not close the target
    // set.
    OpenTarget("work");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        AddFiveClips();
        SelectLines({0, 2, 4});
        RunCommand(app(), c.command);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(LineTitles(), c.listed);
        EXPECT_EQ(Texts("work"), c.inTarget);
        EXPECT_EQ(Texts(names::trashSet), c.inTrash);
        EXPECT_EQ(Status(), "Action Complete");
        EXPECT_EQ(app().state.removedCount, 0);
        // The list is what a fresh load of the set shows.
        const std::vector<std::string> shown = LineTitles();
        // A reload builds the list from the rows again. If the command had changed only the list
        // or only the database, the two title lists would differ.
        app().repository.LoadActiveSet();
        EXPECT_EQ(LineTitles(), shown);
        app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app()));
        // Dialogs pile up in shown, and the next case begins by expecting that none was raised.
        home.dialogs.shown.clear();
    }
}

// With both lines moved no neighbour is left to show, so the lines, the entries behind them and
// the text panel must all end up empty. An entry left behind would belong to a clip that is now in
// another set.
TEST_F(ClipEditingTest, MovingEveryLineEmptiesTheListAndTheViewer) {
    AddClipsAndLoad({{"a"}, {"b"}});
    OpenTarget("work");
    SelectLines({0, 1});
    Click(ButtonId::MoveToTarget);
    EXPECT_EQ(controls().clipModel->LineCount(), 0);
    EXPECT_TRUE(app().clips.entries.empty());
    EXPECT_EQ(controls().textEditor->toPlainText().toStdString(), "");
    EXPECT_EQ(Texts("work"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ClipEditingTest, ACopyKeepsTheRichTextThePictureAndEveryOtherColumn) {
    // The length is given because the bytes contain NULs: 15 written characters and the literal's
    // own terminating NUL make 16. Built from the pointer alone, the string would end after 8.
    const std::string picture("\x89PNG\r\n\x1a\n\0\0bytes", 16);
    const test::WritingConnection writes(app());
    // The row is written by SQL so that rich text, picture, date, source and note each have a
    // known value. The two placeholders are the set and the picture, which is bound as a blob to
    // keep its NULs.
    Statement insert = app().sql.Prepare(
        writes,
        "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, cText, cRTF, "
        "cHTML, cImage) VALUES ('2024-05-06  07:08:09', ?, 'Y', 'N', 'Y', 'Writer', 'my note', "
        "'plain', '{\\rtf1 {\\b bold}}', ' ', ?)");
    app().sql.BindText(insert, 1, Active());
    app().sql.BindBlob(insert, 2, picture.data(), static_cast<int>(picture.size()));
    ASSERT_EQ(app().sql.Step(insert), SQLITE_DONE);
    app().sql.Finalize(insert);
    app().repository.LoadActiveSet();
    OpenTarget("work");
    SelectLines({0});
    Click(ButtonId::DupInTarget);

    // Joins the columns into one string so that a single comparison covers them. The picture goes
    // through hex() because Column reads C strings, which would stop at its first NUL.
    const std::string columns =
        "cDate || '|' || cRTFsw || cImageSW || '|' || cSource || '|' || "
        "cNote || '|' || cText || '|' || cRTF || '|' || hex(cImage)";
    ASSERT_EQ(Column(columns, "work").size(), 1u);
    EXPECT_EQ(Column(columns, "work"), Column(columns, Active()));
    // In SQL one NULL makes the whole joined string NULL, which Column reads as empty on both
    // sides and the comparison would accept. Checking the rich text against its literal rules that
    // out.
    EXPECT_EQ(Column("cRTF", "work")[0], "{\\rtf1 {\\b bold}}");
}

// Checks both ways of having no usable target: none open, and the active set itself. Both must
// give the same message and leave all five rows in place. The button without a target is tested
// separately below, where it waits for a set to be clicked.
TEST_F(ClipEditingTest, MoveNeedsATargetOtherThanTheActiveSet) {
    AddFiveClips();
    SelectLines({1});
    // The menu item without an open target set.
    RunCommand(app(), Command::MoveToTarget);
    EXPECT_EQ(Messages(), std::vector<std::string>{"No Valid Target selected for Move"});
    EXPECT_EQ(Texts(Active()).size(), 5u);
    EXPECT_EQ(controls().clipModel->LineCount(), 5);

    // A drop on the active set's own line.
    home.dialogs.shown.clear();
    AddSetsAndList({"work"});
    SelectLines({1});
    DropOn(Active(), false);
    EXPECT_EQ(Messages(), std::vector<std::string>{"No Valid Target selected for Move"});
    EXPECT_EQ(Texts(Active()).size(), 5u);
}

TEST_F(ClipEditingTest, ClipsDroppedOnASetAreMovedOrWithCtrlCopied) {
    AddFiveClips();
    AddSetsAndList({"work"});
    SelectLines({0});
    DropOn("work", true);
    EXPECT_EQ(Texts("work"), std::vector<std::string>{"five"});
    EXPECT_EQ(controls().clipModel->LineCount(), 5);
    SelectLines({1, 2});
    DropOn("work", false);
    EXPECT_EQ(Texts("work"), (std::vector<std::string>{"three", "four", "five"}));
    EXPECT_EQ(LineTitles(), (std::vector<std::string>{"five", "two", "one"}));
    EXPECT_EQ(controls().viewerPanel->currentIndex(), kSetsTab);
}

TEST_F(ClipEditingTest, TransferWithoutAnOpenTargetWaitsForTheSetClickedNext) {
    AddFiveClips();
    AddSetsAndList({"work"});
    SelectLines({3});
    Click(ButtonId::MoveToTarget);
    EXPECT_EQ(Status(), "Select Target");
    EXPECT_EQ(app().state.pendingSetPick, "A");
    SetsList& sets = *controls().setsList;
    // A real click in the middle of the set's row, sent to the viewport, so that the list's own
    // mouse handling completes the transfer.
    QTest::mouseClick(sets.viewport(), Qt::LeftButton, {},
                      sets.visualRect(sets.model()->index(SetLine("work"), 0)).center());
    EXPECT_EQ(Texts("work"), std::vector<std::string>{"two"});
    EXPECT_TRUE(app().state.pendingSetPick.empty());
}

TEST_F(ClipEditingTest, TrashingClipsOfTheTrashSetDeletesThemForGood) {
    // Set before the clips are added, so that they are stored in the trash set and the list loads
    // that set.
    app().state.activeSet = names::trashSet;
    AddClipsAndLoad({{"old"}, {"older"}});
    SelectLines({0});
    Click(ButtonId::MoveToTrash);
    EXPECT_EQ(Texts(names::trashSet), std::vector<std::string>{"old"});
    EXPECT_EQ(LineTitles(), std::vector<std::string>{"old"});
}

// In SQLite, RAISE(ABORT) undoes just the statement that set off the trigger. Rows changed by
// earlier statements of the same command come back only if the command rolls back its transaction,
// which is what the unchanged sets check.
TEST_F(ClipEditingTest, ARefusalMidwayChangesNoRowAndSaysSo) {
    struct Case {
        const char* name;
        Command command;
        const char* trigger;
        const char* said;
    };
    // Moving and trashing change existing rows, so an update trigger stops them; copying adds rows
    // and needs an insert trigger.
    const std::vector<Case> cases = {
        {"move", Command::MoveToTarget, "BEFORE UPDATE", "No clip was moved."},
        {"copy", Command::CopyToTarget, "BEFORE INSERT", "No clip was copied."},
        {"trash", Command::DeleteClips, "BEFORE UPDATE", "No clip was deleted."},
    };
    // The clips are stored before any trigger exists, since the insert trigger would refuse "one"
    // here as well. They serve all three cases because a refused command must leave them as they
    // were.
    AddFiveClips();
    OpenTarget("work");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(app().sql.Execute(std::string("CREATE TRIGGER refuse ") + c.trigger +
                                        " ON cTbl WHEN NEW.cText = 'one' BEGIN SELECT "
                                        "RAISE(ABORT, 'the disk is full'); END",
                                    test::WritingConnection(app())),
                  1);
        // "one" is the last line: two rows have changed before the refusal.
        SelectLines({0, 2, 4});
        RunCommand(app(), c.command);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find("the disk is full"), std::string::npos) << Messages()[0];
        EXPECT_NE(Messages()[0].find(c.said), std::string::npos) << Messages()[0];
        EXPECT_EQ(Status(), "Action Failed");
        EXPECT_EQ(Texts(Active()).size(), 5u);
        EXPECT_TRUE(Texts("work").empty());
        EXPECT_TRUE(Texts(names::trashSet).empty());
        EXPECT_EQ(controls().clipModel->LineCount(), 5);
        // The trigger has to go before the next case creates one of the same name, and before the
        // move after the loop, which takes "one" itself.
        ASSERT_EQ(app().sql.Execute("DROP TRIGGER refuse", test::WritingConnection(app())), 1);
        home.dialogs.shown.clear();
    }
    // The database takes the next change.
    SelectLines({4});
    RunCommand(app(), Command::MoveToTarget);
    EXPECT_EQ(Texts("work"), std::vector<std::string>{"one"});
}

// A line break is added between two pieces only when the first does not already end in one. So
// "abc" and "def" get an LF, "abc\r\n" and "def" are joined as they are, and a break at the end of
// the last piece stays. Both commands run on the same cases and must give the same text.
TEST_F(ClipEditingTest, BothCombineCommandsPutEachPieceOnALineOfItsOwnWithoutDoublingBreaks) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;  // in the order they are joined
        std::string combined;
    };
    const std::vector<Case> cases = {
        {"no breaks", {"abc", "def"}, "abc\ndef"},
        {"a piece ending in LF", {"abc\n", "def"}, "abc\ndef"},
        {"a piece ending in CR LF", {"abc\r\n", "def"}, "abc\r\ndef"},
        {"an empty line of the piece's own stays", {"abc\r\n\r\n", "def"}, "abc\r\n\r\ndef"},
        {"every piece ending in LF", {"first\n", "second\n", "third\n"}, "first\nsecond\nthird\n"},
        {"short pieces", {"d", "b", "a"}, "d\nb\na"},
        {"breaks inside a piece stay", {"x", "y1\ny2\r\n", "z"}, "x\ny1\ny2\r\nz"},
        {"an empty piece adds nothing", {"p", "", "q"}, "p\nq"},
    };
    CollectInFront();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Combine Selected: the pieces as clips, the first on the top line.
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        std::vector<Clip> clips;
        for (auto piece = c.pieces.rbegin(); piece != c.pieces.rend(); ++piece)
            clips.push_back({*piece});
        AddClipsAndLoad(clips);
        std::vector<int> lines;
        for (std::size_t line = 0; line < c.pieces.size(); ++line)
            lines.push_back(static_cast<int>(line));
        SelectLines(lines);
        Click(ButtonId::CombineSelected);
        const std::vector<std::string> texts = Texts(Active());
        // The pieces stay stored and the combined clip is added to them, so there is one row more,
        // and having the newest key it is the last.
        ASSERT_EQ(texts.size(), c.pieces.size() + 1);
        EXPECT_EQ(texts.back(), c.combined);
        EXPECT_EQ(Column("cSource", Active()).back(), "Tessaro Combined");
        EXPECT_EQ(app().state.currentIndex, 0);
        EXPECT_EQ(List().CurrentLine(), 0);
        EXPECT_EQ(LastClipboardText(), c.combined) << "shown and put on the clipboard";
        EXPECT_TRUE(app().capture.combinedText.empty());

        // Combine Captures: the same pieces copied one after the other in another program.
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        // The rows were deleted by SQL, which the list knows nothing of; the reload empties it
        // before the next command.
        app().repository.LoadActiveSet();
        // The first click starts the gathering and the second ends it and stores the result. The
        // copies made in between must not become clips of their own, so the set holds the combined
        // text and nothing else.
        Click(ButtonId::CombineCaptures);
        for (const std::string& piece : c.pieces) CopyElsewhere(piece);
        Click(ButtonId::CombineCaptures);
        EXPECT_EQ(Texts(Active()), std::vector<std::string>{c.combined});
    }
}

TEST_F(ClipEditingTest, CombineRefusesOneLineAndPicturesAndStoresNothing) {
    // From the top the lines are "text b", the picture and "text a". The fourth value, "Y", is
    // what makes the middle clip a picture.
    AddClipsAndLoad({{"text a"}, {"Image 10x10", " ", " ", "Y"}, {"text b"}});
    SelectLines({2});
    Click(ButtonId::CombineSelected);
    EXPECT_EQ(Status(), "Action Failed");
    EXPECT_EQ(Texts(Active()).size(), 3u);

    // One picture among the selected lines is enough to refuse all of them. Its line, number 1,
    // becomes the current one, so the user sees which clip stood in the way.
    SelectLines({0, 1, 2});
    RunCommand(app(), Command::CombineSelectedClips);
    EXPECT_EQ(Status(), "Action Failed");
    EXPECT_EQ(Texts(Active()).size(), 3u);
    EXPECT_EQ(List().CurrentLine(), 1) << "the picture's line is shown";
    EXPECT_TRUE(app().capture.combinedText.empty());

    // Having nothing selected is answered by a message box. The two refusals before it changed
    // only the status text, which is why this message is the only one recorded.
    List().ClearLineSelection();
    Click(ButtonId::CombineSelected);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Unable to detect any selected items, please try again"});
}

TEST_F(ClipEditingTest, SequenceNumbersFollowTheLinesAndAreReplacedOrRemoved) {
    AddClipsAndLoad({{"c", "(>)00990old"}, {"b", " "}, {"a", "first"}});
    const std::vector<std::string> numbered = {"(>)00120old", "(>)00110 ", "(>)00100first"};
    RunCommand(app(), Command::AddSequenceNumbers);
    EXPECT_EQ(Column("cNote", Active()), numbered);
    EXPECT_EQ(Status(), "Sequenced");
    EXPECT_EQ(controls().clipModel->LineText(0, 1), "(>)00100first");
    // An empty note is stored as a single blank, so the row holds the number followed by a blank,
    // while the line shows it without the blank.
    EXPECT_EQ(controls().clipModel->LineText(1, 1), "(>)00110");

    RunCommand(app(), Command::AddSequenceNumbers);
    EXPECT_EQ(Column("cNote", Active()), numbered) << "numbered again, not twice";

    RunCommand(app(), Command::RemoveSequenceNumbers);
    // Removing the number gives back what followed it, including the single blank that stands for
    // an empty note.
    EXPECT_EQ(Column("cNote", Active()), (std::vector<std::string>{"old", " ", "first"}));
    EXPECT_EQ(Status(), "Cleared");
    EXPECT_EQ(controls().clipModel->LineText(0, 1), "first");
}

// Clip c is on the last line, so a and b come before it in line order when the trigger refuses.
// Their notes must be restored in the rows, and the line of a must go on showing "one".
TEST_F(ClipEditingTest, NumberingRefusedMidwayLeavesEveryNoteAsItWas) {
    AddClipsAndLoad({{"c", "three"}, {"b", "two"}, {"a", "one"}});
    ASSERT_EQ(app().sql.Execute("CREATE TRIGGER refuse BEFORE UPDATE OF cNote ON cTbl WHEN "
                                "NEW.cText = 'c' BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                                test::WritingConnection(app())),
              1);
    RunCommand(app(), Command::AddSequenceNumbers);
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Database Note Update Error - Insert failed For Value disk full"});
    EXPECT_EQ(Column("cNote", Active()), (std::vector<std::string>{"three", "two", "one"}));
    EXPECT_EQ(controls().clipModel->LineText(0, 1), "one");
}

TEST_F(ClipEditingTest, SequenceNumbersFollowASortedList) {
    AddClipsAndLoad({{"b"}, {"c"}, {"a"}});
    // Before sorting, the lines are a, c, b from the top; afterwards they are a, b, c. The numbers
    // 00100, 00110 and 00120 follow this order, so b gets 00110 although it has the oldest key.
    controls().clipModel->SortLines(0, 1);
    RunCommand(app(), Command::AddSequenceNumbers);
    EXPECT_EQ(Column("cText || cNote", Active()),
              (std::vector<std::string>{"b(>)00110 ", "c(>)00120 ", "a(>)00100 "}));
}

TEST_F(ClipEditingTest, ANoteIsAskedStoredShownAndTheClipCopied) {
    AddClipsAndLoad({{"older"}, {"clip text", "old note   "}});
    SelectLines({0});
    // The answer is queued before the command runs, because the simulated box takes it while the
    // command is still waiting. An answer of nullopt stands for cancelling.
    home.dialogs.typed.push_back(std::string("new note"));
    RunCommand(app(), Command::EditClipNote);
    ASSERT_EQ(home.dialogs.questions.size(), 1u);
    const TextQuestion& asked = home.dialogs.questions[0];
    EXPECT_EQ(asked.title, "Tessaro");
    EXPECT_EQ(asked.prompt, std::string(25, ' ') + "Enter/Update Note Text - (100 char maximum)");
    // The blanks at the end of the stored note are not offered for editing.
    EXPECT_EQ(asked.defaultText, "old note");
    EXPECT_EQ(asked.limit, 100);
    EXPECT_FALSE(asked.offerOpenUrl);
    EXPECT_EQ(Column("cNote", Active()), (std::vector<std::string>{" ", "new note"}));
    EXPECT_EQ(controls().clipModel->LineText(0, 1), "new note");
    EXPECT_EQ(LastClipboardText(), "clip text");

    // Cancelling gives the old note back: it is stored again and the clip copied all the same.
    home.clipboard.writes.clear();
    home.dialogs.typed.push_back(std::nullopt);
    RunCommand(app(), Command::EditClipNote);
    EXPECT_EQ(Column("cNote", Active()), (std::vector<std::string>{" ", "new note"}));
    EXPECT_EQ(LastClipboardText(), "clip text");

    // Without a note, cancelling stores nothing.
    home.clipboard.writes.clear();
    // The note of "older" is the single blank stored for no note, so cancelling leaves nothing to
    // store and nothing is copied.
    SelectLines({1});
    home.dialogs.typed.push_back(std::nullopt);
    RunCommand(app(), Command::EditClipNote);
    EXPECT_EQ(Column("cNote", Active()), (std::vector<std::string>{" ", "new note"}));
    EXPECT_TRUE(home.clipboard.writes.empty());
}

TEST_F(ClipEditingTest, TheNoteGoesToTheClipItWasAskedForWhateverHappensWhileTheBoxIsOpen) {
    struct Case {
        const char* name;
        std::function<void()> whileAsking;
        std::vector<std::string> notes;  // text=note of every stored clip, oldest first
        std::string copied;              // what the clipboard gets afterwards
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"copies arrive and push the clip down",
         [&] {
             CopyElsewhere("six");
             CopyElsewhere("seven");
         },
         {"one= ", "two= ", "three= ", "four=for four", "five= ", "six= ", "seven= "},
         "four",
         {}},
        {"the clip is gone when the box closes",
         [&] {
             app().sql.Execute("DELETE FROM cTbl WHERE cText = 'four'", test::WritingConnection(app()));
             app().repository.LoadActiveSet();
         },
         {"one= ", "two= ", "three= ", "five= "},
         "",
         {"That clip is no longer in the list; the note was not stored"}},
    };
    CollectInFront();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        AddFiveClips();
        ClickLine(1);
        // Cleared after the click so that the last clipboard text can only come from the note
        // command, or is empty when that copied nothing.
        home.clipboard.writes.clear();
        home.dialogs.shown.clear();
        home.dialogs.whileAsking = c.whileAsking;
        home.dialogs.typed.push_back(std::string("for four"));
        Click(ButtonId::EditNote);
        // The callback belongs to this one box; left in place, it would run again during a later
        // one.
        home.dialogs.whileAsking = nullptr;

        EXPECT_EQ(Column("cText || '=' || cNote", Active()), c.notes);
        EXPECT_EQ(LastClipboardText(), c.copied);
        std::vector<std::string> messages = Messages();
        // The simulated dialogs record the note box in the same list as the messages, so the first
        // entry is taken off before comparing.
        messages.erase(messages.begin());  // the note box itself
        EXPECT_EQ(messages, c.messages);
        if (c.copied.empty()) continue;
        // The clip noted is the one shown, the current line and the only one selected.
        const int line = List().CurrentLine();
        EXPECT_EQ(LineTitle(line), c.copied);
        EXPECT_EQ(controls().clipModel->LineText(line, 1), "for four");
        EXPECT_EQ(List().SelectedLines(), std::vector<int>{line});
        EXPECT_EQ(controls().textEditor->toPlainText().toStdString(), c.copied);
    }
}

// The library writes on a thread of its own and may hold the file's lock for as long as a big
// text or a move of thousands of rows takes. A note stored meanwhile waits for it: it failed
// with "database is locked" once the lock had been held a quarter of a second.
TEST_F(ClipEditingTest, ANoteStoredWhileTheLibraryHoldsTheFileWaitsForItInsteadOfFailing) {
    CollectInFront();
    AddFiveClips();
    ClickLine(1);
    home.dialogs.shown.clear();
    // Set on the library's thread and read on this one, hence atomic. The job holds a reference to
    // it, so it must outlive the job.
    std::atomic<bool> holding{false};
    home.dialogs.whileAsking = [&] {
        app().library.RunJob(SqlLayer::FileOf(app().state.database),
                             [&holding](SqlLayer& sql, Connection database) {
                                 // IMMEDIATE takes SQLite's write lock at once; a plain BEGIN
                                 // would take it only with the first write, and there is none
                                 // here.
                                 sql.Execute("BEGIN IMMEDIATE", database);
                                 holding = true;
                                 // A long write of the library's own, longer than another
                                 // program's lock is waited for.
                                 std::this_thread::sleep_for(std::chrono::milliseconds(700));
                                 sql.Execute("COMMIT", database);
                                 return std::string();
                             });
        // The box may close only when the lock is held, or the note could be stored before there
        // is anything to wait for. The deadline turns a job that never starts into a failure
        // instead of an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!holding && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        ASSERT_TRUE(holding);
    };
    home.dialogs.typed.push_back(std::string("for four"));
    Click(ButtonId::EditNote);
    home.dialogs.whileAsking = nullptr;
    app().collector.Pipeline().SettleStores();

    EXPECT_EQ(Column("cText || '=' || cNote", Active()),
              (std::vector<std::string>{"one= ", "two= ", "three= ", "four=for four", "five= "}));
    std::vector<std::string> messages = Messages();
    messages.erase(messages.begin());  // the note box itself
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(ClipEditingTest, ANoteTheDatabaseRefusesIsNotShownOnTheLine) {
    CollectInFront();
    AddFiveClips();
    // Limited to updates of cNote, the trigger refuses the note itself and leaves other changes to
    // the clips alone.
    ASSERT_EQ(app().sql.Execute("CREATE TRIGGER refuse BEFORE UPDATE OF cNote ON cTbl BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END",
                                test::WritingConnection(app())),
              1);
    ClickLine(1);
    // The title is kept so that the clip can be found again afterwards without relying on its line
    // number.
    const std::string title = LineTitle(1);
    home.dialogs.shown.clear();
    home.dialogs.typed.push_back(std::string("never stored"));
    Click(ButtonId::EditNote);

    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 2u) << "the note box and the refusal";
    EXPECT_NE(messages[1].find("disk full"), std::string::npos) << messages[1];
    const int line = LineTitled(title);
    ASSERT_GE(line, 0);
    EXPECT_EQ(controls().clipModel->LineText(line, 1), "") << "the line shows the stored note";
    EXPECT_EQ(Column("cNote", Active()), std::vector<std::string>(5, " "));
}

TEST_F(ClipEditingTest, TheNoteButtonOpensAWebNoteWithOpenUrl) {
    AddClipsAndLoad({{"page", "https://example.org/a"}, {"plain", "see you"}});
    struct Case {
        int line;
        bool offered;
        std::vector<std::string> opened;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {1, true, {"https://example.org/a"}, {}},
        {0, false, {}, {}},
    };
    for (const Case& c : cases) {
        home.shell.opened.clear();
        home.dialogs.shown.clear();
        home.dialogs.questions.clear();
        SelectLines({c.line});
        // The answer repeats the note the line already has, so the rounds differ only in whether
        // the address is opened.
        home.dialogs.typed.push_back(c.line == 1 ? "https://example.org/a" : "see you");
        home.dialogs.pressOpenUrl = true;
        Click(ButtonId::EditNote);
        ASSERT_EQ(home.dialogs.questions.size(), 1u);
        EXPECT_EQ(home.dialogs.questions[0].offerOpenUrl, c.offered);
        EXPECT_EQ(home.shell.opened, c.opened);
    }
    // The menu item edits the note without opening anything.
    home.shell.opened.clear();
    SelectLines({1});
    home.dialogs.typed.push_back(std::string("https://example.org/a"));
    home.dialogs.pressOpenUrl = true;
    RunCommand(app(), Command::EditClipNote);
    EXPECT_TRUE(home.shell.opened.empty());
}

TEST_F(ClipEditingTest, ReplaceClipStoresTheEditedTextUnderANewKeyOnTheSameLine) {
    const std::string longText(1500, 'x');
    AddClipsAndLoad({{"bottom"}, {longText, "kept note", "Writer"}, {"top"}});
    const std::vector<std::string> keysBefore = Column("cKey", Active());
    ClickLine(1);
    ASSERT_EQ(controls().textEditor->toPlainText().toStdString(), longText);
    controls().textEditor->setPlainText(QStringLiteral("short now"));
    Click(ButtonId::ReplaceClip);

    EXPECT_EQ(Texts(Active()), (std::vector<std::string>{"bottom", "top", "short now"}));
    EXPECT_EQ(Column("cNote || '|' || cSource", Active()).back(), "kept note|Writer");
    EXPECT_EQ(Texts(names::trashSet), std::vector<std::string>{longText});
    EXPECT_EQ(LineTitle(1), "short now");
    EXPECT_EQ(List().CurrentLine(), 1);
    const int entry = controls().clipModel->LineData(1);
    EXPECT_EQ(app().clips.entries[static_cast<std::size_t>(entry)].textWhole(), "Y");
    // The entry must take over the new key. With the old one, the next command on this line would
    // reach the row in the trash.
    EXPECT_EQ(app().clips.entries[static_cast<std::size_t>(entry)].key(),
              Column("cKey", Active()).back());
    EXPECT_NE(Column("cKey", Active()).back(), keysBefore[1]);
}

TEST_F(ClipEditingTest, AfterCutOrReplaceTheEditedClipIsTheOnlySelectedLineAndTheOneTrashedNext) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::string edited;  // the edited clip's text afterwards
    };
    const std::vector<Case> cases = {
        {"cut",
         [&] {
             SelectInPanel(QStringLiteral(" away"));
             Click(ButtonId::Cut);
         },
         "four"},
        {"replace",
         [&] {
             controls().textEditor->setPlainText(QStringLiteral("four edited"));
             Click(ButtonId::ReplaceClip);
         },
         "four edited"},
    };
    CollectInFront();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        AddClipsAndLoad({{"one"}, {"two"}, {"three"}, {"four away"}, {"five"}});
        // The clip put on the clipboard first and then edited: the edit leaves the clipboard to
        // the cut text (or as it was).
        ClickLine(1);
        Click(ButtonId::ClipToClipboard);
        const std::string onClipboard = LastClipboardText();
        ASSERT_EQ(LineTitle(0), "four away");

        c.edit();

        const int line = LineTitled(c.edited);
        ASSERT_GE(line, 0);
        EXPECT_EQ(List().CurrentLine(), line);
        EXPECT_EQ(List().SelectedLines(), std::vector<int>{line});
        EXPECT_EQ(PanelText(), c.edited);
        // A cut puts the removed " away", blank included, on the clipboard; a replace leaves there
        // what ClipToClipboard wrote. The name is compared as a std::string because comparing two
        // char pointers would compare addresses.
        EXPECT_EQ(LastClipboardText(), c.name == std::string("cut") ? " away" : onClipboard);
        // The clip's information and back: still that one line.
        Click(ButtonId::AdditionalInfo);
        Click(ButtonId::AdditionalInfo);
        EXPECT_EQ(List().SelectedLines(), std::vector<int>{line});
        EXPECT_EQ(PanelText(), c.edited);

        // Trashing acts on the selection, so this shows that the edited clip is what is really
        // selected. After a replace the trash already holds "four away", but the edited row has
        // the newer key and is therefore the last.
        Click(ButtonId::MoveToTrash);
        const std::vector<std::string> trashed = Texts(names::trashSet);
        ASSERT_FALSE(trashed.empty());
        EXPECT_EQ(trashed.back(), c.edited);
        EXPECT_EQ(LineTitled(c.edited), -1);
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
    }
}

TEST_F(ClipEditingTest, AnEditTheDatabaseRefusesLeavesTheLineShowingTheStoredText) {
    const auto replace = [&] {
        controls().textEditor->setPlainText(QStringLiteral("keep edited"));
        Click(ButtonId::ReplaceClip);
    };
    const auto cut = [&] {
        SelectInPanel(QStringLiteral(" this"));
        Click(ButtonId::Cut);
    };
    // The edited row is refused, as a full disk refuses it; or it is written and the old row
    // cannot be retired after it (to the trash for a replace, for good for a cut).
    const std::string refuseEditedRow =
        "CREATE TRIGGER refuse BEFORE INSERT ON cTbl WHEN NEW.cText LIKE 'keep%' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END";
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::string trigger;
        std::string edited;  // the edited text, which must not be stored
    };
    // Cutting " this" from "keep this text" leaves "keep text". The first two cases fail when the
    // edited row is inserted, the last two when the old row is to be retired, by then with the
    // edited row already written. That row must disappear again.
    const std::vector<Case> cases = {
        {"replace", replace, refuseEditedRow, "keep edited"},
        {"cut", cut, refuseEditedRow, "keep text"},
        {"replace whose old row cannot go to the trash", replace,
         "CREATE TRIGGER refuse BEFORE UPDATE OF cSet ON cTbl "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         "keep edited"},
        {"cut whose old row cannot be deleted", cut,
         "CREATE TRIGGER refuse BEFORE DELETE ON cTbl BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         "keep text"},
    };
    CollectInFront();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        AddClipsAndLoad({{"older"}, {"keep this text"}, {"newer"}});
        // Created only after the clips are stored, because "keep this text" itself matches 'keep%'
        // and would be refused.
        ASSERT_EQ(app().sql.Execute(c.trigger, test::WritingConnection(app())), 1);
        ClickLine(1);

        c.edit();

        EXPECT_EQ(Status(), "Action Failed");
        const std::vector<std::string> stored = Texts(Active());
        EXPECT_NE(std::find(stored.begin(), stored.end(), "keep this text"), stored.end());
        EXPECT_EQ(std::find(stored.begin(), stored.end(), c.edited), stored.end())
            << "no second row of the clip";
        EXPECT_TRUE(Texts(names::trashSet).empty());
        // Found by title and then checked through the entry, so both the line and the text held
        // behind it must be the stored one.
        const int line = LineTitled("keep this text");
        EXPECT_GE(line, 0) << "the line shows the text that is stored";
        EXPECT_EQ(EntryTextOfLine(line), "keep this text");
        // Dropped before the rows are deleted, since the trigger of the last case would refuse
        // that delete.
        app().sql.Execute("DROP TRIGGER refuse", test::WritingConnection(app()));
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
    }
}

TEST_F(ClipEditingTest, CutOrCopyWhoseClipboardWriteFailsChangesNothingAndSaysSo) {
    // Every capture counts, even of a text stored before, so a capture of the program's own
    // later write would show.
    app().settings.supressDuplicates = "N";
    CollectInFront();
    for (const ButtonId command : {ButtonId::Copy, ButtonId::Cut}) {
        SCOPED_TRACE(command == ButtonId::Cut ? "cut" : "copy");
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        AddClipsAndLoad({{"older"}, {"keep this text"}});
        CopyElsewhere("held by another program");
        // Taken after the other program's copy was captured, so it holds three texts and any
        // capture from here on shows as a difference.
        const std::vector<std::string> before = Texts(Active());
        ClickLine(LineTitled("keep this text"));
        SelectInPanel(QStringLiteral("this"));
        // Refusing begins only after the setup and ends straight after the command, so the one
        // write that fails is that of the cut or copy.
        home.clipboard.refuseWrites = true;

        Click(command);

        home.clipboard.refuseWrites = false;
        EXPECT_EQ(Status(), "Action Failed");
        EXPECT_EQ(Texts(Active()), before);
        EXPECT_EQ(PanelText(), "keep this text");
        EXPECT_EQ(LineTitled("keep this text"), List().CurrentLine());
        EXPECT_EQ(home.clipboard.Text(0).value, "held by another program")
            << "the clipboard keeps what it held";

        // The program's own next write, and the desktop's notice of it, store nothing.
        ClickLine(LineTitled("older"));
        Click(ButtonId::ClipToClipboard);
        ASSERT_EQ(LastClipboardText(), "older");
        // Delivers the desktop's notice of the program's own successful write. It must be
        // recognised as such even though the write before it failed, or "older" would be stored a
        // second time.
        home.viewerChain.ClipboardChanged();
        EXPECT_EQ(Texts(Active()), before);
    }
}

// Checks two refusals in turn: while the clip's information is shown, and with no line selected.
// Neither may touch the stored text, and the messages are compared in the order they were raised.
TEST_F(ClipEditingTest, ReplaceIsRefusedForInformationAndWithoutALine) {
    AddClipsAndLoad({{"only"}});
    ClickLine(0);
    RunCommand(app(), Command::ToggleAdditionalInfo);
    ASSERT_EQ(app().state.infoShown, 1);
    ShowViewerTab(app(), kTextTab);
    Click(ButtonId::ReplaceClip);
    // Back to the clip itself, so that the second refusal can come only from the missing
    // selection.
    RunCommand(app(), Command::ToggleAdditionalInfo);
    ASSERT_EQ(app().state.infoShown, 0);
    List().ClearLineSelection();
    controls().textEditor->setPlainText(QStringLiteral("edited"));
    Click(ButtonId::ReplaceClip);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Sorry, This Clip Information may not be edited/replaced",
                                        "Please select an Item to replace first"}));
    EXPECT_EQ(Texts(Active()), std::vector<std::string>{"only"});
}

}  // namespace
}  // namespace tessaro
