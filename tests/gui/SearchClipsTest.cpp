// Finding and replacing text through the find and replace dialogs, and "Search Clips", driven
// through the dialogs' fields and buttons as a user does: the match rules (case, whole word,
// text past the list's first 1000 characters, rich-text clips searched as plain text), the walk
// down the list, "Cannot find", replacing in the text panel and the one-dialog rule.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "MenuFixture.h"
#include "actions/textpanel/EditorCommands.h"
#include "support/WritingConnection.h"
#include "ui/controls/StatusLineWidget.h"
#include "ui/indicators/PictureButton.h"
#include "ui/search/FindReplaceDialog.h"
#include "ui/viewer/DisplayLines.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/window/HeldDialogs.h"

namespace tessaro {
namespace {

class SearchClipsTest : public test::MenuFixture {
  protected:
    void SetUp() override {
        StartWithEmptySet();
        app().mainWindow->show();
    }

    // Stores a clip in the active set without loading the list; rich text when `rtf` is given.
    void Store(const std::string& text, const std::string& rtf = "") {
        ASSERT_EQ(
            app().sql.ExecuteWithValues(
                "INSERT INTO cTbl (cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote, "
                "cText, cRTF) VALUES ('2024-01-02  03:04:05', ?, ?, 'N', 'N', 'Writer', ' ', "
                "?, ?)",
                test::WritingConnection(app()),
                {app().state.activeSet, rtf.empty() ? "N" : "Y", text, rtf.empty() ? " " : rtf}),
            1);
    }

    FindReplaceDialog* Dialog() { return qobject_cast<FindReplaceDialog*>(FindDialogOf(app())); }
    // Types the text into the dialog's field, sets its options and presses one of its buttons.
    void Press(const char* button, const std::string& findWhat, bool matchCase = false,
               bool wholeWord = false, const std::string& replaceWith = "") {
        FindReplaceDialog* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("findWhat"));
        field->clear();
        QTest::keyClicks(field, QString::fromStdString(findWhat));
        if (auto* replace = dialog->findChild<QLineEdit*>(QStringLiteral("replaceWith"))) {
            replace->clear();
            QTest::keyClicks(replace, QString::fromStdString(replaceWith));
        }
        dialog->findChild<QCheckBox*>(QStringLiteral("matchCase"))->setChecked(matchCase);
        dialog->findChild<QCheckBox*>(QStringLiteral("wholeWord"))->setChecked(wholeWord);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    void CloseDialog() {
        ASSERT_NE(Dialog(), nullptr);
        Dialog()->close();
    }

