// The clip list: lines newest first with their line data, the second column's note-or-source
// rule, sorting by column titles, reordering by a drop, selection takeover, scrolling while
// dragging, the arrow keys, and the status line.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>

#include "MainWindowFixture.h"
#include "app/events/Dispatch.h"
#include "base/Palette.h"
#include "support/WritingConnection.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/StatusLineWidget.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/ClipListing.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/SetsList.h"
#include "ui/viewer/SelectedClip.h"

namespace tessaro {
namespace {

using namespace palette;

// Tests reach the list by two routes: model() gives the text and line data of a line, list() gives
// the current line, the selection and the scroll position. Line data is the number of the entry
// behind a line. A sort or a drop changes the order of lines but not these numbers, so the tests
// compare them to see which clip went where.
class ClipListTest : public test::MainWindowFixture {
  protected:
    ClipListModel& model() { return *controls().clipModel; }
    ClipListView& list() { return *controls().clipList; }

    std::vector<int> LineData() {
        std::vector<int> data;
        for (int line = 0; line < model().LineCount(); ++line)
            data.push_back(model().LineData(line));
        return data;
    }
    // First characters of each line's first column, in line order.
    std::vector<std::string> FirstWords(int column = 0) {
        std::vector<std::string> words;
        for (int line = 0; line < model().LineCount(); ++line) {
            // Cutting at the first blank drops the padding that fills up a column, but also later
            // words: "a note" gives "a". For a text without a blank, find returns npos and substr
            // keeps it whole.
            const std::string text = model().LineText(line, column);
            words.push_back(text.substr(0, text.find(' ')));
        }
        return words;
    }
};

TEST_F(ClipListTest, NewestClipComesFirstAndEachLineKeepsItsEntry) {
    StartWithEmptySet();
    AddClipsAndLoad({{"a"}, {"b"}, {"c"}});
    EXPECT_EQ(FirstWords(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(LineData(), (std::vector<int>{2, 1, 0}));
    // The same number must be reachable through the Qt model that the view holds, under its own
    // role, and not just through LineData().
    EXPECT_EQ(list().model()->index(0, 0).data(ClipListModel::kLineDataRole).toInt(), 2);
    // Titles are padded so the columns line up.
    EXPECT_EQ(model().LineText(0, 0), "c" + std::string(84, ' '));
    EXPECT_EQ(controls().clipCounter->text(), QStringLiteral("3"));
    EXPECT_EQ(list().CurrentLine(), 0);
    // The unsorted title ends in a blank, so the "(sorted)" mark can be put straight after it.
    EXPECT_EQ(model().ColumnTitle(0), "Click 'Clip To Clipboard' or 'doubleclick' to copy. ");
}

TEST_F(ClipListTest, SecondColumnShowsTheNoteOnlyWhenItSortsAfterABlank) {
    struct Case {
        std::string note;
        std::string source;
        std::string shown;
    };
    // The note wins if it sorts after a single blank. A tab (9) comes before a blank (32), so
    // "\tindented" gives way to the source, while " x" is longer than " " and stays, leading blank
    // included. Three blanks count as no note, though a plain comparison would put them after one.
    // The first byte of "Ünïcode" is above 127 and must compare as a large value, not a negative
    // one. Trailing blanks are missing from whichever text is shown.
    const Case cases[] = {
        {"my note  ", "Firefox", "my note"},  {" ", "Firefox   ", "Firefox"},
        {"", "Firefox", "Firefox"},           {"   ", "Firefox", "Firefox"},
        {"\tindented", "Firefox", "Firefox"}, {" x", "Firefox", " x"},
        {"Ünïcode", "Firefox", "Ünïcode"},
    };
    for (const Case& c : cases) {
        ClipListEntry entry;
        entry.Set(ClipListEntry::kNote, c.note);
        entry.Set(ClipListEntry::kSource, c.source);
        EXPECT_EQ(NoteOrSource(entry), c.shown) << "note '" << c.note << "'";
    }
    StartWithEmptySet();
    AddClipsAndLoad({{"noted", "a note", "Terminal"}, {"plain", " ", "Terminal"}});
    EXPECT_EQ(model().LineText(0, 1), "Terminal");
    EXPECT_EQ(model().LineText(1, 1), "a note");
}

TEST_F(ClipListTest, TitleClicksSortEachWayAndMoveTheSuffix) {
    StartWithEmptySet();
    AddClipsAndLoad({{"banana", " ", "zeta"}, {"Apple", " ", "Alpha"}, {"cherry", " ", "mid"}});
    QHeaderView* titles = list().horizontalHeader();

    // The signal is emitted directly, so no window has to be shown. Entries are banana 0, Apple 1,
    // cherry 2, which makes the ascending order 1, 0, 2.
    emit titles->sectionClicked(0);
    EXPECT_EQ(FirstWords(), (std::vector<std::string>{"Apple", "banana", "cherry"}));
    EXPECT_EQ(LineData(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(model().ColumnTitle(0),
              "Click 'Clip To Clipboard' or 'doubleclick' to copy. (sorted)");
    EXPECT_EQ(model().ColumnTitle(1), "Note/Source ");

    emit titles->sectionClicked(0);
    EXPECT_EQ(FirstWords(), (std::vector<std::string>{"cherry", "banana", "Apple"}));

    // The previous click left the first column descending; the first click on the second column
    // sorts ascending and takes the mark with it.
    emit titles->sectionClicked(1);
    EXPECT_EQ(FirstWords(1), (std::vector<std::string>{"Alpha", "mid", "zeta"}));
    EXPECT_EQ(model().ColumnTitle(0), "Click 'Clip To Clipboard' or 'doubleclick' to copy. ");
    EXPECT_EQ(model().ColumnTitle(1), "Note/Source (sorted)");

    // A reload shows the newest first again, with both titles unsorted.
    app().repository.LoadActiveSet();
    // Loading the set again drops the sort order altogether: the lines go back to entry order,
    // newest first.
    EXPECT_EQ(LineData(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(model().ColumnTitle(1), "Note/Source ");
}

TEST_F(ClipListTest, SelectionFollowsItsClipThroughASort) {
    StartWithEmptySet();
    AddClipsAndLoad({{"banana"}, {"apple"}, {"cherry"}});
    list().ClearLineSelection();
    list().SelectLine(1);  // "apple", entry 1
    ASSERT_EQ(model().LineData(1), 1);
    SortByColumn(app(), SortedList::Clips, 0);
    // Both the line and its entry are checked: the current line changes from 1 to 0 while the
    // entry stays 1.
    EXPECT_EQ(list().CurrentLine(), 0);
    EXPECT_EQ(model().LineData(list().CurrentLine()), 1);
    EXPECT_EQ(list().SelectedCount(), 1);
}

TEST_F(ClipListTest, SetsListSortsByTheSameRulesAndMarksTheClipListTitle) {
    StartWithEmptySet();
    SetsList& sets = *controls().setsList;
    sets.ShowSets({{"work", 0}, {"Archive", 0}, {"qv_clips", 0}});
    emit sets.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(sets.SetName(0), "Archive");
    EXPECT_EQ(sets.SetName(2), "work");
    // The mark goes on the clip list's first column title although it was the sets that were
    // sorted.
    EXPECT_EQ(model().ColumnTitle(0),
              "Click 'Clip To Clipboard' or 'doubleclick' to copy. (sorted)");
    emit sets.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(sets.SetName(0), "work");
}

TEST_F(ClipListTest, DroppedLineTakesThePlaceOfTheLineItIsDroppedOn) {
    struct Case {
        int source;
        int target;
        std::vector<int> lineData;
    };
    // Lines start as entries 3, 2, 1, 0.
    const Case cases[] = {
        {0, 2, {2, 1, 3, 0}},   // down: after the target line's old place
        {3, 1, {3, 0, 2, 1}},   // up: before the target line
        {1, -1, {3, 1, 0, 2}},  // below the last line: to the end
        {2, 2, {3, 2, 1, 0}},   // onto itself: nothing moves
    };
    StartWithEmptySet();
    AddClipsAndLoad({{"a"}, {"b"}, {"c"}, {"d"}});
    for (const Case& c : cases) {
        // Refilling restores 3, 2, 1, 0 before each case. Without it the second case would start
        // from the first one's result, 2, 1, 3, 0.
        model().Refill(LineWidths{}, 81);
        DropClipLine(app(), c.source, c.target);
        EXPECT_EQ(LineData(), c.lineData) << c.source << " onto " << c.target;
        EXPECT_EQ(controls().viewerPanel->currentIndex(), kTextTab);
    }
}

// The list's own drag reports reach the program through the window: a drag that starts ends
// Combine Captures and marks the drag, and a line dropped on the list takes its new place with
// its clip shown.
TEST_F(ClipListTest, DragOfTheListsLinesReachesTheProgram) {
    StartWithEmptySet();
    AddClipsAndLoad({{"a"}, {"b"}, {"c"}, {"d"}});
    // A mode other than 0 is set first, so that the 0 checked below can come only from the start
    // of the drag.
    app().state.combineMode = 1;
    emit list().DragStarting(0);
    EXPECT_EQ(app().state.dragActive, 1);
    EXPECT_EQ(app().state.combineMode, 0);

    list().ClearLineSelection();
    list().SelectLine(0);
    // The panel is moved off the text tab beforehand; otherwise the check for kTextTab would hold
    // even if the drop left the panel alone.
    controls().viewerPanel->setCurrentIndex(kSetsTab);
    emit list().LineDropped(0, 2);
    EXPECT_EQ(LineData(), (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(list().CurrentLine(), 2);
    EXPECT_EQ(controls().viewerPanel->currentIndex(), kTextTab);
    EXPECT_EQ(controls().textEditor->toPlainText().toStdString(), "d");
}

TEST_F(ClipListTest, SelectionTakeoverMakesTheLinesEntryCurrent) {
    StartWithEmptySet();
    AddClipsAndLoad({{"a"}, {"b"}, {"c"}});
    list().ClearLineSelection();
    list().SelectLine(2);
    SyncSelection(app());
    EXPECT_EQ(app().state.currentIndex, 2);
    EXPECT_EQ(app().state.currentEntry, 0);
    EXPECT_EQ(app().state.captureSuppressed, 0);

    list().ClearLineSelection();
    SyncSelection(app());
    EXPECT_EQ(app().state.currentIndex, 3) << "no current line: one past the last";
    // With no current line there is no clip to show, and the call reports that with 0; further
    // down it returns 1 once a line is current.
    EXPECT_EQ(ShowClickedClip(app()), 0);

    // Here control runs the other way: SyncSelection takes the list's line into the state, while
    // ReselectCurrentLine puts the state's index back on the list as its one selected line.
    app().state.currentIndex = 1;
    ReselectCurrentLine(app());
    EXPECT_EQ(list().CurrentLine(), 1);
    EXPECT_EQ(list().SelectedCount(), 1);
    EXPECT_EQ(ShowClickedClip(app()), 1);
    EXPECT_EQ(app().state.currentEntry, 1);
}

TEST_F(ClipListTest, DraggingNearTheBottomEdgeScrollsOneLineAndOverTheTitlesBack) {
    StartWithEmptySet();
    std::vector<Clip> clips;
    // Sixty lines are meant to overfill the view, since a list that fits on one page has nowhere
    // to scroll.
    for (int i = 0; i < 60; ++i) clips.push_back({"clip " + std::to_string(i)});
    AddClipsAndLoad(clips);
    // Sizes and the lines per page are real only after the window is shown and its pending events
    // have run, so this comes before any position is computed.
    app().mainWindow->show();
    QApplication::processEvents();
    ClipListView& view = list();
    ASSERT_GT(view.LinesPerPage(), 0);
    ASSERT_EQ(view.TopLine(), 0);

    // Drag positions are global screen coordinates. This one lies 3 pixels above the view's lower
    // edge.
    const QPoint nearBottom = view.mapToGlobal(QPoint(view.width() / 2, view.height() - 3));
    // The last argument is where the lines begin below the column titles, measured inside the
    // view. One call scrolls by at most one line, so the top line goes 0, 1, 2 over two calls.
    ScrollListForDrag(view, nearBottom, view.viewport()->geometry().top());
    EXPECT_EQ(view.TopLine(), 1);
    ScrollListForDrag(view, nearBottom, view.viewport()->geometry().top());
    EXPECT_EQ(view.TopLine(), 2);

    const QPoint middle = view.mapToGlobal(view.rect().center());
    ScrollListForDrag(view, middle, view.viewport()->geometry().top());
    EXPECT_EQ(view.TopLine(), 2);

    // Three pixels below the view's top edge is still over the titles, which scrolls back one
    // line, from 2 to 1.
    const QPoint titles = view.mapToGlobal(QPoint(view.width() / 2, 3));
    ScrollListForDrag(view, titles, view.viewport()->geometry().top());
    EXPECT_EQ(view.TopLine(), 1);
}

TEST_F(ClipListTest, ArrowKeysMoveTheCurrentIndexWithinTheList) {
    StartWithEmptySet();
    // With no lines to move to, the command just reports the empty set.
    Dispatch(app(), Command::LineUp);
    EXPECT_EQ(controls().statusLine->text(), QStringLiteral("Empty Set"));

    AddClipsAndLoad({{"a"}, {"b"}, {"c"}});
    // Moving with an arrow ends a combine under way, so the mode is set before the key and must be
    // 0 after it.
    app().state.combineMode = 2;
    list().ClearLineSelection();
    list().SelectLine(1);
    Dispatch(app(), Command::LineDown);
    EXPECT_EQ(app().state.currentIndex, 2);
    EXPECT_EQ(app().state.combineMode, 0);
    list().ClearLineSelection();
    list().SelectLine(2);
    Dispatch(app(), Command::LineDown);
    EXPECT_EQ(app().state.currentIndex, 2) << "already on the last line";
    Dispatch(app(), Command::LineUp);
    EXPECT_EQ(app().state.currentIndex, 1);
    EXPECT_EQ(app().state.copyOnShow, 0);
    // After the command the status values return to the active set.
    EXPECT_EQ(app().state.statusText, "qv_clips");
}

TEST_F(ClipListTest, StatusLineShowsEachTextInItsColours) {
    StartWithEmptySet();
    struct Case {
        std::string text;
        QColor back;
        QColor fore;
        QString shown;
    };
    // The "Set = " prefix belongs to the exact text "clips"; "clips2" begins the same way and is
    // shown as it is.
    const Case cases[] = {
        {"Action Failed", colourBlue, colourWhite, QStringLiteral("Action Failed")},
        {"Empty Set", colourLightCyan, QColor(0, 0, 255), QStringLiteral("Empty Set")},
        {"Select Target", colourBlack, colourWhite, QStringLiteral("Select Target")},
        {"Duplicate", colourWhite, colourRed, QStringLiteral("Duplicate")},
        {"clips", colourCyan, colourBlack, QStringLiteral("Set = clips")},
        {"clips2", colourCyan, colourBlack, QStringLiteral("clips2")},
    };
    StatusLineWidget& line = *controls().statusLine;
    for (const Case& c : cases) {
        ShowStatusText(app(), c.text, c.back, c.fore);
        EXPECT_EQ(line.text(), c.shown);
        EXPECT_EQ(line.BackColour(), c.back) << c.text;
        EXPECT_EQ(line.TextColour(), c.fore) << c.text;
        EXPECT_TRUE(line.HasOwnColours());
        EXPECT_EQ(line.font(), app().fonts.small);
    }
    // The last case left the line cyan, so a blue background can come only from this call.
    ShowActionFailed(app());
    EXPECT_EQ(line.BackColour(), colourBlue);

    // An empty text clears the line and gives up its own colours, even though colours are passed
    // along.
    ShowStatusText(app(), "", colourRed, colourRed);
    EXPECT_TRUE(line.text().isEmpty());
    EXPECT_FALSE(line.HasOwnColours());

    // A set named "clips" in the status line after an event.
    app().state.activeSet = "clips";
    // The order matters: the first call takes the status values from the active set, the second
    // puts them on the line.
    ResetStatusValues(app());
    ShowStatus(app());
    EXPECT_EQ(line.text(), QStringLiteral("Set = clips"));
}

TEST_F(ClipListTest, ArrowKeysMoveTheSelectionWithTheCurrentLine) {
    StartWithEmptySet();
    AddClipsAndLoad({{"a"}, {"b"}, {"c"}, {"d"}});
    list().ClearLineSelection();
    list().SelectLine(0);
    for (int press = 0; press < 3; ++press) Dispatch(app(), Command::LineDown);
    EXPECT_EQ(list().SelectedCount(), 1);
    EXPECT_EQ(list().CurrentLine(), 3);
    Dispatch(app(), Command::LineUp);
    EXPECT_EQ(list().SelectedCount(), 1);
    EXPECT_EQ(list().CurrentLine(), 2);
}

// A set as big as people keep: the clips "clip number 1" (oldest) to "clip number <count>"
// (newest, line 0), except clip `zebra`, whose text alone starts with a z.
class BigClipListTest : public ClipListTest {
  protected:
    static constexpr int kClips = 20000;
    static constexpr int kZebra = 777;

    // The function returns void because the ASSERT macros leave it with a plain return.
    void StartWithBigSet() {
        StartWithEmptySet();
        // One recursive statement counts i from 1 to 20000 and inserts a row for each value, so
        // the set is built without 20000 separate inserts. The set name is bound to the question
        // mark; the two constants are written into the text.
        ASSERT_EQ(app().sql.ExecuteWithValues(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(kClips) +
                          ") INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, "
                          "cNote, cText) SELECT '2024-01-02  03:04:05', ?, 'N', 'N', 'N', ' ', "
                          "' ', CASE WHEN i = " +
                          std::to_string(kZebra) +
                          " THEN 'zebra crossing' ELSE 'clip number ' || i END FROM n",
                      test::WritingConnection(app()), {app().state.activeSet}),
                  1);
        // The rows went straight into the table, so the list knows nothing of them until the set
        // is loaded.
        app().repository.LoadActiveSet();
        QWidget* window = app().mainWindow.get();
        window->show();
        window->activateWindow();
        // Keyboard focus takes effect only in an active window, so wait for that before giving it
        // to the list.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        list().setFocus();
    }
    static std::string TextOfLine(int line) {
        const int number = kClips - line;
        return number == kZebra ? "zebra crossing" : "clip number " + std::to_string(number);
    }
    std::string PanelText() { return controls().textEditor->toPlainText().toStdString(); }
    bool LineInView(int line) {
        // visualRect gives viewport coordinates, hence the comparison with the viewport's own
        // rectangle. A line cut off at the top or bottom does not count as in view.
        const QRect place = list().visualRect(model().index(line, 0));
        const QRect view = list().viewport()->rect();
        return place.top() >= view.top() && place.bottom() <= view.bottom();
    }
};

TEST_F(BigClipListTest, EveryKeyThatMovesInTheListSelectsShowsAndScrollsToItsLine) {
    StartWithBigSet();
    const int last = kClips - 1;
    const int page = list().LinesPerPage();
    // A page of more than two lines keeps a page step distinguishable from a single step.
    ASSERT_GT(page, 2);
    ASSERT_EQ(list().CurrentLine(), 0);
    struct Press {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Where the key may lead from the line before: a page key goes down or up by at most
        // one page.
        std::function<bool(int from, int to)> leadsTo;
    };
    const auto exactly = [](int line) { return [line](int, int to) { return to == line; }; };
    const auto by = [](int step) { return [step](int from, int to) { return to == from + step; }; };
    const auto pageDown = [page](int from, int to) { return to > from && to <= from + page; };
    const auto pageUp = [page](int from, int to) { return to < from && to >= from - page; };
    // One person's walk through the list, each key from where the one before left the line.
    const Press presses[] = {
        {"Page Down", Qt::Key_PageDown, {}, pageDown},
        {"Page Down again", Qt::Key_PageDown, {}, pageDown},
        {"Down", Qt::Key_Down, {}, by(1)},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, exactly(last)},
        {"Page Up", Qt::Key_PageUp, {}, pageUp},
        {"Up", Qt::Key_Up, {}, by(-1)},
        {"Home", Qt::Key_Home, {}, exactly(0)},
        {"End", Qt::Key_End, {}, exactly(last)},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, exactly(0)},
        {"a letter", Qt::Key_Z, {}, exactly(kClips - kZebra)},
        {"Page Down after the letter", Qt::Key_PageDown, {}, pageDown},
    };
    int line = 0;
    for (const Press& press : presses) {
        SCOPED_TRACE(press.what);
        // The key goes to the list widget itself, so the view's own key handling is tested and not
        // the program's commands.
        QTest::keyClick(&list(), press.key, press.modifiers);
        const int now = list().CurrentLine();
        EXPECT_TRUE(press.leadsTo(line, now)) << "from line " << line << " to line " << now;
        // The line reached becomes the starting point for judging the next key.
        line = now;
        EXPECT_EQ(list().SelectedLines(), std::vector<int>{line}) << "selected with the line";
        EXPECT_TRUE(LineInView(line));
        EXPECT_EQ(PanelText(), TextOfLine(line)) << "the panel shows the line's clip";
        EXPECT_EQ(app().state.currentIndex, line);
    }
    // The clip the panel shows is the one "Clip To Clipboard" puts on the clipboard.
    const std::string shown = PanelText();
    QTest::mouseClick(controls().Button(ButtonId::ClipToClipboard), Qt::LeftButton);
    // Both assertions guard what follows: back() needs a non-empty vector, and the text is an
    // optional that must hold a value before it is read.
    ASSERT_FALSE(home.clipboard.writes.empty());
    ASSERT_TRUE(home.clipboard.writes.back().text.has_value());
    EXPECT_EQ(*home.clipboard.writes.back().text, shown);
    EXPECT_EQ(model().LineText(0, 0).substr(0, shown.size()), shown) << "and to the top";
}

TEST_F(ClipListTest, TabClicksAndColumnSortsReturnTheStatusLineToTheActiveSet) {
    StartWithEmptySet();
    QTabBar& tabs = *controls().viewerPanel->tabBar();
    // On an empty set the Image tab's guard says so; the next event must not bring it back.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(kImageTab).center());
    EXPECT_EQ(app().state.statusText, "qv_clips");
    AddClipsAndLoad({{"b"}, {"a"}});
    // A leftover message is planted so that the check after the click proves the sort replaced it.
    app().state.statusText = "Empty Set";
    QHeaderView& titles = *list().horizontalHeader();
    // A header receives its mouse events on its viewport, so the click is aimed there, 5 pixels
    // into the first title and halfway down.
    QTest::mouseClick(titles.viewport(), Qt::LeftButton, {},
                      QPoint(titles.sectionPosition(0) + 5, titles.height() / 2));
    EXPECT_EQ(app().state.statusText, "qv_clips");
}

}  // namespace
}  // namespace tessaro
