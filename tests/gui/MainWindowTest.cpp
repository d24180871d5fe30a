// The main window: controls at their places, captions and colours after a refresh, the target
// indicators, the short caption set, tooltips, resizing and the close box without a tray host.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

#include "MainWindowFixture.h"
#include "base/Palette.h"
#include "ui/controls/StatusLineWidget.h"
#include "ui/indicators/Indicators.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/SetsList.h"
#include "ui/menus/TrayIcon.h"
#include "ui/window/Tooltips.h"
#include "ui/window/WindowRefresh.h"

namespace tessaro {
namespace {

using namespace palette;

// Tests here start the application with an empty active set, bring it into a state by adding
// clips, writing fields of app().state or clicking widgets, and read the result back from the
// widgets. A test that writes state directly calls RefreshIndicators or RefreshSetButtons before
// it checks, because those calls carry the state to the buttons and indicators. Clicks go through
// the program's own handlers, so the tests that click call no refresh afterwards. ExpectButton is
// the common check: it compares what a button says about itself with the picture it has drawn.
class MainWindowTest : public test::MainWindowFixture {
  protected:
    PictureButton& Button(ButtonId id) { return *controls().Button(id); }

    // The caption, its colours and the picture drawn for them agree.
    void ExpectButton(ButtonId id, const std::string& caption, const QColor& fore,
                      const QColor& back) {
        const PictureButton& button = Button(id);
        // The checks below fail at the same place for all callers, so the trace names the button
        // that was being checked.
        SCOPED_TRACE(button.objectName().toStdString());
        EXPECT_EQ(button.Caption(), caption);
        EXPECT_EQ(button.CaptionColour(), fore);
        EXPECT_EQ(button.BackColour(), back);
        // One picture pixel stands for one button pixel. A picture left over from another button
        // size fails here.
        EXPECT_EQ(button.Picture().size(), button.size());
        // The corner lies outside the centred caption, so it shows the plain background. This
        // catches a button whose colour value was changed without its picture being redrawn.
        EXPECT_EQ(button.Picture().pixelColor(0, 0), back);
    }