    QTextEdit& Editor() { return *controls().textEditor; }
    std::string EditorText() { return Editor().toPlainText().toStdString(); }
    std::string Selected() { return Editor().textCursor().selectedText().toStdString(); }
    int SelectionStart() { return Editor().textCursor().selectionStart(); }
    std::vector<std::string> Boxes() {
        std::vector<std::string> boxes;
        for (const auto& box : home.dialogs.shown)
            boxes.push_back(box.kind + "|" + box.title + "|" + box.text);
        return boxes;
    }
    void SearchAllFrom(int line) {
        SelectOnly(line);
        QTest::mouseClick(controls().Button(ButtonId::SearchClips), Qt::LeftButton);
        ASSERT_NE(Dialog(), nullptr);
    }
};

TEST_F(SearchClipsTest, SearchAllStopsOnTheFirstClipFromTheTopThatHoldsTheTextByTheMatchRules) {
    // Lines, newest first: 0 "nothing", 1 "zebras everywhere", 2 a long text with "okapi" past
    // its first 1000 characters, 3 a rich-text clip, 4 "Zebra crossing", 5 a text with the Kelvin
    // sign, whose small form is an ASCII "k".
    Store("\u212Aelvin zebraé");
    Store("Zebra crossing");
    Store("a striped zebra, nothing else", "{\\rtf1\\ansi a striped {\\b zebra}, nothing else}");
    Store(std::string(1500, 'x') + " okapi");
    Store("zebras everywhere");
    Store("nothing");
    app().repository.LoadActiveSet();
    ASSERT_EQ(app().clips.entries[3].textWhole(), "N");

    struct Case {
        const char* word;
        bool matchCase;
        bool wholeWord;
        int line;  // -1: in no clip
        const char* selected;
    };
    const Case cases[] = {
        {"zebra", false, false, 1, "zebra"},
        {"zebra", false, true, 3, "zebra"},
        {"Zebra", true, false, 4, "Zebra"},
        {"ZEBRA", false, true, 3, "zebra"},
        {"ZEBRA", true, false, -1, ""},
        {"ebra", false, true, -1, ""},
        {"okapi", true, true, 2, "okapi"},
        // Only the rich text's own words hold these.
        {"ansi", false, false, -1, ""},
        {"rtf1", false, false, -1, ""},
        {"zebra, nothing", false, false, 3, "zebra, nothing"},
        {"kelvin", false, true, 5, "\u212Aelvin"},
        {"zebraÉ", false, false, 5, "zebraé"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + std::string(c.matchCase ? " case" : "") +
                     (c.wholeWord ? " word" : ""));
        home.dialogs.shown.clear();
        SearchAllFrom(3);
        Press("findNext", c.word, c.matchCase, c.wholeWord);
        if (c.line >= 0) {
            EXPECT_TRUE(Boxes().empty());
            EXPECT_EQ(List().CurrentLine(), c.line);
            EXPECT_EQ(List().SelectedCount(), 1);
            EXPECT_EQ(Selected(), c.selected);
        } else {
            EXPECT_EQ(Boxes(), std::vector<std::string>{"information|Info|Cannot find " +
                                                        std::string(c.word)});
            EXPECT_EQ(List().CurrentLine(), 3);
        }
        // A rich-text clip is searched and shown as its plain text.
        if (c.line == 3) {
            EXPECT_EQ(EditorText(), "a striped zebra, nothing else");
        }
        CloseDialog();
    }
}

TEST_F(SearchClipsTest, FindNextGoesOnInTheClipThenDownTheListAndReturnsToTheStartLineAtTheEnd) {
    AddClipsAndLoad({{"zebra a"}, {"b"}, {"zebra c and zebra"}, {"d"}, {"e"}});
    ASSERT_EQ(LineTitles(),
              (std::vector<std::string>{"e", "d", "zebra c and zebra", "b", "zebra a"}));
    SearchAllFrom(1);
    // The walk starts at the top line whatever line was current.
    EXPECT_EQ(EditorText(), "e");
    EXPECT_EQ(Dialog()->windowTitle().toStdString(), "Find");

    Press("findNext", "zebra");
    EXPECT_EQ(List().CurrentLine(), 2);
    EXPECT_EQ(SelectionStart(), 0);
    Press("findNext", "zebra");
    EXPECT_EQ(List().CurrentLine(), 2);
    EXPECT_EQ(SelectionStart(), 12);
    Press("findNext", "zebra");
    EXPECT_EQ(List().CurrentLine(), 4);
    EXPECT_EQ(EditorText(), "zebra a");
    EXPECT_EQ(Selected(), "zebra");
    EXPECT_TRUE(Boxes().empty());

    Press("findNext", "zebra");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"information|Info|Cannot find zebra"});
    EXPECT_EQ(List().CurrentLine(), 1);
    EXPECT_EQ(List().SelectedCount(), 1);
    EXPECT_EQ(EditorText(), "d");
}

