// The capture of another program's copy: the stored clip and its list line, the source, the
// exclusion of a program, repeats and duplicates, rich text, web addresses, Combine Captures, and
// owners that do not answer.
#include <QHeaderView>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "CaptureFixture.h"
#include "actions/options/OptionSettings.h"
#include "base/Palette.h"
#include "capture/OfferedRichText.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/options/OptionsWindow.h"

namespace tessaro::test {
namespace {

using ClipboardCapture = CaptureFixture;
using Rows = std::vector<std::vector<std::string>>;

TEST_F(ClipboardCapture, ACopiedTextBecomesOneClipOfTheActiveSetAtTheHeadOfTheList) {
    Copy("first words");
    // The older clip is selected and another tab is in front, so the checks below can tell that
    // the capture itself selects the new line and brings up the text tab.
    controls().clipList->SelectLine(0);
    controls().viewerPanel->setCurrentIndex(kHelpTab);
    Copy("Hello from the editor\nsecond line");

    // The order of the columns fixes the indices used below: 0 is the key, 1 the date, and the
    // values known beforehand start at 2.
    const Rows rows = StoredClips("cKey, cDate, cSet, cRTFsw, cHTMLsw, cImageSW, cSource, cNote");
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<std::string>& row = rows[1];
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d:\\d\\d$"))
                    .match(QString::fromStdString(row[1]))
                    .hasMatch())
        << row[1];
    // The date depends on the clock and was matched by pattern; the rest is compared at once. A
    // clip without a note holds one blank there, not an empty text.
    EXPECT_EQ((std::vector<std::string>(row.begin() + 2, row.end())),
              (std::vector<std::string>{"qv_clips", "N", "N", "N", kEditorTitle, " "}));
    EXPECT_EQ(StoredTexts(),
              (std::vector<std::string>{"first words", "Hello from the editor\nsecond line"}));

