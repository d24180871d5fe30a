// The viewer panels: what a shown clip puts into the text panel, the picture box and onto the
// clipboard, the additional information, and the text panel's cut and paste.

#include <QLabel>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <functional>
#include <map>
#include <set>

#include "ViewerFixture.h"
#include "actions/textpanel/EditorCommands.h"
#include "app/AppActivation.h"
#include "support/HeldDatabase.h"
#include "support/WritingConnection.h"
#include "ui/lists/ClipSelection.h"
#include "ui/viewer/AdditionalInfo.h"
#include "ui/viewer/PictureFit.h"
#include "ui/viewer/TextPanel.h"
#include "ui/viewer/Viewer.h"

namespace tessaro::test {
namespace {

const std::string kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b rich} words\\par}";
// Shares the word "rich" with kRtf but is italic where that one is bold, so the formatting in
// converted HTML tells which of the two clips it came from.
const std::string kOtherRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\i other} rich\\par}";

class ViewerTest : public ViewerFixture {};

TEST_F(ViewerTest, CopyPutsEachKindOfClipOnTheClipboardInItsOwnFormats) {
    StoreAndLoad({{"[Picture 40 x 30]", "", SolidPicture(40, 30, Qt::red)},
                  {"other rich", kOtherRtf},
                  {"rich words", kRtf},
                  {"plain words"}});
    struct Case {
        int line;
        // nullopt means the format must be missing from the write altogether; an empty string in
        // its place would fail the comparison.
        std::optional<std::string> text;
        std::optional<std::string> rtf;
        bool picture;
    };
    // Two rich clips in a row: each places its own rich text.
    const Case cases[] = {{0, "plain words", std::nullopt, false},
                          {1, "rich words", kRtf, false},
                          {2, "other rich", kOtherRtf, false},
                          {3, std::nullopt, std::nullopt, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The fake keeps every write since the test began, so the count is taken anew each round.
        // Exactly one more afterwards means that all formats of the clip arrived together in a
        // single write.
        const std::size_t before = home.clipboard.writes.size();
        ShowLine(c.line, true);
        ASSERT_EQ(home.clipboard.writes.size(), before + 1);
        const ClipboardContent& written = home.clipboard.writes.back();
        EXPECT_EQ(written.text, c.text);
        EXPECT_EQ(written.rtf, c.rtf);
        // Browsers get the rich text as HTML, with its formatting.
        ASSERT_EQ(written.html.has_value(), c.rtf.has_value());
        if (c.rtf) {
            EXPECT_NE(written.html->find(c.rtf == kRtf ? "font-weight:700" : "font-style:italic"),
                      std::string::npos)
                << *written.html;
        }
        ASSERT_EQ(written.picture.has_value(), c.picture);
        if (c.picture) {
            EXPECT_EQ(written.picture->size(), QSize(40, 30));
        }
        // Must be back at zero after each show, for the picture as well as for text, or the next
        // round would start with a leftover value.
        EXPECT_EQ(app().state.captureSuppressed, 0);
    }
    // Showing without copying leaves the clipboard alone.
    const std::size_t before = home.clipboard.writes.size();
    ShowLine(1, false);
    EXPECT_EQ(home.clipboard.writes.size(), before);
}

TEST_F(ViewerTest, TheTextPanelShowsTheWholeTextOfALongClipAndRichTextFormatted) {
    std::string longText;
    // Grows the text to at least 1500 characters, well past the 1000 that the list entry holds.
    // The closing "END" can only be in the panel if the very last characters were fetched too.
    for (int i = 0; longText.size() < 1500; ++i) longText += "word" + std::to_string(i) + " ";
    longText += "END";
    StoreAndLoad({{"rich words", kRtf}, {longText}});

    // The entry in memory stops at 1000 characters, so a panel that shows the whole text cannot
    // have been filled from the entry alone.
    ASSERT_EQ(app().clips.entries.back().text().size(), 1000u);
    ShowLine(0, false);
    EXPECT_EQ(EditorText(), longText);
    EXPECT_EQ(app().state.shownText, longText);
    EXPECT_EQ(controls().textEditor->palette().color(QPalette::Base), palette::colourCream);
    EXPECT_EQ(CurrentTab(), kTextTab);

    ShowLine(1, false);
    EXPECT_EQ(controls().textEditor->palette().color(QPalette::Base), palette::colourPaleBlue);
    // For a rich clip shownText holds the RTF source, not the visible words; for the plain clip
    // above it held the text itself.
    EXPECT_EQ(app().state.shownText, kRtf);
    QTextCursor atRich(controls().textEditor->document());
    // QTextCursor::charFormat() describes the character before the cursor, so position 2 asks
    // about the "i" of "rich".
    atRich.setPosition(2);  // inside "rich"
    EXPECT_EQ(atRich.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(EditorText().substr(0, 10), "rich words");
}

TEST_F(ViewerTest, WithNoSelectedLineAnIndexPastTheLastLineShowsTheLastLine) {
    StoreAndLoad({{"oldest"}, {"middle"}, {"newest"}});
    controls().clipList->ClearLineSelection();
    // Three clips have the indexes 0 to 2, so 3 is one past the end. ShowClip must pull it back to
    // 2, which is the bottom line and therefore the oldest clip.
    app().state.currentIndex = 3;
    app().state.copyOnShow = 0;
    ShowClip(app());
    EXPECT_EQ(app().state.currentIndex, 2);
    EXPECT_EQ(app().capture.capturedText, "oldest");
}

TEST_F(ViewerTest, APictureClipIsFittedIntoThePictureBoxOnTheImageTab) {
    StoreAndLoad({{"[Picture]", "", SolidPicture(1060, 170, Qt::red)}});
    ShowLine(0, false);
    EXPECT_EQ(CurrentTab(), kImageTab);
    EXPECT_EQ(app().state.pictureShown, 1);
    const QImage shown = controls().pictureBox->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(530, 170));
    // At 1060 x 170 the width decides: halved, the picture becomes 530 x 85 and covers rows 43 to
    // 127 of the 170. Row 42 is the last background row above it and row 128 the first below, so a
    // shift by a single row either way is noticed.
    EXPECT_EQ(QColor(shown.pixel(5, 42)), palette::colourLightGrey);
    EXPECT_EQ(QColor(shown.pixel(5, 128)), palette::colourLightGrey);
    // JPEG keeps a solid red close to red.
    EXPECT_GT(QColor(shown.pixel(265, 85)).red(), 200);
    EXPECT_LT(QColor(shown.pixel(265, 85)).green(), 60);
}

TEST_F(ViewerTest, APictureThatCannotBeReadFailsAndLeavesTheClipboardEmptied) {
    StoreAndLoad({{"[Picture]", "", SolidPicture(20, 20, Qt::blue)}});
    // The change goes through a writing connection because the window's own connection refuses
    // writes. It is made after loading, so the list already has the clip and the failure comes
    // when the line is shown.
    ASSERT_EQ(app().sql.Execute("UPDATE cTbl SET cImage = X'FFD8FFE000104A46' WHERE cImageSW = 'Y'",
                                test::WritingConnection(app())),
              1);
    // Copying is asked for on purpose: the failure has to happen in the middle of a clipboard
    // write, after the old content has been removed.
    ShowLine(0, true);
    EXPECT_EQ(app().state.statusText, "Action Failed");
    EXPECT_EQ(app().state.captureSuppressed, 0);
    EXPECT_EQ(app().state.pictureShown, 0);
    // Nothing was placed before the read failed: the clipboard was opened and emptied only.
    ASSERT_FALSE(home.clipboard.writes.empty());
    EXPECT_TRUE(home.clipboard.writes.back().Empty());
}

TEST(FitPicture, ScalesDownToFitAndCentresOnTheBackground) {
    struct Case {
        QSize picture;
        QRect drawn;
    };
    // Each side's offset is half the box minus half the drawn size, in whole numbers. 800 x 600 is
    // limited by its height: 170 / 600 gives a width of 227, and 265 - 113 = 152 is the left edge.
    // 1060 x 170 is limited by its width and becomes 85 high, so its top is 85 - 42 = 43.
    const Case cases[] = {
        {{800, 600}, {152, 0, 227, 170}}, {{1060, 170}, {0, 43, 530, 85}},
        {{100, 50}, {215, 60, 100, 50}},                                  // never enlarged
        {{530, 170}, {0, 0, 530, 170}},   {{2000, 10}, {0, 84, 530, 3}},  // 85 - 3 / 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.width());
        QImage picture(c.picture, QImage::Format_RGB888);
        picture.fill(Qt::black);
        const QImage fitted = FitPicture(picture, 530, 170, palette::colourLightGrey);
        ASSERT_EQ(fitted.size(), QSize(530, 170));
        // Starts as a null rectangle and grows by each black pixel to the bounding box of the
        // picture as drawn. The black source on a grey background makes the two easy to tell
        // apart.
        QRect black;
        for (int y = 0; y < fitted.height(); ++y)
            for (int x = 0; x < fitted.width(); ++x)
                if (QColor(fitted.pixel(x, y)) == QColor(Qt::black)) black |= QRect(x, y, 1, 1);
        EXPECT_EQ(black, c.drawn);
        // The corner shows background exactly when the picture does not start there. Only the 530
        // x 170 picture, which fills the box, covers it.
        EXPECT_EQ(QColor(fitted.pixel(0, 0)) == palette::colourLightGrey,
                  c.drawn.topLeft() != QPoint(0, 0));
    }
}

TEST_F(ViewerTest, AdditionalInformationListsWhatTheClipHas) {
    StoreAndLoad(
        {{"with all", kRtf, QImage(), "https://example.org/page", "my note"}, {"bare text"}});
    struct Case {
        int line;
        std::vector<std::string> lines;
    };
    // One capture time serves both cases, since the fixture's clips carry the same one. Two blanks
    // stand between date and time.
    const std::string date = "DATE CAPTURED: 2024-01-02  03:04:05";
    const Case cases[] = {
        {0,
         {"---------------ADDITIONAL CLIP INFORMATION---------------", "", "CLIP SET IS:  qv_clips",
          date, ""}},
        {1,
         {"---------------ADDITIONAL CLIP INFORMATION---------------", "", "CLIP SET IS:  qv_clips",
          date, "SOURCE OF CLIP: https://example.org/page", "NOTE: my note",
          "CLIP CONTAINS RICH TEXT", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ShowLine(c.line, false);
        ToggleAdditionalInfo(app());
        EXPECT_EQ(app().state.infoShown, 1);
        const QStringList shown = controls().textEditor->toPlainText().split(QChar('\n'));
        std::vector<std::string> lines;
        for (const QString& line : shown) lines.push_back(line.toStdString());
        EXPECT_EQ(lines, c.lines);
        // The header is blue from its second character on; the body is not.
        const QTextBlock header = controls().textEditor->document()->firstBlock();
        QTextCursor at(header);
        at.setPosition(header.position() + 5);
        EXPECT_EQ(at.charFormat().foreground().color(), palette::colourBlue);
        // While the information is shown, both fields hold the panel's content as RTF, even for a
        // clip that is plain text.
        EXPECT_EQ(app().state.shownText, app().state.editedRtf);
        EXPECT_NE(app().state.shownText.find("\\rtf1"), std::string::npos);
        // The second toggle shows the clip again.
        ToggleAdditionalInfo(app());
        EXPECT_EQ(app().state.infoShown, 0);
        EXPECT_EQ(CurrentTab(), kTextTab);
        // The rich clip was stored with the text "with all" but must come back as "rich": the
        // panel is filled from its RTF, not from its text column.
        EXPECT_EQ(EditorText().substr(0, 4), c.line == 0 ? "bare" : "rich");
    }
}

TEST_F(ViewerTest, AdditionalInformationOfAnEmptySetSaysSo) {
    ShowAdditionalInfo(app());
    EXPECT_EQ(EditorText(), "There are no clips available ");
    // The notice does not count as shown information, so the flag stays 0 although the panel's
    // content has changed.
    EXPECT_EQ(app().state.infoShown, 0);
    EXPECT_EQ(app().state.shownText, " ");
    // The toggle only reports the empty set.
    ToggleAdditionalInfo(app());
    EXPECT_EQ(app().state.statusText, "Empty Set");
    EXPECT_EQ(app().state.infoShown, 0);
}

TEST_F(ViewerTest, CutMakesTheCutTextANewClipAndStoresTheRestUnderANewKey) {
    StoreAndLoad({{"older clip"}, {"keep this cut that"}});
    const std::string oldKey = app().clips.entries.back().key();
    ShowLine(0, false);
    // The selection takes the blank after "cut" with it, so the rest closes up to "keep this that"
    // with one blank between its words.
    SelectInEditor(10, 14);  // "cut "

    CutEditorSelection(app());

    EXPECT_EQ(LineText(0), "cut");
    EXPECT_EQ(LineText(1), "keep this that");
    EXPECT_EQ(LineText(2), "older clip");
    // The row keeps the trailing blank of "cut " that the list line does not show. The rest comes
    // last among the rows but second in the list, so a row's place cannot be taken from its line;
    // below, LineData() leads from the line to its entry.
    EXPECT_EQ(StoredClips("cSource, cText, cSet"),
              (std::vector<std::vector<std::string>>{{" ", "older clip", "qv_clips"},
                                                     {"Tessaro edit", "cut ", "qv_clips"},
                                                     {" ", "keep this that", "qv_clips"}}));
    // The edited clip has a new key; its old row is gone, not in the trash set.
    const std::string newKey =
        app().clips.entries[static_cast<std::size_t>(controls().clipModel->LineData(1))].key();
    EXPECT_NE(newKey, oldKey);
    EXPECT_EQ(StoredClips("cKey").size(), 3u);
    ASSERT_FALSE(home.clipboard.writes.empty());
    EXPECT_EQ(home.clipboard.writes.back().text, std::optional<std::string>("cut "));
    EXPECT_EQ(app().capture.keepViewer, 0);
}

TEST_F(ViewerTest, CopyStoresTheSelectionAsANewClipAndLeavesThePanelAlone) {
    struct Case {
        bool collecting;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {true, {"copy part of this", "part"}},
        {false, {"copy part of this"}},  // collecting off: only the clipboard gets it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collecting);
        // The 1 stands for a statement that ran, not for a number of rows: in the second round the
        // table holds the two clips of the first and the result is still 1. Emptying it lets each
        // round compare all stored texts.
        ASSERT_EQ(app().sql.Execute("DELETE FROM cTbl", test::WritingConnection(app())), 1);
        StoreAndLoad({{"copy part of this"}});
        // There is only a switch to flip, and its position carries over between rounds, so it is
        // flipped just when it differs from what the case wants.
        if ((app().state.collecting == 1) != c.collecting)
            app().collector.Monitor().ToggleCollecting();
        ShowLine(0, false);
        SelectInEditor(5, 9);  // "part"

        CopyEditorSelection(app());

        ASSERT_FALSE(home.clipboard.writes.empty());
        EXPECT_EQ(home.clipboard.writes.back().text, std::optional<std::string>("part"));
        EXPECT_EQ(StoredTexts(), c.stored);
        EXPECT_EQ(EditorText(), "copy part of this");
        EXPECT_EQ(app().capture.keepViewer, 0);
        // The desktop's own notice of the write comes later and stores nothing more.
        home.viewerChain.ClipboardChanged();
        // The copied text is already on the clipboard when this notice arrives. Capturing it like
        // a copy from elsewhere would store "part" a second time, or store it at all while
        // collecting is off.
        EXPECT_EQ(StoredTexts(), c.stored);
    }
}

TEST_F(ViewerTest, CutWithoutASelectionChangesNothing) {
    StoreAndLoad({{"nothing selected here"}});
    ShowLine(0, false);
    CutEditorSelection(app());
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"nothing selected here"});
    // The line was shown without copying, so an empty record means that the cut itself did not
    // touch the clipboard either.
    EXPECT_TRUE(home.clipboard.writes.empty());
}

TEST_F(ViewerTest, PasteInsertsABrowsersCopyWithItsFormattingAndLink) {
    StoreAndLoad({{"base"}});
    ShowLine(0, false);
    // Sets up one copy as another program would leave it: Clear starts it empty and each Set call
    // adds a format to it.
    home.clipboard.Clear(kEditor);
    home.clipboard.SetText("the docs ");
    // The plain text on offer has the same words, so only the bold and the link checked below tell
    // that the HTML was the one inserted. The blank stands after the closing tag and must survive
    // the paste, as it separates "docs" from "base".
    home.clipboard.SetHtml(R"(<a href="https://example.org/docs"><b>the docs</b></a> )", "");
    controls().textEditor->moveCursor(QTextCursor::Start);

    PasteIntoEditor(app());

    EXPECT_EQ(EditorText().substr(0, 13), "the docs base");
    QTextCursor at(controls().textEditor->document());
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(at.charFormat().anchorHref(), "https://example.org/docs");
    EXPECT_NE(app().state.editedRtf.find("HYPERLINK \"https://example.org/docs\""),
              std::string::npos);
}

TEST_F(ViewerTest, PasteInsertsRichTextWhenTheClipboardOffersIt) {
    StoreAndLoad({{"base"}});
    ShowLine(0, false);
    home.clipboard.Clear(kEditor);
    home.clipboard.SetText("bold part");
    home.clipboard.SetRichText("{\\rtf1\\ansi {\\b bold} part}");
    controls().textEditor->moveCursor(QTextCursor::Start);

    PasteIntoEditor(app());

    // The pasted text and the old one run together on one line: the paste must not bring a
    // paragraph break of its own.
    EXPECT_EQ(EditorText().substr(0, 13), "bold partbase");
    QTextCursor at(controls().textEditor->document());
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(app().state.editedText.substr(0, 13), "bold partbase");
    EXPECT_NE(app().state.editedRtf.find("\\b"), std::string::npos);
    // Nothing is stored by pasting.
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"base"});
}