TEST_F(SearchClipsTest, ReplaceChangesTheNextPlaceAndReplaceAllEveryOneThenReplaceClipStoresIt) {
    AddClipsAndLoad({{"banana"}});
    SelectOnly(0);
    RunCommand(app(), Command::FindAndReplace);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->windowTitle().toStdString(), "Replace");

    // Each search starts after the selection: the text just put in is never searched again.
    Press("replaceAll", "a", false, false, "aa");
    EXPECT_EQ(EditorText(), "baanaanaa");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"message||Finished"});

    home.dialogs.shown.clear();
    Editor().moveCursor(QTextCursor::Start);
    Press("replace", "AN", false, false, "-");
    Press("replace", "AN", false, false, "-");
    EXPECT_EQ(EditorText(), "ba-a-aa");
    Press("replace", "an", true, false, "-");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"information|Info|Cannot find an"});
    EXPECT_EQ(EditorText(), "ba-a-aa");
    // Whole words: "b" stands alone nowhere, "a" once.
    home.dialogs.shown.clear();
    Press("replaceAll", "b", false, true, "x");
    EXPECT_EQ(EditorText(), "ba-a-aa");
    Press("replaceAll", "a", false, true, "o");
    EXPECT_EQ(EditorText(), "ba-o-aa");

    // Only the text panel changed until "Replace Clip".
    const auto storedText = [this] {
        Statement statement = app().sql.Prepare(
            app().state.database, "SELECT cText FROM cTbl WHERE cSet = ? ORDER BY cKey DESC");
        app().sql.BindText(statement, 1, app().state.activeSet);
        std::string text = app().sql.Step(statement) == SQLITE_ROW
                               ? app().sql.ColumnText(statement, 0)
                               : std::string();
        app().sql.Finalize(statement);
        return text;
    };
    EXPECT_EQ(storedText(), "banana");
    QTest::mouseClick(controls().Button(ButtonId::ReplaceClip), Qt::LeftButton);
    EXPECT_EQ(storedText(), "ba-o-aa");
}

// A text too long to show whole is shown in part, with a note of the viewer's own below it
// ("[Only the first 256 KB of this ... text is shown here; the clip holds all of it.]"): the
// searches look in the clip's text alone, and replacing never touches the note.
TEST_F(SearchClipsTest, TheNoteBelowALongTextShownInPartIsNeverSearchedOrReplaced) {
    std::string longText = "a first line\n";
    for (int row = 0; longText.size() <= (std::size_t{1} << 20); ++row)
        longText += "row " + std::to_string(row) + " of filler\n";
    longText += "a clip word past the part shown\n";
    Store("the first clip");
    Store(longText);
    Store("nothing here");
    app().repository.LoadActiveSet();
    const auto showLongClip = [this] {
        // What a click on the line does once it cannot become a double-click.
        SelectOnly(1);
        ShowSelectedClip(app());
        ASSERT_TRUE(Editor().isReadOnly());
        ASSERT_NE(EditorText().find("the clip holds all of it"), std::string::npos);
    };

    // "Find" in the long clip: the note's words are in no clip shown.
    showLongClip();
    QTest::mouseClick(controls().Button(ButtonId::Find), Qt::LeftButton);
    for (const char* word : {"shown here", "holds"}) {
        SCOPED_TRACE(word);
        home.dialogs.shown.clear();
        Press("findNext", word);
        EXPECT_EQ(Boxes(),
                  std::vector<std::string>{"information|Info|Cannot find " + std::string(word)});
        EXPECT_EQ(List().CurrentLine(), 1);
    }
    CloseDialog();

    struct Case {
        const char* word;
        std::vector<int> linesFound;  // one per Find Next, until "Cannot find"
    };
    const Case cases[] = {
        // Once in the part shown, once in the note.
        {"first", {1, 2}},
        // In the long clip only past the part shown, and in the note.
        {"clip", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        home.dialogs.shown.clear();
        SearchAllFrom(0);
        for (int line : c.linesFound) {
            Press("findNext", c.word);
            EXPECT_EQ(List().CurrentLine(), line);
            EXPECT_EQ(Selected(), c.word);
            EXPECT_LT(SelectionStart(), 20);
        }
        EXPECT_TRUE(Boxes().empty());
        Press("findNext", c.word);
        EXPECT_EQ(Boxes(),
                  std::vector<std::string>{"information|Info|Cannot find " + std::string(c.word)});
        CloseDialog();
    }

    // The panel of a text shown in part cannot be edited: replacing leaves it as it is, and
    // nothing of the note can reach a clip from it.
    showLongClip();
    const std::string shown = EditorText();
    RunCommand(app(), Command::FindAndReplace);
    for (const char* button : {"replaceAll", "replace"}) {
        SCOPED_TRACE(button);
        showLongClip();
        ASSERT_NE(controls().statusLine->text().toStdString(), "Action Failed");
        home.dialogs.shown.clear();
        Press(button, "first", false, false, "1st");
        // (Compared whole, not shown: a difference of two megabytes is no message.)
        EXPECT_TRUE(EditorText() == shown) << "the panel was changed";
        EXPECT_EQ(controls().statusLine->text().toStdString(), "Action Failed");
        EXPECT_TRUE(Boxes().empty());
    }
    CloseDialog();
    QTest::mouseClick(controls().Button(ButtonId::AddItem), Qt::LeftButton);
    QTest::mouseClick(controls().Button(ButtonId::ReplaceClip), Qt::LeftButton);
    Recordset noted;
    ASSERT_TRUE(
        app().sql.Query("SELECT cKey FROM cTbl WHERE cText LIKE '%the clip holds all of it%'",
                        app().state.database, noted));
    EXPECT_EQ(noted.rows, 0);
    app().sql.FreeRecordset(noted);
}

// A line too long to lay out whole is shown in parts: a word where the panel broke the line is
// found and selected all the same, and what is selected is the word, copied out as it is.
TEST_F(SearchClipsTest, AWordWhereALongLineIsShownBrokenIsFoundAndSelectedWhole) {
    // No blank to break at: the first part ends inside the first "zebra".
    const std::string line = std::string(kDisplayLineLength - 3, 'a') + "zebra" +
                             std::string(kLongestShownLine, 'b') + "zebra";
    Store(line);
    Store("no animals");
    app().repository.LoadActiveSet();
    // What is copied out of the panel goes to the clipboard alone, so the list stays as it is.
    if (app().state.collecting == 1) app().collector.Monitor().ToggleCollecting();
    SearchAllFrom(0);

    const std::vector<std::string> copied = [this] {
        std::vector<std::string> found;
        for (int time = 0; time < 2; ++time) {
            Press("findNext", "zebra");
            EXPECT_EQ(List().CurrentLine(), 1);
            CopyEditorSelection(app());
            found.push_back(home.clipboard.writes.empty() || !home.clipboard.writes.back().text
                                ? std::string()
                                : *home.clipboard.writes.back().text);
        }
        return found;
    }();
    EXPECT_EQ(copied, (std::vector<std::string>{"zebra", "zebra"}));
    const std::vector<int> breaks = DisplayBreaks(*Editor().document());
    ASSERT_FALSE(breaks.empty());
    EXPECT_EQ(breaks[0], kDisplayLineLength + 1) << "the first zebra is shown broken";
    EXPECT_TRUE(Boxes().empty());
    Press("findNext", "zebra");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"information|Info|Cannot find zebra"});
}