    ASSERT_EQ(app().clips.entries.size(), 2u);
    const ClipListEntry& entry = app().clips.entries.back();
    // The entry has to carry the key of the stored row, as the key is what ties a line to its row.
    EXPECT_EQ(entry.key(), row[0]);
    EXPECT_EQ(entry.date(), row[1]);
    EXPECT_EQ(entry.source(), kEditorTitle);
    EXPECT_EQ(entry.textWhole(), "Y");
    ClipListModel& model = *controls().clipModel;
    ASSERT_EQ(model.LineCount(), 2);
    // Compares the 21 characters of the first line and the blank after them; what follows is left
    // open.
    EXPECT_EQ(model.LineText(0, 0).substr(0, 22), "Hello from the editor ");
    EXPECT_EQ(model.LineText(0, 1), kEditorTitle);
    EXPECT_EQ(model.LineText(1, 0).substr(0, 12), "first words ");
    EXPECT_EQ(app().state.currentIndex, 0);
    const QModelIndexList selected = controls().clipList->selectionModel()->selectedRows();
    // Exactly one line may be selected, and selected[0] below needs it to exist.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), 0) << "the new clip's line is selected";
    EXPECT_EQ(controls().viewerPanel->currentIndex(), kTextTab);
    EXPECT_EQ(app().state.captureSuppressed, 0);
}

// The flag is "Y" only below 1000 characters. A text of exactly 1000 gets "N" although the list
// holds it completely, so "N" means that the store has to be asked, not that something is missing.
TEST_F(ClipboardCapture, TheListHoldsTheFirst1000CharactersAndTheStoreTheWholeText) {
    struct Case {
        std::size_t length;
        std::string whole;
        char other;  // keeps the beginnings apart, so no case is a duplicate of another
    };
    // Two-byte letters among one-byte ones: the list cuts characters, not bytes.
    const auto letters = [](std::size_t count, char other) {
        // Even places take the two-byte letter and odd ones the other, so 1000 characters are 1500
        // bytes. A list cut at 1000 bytes would hold far fewer letters and fail the comparison.
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += i % 2 == 0 ? "é" : std::string(1, other);
        return text;
    };
    for (const Case& c : {Case{999, "Y", 'x'}, Case{1000, "N", 'y'}, Case{1500, "N", 'z'}}) {
        const std::string text = letters(c.length, c.other);
        Copy(text);
        const ClipListEntry& entry = app().clips.entries.back();
        EXPECT_EQ(entry.textWhole(), c.whole) << c.length;
        // Builds the expected beginning anew at the shorter length, as cutting the text itself
        // with substr would count bytes.
        EXPECT_EQ(entry.text(), letters(std::min<std::size_t>(c.length, 1000), c.other))
            << c.length;
        EXPECT_EQ(StoredTexts().back(), text) << c.length;
    }
}

TEST_F(ClipboardCapture, TheSourceIsTheTrimmedTitleOrElseTheProgramThatCopied) {
    struct Case {
        std::string title;         // of the foreground window, which runs /opt/front/Front
        std::string ownerProgram;  // of the clipboard owner's window; "" none
        std::string expectedSource;
    };
    // A title that is not blank wins, trimmed and cut to 255 characters. Otherwise the source is
    // the last part of the owner's program path, after a slash or a backslash. The ending .exe is
    // dropped in small letters only, so TOOL.EXE stays whole.
    const std::vector<Case> cases = {
        {"  Report - Writer  ", "", "Report - Writer"},
        {std::string(300, 'T'), "", std::string(255, 'T')},
        {"", "", "Front"},
        {" ", "", "Front"},
        {"", "/opt/tools/Tool.exe", "Tool"},
        {"", "/opt/tools/TOOL.EXE", "TOOL.EXE"},
        {"", "C:\\Programs\\Legacy.exe", "Legacy"},
        {"Titled window", "/opt/tools/Tool.exe", "Titled window"},
    };
    // Each row gets new window and process numbers, so nothing registered for an earlier row is
    // used again.
    WindowId window = 0x700;
    int process = 70;
    for (const Case& c : cases) {
        const WindowId front = ++window;
        AddProgramWindow(front, c.title, ++process, "/opt/front/Front");
        // The front window owns the clipboard unless the row names another program, which then
        // gets an untitled window of its own.
        WindowId owner = front;
        if (!c.ownerProgram.empty()) {
            owner = ++window;
            AddProgramWindow(owner, "", ++process, c.ownerProgram);
        }
        // The window's number keeps the texts apart, so no row is dropped as a repeat of the one
        // before.
        const std::string text = "copied in window " + std::to_string(front);
        home.clipboard.Clear(owner);
        home.clipboard.SetText(text);
        home.windows.foreground = front;
        home.viewerChain.ClipboardChanged();

        EXPECT_EQ(StoredClips("cText, cSource").back(),
                  (std::vector<std::string>{text, c.expectedSource}))
            << c.title << " / " << c.ownerProgram;
    }
}

// A copy equal to the one just before it is dropped under both settings, but a text that returns
// after another one is stored again: a, a, b, a leaves a, b, a. The comparison thus reaches back
// to the latest copy and not through the whole store.
TEST_F(ClipboardCapture, TheSameTextTwiceInARowIsStoredOnceWhateverTheDuplicateSetting) {
    for (const std::string setting : {"Y", "N"}) {
        app().settings.supressDuplicates = setting;
        const std::string a = "text a, duplicates " + setting;
        const std::string b = "text b, duplicates " + setting;
        // Marks where this round's clips begin, since those of the first round stay in the store.
        const std::size_t before = StoredTexts().size();
        for (const std::string& text : {a, a, b, a}) Copy(text);
        const std::vector<std::string> texts = StoredTexts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(before), texts.end()),
                  (std::vector<std::string>{a, b, a}))
            << setting;
        // List and store must grow together; a dropped repeat may not leave a line behind.
        EXPECT_EQ(app().clips.entries.size(), texts.size());
    }
}

TEST_F(ClipboardCapture, WithDuplicatesSuppressedOnlyTheFirst1000CharactersCount) {
    constexpr WindowId kTerminal = 0x610;
    AddProgramWindow(kTerminal, "bash - Terminal", 61, "/usr/bin/xterm");
    struct Case {
        std::string setting;
        WindowId secondWindow;
        bool secondStored;
    };
    // The two copies of a row differ only after character 1000. With "Y" the second is dropped
    // whichever window it comes from; with "N" another source is enough to have it stored.
    const std::vector<Case> cases = {
        {"Y", kEditor, false},
        {"Y", kTerminal, false},
        // Without suppression the same beginning counts only from the same source.
        {"N", kTerminal, true},
    };
    char prefix = 'a';
    for (const Case& c : cases) {
        app().settings.supressDuplicates = c.setting;
        // A new letter for each row gives a new beginning, so a row's first copy is no duplicate
        // of the row before.
        const std::string common(1000, prefix++);
        Copy(common + " first ending", kEditor);
        // Counted after the first copy, so the difference tells about the second alone.
        const std::size_t before = StoredTexts().size();
        Copy(common + " second ending", c.secondWindow);
        EXPECT_EQ(StoredTexts().size(), before + (c.secondStored ? 1 : 0))
            << c.setting << " " << c.secondWindow;
        EXPECT_EQ(app().state.collecting, 1);
    }
}