    // Both helpers read the palette and not drawn pixels, so they also work while the window has
    // not been shown.
    QColor Background(QWidget* widget) { return widget->palette().color(QPalette::Window); }
    QColor TextColour(QWidget* widget) { return widget->palette().color(QPalette::WindowText); }
};

TEST_F(MainWindowTest, ControlsSitAtTheirPlaces) {
    StartWithEmptySet();
    QWidget* window = app().mainWindow.get();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaro\u2122 Clipboard Assistant"));
    // The places below belong to this client size. The splitter, for example, leaves 700 - 120 -
    // 570 = 10 pixels at its right and 525 - 25 - 470 = 30 below it, the same margins that
    // ContentsFollowTheWindowSize expects at 900 x 700.
    EXPECT_EQ(controls().client->size(), QSize(700, 525));
    // A geometry counts from the control's own parent, so the small offsets of the controls inside
    // the viewer tabs are not window positions. These are also starting places: "webView" begins
    // 180 high, but after a resize it gets the same size as "textEditor".
    const std::pair<const char*, QRect> places[] = {
        {"helpButton", {5, 4, 41, 51}},
        {"activeSetIndicator", {130, 6, 200, 18}},
        {"targetIndicator", {330, 6, 200, 18}},
        {"splitter", {120, 25, 570, 470}},
        {"textEditor", {8, 8, 530, 190}},
        {"pictureBox", {20, 15, 520, 180}},
        {"webView", {20, 10, 530, 180}},
        {"setsList", {20, 15, 280, 180}},
        {"changeActiveSetButton", {345, 28, 142, 18}},
        {"deleteSetButton", {345, 110, 142, 18}},
        {"clipToClipboardButton", {3, 59, 112, 18}},
        {"moveToTrashButton", {3, 140, 112, 18}},
        {"listPasteButton", {3, 239, 112, 18}},
        {"statusLine", {1, 262, 115, 18}},
        {"saveImageButton", {3, 284, 112, 18}},
        {"additionalInfoButton", {3, 446, 112, 18}},
        {"collectingButton", {5, 464, 32, 32}},
        {"collectingIndicator", {40, 474, 64, 20}},
    };
    for (const auto& [name, place] : places) {
        // Controls are found by object name, so renaming an object breaks this test even when
        // nothing has moved.
        QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->geometry(), place) << name;
    }
    // The separator bar starts in the middle; the list has its two titled columns.
    const QList<int> sizes = controls().splitter->sizes();
    // An odd number of pixels cannot be halved, so the two parts may differ by one.
    EXPECT_LE(std::abs(sizes[0] - sizes[1]), 1);
    EXPECT_EQ(controls().clipList->columnWidth(0), 392);
    EXPECT_EQ(controls().clipList->columnWidth(1), 145);
    // The trailing space belongs to the title.
    EXPECT_EQ(controls().clipModel->ColumnTitle(1), "Note/Source ");
    EXPECT_EQ(controls().viewerPanel->count(), 4);
    EXPECT_EQ(controls().viewerPanel->tabText(3), QStringLiteral("Clip Sets"));
    EXPECT_EQ(controls().viewerPanel->tabBar()->height(), 20);
    EXPECT_EQ(controls().helpButton->Picture().size(), QSize(41, 51));
    EXPECT_EQ(controls().collectingButton->Picture().size(), QSize(32, 32));
}

// The dark pixels a field's text adds to the field drawn empty.
int InkOfText(QLineEdit& field, const QString& text) {
    // The empty field is drawn first so that its frame and background cancel out, leaving the
    // pixels changed by the text. The text stays in the field afterwards.
    field.setText(QString());
    // grab() draws the widget into a picture without the window being on screen. Both pictures
    // must have the same size, since the loop reads them at the same coordinates; nothing resizes
    // the field in between.
    const QImage empty = field.grab().toImage();
    field.setText(text);
    const QImage filled = field.grab().toImage();
    int ink = 0;
    for (int y = 0; y < filled.height(); ++y)
        for (int x = 0; x < filled.width(); ++x)
            if (filled.pixel(x, y) != empty.pixel(x, y)) ++ink;
    return ink;
}

TEST_F(MainWindowTest, ClipCounterShowsUpToSixDigitsWhole) {
    StartWithEmptySet();
    QLineEdit& counter = *controls().clipCounter;
    // It ends where the button column ends, between the help button and the indicators.
    EXPECT_EQ(counter.geometry().right(), 111);
    EXPECT_EQ(counter.y(), 5);
    EXPECT_EQ(counter.height(), 18);
    // QRect::right() is the last covered pixel, x + width - 1. The help button at x 5 with width
    // 41 ends at 45, so the counter has to start at 46 or later, and it must end before the active
    // set indicator at 130.
    EXPECT_GT(counter.x(), controls().helpButton->geometry().right());
    EXPECT_LT(counter.geometry().right(), controls().activeSetIndicator->x());
    // The same count in a field with room to spare draws every digit: so must the counter.
    QLineEdit roomy;
    // Font, alignment and height are copied from the counter so that the digits are drawn alike.
    // The width is what differs, and it moves the digits without changing how many pixels they
    // cover.
    roomy.setFont(counter.font());
    roomy.setAlignment(counter.alignment());
    roomy.resize(counter.width() + 200, counter.height());
    for (const QString& count : {QStringLiteral("20003"), QStringLiteral("999999")}) {
        SCOPED_TRACE(count.toStdString());
        const int whole = InkOfText(roomy, count);
        // Without this check a font that draws nothing would give 0 for both fields, and the
        // comparison below would pass without proving anything.
        ASSERT_GT(whole, 0);
        // A digit cut off at the edge of the counter loses pixels, so the counter's number would
        // be lower than the roomy field's.
        EXPECT_EQ(InkOfText(counter, count), whole);
    }
}

TEST_F(MainWindowTest, EmptyListDrawsTheClipButtonsAndTextToolsGrey) {
    StartWithEmptySet();
    // The setting holds the colour as a Windows colour value and the palette holds a QColor, so it
    // is converted before the comparison.
    const QColor windowColour = FromWindowsColour(app().settings.winColor);

    ExpectButton(ButtonId::ClipToClipboard, "Clip To Clipboard", colourDisabledText,
                 colourDisabledBack);
    ExpectButton(ButtonId::EditNote, "Edit Clip 'Note'", colourDisabledText, colourDisabledBack);
    // These captions come from the application's own table, so the loop checks the colours and
    // that the button shows its table entry. The wording itself is checked where a caption is
    // written out.
    for (ButtonId id : {ButtonId::Cut, ButtonId::Copy, ButtonId::Paste, ButtonId::ReplaceClip,
                        ButtonId::Delete, ButtonId::Find, ButtonId::SelectAll})
        ExpectButton(id, app().captions[id], colourDisabledText, colourDisabledBack);
    ExpectButton(ButtonId::SaveImage, "Save Image as File", colourDisabledText, colourDisabledBack);
    EXPECT_EQ(Button(ButtonId::SaveImage).CaptionFont(), app().fonts.small);
    // These buttons keep their live colours although the list is empty, unlike the ones that need
    // a clip.
    ExpectButton(ButtonId::CombineCaptures, "Combine Captures", colourBlack, colourCyan);
    ExpectButton(ButtonId::ListPaste, "Select List Paste", colourBlack, colourCyan);
    ExpectButton(ButtonId::SetActions, "'Set' Actions", colourBlack, colourPaleYellow);
    ExpectButton(ButtonId::AdditionalInfo, "Additional Info", colourBlack, colourPaleBlue);
    // Three of these depend on a clip and two name a target; with neither present all four are
    // grey. ButtonsOnClipsTurnGreyWhenTheSetIsEmptiedAndStaySoWithATarget checks that a target
    // alone does not wake them.
    for (ButtonId id : {ButtonId::MoveToTrash, ButtonId::MoveToTarget, ButtonId::DupInTarget,
                        ButtonId::CombineSelected})
        ExpectButton(id, app().captions[id], colourDisabledText, colourDisabledBack);
    ExpectButton(ButtonId::DeleteSet, "Delete a Set!", colourRed, colourPaleYellow);
    ExpectButton(ButtonId::OpenTargetSet, "Open Target Set", colourBlack, colourPaleYellow);

    EXPECT_EQ(controls().clipCounter->text(), QStringLiteral("0"));
    // With no target open the indicator holds the bare set name. The " Active Set = " prefix
    // appears while a target is open, as OpenTargetShowsOnYellowUntilItIsClosed shows.
    EXPECT_EQ(controls().activeSetIndicator->text(), QStringLiteral("qv_clips"));
    EXPECT_EQ(Background(controls().activeSetIndicator), colourCyan);
    // A single space, not an empty text, means that there is no target.
    EXPECT_EQ(controls().targetIndicator->text(), QStringLiteral(" "));
    EXPECT_EQ(Background(controls().targetIndicator), windowColour);
    EXPECT_EQ(controls().collectingIndicator->text(), QStringLiteral("Active"));
    // QImage equality also compares the pixel format, so the image from the resources is converted
    // to the format of the button's picture first.
    EXPECT_EQ(controls().collectingButton->Picture(),
              QImage(QStringLiteral(":/tessaro/active.png"))
                  .convertToFormat(controls().collectingButton->Picture().format()));
}

TEST_F(MainWindowTest, ButtonsOnClipsTurnGreyWhenTheSetIsEmptiedAndStaySoWithATarget) {
    StartWithEmptySet();
    // A second set is needed because the test later opens it as the target.
    AddSetsAndList({"work"});
    AddClipsAndLoad({{"the only clip"}});
    // The window is shown so that the clicks below reach widgets that have been laid out.
    app().mainWindow->show();
    struct Drawn {
        ButtonId id;
        QColor fore;
        QColor back;
    };
    // The buttons that act on clips, with the colours they have while the list holds one.
    const Drawn withClips[] = {
        {ButtonId::MoveToTrash, colourRed, colourWhite},
        {ButtonId::MoveToTarget, colourBlack, colourPaleYellow},
        {ButtonId::DupInTarget, colourBlack, colourPaleYellow},
        {ButtonId::CombineSelected, colourBlack, colourCyan},
        {ButtonId::ClipToClipboard, colourBlack, colourCyan},
        {ButtonId::EditNote, colourBlack, colourCyan},
    };
    // One table serves both states: with grey set, the disabled pair replaces a button's own
    // colours while the expected caption stays the same.
    const auto expectAll = [&](bool grey) {
        for (const Drawn& drawn : withClips)
            ExpectButton(drawn.id, app().captions[drawn.id],
                         grey ? colourDisabledText : drawn.fore,
                         grey ? colourDisabledBack : drawn.back);
    };
    expectAll(false);

    QTest::mouseClick(&Button(ButtonId::MoveToTrash), Qt::LeftButton);
    // The click has to empty the list first. If the clip were still there, the grey checks would
    // fail for a misleading reason.
    ASSERT_EQ(controls().clipModel->LineCount(), 0);
    expectAll(true);

    // Choosing a target and closing it again redraws the set buttons: still nothing to act on.
    QTest::mouseClick(&Button(ButtonId::OpenTargetSet), Qt::LeftButton);
    SetsList& sets = *controls().setsList;
    // The line is looked up by name because the list also holds the program's own sets. It stays
    // -1 when "work" is missing, which the assertion below turns into a clear failure.
    int work = -1;
    for (int line = 0; line < sets.rowCount(); ++line)
        if (sets.SetName(line) == "work") work = line;
    ASSERT_GE(work, 0);
    // An item view takes mouse input on its viewport, and visualRect() gives coordinates of that
    // same viewport.
    QTest::mouseClick(sets.viewport(), Qt::LeftButton, {},
                      sets.visualRect(sets.model()->index(work, 0)).center());
    ASSERT_EQ(app().state.targetOpen, 1);
    expectAll(true);
    // The same button closes an open target, so this second click needs no choice from the list.
    QTest::mouseClick(&Button(ButtonId::OpenTargetSet), Qt::LeftButton);
    ASSERT_EQ(app().state.targetOpen, 0);
    expectAll(true);

    // Clips again: every button is drawn ready to act.
    AddClipsAndLoad({{"a new clip"}});
    // AddClipsAndLoad calls no refresh itself, so loading the active set must also redraw the
    // buttons.
    expectAll(false);
}

TEST_F(MainWindowTest, CaptionPictureShowsOnlyTheFirstPartCentred) {
    StartWithEmptySet();
    PictureButton& button = Button(ButtonId::Find);
    // The caption is cut at the bar character: "Find|second part" must both report and draw
    // "Find".
    DrawButtonCaption(button, "Find|second part", colourRed, colourWhite, app().fonts.button);
    EXPECT_EQ(button.Caption(), "Find");
    // The text's ink lies around the middle of the picture, in the caption colour.
    const QImage picture = button.Picture();
    // The start values are the wrong way round on purpose. The first inked pixel sets both of
    // them, and a blank picture leaves right at -1, which the assertion after the loop catches.
    int left = picture.width();
    int right = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) != colourWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                // Smoothed glyph edges are mixtures of red and white. Both have a high red part,
                // so the mixtures stay above the limit, while black or grey ink would fall below
                // it.
                EXPECT_GT(picture.pixelColor(x, y).red(), 200);
            }
    ASSERT_GE(right, 0);
    // The middle of the ink is compared with the middle of the picture. In a picture 112 wide, ink
    // from 42 to 68 gives 55 against 56, a difference of 1. The slack of 3 allows for rounding and
    // for the uneven space around glyphs.
    EXPECT_LE(std::abs((left + right) / 2 - picture.width() / 2), 3);
    EXPECT_LT(right - left, 40);  // "Find" alone, not the second part
}