TEST_F(SearchClipsTest, OneDialogAtATimeOpensWithTheLastTextsAndTakesAtMost79Characters) {
    AddClipsAndLoad({{"text"}});
    SelectOnly(0);
    RunCommand(app(), Command::SearchText);
    FindReplaceDialog* first = Dialog();
    ASSERT_NE(first, nullptr);
    RunCommand(app(), Command::FindAndReplace);
    RunCommand(app(), Command::SearchAllClips);
    EXPECT_EQ(Dialog(), first);
    EXPECT_EQ(app().mainWindow->findChildren<FindReplaceDialog*>().size(), 1);
    EXPECT_EQ(first->findChild<QLineEdit*>(QStringLiteral("replaceWith")), nullptr);

    auto* field = first->findChild<QLineEdit*>(QStringLiteral("findWhat"));
    QTest::keyClicks(field, QString(100, QLatin1Char('w')));
    EXPECT_EQ(field->text().size(), 79);
    field->setText(QStringLiteral("last"));
    CloseDialog();
    EXPECT_EQ(Dialog(), nullptr);

    RunCommand(app(), Command::FindAndReplace);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->windowTitle().toStdString(), "Replace");
    EXPECT_EQ(Dialog()->findChild<QLineEdit*>(QStringLiteral("findWhat"))->text().toStdString(),
              "last");
    Press("replaceAll", "t", false, false, "T");
    // Escape closes it as Cancel does, and a new one keeps the replace text.
    QTest::keyClick(Dialog(), Qt::Key_Escape);
    EXPECT_EQ(Dialog(), nullptr);
    RunCommand(app(), Command::FindAndReplace);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->findChild<QLineEdit*>(QStringLiteral("replaceWith"))->text().toStdString(),
              "T");
}

}  // namespace
}  // namespace tessaro