// Rich text on offer can be read, refused or not wanted. The plain text is stored in all three
// rows; where no rich text is kept, the flag is "N" and the column holds one blank.
TEST_F(ClipboardCapture, RichTextIsStoredWhenWantedAndAFailedReadStoresTheTextAlone) {
    const std::string rtf = "{\\rtf1\\ansi {\\b bold} words}";
    struct Case {
        bool saveHtml;
        bool refused;
        std::string flag;
        std::string storedRtf;
        std::string status;
        QColor back;
    };
    const std::vector<Case> cases = {
        {true, false, "Y", rtf, " Rich Text", palette::colourCyan},
        {true, true, "N", " ", "RTF Failed", palette::colourPaleYellow},
        // Nothing is said of rich text, and what an earlier event said is gone.
        {false, false, "N", " ", app().state.activeSet, palette::colourCyan},
    };
    int number = 0;
    for (const Case& c : cases) {
        // Goes through the option's own action instead of assigning the setting, because the
        // read-ahead scope checked below has to follow the change.
        ApplyOptionCheckBox(app(), kSaveRichText, c.saveHtml);
        // No row expects this text or the blue, so a status that the capture fails to write shows
        // up.
        app().state.statusText = "untouched";
        app().state.statusBack = palette::colourBlue;
        const std::string text = "bold words " + std::to_string(++number);
        home.clipboard.Clear(kEditor);
        home.clipboard.SetText(text);
        home.clipboard.SetRichText(rtf);
        // Refuses this one format, so the plain text can still be read.
        if (c.refused) home.clipboard.refused.insert(ClipboardFormat::RichText);
        // The rich text is read ahead only when it is kept.
        EXPECT_EQ(ReadAhead(), c.saveHtml ? ClipboardReadScope::ContentWithRichText
                                          : ClipboardReadScope::Content)
            << number;
        home.viewerChain.ClipboardChanged();

        EXPECT_EQ(StoredClips("cText, cRTFsw, cRTF").back(),
                  (std::vector<std::string>{text, c.flag, c.storedRtf}))
            << number;
        EXPECT_EQ(app().clips.entries.back().rtfFlag(), c.flag) << number;
        EXPECT_EQ(app().state.statusText, c.status) << number;
        EXPECT_EQ(app().state.statusBack, c.back) << number;
    }
}