TEST_F(MainWindowTest, PictureClipGreysTheTextToolsOnTheTextTabAndAllowsSavingOnTheImageTab) {
    StartWithEmptySet();
    AddClipsAndLoad({{"a text clip"}, {"Picture 640 x 480", " ", " ", "Y"}});
    // The viewer leaves the shown clip in WorkingClip and its entry current.
    app().clips.working.imageFlag = "Y";
    // Both fields are set by hand here because no viewer action has run. RefreshIndicators then
    // decides from them which buttons suit the clip.
    app().state.currentEntry = 1;

    RefreshIndicators(app());
    for (ButtonId id : {ButtonId::Cut, ButtonId::Copy, ButtonId::Paste, ButtonId::ReplaceClip,
                        ButtonId::Delete, ButtonId::Find, ButtonId::SelectAll})
        ExpectButton(id, app().captions[id], colourDisabledText, colourDisabledBack);
    // Copying works for a picture too, so this button stays live while the text tools are grey.
    ExpectButton(ButtonId::ClipToClipboard, "Clip To Clipboard", colourBlack, colourCyan);
    EXPECT_EQ(controls().clipCounter->text(), QStringLiteral("2"));

    // The user picks the tab (a tab the program selects itself changes no state).
    QTabBar* tabs = controls().viewerPanel->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(kImageTab).center());
    EXPECT_EQ(app().state.currentTab, kImageTab);
    // The click alone has redrawn the button; no refresh is called between the click and this
    // check.
    ExpectButton(ButtonId::SaveImage, "Save Image as File", colourBlack, colourCream);
    ExpectButton(ButtonId::AdditionalInfo, "Additional Info", colourBlack, colourPaleBlue);

    // A text clip on the "Image" tab: nothing to save, and the status line says so.
    app().clips.working.imageFlag = "N";
    app().state.currentEntry = 0;
    RefreshIndicators(app());
    ExpectButton(ButtonId::SaveImage, "Save Image as File", colourDisabledText, colourDisabledBack);
    // RefreshIndicators also writes the status line, so a caller that sets its own message before
    // the refresh can lose it in this state.
    EXPECT_EQ(controls().statusLine->text(), QStringLiteral("Action Failed"));

    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(kSetsTab).center());
    // On the sets tab this button is blank as well as grey, while the "Set" button swaps its
    // caption for "Clip Content" and takes the cyan of the clip buttons.
    ExpectButton(ButtonId::AdditionalInfo, "", colourDisabledText, colourDisabledBack);
    ExpectButton(ButtonId::SetActions, "Clip Content", colourBlack, colourCyan);
}