TEST_F(ViewerTest, ShowingAClipAfterTheAboutPageEmptiesTheWebPageAgain) {
    StoreAndLoad({{"one"}, {"two"}});
    const std::string page = app().state.userDataFolder + "Tessaro_.htm";
    // The second round shows that the about page comes back in full after a clip has emptied it.
    for (int round = 0; round < 2; ++round) {
        ShowAboutPage(app());
        EXPECT_NE(ReadFile(page).find("Tessaro Homepage"), std::string::npos);
        EXPECT_NE(controls().webView->toPlainText().indexOf(QStringLiteral("Tessaro Homepage")),
                  -1);
        ShowLine(round, false);
        // File and view are checked separately, because a blank view alone would not show that the
        // page on disk had been replaced as well.
        EXPECT_EQ(ReadFile(page), "<body></body>");
        EXPECT_TRUE(controls().webView->toPlainText().isEmpty());
    }
}

TEST_F(ViewerTest, ALinkOfRichTextOpensItsAddressWhenItsTextIsClicked) {
    StoreAndLoad(
        {{"see the manual, not file:///etc/passwd",
          R"({\rtf1\ansi see {\field{\*\fldinst HYPERLINK "https://example.org/manual"})"
          R"({\fldrslt {\ul the manual}}}, not {\field{\*\fldinst HYPERLINK "file:///etc/passwd"})"
          R"({\fldrslt passwd}}\par})"}});
    ShowLine(0, false);
    QTextEdit& editor = *controls().textEditor;
    // The positions used below count in this visible text, where a field contributes its result
    // and not its address: "manual" covers 8 to 13 and "passwd" 20 to 25. The assertion stops the
    // test if the text differs, since the clicks would then land on other words.
    ASSERT_EQ(editor.toPlainText().toStdString(), "see the manual, not passwd");
    const auto clickAt = [&editor](int position) {
        QTextCursor at(editor.document());
        at.setPosition(position);
        // cursorRect() answers in the viewport's coordinates, so the click is sent to the viewport
        // and not to the editor around it.
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, editor.cursorRect(at).center());
    };
    struct Case {
        int position;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {10, {"https://example.org/manual"}},  // inside "manual"
        {2, {}},                               // "see"
        {23, {}},                              // "passwd": no web address
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        home.shell.opened.clear();
        clickAt(c.position);
        EXPECT_EQ(home.shell.opened, c.opened);
    }
}