// Offered RTF goes before HTML and is stored byte for byte, its closing CR LF included. HTML alone
// is converted. If the conversion yields nothing, the result is that of a refused read: flag "N",
// one blank and "RTF Failed".
TEST_F(ClipboardCapture, ABrowsersHtmlIsKeptAsRichTextAndOfferedRtfIsKeptAsItIs) {
    // The &amp; in the address has to come out as a plain & both in the stored RTF and in the link
    // the panel shows.
    const std::string html =
        "<meta charset='utf-8'><p>Read <a href=\"https://example.org/doc?a=1&amp;b=2\">the "
        "<b>docs</b></a> and <b>more</b></p>";
    const std::string offeredRtf = "{\\rtf1\\ansi {\\i own} rtf\\par}\r\n";
    struct Case {
        const char* what;
        bool saveHtml;
        bool withRtf;
        std::string pageHtml;
        std::string flag;
        std::string status;
    };
    // The page in the last row is kLargestHtmlForRichText letters and the seven characters of its
    // two tags, so it lies just above the limit.
    const std::vector<Case> cases = {
        {"HTML alone", true, false, html, "Y", " Rich Text"},
        {"HTML alone, rich text not kept", false, false, html, "N", app().state.activeSet},
        {"RTF beside the HTML", true, true, html, "Y", " Rich Text"},
        {"HTML that shows no text", true, false, "<p><img src=\"a.png\"></p>", "N", "RTF Failed"},
        {"HTML too large to read in time", true, false,
         "<b>" + std::string(kLargestHtmlForRichText, 'x') + "</b>", "N", "RTF Failed"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app().settings.saveHtml = c.saveHtml;
        app().state.statusText = "untouched";
        // What the browser offers as plain text is the clip's text, whatever the HTML says.
        const std::string text = "Read the docs and more " + std::to_string(++number);
        home.clipboard.Clear(kEditor);
        home.clipboard.SetText(text);
        home.clipboard.SetHtml(c.pageHtml, "https://example.org/page");
        if (c.withRtf) home.clipboard.SetRichText(offeredRtf);
        home.viewerChain.ClipboardChanged();

        const std::vector<std::string> stored = StoredClips("cText, cRTFsw, cRTF").back();
        EXPECT_EQ(stored[0], text);
        EXPECT_EQ(stored[1], c.flag);
        EXPECT_EQ(app().state.statusText, c.status);
        if (c.flag == "N") {
            EXPECT_EQ(stored[2], " ");
        } else if (c.withRtf) {
            EXPECT_EQ(stored[2], offeredRtf);
        } else {
            // Looks for the pieces that matter and leaves the rest of the converted RTF's layout
            // open.
            const std::string& rtf = stored[2];
            EXPECT_NE(rtf.find("{\\field{\\*\\fldinst HYPERLINK "
                               "\"https://example.org/doc?a=1&b=2\"}{\\fldrslt "),
                      std::string::npos)
                << rtf;
            EXPECT_NE(rtf.find("\\b docs"), std::string::npos) << rtf;
            EXPECT_NE(rtf.find("\\b more"), std::string::npos) << rtf;
            // The text panel shows the link as a link and the bold as bold.
            const QTextDocument& shown = *controls().textEditor->document();
            // The row's number is missing here because the panel shows the converted HTML, while
            // cText above holds the plain text with the number.
            EXPECT_EQ(shown.toPlainText().toStdString(), "Read the docs and more");
            bool linkedBold = false;
            // Walks the fragments of the first block, which are runs of one character format. Bold
            // type splits the link, so "docs" is a fragment of its own beside the plain "the " and
            // can be found by its text.
            for (auto it = shown.begin().begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (it.fragment().text() == "docs")
                    linkedBold = format.anchorHref() == "https://example.org/doc?a=1&b=2" &&
                                 format.fontWeight() == QFont::Bold;
            }
            EXPECT_TRUE(linkedBold);
        }
    }
}

TEST_F(ClipboardCapture, ATextTooLargeToKeepIsRefusedWithItsSizeAndCollectingGoesOn) {
    const std::size_t before = StoredTexts().size();
    home.clipboard.Clear(kEditor);
    home.clipboard.SetText("not read");
    // Makes the text report a size of 200 << 20 bytes, which the status shows as 200.0 MB,
    // counting 1024 * 1024 bytes to the MB.
    home.clipboard.tooLarge[ClipboardFormat::Text] = std::uint64_t{200} << 20;
    home.viewerChain.ClipboardChanged();
    EXPECT_EQ(app().state.statusText, "Too large: 200.0 MB");
    EXPECT_EQ(StoredTexts().size(), before);
    EXPECT_EQ(app().state.collecting, 1);

    // The refusal concerns one copy only: the next one must be captured without anything being
    // switched on again.
    Copy("small and kept");
    ASSERT_EQ(StoredTexts().size(), before + 1);
    EXPECT_EQ(StoredTexts().back(), "small and kept");
}

TEST_F(ClipboardCapture, ALargeTextIsStoredWholeAndShownInPartWithoutEditing) {
    std::string large;
    // Adds lines until 3 << 20 bytes are reached, so the text ends a few bytes above that and the
    // notice in the panel gives its size as 3.0 MB.
    for (int line = 0; large.size() < (std::size_t{3} << 20); ++line)
        large += "line " + std::to_string(line) + " of a large copy ü\n";
    Copy(large);
    ASSERT_FALSE(StoredTexts().empty());
    EXPECT_EQ(StoredTexts().back(), large);
    QTextEdit& editor = *controls().textEditor;
    const std::string shown = editor.toPlainText().toStdString();
    // The panel holds only a part of the clip, so typing in it must be impossible; the short copy
    // at the end has to lift this again.
    EXPECT_TRUE(editor.isReadOnly());
    // A wide limit: 256 KB and the notice stay far below it, the whole text does not.
    EXPECT_LT(shown.size(), std::size_t{2} << 20);
    EXPECT_EQ(shown.substr(0, 1000), large.substr(0, 1000));
    EXPECT_NE(shown.find("[Only the first 256 KB of this 3.0 MB text is shown here"),
              std::string::npos);

    Copy("short again");
    EXPECT_FALSE(editor.isReadOnly());
    EXPECT_EQ(editor.toPlainText().toStdString(), "short again");
}

// An address offered with the HTML takes the place of the window's title and is stored with a CR
// LF that the browser did not supply. Without an address the title is used as for other programs.
// The HTML flag stays "N" in both rows.
TEST_F(ClipboardCapture, ABrowserCopyTakesThePageAddressWithItsLineBreakAsSource) {
    struct Case {
        std::string address;  // "" the browser gives none
        std::string source;
    };
    const std::vector<Case> cases = {
        {"https://example.org/articles/42?page=2", "https://example.org/articles/42?page=2\r\n"},
        {"", kEditorTitle},
    };
    for (const Case& c : cases) {
        // Naming the source in the text makes the second copy differ from the first, so it is not
        // dropped as a repeat.
        const std::string text = "quoted paragraph from " + c.source;
        home.clipboard.Clear(kEditor);
        home.clipboard.SetText(text);
        home.clipboard.SetHtml("<p>" + text + "</p>", c.address);
        home.viewerChain.ClipboardChanged();

        EXPECT_EQ(StoredClips("cText, cSource, cHTMLsw").back(),
                  (std::vector<std::string>{text, c.source, "N"}));
        EXPECT_EQ(app().clips.entries.back().source(), c.source);
    }
}

TEST_F(ClipboardCapture, ACapturedLineShowsTheFirst76CharactersOfItsSourceUntilTheNextLoad) {
    // 20 characters and 90 more make 110, well beyond the 76 that a captured line shows.
    const std::string address = "https://example.org/" + std::string(90, 'p');
    home.clipboard.Clear(kEditor);
    home.clipboard.SetText("a long address");
    home.clipboard.SetHtml("<p>a long address</p>", address);
    home.viewerChain.ClipboardChanged();
    EXPECT_EQ(controls().clipModel->LineText(0, 1), address.substr(0, 76));

    // A load shows the whole source of every line again.
    app().repository.LoadActiveSet();
    EXPECT_EQ(controls().clipModel->LineText(0, 1), address + "\r\n");
}

TEST_F(ClipboardCapture, AProgramIsExcludedOnlyByItsExactFileNameAndTheSourceTitle) {
    constexpr WindowId kVault = 0x600;
    AddProgramWindow(kVault, "Passwords - Vault", 60, "/usr/bin/KeePassXC");
    // A window whose program cannot be read.
    constexpr WindowId kLocked = 0x601;
    home.windows.AddWindow(kLocked, {"Locked - Session", 0});
    struct Case {
        std::string omitFrom;
        WindowId copiedIn;
        bool stored;
    };
    // The setting is compared with the bare file name: other capitals, an added .exe or a full
    // path exclude nothing. An empty setting must exclude nothing either, not even the window
    // whose program is unknown and so has no name to compare.
    const std::vector<Case> cases = {
        {"KeePassXC", kVault, false},
        {"keepassxc", kVault, true},
        {"KeePassXC.exe", kVault, true},
        {"/usr/bin/KeePassXC", kVault, true},
        {"", kVault, true},
        {"", kLocked, true},
        // The excluded program is open, but the copy is made elsewhere.
        {"KeePassXC", kEditor, true},
    };
    int number = 0;
    for (const Case& c : cases) {
        app().settings.omitFrom = c.omitFrom;
        // As the options window does when it takes the setting.
        app().collector.Monitor().PublishReadPermissions();
        const std::string text = "secret " + std::to_string(++number);
        const std::size_t before = StoredTexts().size();
        const int passedOn = otherViewer.notifications;
        // Puts the text on the clipboard without announcing it, so that the read-ahead scope can
        // be checked before the capture runs.
        Offer(text, c.copiedIn);
        // Nothing of an excluded program's copy is read, not even ahead of the capture.
        EXPECT_EQ(ReadAhead(), c.stored ? ClipboardReadScope::Content : ClipboardReadScope::Nothing)
            << c.omitFrom;
        home.viewerChain.ClipboardChanged();
        EXPECT_EQ(StoredTexts().size(), before + (c.stored ? 1 : 0)) << c.omitFrom;
        // The next viewer in the chain hears of the change exactly once, whether or not the copy
        // was excluded.
        EXPECT_EQ(otherViewer.notifications, passedOn + 1) << c.omitFrom;
        if (!c.stored) {
            // An excluded copy leaves no trace: the same text copied elsewhere is new.
            Copy(text, kEditor);
            EXPECT_EQ(StoredTexts().back(), text);
        }
    }
}

// A text that is taken in raises combineMode by one, so a, b and c lead from 1 to 4. The pieces
// are joined by a bare LF in one row and one list entry, both of which have to change together.
TEST_F(ClipboardCapture, CombineCapturesJoinsCopiesIntoOneClipAndReportsADuplicate) {
    app().state.combineMode = 1;
    // Starts with nothing collected, so the first piece stands without a line break before it.
    app().capture.combinedText.clear();
    const TrayPicture picture = controls().tray->Picture();

    // Rich text on offer stays out of a combined clip.
    app().settings.saveHtml = true;
    for (const std::string text : {"a", "b", "c"}) {
        home.clipboard.Clear(kEditor);
        home.clipboard.SetText(text);
        home.clipboard.SetRichText("{\\rtf1 " + text + "}");
        home.viewerChain.ClipboardChanged();
    }

    // Compares the whole table, so a second row left by one of the copies would be noticed.
    EXPECT_EQ(StoredClips("cText, cRTFsw, cRTF"), (Rows{{"a\nb\nc", "N", " "}}));
    ASSERT_EQ(app().clips.entries.size(), 1u);
    EXPECT_EQ(app().clips.entries[0].text(), "a\nb\nc");
    EXPECT_EQ(app().clips.entries[0].rtfFlag(), "N");
    EXPECT_EQ(app().clips.entries[0].key(), StoredClips("cKey")[0][0]);
    EXPECT_EQ(controls().clipModel->LineCount(), 1);
    EXPECT_EQ(app().state.combineMode, 4);
    EXPECT_EQ(controls().tray->Picture(), picture) << "combining leaves the tray icon alone";

    // The same first 1000 characters again are a duplicate: reported, and nothing is added.
    const std::string common(1000, 'd');
    Copy(common + "1");
    // Emptied between the two copies, so "Duplicate" can only come from the second.
    app().state.statusText.clear();
    Copy(common + "2");
    EXPECT_EQ(app().state.statusText, "Duplicate");
    EXPECT_EQ(app().state.statusBack, palette::colourCyan);
    // The clip ends in "1": the first long text was joined and the second left no trace.
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"a\nb\nc\n" + common + "1"});
    EXPECT_EQ(app().clips.entries.size(), 1u);
}