TEST_F(MainWindowTest, TextClipOnTheTextTabGetsTheTextTools) {
    StartWithEmptySet();
    AddClipsAndLoad({{"a text clip"}});
    RefreshIndicators(app());
    // These are live on the text tab with a text clip, in the same cream as a live "Save Image as
    // File".
    for (ButtonId id : {ButtonId::AddItem, ButtonId::Cut, ButtonId::SelectAll})
        ExpectButton(id, app().captions[id], colourBlack, colourCream);
    ExpectButton(ButtonId::EditNote, "Edit Clip 'Note'", colourBlack, colourCyan);
}

TEST_F(MainWindowTest, CombineModeAndListPasteShowInButtonsAndIndicator) {
    StartWithEmptySet();
    AddClipsAndLoad({{"a text clip"}});
    // Compares the button's picture with a resource image by content, so the name of the image the
    // program chose need not be known.
    const auto collectingPicture = [this](const char* name) {
        return controls().collectingButton->Picture() ==
               QImage(QStringLiteral(":/tessaro/") + QLatin1String(name));
    };
    EXPECT_TRUE(collectingPicture("active.png"));
    // Writing the field changes nothing on screen by itself; the refresh below redraws the button,
    // the indicator and the picture.
    app().state.combineMode = 1;
    RefreshIndicators(app());
    ExpectButton(ButtonId::CombineCaptures, "Combining", colourBlack, colourYellow);
    EXPECT_EQ(controls().collectingIndicator->text(), QStringLiteral("Combining"));
    EXPECT_TRUE(collectingPicture("combining.png"));

    // Three fields change before one refresh, so the checks also show that nothing of combine mode
    // is left: its button is back to "Combine Captures" on cyan.
    app().state.combineMode = 0;
    app().state.listPasteOn = 1;
    app().state.collecting = 0;
    RefreshIndicators(app());
    ExpectButton(ButtonId::ListPaste, "List Paste On", colourRed, colourLightCyan);
    ExpectButton(ButtonId::CombineCaptures, "Combine Captures", colourBlack, colourCyan);
    // With list paste on and collecting off the text names list paste, while the picture shows the
    // inactive state.
    EXPECT_EQ(controls().collectingIndicator->text(), QStringLiteral("ListPaste"));
    EXPECT_EQ(TextColour(controls().collectingIndicator), colourRed);
    EXPECT_TRUE(collectingPicture("inactive.png"));
    app().state.collecting = 1;
    app().state.listPasteOn = 0;
    RefreshIndicators(app());
    EXPECT_TRUE(collectingPicture("active.png")) << "the picture follows the state back";
}