TEST_F(ViewerTest, ClickedLinksOpenOnlyWebAddresses) {
    struct Case {
        std::string link;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"https://example.org/a", {"https://example.org/a"}},
        {"www.example.org", {"http://www.example.org"}},
        {"mailto:me@example.org", {"mailto:me@example.org"}},
        {"file:///etc/passwd", {}},
        {"https://example.org/" + std::string(2030, 'a'), {}},  // 2050 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.substr(0, 30));
        home.shell.opened.clear();
        home.dialogs.shown.clear();
        OpenClickedLink(app(), c.link);
        EXPECT_EQ(home.shell.opened, c.opened);
        EXPECT_EQ(home.dialogs.shown.size(), c.link.size() > 2048 ? 1u : 0u);
    }
}

TEST_F(ViewerTest, TheTextPanelsClipboardKeysAreTheProgramsCommands) {
    StoreAndLoad({{"older clip"}, {"keep this cut that"}});
    ShowLine(0, false);
    QTextEdit& editor = *controls().textEditor;
    QTextCursor selection(editor.document());
    selection.setPosition(10);
    selection.setPosition(14, QTextCursor::KeepAnchor);
    editor.setTextCursor(selection);
    // Qt's own cut would only take the words out of the panel. The new line "cut" and the
    // shortened line below it show that the key reached the program's command instead.
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(LineText(0), "cut");
    EXPECT_EQ(LineText(1), "keep this that");

    // Paste reads the program's own clipboard reader (here the fake), never Qt's clipboard.
    ShowLine(1, false);
    home.clipboard.Clear(kEditor);
    home.clipboard.SetText("pasted ");
    editor.moveCursor(QTextCursor::Start);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(EditorText(), "pasted keep this that");
}