TEST_F(ClipboardCapture, AnOwnerThatDoesNotAnswerIsGivenUpOnAndLaterCopiesStillCount) {
    home.clipboard.Clear(kEditor);
    home.clipboard.SetText("never handed over");
    home.clipboard.silent = true;
    home.viewerChain.ClipboardChanged();

    EXPECT_TRUE(StoredTexts().empty());
    EXPECT_EQ(otherViewer.notifications, 2);  // its own join, then this change
    // At least one read must have been tried, or the loop below would check nothing.
    ASSERT_FALSE(home.clipboard.deadlines.empty());
    for (int deadline : home.clipboard.deadlines) EXPECT_LE(deadline, 255);

    home.clipboard.silent = false;
    // The same text again, on purpose: had the failed attempt been remembered as the latest copy,
    // this one would be dropped as a repeat.
    Copy("never handed over");
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"never handed over"});
}

TEST_F(ClipboardCapture, TextThatVanishesBeforeItIsReadShowsClipboardErrorAndRaisesTheWindow) {
    // Minimised first, so the check at the end can tell that the error brings the window back.
    app().mainWindow->showMinimized();
    home.clipboard.Clear(kEditor);
    home.clipboard.SetText("gone too soon");
    // Called just before a read. The owner empties the clipboard when the text's turn comes, so
    // the text was on offer when the change was announced but is gone when it is fetched.
    home.clipboard.beforeRead = [this](std::optional<ClipboardFormat> format) {
        if (format == ClipboardFormat::Text) home.clipboard.Clear(kEditor);
    };
    home.viewerChain.ClipboardChanged();
    home.clipboard.beforeRead = nullptr;

    EXPECT_TRUE(StoredTexts().empty());
    EXPECT_EQ(app().state.statusText, "Clipboard Error");
    EXPECT_EQ(app().state.statusBack, palette::colourRed);
    EXPECT_FALSE(app().mainWindow->isMinimized());
    // As in the test above, its own join and this change: an error must not keep the change from
    // the next viewer.
    EXPECT_EQ(otherViewer.notifications, 2);
}