TEST_F(MainWindowTest, OpenTargetShowsOnYellowUntilItIsClosed) {
    StartWithEmptySet();
    app().state.targetSet = "work";
    app().state.targetOpen = 1;
    // Two calls are made because the set buttons and the indicators have separate refreshes. The
    // caption "Close Target Set" belongs to the first, the indicator texts to the second.
    RefreshSetButtons(app());
    RefreshIndicators(app());
    // The leading space is part of the text, here and in the active set indicator.
    EXPECT_EQ(controls().targetIndicator->text(), QStringLiteral(" Target = work"));
    EXPECT_EQ(Background(controls().targetIndicator), colourYellow);
    EXPECT_EQ(controls().activeSetIndicator->text(), QStringLiteral(" Active Set = qv_clips"));
    ExpectButton(ButtonId::OpenTargetSet, "Close Target Set", colourBlack, colourPaleYellow);

    // No refresh follows, so CloseTarget must clear the state and redraw both the indicators and
    // the button itself.
    CloseTarget(app());
    EXPECT_EQ(app().state.targetSet, "");
    EXPECT_EQ(app().state.targetOpen, 0);
    // The flag is reversed: 1 means that the command to close the target is not available.
    EXPECT_EQ(app().state.closeTargetDisabled, 1);
    EXPECT_EQ(controls().targetIndicator->text(), QStringLiteral(" "));
    EXPECT_EQ(Background(controls().targetIndicator), FromWindowsColour(app().settings.winColor));
    EXPECT_EQ(controls().activeSetIndicator->text(), QStringLiteral("qv_clips"));
    ExpectButton(ButtonId::OpenTargetSet, "Open Target Set", colourBlack, colourPaleYellow);
}

