// Copied texts too large for the window to lay out at once: a line of minified JSON, a text of
// megabytes, a web page's very long address. The text panel and the list show a bounded part,
// while the database, copying back and copying out of the panel keep the whole text; what the
// panel shows is never stored in place of the clip; and the capture holds one copy of the text.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ViewerFixture.h"
#include "actions/textpanel/EditorCommands.h"
#include "rtf/RtfReader.h"
#include "ui/viewer/DisplayLines.h"
#include "ui/viewer/TextPanel.h"
#include "ui/viewer/Viewer.h"

namespace tessaro::test {
namespace {

// One line of minified JSON, as a browser's developer tools copy it.
std::string OneLineJson(std::size_t bytes, const std::string& name = "item") {
    std::string text = "{\"items\":[";
    for (int item = 0; text.size() < bytes; ++item)
        text += "{\"id\":" + std::to_string(item) + ",\"name\":\"" + name + " " +
                std::to_string(item) + "\",\"tags\":[\"a\",\"b\"]},";
    text.resize(bytes);
    return text;
}

std::string ShortLines(std::size_t bytes) {
    std::string text;
    for (int line = 0; text.size() < bytes; ++line)
        text += "line " + std::to_string(line) + " of a large copy\n";
    return text;
}

class BigTextViewTest : public ViewerFixture {
  protected:
    QTextDocument& Document() { return *controls().textEditor->document(); }
    int LongestBlock() {
        int longest = 0;
        for (QTextBlock block = Document().begin(); block.isValid(); block = block.next())
            longest = std::max(longest, block.length() - 1);
        return longest;
    }
    std::string LastBlock() { return Document().lastBlock().text().toStdString(); }
};

constexpr char kBrokenNote[] =
    "[Lines longer than 65536 characters are shown broken into parts here; the clip holds them "
    "whole.]";

TEST_F(BigTextViewTest, ALongLineIsShownInPartsWhileTheClipKeepsItWhole) {
    const std::string longLine = OneLineJson(200 << 10, "\xc3\xbc");  // "ü" in every name
    const std::string crLfLines = "first\r\n" + OneLineJson(100 << 10) + "\r\nlast\r\n";
    const std::string megabytesInOneLine = OneLineJson(std::size_t{3} << 20);
    const std::string justShortEnough = ShortLines(1000) + std::string(kLongestShownLine, 'x');
    struct Case {
        const char* name;
        const std::string& text;
        // What the panel holds of the clip's text, line ends as it makes them; "": the text.
        std::string shownOfClip;
        // The note below it; "": the text is shown as it is, and can be edited.
        std::string note;
    };
    const Case cases[] = {
        {"200 KB in one line", longLine, "", kBrokenNote},
        {"lines ending in CR LF, one too long", crLfLines, "", kBrokenNote},
        {"3 MB in one line", megabytesInOneLine,
         megabytesInOneLine.substr(0, kLongestShownText),
         "[Only the first 256 KB of this 3.0 MB text is shown here, its lines longer than 65536 "
         "characters broken into parts; the clip holds all of it.]"},
        {"a line just short enough", justShortEnough, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Copy(c.text);

        EXPECT_LE(LongestBlock(), kLongestShownLine);
        QTextEdit& editor = *controls().textEditor;
        const std::string& shownOfClip = c.shownOfClip.empty() ? c.text : c.shownOfClip;
        QString expected = QString::fromStdString(shownOfClip);
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // (Compared whole, not shown: a difference of megabytes is no message.)
        EXPECT_TRUE(TextPanelClipText(editor) == expected) << "the panel shows another text";
        EXPECT_EQ(editor.isReadOnly(), !c.note.empty());
        if (c.note.empty()) {
            EXPECT_TRUE(EditorText() == c.text) << "not shown as it is";
        } else {
            EXPECT_TRUE(LastBlock() == c.note) << "the note: " << LastBlock().substr(0, 200);
        }

        ASSERT_FALSE(StoredTexts().empty());
        EXPECT_TRUE(StoredTexts().back() == c.text) << "the stored clip differs";
        ShowLine(0, true);
        ASSERT_FALSE(home.clipboard.writes.empty());
        ASSERT_TRUE(home.clipboard.writes.back().text.has_value());
        EXPECT_TRUE(*home.clipboard.writes.back().text == c.text) << "copied back in part";
        EXPECT_LE(LongestBlock(), kLongestShownLine) << "shown again";
    }
}

TEST_F(BigTextViewTest, CopyingAcrossAPlaceWhereALineIsShownBrokenCopiesTheClipsCharacters) {
    const std::string text = OneLineJson(200 << 10);
    Copy(text);
    const std::vector<int> breaks = DisplayBreaks(Document());
    ASSERT_FALSE(breaks.empty());
    // Ten characters on either side of the first break; the break itself is the panel's own.
    SelectInEditor(breaks[0] - 11, breaks[0] + 10);

    CopyEditorSelection(app());

    const std::string piece = text.substr(static_cast<std::size_t>(breaks[0]) - 11, 20);
    ASSERT_FALSE(home.clipboard.writes.empty());
    EXPECT_EQ(home.clipboard.writes.back().text, piece);
    // The rich text of the copy too holds the line whole.
    ASSERT_TRUE(home.clipboard.writes.back().rtf.has_value());
    EXPECT_EQ(RtfToPlainText(*home.clipboard.writes.back().rtf).toStdString(), piece);
    EXPECT_EQ(StoredTexts().back(), piece);
}

// What the panel shows of such a text is not the clip's text: the panel's commands that would
// change it refuse, so neither the part shown nor the note can take the clip's place.
TEST_F(BigTextViewTest, TheTextOfATextNotShownAsItIsCannotBeEdited) {
    const std::string inPart = ShortLines(std::size_t{3} << 20);
    const std::string inParts = OneLineJson(300 << 10);
    struct Case {
        const char* name;
        const std::string& text;
    };
    for (const Case& c : {Case{"shown in part", inPart}, Case{"a line shown in parts", inParts}}) {
        SCOPED_TRACE(c.name);
        Copy(c.text);
        const std::size_t stored = StoredTexts().size();
        const std::string shown = EditorText();
        struct Command {
            const char* name;
            void (*run)(App&);
        };
        home.clipboard.Clear(kEditor);
        home.clipboard.SetText("pasted over");
        for (const Command& command : {Command{"cut", CutEditorSelection},
                                       Command{"paste", PasteIntoEditor},
                                       Command{"delete", DeleteEditorSelection}}) {
            SCOPED_TRACE(command.name);
            app().state.statusText.clear();
            const std::size_t writes = home.clipboard.writes.size();
            SelectInEditor(5, 25);
            command.run(app());
            EXPECT_EQ(app().state.statusText, "Action Failed");
            EXPECT_TRUE(EditorText() == shown) << "the panel was changed";
            EXPECT_EQ(home.clipboard.writes.size(), writes);
            ASSERT_EQ(StoredTexts().size(), stored);
            EXPECT_TRUE(StoredTexts().back() == c.text) << "the clip was changed";
        }
    }
}

TEST_F(BigTextViewTest, AListLineShowsTheStartOfAVeryLongPageAddress) {
    const std::string address = "https://example.org/?q=" + std::string(300 << 10, 'q');
    home.clipboard.Clear(kEditor);
    home.clipboard.SetText("from a page with a long address");
    home.clipboard.SetHtml("<p>from a page with a long address</p>", address);
    home.viewerChain.ClipboardChanged();
    ASSERT_EQ(StoredClips("cSource").back(), std::vector<std::string>{address + "\r\n"});

    // Loaded lines show their source whole, as far as a line can show it.
    app().repository.LoadActiveSet();
    const std::string shown = controls().clipModel->LineText(0, 1);
    EXPECT_EQ(shown.size(), kLongestNoteOrSourceShown);
    EXPECT_EQ(shown, address.substr(0, shown.size()));
}

// A copied text of megabytes is kept once while the program holds it: the capture, the repeat
// rule, the working clip shown, and the content put back when its owner goes share its bytes.
TEST_F(BigTextViewTest, ACapturedTextIsHeldOnce) {
    Copy(ShortLines(std::size_t{2} << 20));
    const auto bytes = [](const std::string& text) { return text.data(); };
    const char* captured = bytes(app().capture.capturedText);
    EXPECT_EQ(bytes(app().capture.lastSeenText), captured);
    EXPECT_EQ(bytes(app().clips.working.text), captured);
    ASSERT_TRUE(app().capture.storedContent && app().capture.storedContent->text);
    EXPECT_EQ(bytes(*app().capture.storedContent->text), captured);
}

}  // namespace
}  // namespace tessaro::test