// The capture puts "charlie" at the head of a list sorted A to Z, so the order is no longer
// sorted. The next click must therefore sort A to Z, where a plain switch of direction would give
// Z to A.
TEST_F(ClipboardCapture, AfterACaptureTheNextClickOnTheSortedColumnSortsAToZAgain) {
    Copy("bravo");
    Copy("alpha");
    QHeaderView& titles = *controls().clipList->horizontalHeader();
    const QPoint firstTitle(titles.sectionPosition(0) + 5, titles.height() / 2);
    auto firstWords = [this] {
        std::vector<std::string> words;
        for (int line = 0; line < controls().clipModel->LineCount(); ++line) {
            const std::string text = controls().clipModel->LineText(line, 0);
            // A line goes on with blanks after the clip's words, so the text is cut at the first
            // one.
            words.push_back(text.substr(0, text.find(' ')));
        }
        return words;
    };
    // The click goes to the viewport, as that is the widget of a Qt header that takes mouse
    // events.
    QTest::mouseClick(titles.viewport(), Qt::LeftButton, {}, firstTitle);
    ASSERT_EQ(firstWords(), (std::vector<std::string>{"alpha", "bravo"}));

    Copy("charlie");
    ASSERT_EQ(firstWords(), (std::vector<std::string>{"charlie", "alpha", "bravo"}));
    QTest::mouseClick(titles.viewport(), Qt::LeftButton, {}, firstTitle);
    EXPECT_EQ(firstWords(), (std::vector<std::string>{"alpha", "bravo", "charlie"}));
}