TEST(CaptionFit, CaptionFitsUpToFivePixelsWiderThanTheButton) {
    const QFont font(QStringLiteral("Arial"), 10, QFont::Bold);
    // The width is measured and not written down, so the two limits below hold with whatever font
    // the machine supplies for Arial.
    const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("Combine Captures"));
    // A caption fits when its width is at most the button's width plus 5. A caption 115 wide fits
    // a button of 110, but not one of 109.
    EXPECT_EQ(TextFitsButton("Combine Captures", font, width - 5), 1);
    EXPECT_EQ(TextFitsButton("Combine Captures", font, width - 6), 0);
    // This check depends on real font metrics: the caption may be at most 117 wide to fit 112. A
    // substitute font with wider letters fails here and not above.
    EXPECT_EQ(TextFitsButton("Combine Captures", font, 112), 1) << "Arial 10 bold, 96 dpi";
}

// Narrower buttons stand for a large system font: "Combine Captures" no longer fits.
TEST_F(MainWindowTest, CaptionSetFollowsWhetherCombineCapturesFits) {
    struct Case {
        int buttonWidth;
        std::string clipToClipboard;
        std::string combineCaptures;
        int lineWidthBase;
        int lineWidthMax;
    };
    // By the same rule, 112 allows a caption up to 117 wide and 100 allows one up to 105. "Combine
    // Captures" lies between the two, so the second case gets the short set and the smaller line
    // widths.
    for (const Case& c : {Case{112, "Clip To Clipboard", "Combine Captures", 110, 70},
                          Case{100, "To Clipboard", "Join Captures", 76, 48}}) {
        SCOPED_TRACE(c.buttonWidth);
        // The fixture's own application is left unstarted. The button width has to be in the state
        // before StartUp runs, since the captions are chosen during the start, and two cases need
        // two separate starts.
        test::TestApp fresh;
        fresh.app.state.buttonWidth = c.buttonWidth;
        ASSERT_TRUE(StartUp(fresh.app));
        MainControls& shown = *ControlsOf(fresh.app);
        EXPECT_EQ(shown.Button(ButtonId::ClipToClipboard)->Caption(), c.clipToClipboard);
        EXPECT_EQ(shown.Button(ButtonId::CombineCaptures)->Caption(), c.combineCaptures);
        // The column title is built from the chosen caption, so it changes with the set.
        EXPECT_EQ(shown.clipModel->ColumnTitle(0),
                  "Click '" + c.clipToClipboard + "' or 'doubleclick' to copy. ");
        EXPECT_EQ(fresh.app.state.lineWidthBase, c.lineWidthBase);
        EXPECT_EQ(fresh.app.state.lineWidthMax, c.lineWidthMax);
        // Tips are looked up by widget, and their titles must name the button as it is currently
        // labelled.
        const Tip* tip = shown.tooltips->TipFor(shown.Button(ButtonId::ClipToClipboard));
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->title.toStdString(), c.clipToClipboard);
    }
}