TEST_F(ViewerTest, ActivationRecoloursTheTextPanelForWhatItShows) {
    StoreAndLoad({{"rich words", kRtf}, {"plain words"}});
    struct Case {
        int line;
        bool info;
        QColor background;
    };
    const Case cases[] = {{0, false, palette::colourCream},
                          {1, false, palette::colourPaleBlue},
                          {0, true, palette::colourPaleBlue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ShowLine(c.line, false);
        if (c.info) ToggleAdditionalInfo(app());
        // Paints the panel black first, so the colour found afterwards can only have been set by
        // the activation and not left there by ShowLine.
        SetTextPanelColours(*controls().textEditor, Qt::black);
        OnApplicationActivation(app(), false);
        EXPECT_EQ(controls().textEditor->palette().color(QPalette::Base), c.background);
    }
}

TEST_F(ViewerTest, TheWebViewKeepsLocalPagesAndHandsWebAddressesToTheBrowser) {
    QTextBrowser& view = *controls().webView;
    ShowAboutPage(app());
    const QUrl aboutPage = view.source();
    ASSERT_TRUE(aboutPage.isLocalFile());

    // Emits the signal that a click on a link in the page would send. The source must still be the
    // about page afterwards: the address goes to the browser and the view does not follow it.
    emit view.anchorClicked(QUrl(QStringLiteral("https://www.example.org/help")));
    EXPECT_EQ(home.shell.opened, std::vector<std::string>{"https://www.example.org/help"});
    EXPECT_EQ(view.source(), aboutPage);

    // A local page opens in the view, also from the empty page a shown clip left there; the
    // next clip shown empties the view again.
    WriteFile(app().state.userDataFolder + "other.htm", "<body>another local page</body>");
    StoreAndLoad({{"one"}});
    ASSERT_TRUE(view.toPlainText().isEmpty());
    // A relative name, so it has to be found from the page the view is on, next to it in the user
    // data folder.
    emit view.anchorClicked(QUrl(QStringLiteral("other.htm")));
    // The record was not cleared, so the one entry is still the web address from above and the
    // local page was not handed on.
    EXPECT_EQ(home.shell.opened.size(), 1u);
    EXPECT_NE(view.toPlainText().indexOf(QStringLiteral("another local page")), -1);
    ShowLine(0, false);
    EXPECT_TRUE(view.toPlainText().isEmpty());
}

TEST(TextPanelLinks, FindsTheAddressUnderThePointer) {
    struct Case {
        const char* text;
        int position;
        const char* link;
    };
    // An address ends at the next blank or at the end of the text, so a closing bracket stays part
    // of it while the opening one before www does not. Position 24 in the ftp case is the last of
    // its 25 characters and still counts as inside.
    const Case cases[] = {
        {"see https://example.org/a?b=1 now", 10, "https://example.org/a?b=1"},
        {"see https://example.org/a?b=1 now", 2, ""},
        {"(www.example.org)", 5, "www.example.org)"},
        {"mailto:me@example.org", 0, "mailto:me@example.org"},
        {"plain words only", 3, ""},
        {"ftp://files.example.org/x", 24, "ftp://files.example.org/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const LinkRange link = FindLinkAt(text, c.position);
        EXPECT_EQ(text.mid(link.start, link.length).toStdString(),
                  link.length > 0 ? std::string(c.link) : std::string());
        // The comparison above also passes when no link is found where one was expected, because
        // it then expects an empty text. This line catches that case.
        EXPECT_EQ(link.length > 0, std::string(c.link).size() > 0);
    }
}

TEST_F(ViewerTest, AClipThatCannotBeReadShowsItsInformationAloneInAnEmptiedPanel) {
    StoreAndLoad({{"text of the clip"}});
    ShowLine(0, false);
    {
        // Another program holds the database for itself while the information is asked for.
        test::HeldDatabase held(app().sql, app().state.database, app().settings.databasePath);
        // The hold lasts just for this call; the braces release the database before the panel is
        // looked at.
        ToggleAdditionalInfo(app());
    }
    // Compares the whole panel, so any rest of "text of the clip", which was shown before, would
    // fail the test.
    EXPECT_EQ(EditorText(),
              "---------------ADDITIONAL CLIP INFORMATION---------------\n\n"
              "UNABLE TO OBTAIN CLIP INFORMATION ");
}

// What an earlier view left in the text panel (a rich text's serif font or colour, the blue
// header of the additional information) must not carry over to the plain clips shown after it.
TEST_F(ViewerTest, EachPlainClipIsDrawnInThePanelsOwnFontAndColourWhateverWasShownBefore) {
    // Sets family, colour and size, the three things that drawnIn reports. \fs counts half points,
    // so 40 means 20 points.
    const std::string serifRtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}{\\colortbl;\\red200\\green0"
        "\\blue0;}\\f0\\cf1\\fs40 serif red words\\par}";
    StoreAndLoad({{"plain older"}, {"serif red words", serifRtf}, {"plain newer"}});
    QTextEdit& editor = *controls().textEditor;
    // "family colour size" of every run of characters in the panel.
    const auto drawnIn = [&editor] {
        // A set, so a panel drawn alike throughout gives exactly one entry, and a single run left
        // in a foreign format adds a second.
        std::set<std::string> formats;
        QTextDocument& document = *editor.document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto run = block.begin(); !run.atEnd(); ++run) {
                const QTextCharFormat format = run.fragment().charFormat();
                // A run stores only the font properties set on it; resolve() takes the others from
                // the document's default font, which gives the font really drawn.
                const QFont font = format.font().resolve(document.defaultFont());
                // A run without a foreground of its own is drawn in the palette's text colour.
                // Asking it for its brush would return a default one, whose colour says nothing
                // about the panel.
                const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush)
                                          ? format.foreground().color()
                                          : editor.palette().color(QPalette::Text);
                formats.insert(font.family().toStdString() + " " + colour.name().toStdString() +
                               " " + std::to_string(font.pointSize()));
            }
        return formats;
    };
    // Taken from the program's list font and a fresh palette rather than from the editor, so that
    // a changed editor cannot alter what is expected of it.
    const std::set<std::string> panelDefault = {
        app().fonts.list.family().toStdString() + " " +
        QPalette().color(QPalette::Text).name().toStdString() + " " +
        std::to_string(app().fonts.list.pointSize())};

    struct Case {
        const char* before;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"a rich text in a large red serif font", [&] { ShowLine(1, false); }},
        {"the additional information, then the clip's content again",
         [&] {
             ShowLine(0, false);
             ToggleAdditionalInfo(app());
             ToggleAdditionalInfo(app());  // "Clip Content"
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        c.show();
        for (int line : {2, 0}) {
            SCOPED_TRACE(line);
            ShowLine(line, false);
            EXPECT_EQ(EditorText(), line == 0 ? "plain newer" : "plain older");
            EXPECT_EQ(drawnIn(), panelDefault);
            // What the user types next is in the panel's format too.
            editor.moveCursor(QTextCursor::End);
            // The typed word stays in the panel only. The next ShowLine replaces it, which is why
            // the second case finds both texts without it again.
            editor.insertPlainText(QStringLiteral(" typed"));
            EXPECT_EQ(drawnIn(), panelDefault);
        }
    }
}

TEST_F(ViewerTest, ClearingTheViewerEmptiesTheInMemoryListWithTheLines) {
    StoreAndLoad({{"one"}, {"two"}});
    ShowLine(0, false);
    ClearViewer(app());
    // A line finds its clip through an index into these entries, so lines and entries have to go
    // together.
    EXPECT_TRUE(app().clips.entries.empty());
    EXPECT_EQ(controls().clipModel->LineCount(), 0);
    EXPECT_EQ(EditorText(), "");
}

TEST_F(ViewerTest, ACutWhoseTextIsNotStoredLeavesEveryLineOnItsOwnClip) {
    // The cut text was just put on the clipboard from its own clip: with duplicates suppressed
    // it is not stored again.
    app().settings.supressDuplicates = "Y";
    StoreAndLoad({{"older clip"}, {"keep older clip"}});
    ShowLine(1, true);
    ShowLine(0, false);
    SelectInEditor(5, 15);  // "older clip"

    CutEditorSelection(app());

    ASSERT_EQ(controls().clipModel->LineCount(), 2);
    // Still two lines: the cut adds none, yet the shortened clip has moved to a new row. An index
    // shifted as if a clip had been added would point a line at the wrong entry.
    EXPECT_EQ(LineText(0), "keep");
    EXPECT_EQ(LineText(1), "older clip");
    // Each line's entry names the row that holds what the line shows.
    std::map<std::string, std::string> textOfKey;
    for (const std::vector<std::string>& row : StoredClips("cKey, cText"))
        textOfKey[row[0]] = RightTrimmed(row[1]);
    ASSERT_EQ(textOfKey.size(), 2u);
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        const std::string key =
            app()
                .clips.entries[static_cast<std::size_t>(controls().clipModel->LineData(line))]
                .key();
        // Comes before the lookup because operator[] would quietly add an empty text for a key
        // that is not in the table.
        ASSERT_EQ(textOfKey.count(key), 1u) << "the line keeps a deleted key";
        EXPECT_EQ(textOfKey[key], LineText(line));
    }
}

}  // namespace
}  // namespace tessaro::test