TEST_F(ClipboardCapture, EachStoredCopyPlaysTheCaptureSoundOnlyWhenItIsSwitchedOn) {
    struct Case {
        bool soundOn;
        std::vector<std::string> copies;
        std::size_t sounds;
    };
    const Case cases[] = {
        {true, {"first", "second", "second"}, 2},  // the repeat is not stored, so not heard
        {false, {"third"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundOn);
        app().settings.soundYes = c.soundOn;
        home.sound.played.clear();
        for (const std::string& text : c.copies) Copy(text);
        // Repeats the name as often as a sound is due, so number and file are compared together; 0
        // gives an empty list.
        EXPECT_EQ(home.sound.played,
                  std::vector<std::string>(c.sounds, "qrc:/tessaro/capture.wav"));
    }
}

TEST_F(ClipboardCapture, APasswordManagersSecretIsNeitherStoredNorHeardNorTakenOver) {
    app().settings.soundYes = true;
    // An ordinary copy comes first, so that store, list and tray menu have content in which a
    // change would show.
    Copy("kept copy");
    ASSERT_EQ(StoredTexts(), std::vector<std::string>{"kept copy"});
    const std::vector<std::string> trayBefore = TrayMenuTexts();
    // The ordinary copy has played its sound by now, so the records are emptied and what appears
    // later belongs to the secret.
    home.sound.played.clear();
    home.clipboard.writes.clear();

    home.clipboard.Clear(kEditor);
    home.clipboard.SetText("hunter2");
    home.clipboard.markedSecret = true;
    home.viewerChain.ClipboardChanged();
    // The password manager ends (or clears its copy by quitting): nothing comes back.
    home.clipboard.Clear(0);
    // An owner that goes away is the moment when a kept text could be put back on the clipboard.
    // The empty list of writes below shows that this does not happen for a secret.
    home.clipboardMonitor.ReportOwnerGone();

    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"kept copy"});
    EXPECT_EQ(controls().clipModel->LineCount(), 1);
    EXPECT_EQ(TrayMenuTexts(), trayBefore);
    EXPECT_TRUE(home.sound.played.empty());
    EXPECT_TRUE(home.clipboard.writes.empty());
    EXPECT_EQ(app().state.collecting, 1);
    // A normal copy at the end shows that skipping the secret did not stop the capture.
    Copy("next copy");
    EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"kept copy", "next copy"}));
}

}  // namespace
}  // namespace tessaro::test