TEST_F(MainWindowTest, ShortCaptionsReplaceEightCaptionsKeepingTheirColours) {
    StartWithEmptySet();
    // Called directly, this switches the captions whatever the button width is, and after the
    // buttons have already been drawn with the long ones.
    UseShortCaptions(app());
    const std::pair<ButtonId, const char*> shortForms[] = {
        {ButtonId::ClipToClipboard, "To Clipboard"},  {ButtonId::MoveToTarget, "To Target"},
        {ButtonId::CombineSelected, "Join Selected"}, {ButtonId::CombineCaptures, "Join Captures"},
        {ButtonId::EditNote, "Edit 'Note'"},          {ButtonId::ListPaste, "List Paste"},
        {ButtonId::SaveImage, "Save As File"},        {ButtonId::AddItem, "Add to Set"},
    };
    for (const auto& [id, text] : shortForms) EXPECT_EQ(Button(id).Caption(), text);
    // The list is empty, so the button was grey before the switch and has to stay grey. Redrawing
    // it in its live colours would be wrong.
    ExpectButton(ButtonId::ClipToClipboard, "To Clipboard", colourDisabledText, colourDisabledBack);
    // A caption outside the eight keeps its text.
    EXPECT_EQ(Button(ButtonId::DupInTarget).Caption(), "Dup In Target");
    EXPECT_EQ(app().state.listHeader, "Click 'To Clipboard' or 'doubleclick' to copy.");
}

TEST_F(MainWindowTest, TooltipsComeAndGoTogether) {
    StartWithEmptySet();
    Tooltips& tips = *controls().tooltips;
    // The same number is expected again after removing and creating the tips. A tip added to the
    // program or dropped from it changes both places.
    EXPECT_EQ(tips.Count(), 27);
    const Tip* deleteSet = tips.TipFor(&Button(ButtonId::DeleteSet));
    ASSERT_NE(deleteSet, nullptr);
    EXPECT_EQ(deleteSet->icon, TipIcon::Warning);
    const QString html = Tooltips::TipHtml(*deleteSet);
    EXPECT_TRUE(html.contains(QStringLiteral("tip-warning.png")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight:bold\">Delete a Set!")));
    const Tip* list = tips.TipFor(controls().clipList);
    ASSERT_NE(list, nullptr);
    // The list's tip is marked as centred below it, while a button's is not, as the check on Cut
    // shows.
    EXPECT_TRUE(list->centredBelow);
    EXPECT_EQ(list->title, QStringLiteral("Clips List"));
    EXPECT_FALSE(tips.TipFor(&Button(ButtonId::Cut))->centredBelow);
    EXPECT_EQ(tips.TipFor(controls().collectingButton)->title,
              QStringLiteral("Activate/Deactivate"));

    // The tip pointers taken above are not used after this call, because it removes the tips.
    RemoveTooltips(app());
    EXPECT_EQ(tips.Count(), 0);
    EXPECT_EQ(tips.TipFor(controls().clipList), nullptr);
    CreateTooltips(app());
    EXPECT_EQ(tips.Count(), 27);

    // The tips are removed first, so a count of 0 afterwards shows that CreateTooltips added none
    // while the setting is off.
    RemoveTooltips(app());
    app().settings.displayTooltips = false;
    CreateTooltips(app());
    EXPECT_EQ(tips.Count(), 0);
}

TEST_F(MainWindowTest, ContentsFollowTheWindowSize) {
    StartWithEmptySet();
    QWidget* window = app().mainWindow.get();
    window->show();
    // The window is larger than the client area by its other parts, such as the menu bar. Adding
    // the difference makes the client exactly 900 x 700.
    const QSize extra = window->size() - controls().client->size();
    window->resize(QSize(900, 700) + extra);
    // The resize has to be delivered before anything is measured. The assertion below stops the
    // test if the client did not get the size on which the later numbers rest.
    QApplication::processEvents();
    ASSERT_EQ(controls().client->size(), QSize(900, 700));
    // The margins stay as at the start: 900 - 130 = 770 wide and 700 - 55 = 645 high.
    EXPECT_EQ(controls().splitter->geometry(), QRect(120, 25, 770, 645));
    // QTabWidget keeps its pages in an inner QStackedWidget, whose size is the space one page has.
    // The sizes below are taken from it, so they do not depend on the height of the tab bar.
    const QSize page = controls().viewerPanel->findChild<QStackedWidget*>()->size();
    EXPECT_EQ(controls().textEditor->size(), page - QSize(16, 16));
    EXPECT_EQ(controls().webView->size(), page - QSize(16, 16));
    // The list stays 250 narrower than the page, which leaves room for the set buttons beside it.
    EXPECT_EQ(controls().setsList->size(), page - QSize(250, 16));
    EXPECT_EQ(controls().setsList->columnWidth(0), 200);
    // The position counts from the page's right edge, so the button moves sideways with the width
    // and keeps its height of 64.
    EXPECT_EQ(Button(ButtonId::OpenTargetSet).pos(), QPoint(page.width() - 160, 64));
    // The button column and the indicators keep their places.
    EXPECT_EQ(Button(ButtonId::Cut).pos(), QPoint(3, 356));
    EXPECT_EQ(controls().targetIndicator->pos(), QPoint(330, 6));
}

TEST_F(MainWindowTest, CloseBoxOnlyMinimisesWithoutATrayHost) {
    StartWithEmptySet();
    // The expected behaviour depends on the desktop, so the test is skipped where a tray host
    // exists.
    if (TrayIcon::HostAvailable()) GTEST_SKIP() << "a tray host runs here";
    QWidget* window = app().mainWindow.get();
    window->show();
    // close() returns false when the window refuses the close event.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isMinimized());
    // Qt still counts a minimised window as visible, so this tells minimising apart from hiding.
    EXPECT_TRUE(window->isVisible());
    // The fake process records requested exit codes; an empty list means the program did not ask
    // to end.
    EXPECT_TRUE(home.process.exitCodes.empty());
    EXPECT_EQ(controls().tray->Tooltip(), QStringLiteral("Tessaro\u2122 Waiting"));
    EXPECT_EQ(controls().tray->Picture(), TrayPicture::Normal);
}

}  // namespace
}  // namespace tessaro
