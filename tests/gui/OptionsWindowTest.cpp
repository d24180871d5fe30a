// The options window on fake services: its controls, texts and places, check boxes in force before
// approval, the program pickers, the colour chooser, the hotkey field with its registration and
// messages, approval writing the settings file; and the show-window hotkey from start to press.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <map>

#include "MainWindowFixture.h"
#include "app/events/Dispatch.h"
#include "base/Palette.h"
#include "platform/HotkeyCode.h"
#include "ui/indicators/PictureButton.h"
#include "ui/options/HotkeyField.h"
#include "ui/options/OptionsWindow.h"
#include "ui/window/HeldDialogs.h"
#include "ui/window/Tooltips.h"

namespace tessaro {
namespace {

// 393283 is 0x60043: the low byte 0x43 is the key code of the letter C, and the bits above it are
// the modifiers. The same value goes into the settings file as plain decimal, so a test that looks
// for "showWin = 393283" looks for this key.
constexpr long long kCtrlAltC = 393283;

// The helpers drive the real window with mouse clicks, while the fakes under `home` answer the
// requesters and hold the keys. A test starts the program first, sets what the window should find,
// calls Open, and ends with Approve when it needs the file written or the main window enabled
// again.
class OptionsWindowTest : public test::MainWindowFixture {
  protected:
    // Goes through the same command as the program does, so the main window must already exist.
    // The reference is good until approval; a test that opens the window again must take a new
    // one.
    OptionsWindow& Open() {
        Dispatch(app(), Command::SelectOptions);
        auto* window = dynamic_cast<OptionsWindow*>(OptionsWindowOf(app()));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // A click as a person makes it: on a check box's square, in a button's middle.
    void Click(OptionsWindow& window, int id) {
        // Controls are found by object name, "control" plus the id, so id 1004 is "control1004".
        // An unknown id fails inside this helper and returns from it, but the calling test runs
        // on.
        auto* control = window.findChild<QWidget*>(QStringLiteral("control%1").arg(id));
        ASSERT_NE(control, nullptr);
        const bool checkBox = qobject_cast<QCheckBox*>(control) != nullptr;
        // A check box answers clicks on its square and its text, not on its whole width. Box 1006
        // is 332 wide, so its middle, x = 166, could lie beyond the text and miss; x = 8 is on the
        // square.
        QTest::mouseClick(control, Qt::LeftButton, {},
                          checkBox ? QPoint(8, control->height() / 2) : control->rect().center());
    }
    // Deferred deletes run when control returns to an event loop, which a test body does not do by
    // itself. Sending them here makes the closed window go at once, so the caller's reference must
    // not be used afterwards.
    void Approve(OptionsWindow& window) {
        Click(window, kApproveButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Reads the disk anew at each call, so two calls can be compared to see whether something was
    // written between them.
    std::string SettingsFile() { return test::ReadFile(app().settings.settingsPath); }
    // The line break on both sides makes this a match of a whole line: "Minimized = " is found
    // when the value is empty, but not in "Minimized = Y". A line at the very start of the file
    // has no break before it and is not found.
    bool FileHas(const std::string& line) {
        return SettingsFile().find("\r\n" + line + "\r\n") != std::string::npos;
    }
    // Keeps title and text in the order shown and drops the kind, so that one comparison checks
    // the number, order and wording of the messages. Requesters are in the same list, so clear it
    // before the part under test.
    std::vector<std::pair<std::string, std::string>> Boxes() {
        std::vector<std::pair<std::string, std::string>> boxes;
        for (const auto& box : home.dialogs.shown) boxes.emplace_back(box.title, box.text);
        return boxes;
    }
    using Boxes_t = std::vector<std::pair<std::string, std::string>>;
};

// A control of another kind, such as a picture button, gives a null string. That compares equal to
// the empty text in the table of expected rows, so these buttons need no case of their own.
QString ShownText(const QWidget* control) {
    if (auto* box = qobject_cast<const QCheckBox*>(control)) return box->text();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* field = qobject_cast<const HotkeyField*>(control)) return field->text();
    return {};
}

// Reads the colour the palette gives the widget, inherited or its own, not a painted pixel. The
// tooltip test needs real pixels and grabs an image instead.
QColor Background(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}

TEST_F(OptionsWindowTest, ControlsTextsAndPlaces) {
    StartWithEmptySet();
    // Set before the window opens, so that the hotkey field, row 1020, has a combination to show
    // instead of its empty state.
    app().settings.showWin = kCtrlAltC;
    OptionsWindow& window = Open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tessaro Options"));
    EXPECT_EQ(window.size(), QSize(410, 480));
    // The place is relative to the main window's frame, title bar included, so the check holds
    // wherever the desktop puts the main window.
    EXPECT_EQ(window.pos(), app().mainWindow->frameGeometry().topLeft() + QPoint(110, 30));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(window.font().pointSize(), 10);
    EXPECT_TRUE(window.font().bold());
    EXPECT_EQ(Background(&window), palette::FromWindowsColour(app().settings.winColor));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("optionsContainer"))->geometry(),
              QRect(10, 10, 390, 460));

    // One expected control. The place is x, y, width and height in the parent's coordinates, and
    // an empty text or tip means that the control must have none.
    struct Row {
        int id;
        QRect place;
        QString text;
        QString tip;
    };
    // Texts and tips are compared letter for letter, including the blank that begins each tip. The
    // rows follow the layout from top to bottom rather than the ids, which is why 1022 stands
    // beside button 1017.
    const Row rows[] = {
        {1004, {40, 20, 250, 18}, "Start Tessaro when Windows Starts", {}},
        {1005, {40, 45, 145, 18}, "Minimize at Startup", {}},
        {1006, {40, 70, 332, 18}, "Supress Duplicates", {}},
        {1007, {40, 95, 105, 18}, "Save Images", {}},
        {1008, {170, 95, 175, 18}, "As PNG (default is JPEG)", {}},
        {1009, {40, 120, 250, 18}, "Save Rich Text when available", {}},
        {1010, {40, 145, 120, 18}, "Display Tooltips", {}},
        {1011, {40, 170, 241, 18}, "Enable Ctl/Alt/V List Paste Shortcut", {}},
        {1012, {40, 195, 273, 18}, "Enable Ctl/Alt/T List Paste 'Top' Shortcut", {}},
        {1013, {40, 220, 273, 18}, "Enable Ctl/Alt/R Case Reverse Shortcut", {}},
        {1014, {40, 245, 186, 18}, "Enable clip capture sound", {}},
        {1015, {40, 270, 28, 26}, {}, " Select a program to use as the Edit/Print/Save editor..."},
        {1016, {86, 282, 260, 18}, "Default program for rich text", {}},
        {1017, {40, 305, 28, 26}, {}, " Select a program to EXCLUDE from clip collection..."},
        {1022, {86, 313, 300, 18}, "Use to omit a program from Tessaro collection", {}},
        {1018, {40, 345, 28, 26}, {}, " Select a background color for Tessaro window..."},
        {1019, {86, 353, 240, 18}, "Tessaro window background color", {}},
        {1020,
         {40, 380, 100, 20},
         "Ctrl + Alt + C",
         " HotKey combination to bring Tessaro to the front"},
        {1021, {156, 382, 220, 18}, "Hotkey to \"Show\" Tessaro", {}},
        {1044, {170, 420, 28, 26}, {}, " Approve/Save Options"},
    };
    for (const Row& row : rows) {
        // Adds the id to each failure message, since the checks below are the same lines for every
        // row.
        SCOPED_TRACE(row.id);
        auto* control = window.findChild<QWidget*>(QStringLiteral("control%1").arg(row.id));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), row.place);
        EXPECT_EQ(control->toolTip(), row.tip);
        EXPECT_EQ(ShownText(control), row.text);
        if (auto* button = qobject_cast<QToolButton*>(control)) {
            // The picture comes from the program's resources, at its full 24 x 24.
            EXPECT_EQ(button->iconSize(), QSize(24, 24));
            // An icon does not enlarge its picture when asked for a pixmap, so a smaller picture
            // would give a smaller size here and a missing one an empty size. The icon size above
            // is just a setting and would pass in both cases.
            EXPECT_EQ(button->icon().pixmap(24, 24).size(), QSize(24, 24));
        }
    }
    // Text 1019 shows the colour; the main window waits, disabled, until approval.
    EXPECT_EQ(Background(window.ColourText()), Background(&window));
    EXPECT_FALSE(app().mainWindow->isEnabled());
    // Only the approve button ends the window.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
}

// The note above the approve button says how the keys reach Tessaro on the desktop it runs
// on, whole on its one line and over no control.
TEST_F(OptionsWindowTest, TheKeyNoteTellsHowTheKeysWorkOnThisDesktop) {
    // Each pass sets a route, opens a new window and approves it. Without the approval the next
    // pass would not start from a closed window, and its note could not be shown to come from the
    // new route.
    StartWithEmptySet();
    struct Case {
        // The route is what the fake platform reports; the words are fragments the note must
        // contain, so the rest of its wording may change without touching this test.
        KeyRoute route;
        QStringList words;
    };
    const Case cases[] = {
        {KeyRoute::X11Grabs, {"X11 key grabs"}},
        {KeyRoute::Portal, {"portal", "global shortcuts"}},
        {KeyRoute::CommandLine,
         {"Bind desktop keys", "tessaro --show", "--list-paste", "--top-list", "--reverse-case"}},
    };
    QStringList notes;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.route));
        // Must come before Open, because the note is checked as it stands in a freshly opened
        // window.
        app().platform.keyRoute = c.route;
        OptionsWindow& window = Open();
        const QLabel* note = window.KeyRouteText();
        for (const QString& word : c.words)
            EXPECT_TRUE(note->text().contains(word)) << word.toStdString();
        // Collects the earlier notes, so two routes that share one text fail even when that text
        // contains the words of both.
        EXPECT_FALSE(notes.contains(note->text()));
        notes << note->text();
        EXPECT_FALSE(note->toolTip().isEmpty());
        EXPECT_TRUE(note->isVisible());
        // Measures the text in the label's own font. A text wider than the label would be cut off,
        // which neither the text nor the geometry checks would notice.
        EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width());
        EXPECT_TRUE(note->parentWidget()->rect().contains(note->geometry()));
        // The search goes through all descendants and keeps those whose name begins with
        // "control", so helper widgets without such a name do not count as overlapped.
        for (const QWidget* control : note->parentWidget()->findChildren<QWidget*>()) {
            if (control == note || !control->objectName().startsWith(QLatin1String("control")))
                continue;
            EXPECT_FALSE(note->geometry().intersects(control->geometry()))
                << control->objectName().toStdString();
        }
        Approve(window);
    }
}

TEST_F(OptionsWindowTest, CheckBoxesShowTheSettingsAndChangeThemAtOnce) {
    StartWithEmptySet();
    Settings& settings = app().settings;
    // Some settings are texts and some are flags. Both "N" and an empty text must show as an
    // unticked box, so the values here cover each of them.
    settings.startWithWindows = "Y";
    settings.minimized = "";
    settings.supressDuplicates = "N";
    settings.saveImages = "Y";
    settings.usePng = false;
    settings.saveHtml = true;
    settings.displayTooltips = false;
    settings.listPaste = false;
    settings.topList = true;
    settings.reverseCase = false;
    settings.soundYes = true;
    settings.editor = "/usr/bin/mousepad";
    settings.omitFrom = "keepassxc";
    OptionsWindow& window = Open();
    EXPECT_EQ(window.EditorText()->text(), QStringLiteral("/usr/bin/mousepad"));
    EXPECT_EQ(window.ExcludeText()->text(), QStringLiteral("keepassxc"));

    // Each box: shown as the setting is, then clicked, which changes the setting at once.
    struct Box {
        int id;
        bool checked;
        std::function<std::string()> setting;
    };
    // Turns a flag into text so that both kinds of setting fit one table. For box 1008 the picture
    // extension is appended, so "on.png" checks that the format flag and the extension change
    // together.
    const auto flag = [](bool on) { return std::string(on ? "on" : "off"); };
    const Box boxes[] = {
        {1004, true, [&] { return settings.startWithWindows; }},
        {1005, false, [&] { return settings.minimized; }},
        {1006, false, [&] { return settings.supressDuplicates; }},
        {1007, true, [&] { return settings.saveImages; }},
        {1008, false, [&] { return flag(settings.usePng) + settings.pictureExtension; }},
        {1009, true, [&] { return flag(settings.saveHtml); }},
        {1010, false, [&] { return flag(settings.displayTooltips); }},
        {1011, false, [&] { return flag(settings.listPaste); }},
        {1012, true, [&] { return flag(settings.topList); }},
        {1013, false, [&] { return flag(settings.reverseCase); }},
        {1014, true, [&] { return flag(settings.soundYes); }},
    };
    // The first value is expected after one click, the second after two. Box 1005 starts from an
    // empty text and goes to "Y" and then "N": unticking stores "N", not the empty text it began
    // with.
    const std::map<int, std::pair<std::string, std::string>> clicked = {
        {1004, {"N", "Y"}},
        {1005, {"Y", "N"}},
        {1006, {"Y", "N"}},
        {1007, {"N", "Y"}},
        {1008, {"on.png", "off.jpg"}},
        {1009, {"off", "on"}},
        {1010, {"on", "off"}},
        {1011, {"on", "off"}},
        {1012, {"off", "on"}},
        {1013, {"on", "off"}},
        {1014, {"off", "on"}},
    };
    const std::string fileBefore = SettingsFile();
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.id);
        EXPECT_EQ(window.CheckBox(box.id)->isChecked(), box.checked);
        Click(window, box.id);
        EXPECT_EQ(box.setting(), clicked.at(box.id).first);
        // The second click catches a box that can set its value but not take it back.
        Click(window, box.id);
        EXPECT_EQ(box.setting(), clicked.at(box.id).second);
    }
    EXPECT_EQ(SettingsFile(), fileBefore) << "the file waits for approval";
}

TEST_F(OptionsWindowTest, ATickedShortcutWorksBeforeApproval) {
    StartWithEmptySet();
    AddClipsAndLoad({{"first"}, {"second"}});
    StartCollecting(app());
    app().settings.listPaste = false;
    OptionsWindow& window = Open();
    // The same key press is made before and after the tick, with nothing approved between, so the
    // click alone must account for the change from 0 to 1.
    home.keys.Press(MonitoredKey::V, true, true);
    EXPECT_EQ(app().state.listPasteOn, 0) << "Ctrl+Alt+V is off";
    Click(window, kListPasteShortcut);
    home.keys.Press(MonitoredKey::V, true, true);
    EXPECT_EQ(app().state.listPasteOn, 1) << "ticked, Ctrl+Alt+V starts list paste at once";
    EXPECT_TRUE(window.isVisible());
}

TEST_F(OptionsWindowTest, ProgramPickersConfirmAndCancel) {
    StartWithEmptySet();
    OptionsWindow& window = Open();
    // The first program is declined: the requester comes back at it; the second is taken.
    home.dialogs.programs = {"/usr/bin/gedit", "/opt/tools/editor"};
    // The fake hands out programs and answers in order, one for each requester or question. The
    // order of these lists is therefore the script: gedit and No, then the other editor and Yes.
    home.dialogs.answers = {DialogAnswer::No, DialogAnswer::Yes};
    Click(window, kEditorButton);
    const auto& shown = home.dialogs.shown;
    // Two rounds of requester and question make four boxes. The size is asserted because the lines
    // below index into the list, and a shorter one would be read past its end.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].kind, "program");
    EXPECT_EQ(shown[0].title, " Please select an Editor ");
    EXPECT_EQ(shown[0].text, "write");
    EXPECT_EQ(shown[1].kind, "yesno");
    EXPECT_EQ(shown[1].title, "Information");
    EXPECT_EQ(shown[1].text, "You have selected:\n/usr/bin/gedit");
    // The second requester opens at the program just declined, not at the "write" it first
    // offered.
    EXPECT_EQ(shown[2].text, "/usr/bin/gedit");
    EXPECT_EQ(shown[3].text, "You have selected:\n/opt/tools/editor");
    EXPECT_EQ(app().settings.editor, "/opt/tools/editor");
    EXPECT_EQ(window.EditorText()->text(), QStringLiteral("/opt/tools/editor"));

    // The excluded program is the chosen file's name.
    home.dialogs.programs = {"/usr/bin/keepassxc"};
    home.dialogs.answers = {DialogAnswer::Yes};
    Click(window, kExcludeButton);
    EXPECT_EQ(app().settings.omitFrom, "keepassxc");
    EXPECT_EQ(window.ExcludeText()->text(), QStringLiteral("keepassxc"));

    // Cancelling clears the setting and the text.
    Click(window, kEditorButton);
    // No program is left in the script, so the requester comes back cancelled. The earlier choice
    // is not kept: an empty text replaces it.
    EXPECT_EQ(app().settings.editor, "");
    EXPECT_EQ(window.EditorText()->text(), QString());
    Click(window, kExcludeButton);
    EXPECT_EQ(app().settings.omitFrom, "");
}

TEST_F(OptionsWindowTest, TheExcludedProgramAndTheRichTextBoxReachTheReaderBeforeApproval) {
    StartWithEmptySet();
    StartCollecting(app());
    // The chain the exclusion must follow is set up below: the clipboard's owner is this window,
    // the window belongs to process 60, and that process runs /usr/bin/keepassxc, whose file name
    // is what the setting holds.
    constexpr WindowId kVault = 0x600;
    home.windows.AddProcess(60, "/usr/bin/keepassxc");
    home.windows.AddWindow(kVault, {"Passwords - Vault", 60});
    home.windows.foreground = kVault;
    home.clipboard.Clear(kVault);
    home.clipboard.SetText("hunter2");
    // What the clipboard's reader thread would read of the vault's copy, without asking.
    const auto readAhead = [this] {
        // Asks again at each call, with the clipboard and its owner unchanged, so a different
        // answer can come only from what was clicked in the options window.
        return home.clipboardMonitor.AskReadScope(home.windows, home.clipboard.OwnerWindow());
    };
    // The starting point is asserted: if the vault's copy were already left unread, the exclusion
    // below would prove nothing.
    ASSERT_EQ(readAhead(), ClipboardReadScope::Content);
    OptionsWindow& window = Open();

    home.dialogs.programs = {"/usr/bin/keepassxc"};
    home.dialogs.answers = {DialogAnswer::Yes};
    Click(window, kExcludeButton);
    EXPECT_EQ(readAhead(), ClipboardReadScope::Nothing);

    // Ticked while the vault is still excluded. Once the exclusion is lifted, the answer must
    // include rich text, which shows that the tick was not lost in the meantime.
    Click(window, kSaveRichText);
    ASSERT_TRUE(app().settings.saveHtml);
    // Cancelling the requester clears the exclusion.
    Click(window, kExcludeButton);
    EXPECT_EQ(readAhead(), ClipboardReadScope::ContentWithRichText);
    Click(window, kSaveRichText);
    EXPECT_EQ(readAhead(), ClipboardReadScope::Content);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(OptionsWindowTest, CancelledColourKeepsTheWindowColour) {
    StartWithEmptySet();
    Settings& settings = app().settings;
    const long long before = settings.winColor;
    const long long tipBefore = settings.toolTipBg;
    OptionsWindow& window = Open();
    // An empty optional is the fake chooser's way of being cancelled.
    home.dialogs.colours = {std::nullopt};
    Click(window, kColourButton);
    const QColor current = palette::FromWindowsColour(before);
    EXPECT_EQ(home.dialogs.colourOffered, (Rgb{current.red(), current.green(), current.blue()}));
    // Asserted because the first and last colours are read next, and an empty list has neither.
    ASSERT_EQ(home.dialogs.customColoursOffered.size(), 16u);
    EXPECT_EQ(home.dialogs.customColoursOffered.front(), (Rgb{255, 228, 225}));
    EXPECT_EQ(home.dialogs.customColoursOffered.back(), (Rgb{248, 248, 255}));
    // The pending colour is what approval turns into the window colour. After a cancel it must
    // equal the old one, or the approval below would store something else.
    EXPECT_EQ(app().state.pendingColour, before);
    EXPECT_EQ(settings.toolTipBg, tipBefore);
    EXPECT_EQ(Background(&window), current);
    Approve(window);
    EXPECT_EQ(settings.winColor, before);
    EXPECT_TRUE(FileHas("winColor = " + std::to_string(before)));
}

TEST_F(OptionsWindowTest, ChosenColourShowsInTheOptionsNowAndInTheMainWindowOnApproval) {
    StartWithEmptySet();
    Settings& settings = app().settings;
    // Taken before the window opens, as the later checks need it to tell the old main window
    // colour from the chosen one.
    const QColor old = palette::FromWindowsColour(settings.winColor);
    OptionsWindow& window = Open();
    home.dialogs.colours = {Rgb{0, 191, 191}};
    Click(window, kColourButton);
    const QColor teal(0, 191, 191);
    const long long tealValue = palette::ToWindowsColour(teal);
    // Three colours part ways here until approval: the tooltip colour and the options window
    // change at once, while the window colour setting and the main window keep the old value.
    EXPECT_EQ(settings.toolTipBg, tealValue) << "the tooltip colour follows at once";
    EXPECT_EQ(Background(&window), teal);
    EXPECT_EQ(Background(window.ColourText()), teal);
    EXPECT_EQ(Background(app().mainWindow.get()), old) << "the main window waits for approval";
    EXPECT_EQ(settings.winColor, palette::ToWindowsColour(old));

    Approve(window);
    EXPECT_EQ(settings.winColor, tealValue);
    EXPECT_EQ(Background(app().mainWindow.get()), teal);
    EXPECT_EQ(Background(controls().targetIndicator), teal);
    EXPECT_TRUE(FileHas("winColor = " + std::to_string(tealValue)));
}

// The pointer comes to rest on `control`: once its tip is up, the tip window as drawn.
QImage TipShownFor(QWidget* control) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(control, &enter);
    QWidget* tip = nullptr;
    const auto findTip = [&tip] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowType() == Qt::ToolTip) tip = widget;
        return tip != nullptr;
    };
    if (!QTest::qWaitFor(findTip, 60000)) return {};
    QImage drawn = tip->grab().toImage();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control, &leave);
    // Waits until the tip is gone. Otherwise the next call could find this old window among the
    // top-level widgets and return its colour instead of the new one.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 60000));
    return drawn;
}

TEST_F(OptionsWindowTest, TooltipsAreDrawnInTheChosenTooltipColour) {
    StartWithEmptySet();
    app().mainWindow->show();
    QWidget* cut = controls().Button(ButtonId::Cut);
    // The colour the settings hold from the start (a Windows colour value: cyan by default).
    const QImage first = TipShownFor(cut);
    ASSERT_FALSE(first.isNull());
    // The pixel is in the middle of the second row from the bottom, below the text and inside the
    // edge, so it shows plain background. Names are compared because they hold just red, green and
    // blue, whatever the image's format.
    EXPECT_EQ(first.pixelColor(first.width() / 2, first.height() - 2).name(),
              palette::FromWindowsColour(app().settings.toolTipBg).name());

    OptionsWindow& window = Open();
    home.dialogs.colours = {Rgb{255, 192, 203}};
    Click(window, kColourButton);
    // The main window is disabled while the options are open, so approval has to come before the
    // pointer can rest on its button again.
    Approve(window);
    const QImage chosen = TipShownFor(cut);
    ASSERT_FALSE(chosen.isNull());
    EXPECT_EQ(chosen.pixelColor(chosen.width() / 2, chosen.height() - 2).name(),
              QColor(255, 192, 203).name());
}

TEST_F(OptionsWindowTest, ApprovalWritesTheSettingsFileAndGivesTheMainWindowBack) {
    StartWithEmptySet();
    app().settings.minimized = "Y";
    app().settings.displayTooltips = true;
    OptionsWindow& window = Open();
    Click(window, kMinimizeAtStartup);  // off: stored as an empty value
    Click(window, kSupressDuplicates);  // "Y" -> "N"
    Click(window, kDisplayTooltips);    // off: the main window's tips go on approval
    // The setting is already off, yet the tips are still there; the count falls to 0 after
    // approval, which separates the two moments.
    EXPECT_GT(controls().tooltips->Count(), 0);
    window.Hotkey()->setFocus();
    QTest::keyClick(window.Hotkey(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    Approve(window);

    EXPECT_EQ(OptionsWindowOf(app()), nullptr);
    EXPECT_TRUE(app().mainWindow->isEnabled());
    EXPECT_EQ(controls().tooltips->Count(), 0);
    for (const char* line :
         {"Minimized = ", "SupressDuplicates = N", "DisplayTooltips = N", "showWin = 393283"})
        EXPECT_TRUE(FileHas(line)) << line << " in\n" << SettingsFile();
}

TEST_F(OptionsWindowTest, TheHotkeyFieldRecordsKeysATextFieldWouldUse) {
    StartWithEmptySet();
    OptionsWindow& window = Open();
    HotkeyField& field = *window.Hotkey();
    // A widget reports focus only in the active window, so without this the focus checks below
    // would fail even if the field kept every key.
    QApplication::setActiveWindow(&window);
    field.setFocus();
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        long long code;
        const char* text;
    };
    // The low byte is the Windows virtual key code. Qt reports Shift+Tab as a key of its own,
    // Backtab, which must be recorded as Shift with Tab, 0x09; the keypad modifier makes 5 into
    // 0x65 instead of the 0x35 of the digit row.
    const Press presses[] = {
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, kCtrlAltC, "Ctrl + Alt + C"},
        {Qt::Key_Tab, Qt::NoModifier, 0x09, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, hotkey::kShift | 0x09, "Shift + Tab"},
        {Qt::Key_Return, Qt::ControlModifier, hotkey::kCtrl | 0x0D, "Ctrl + Enter"},
        {Qt::Key_Escape, Qt::AltModifier, hotkey::kAlt | 0x1B, "Alt + Esc"},
        {Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier,
         hotkey::kCtrl | hotkey::kShift | 0x20, "Ctrl + Shift + Space"},
        {Qt::Key_Delete, Qt::ControlModifier, hotkey::kCtrl | 0x2E, "Ctrl + Delete"},
        {Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier, hotkey::kCtrl | 0x65, "Ctrl + Num 5"},
        {Qt::Key_F12, Qt::ShiftModifier, hotkey::kShift | 0x7B, "Shift + F12"},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.text);
        QTest::keyClick(&field, press.key, press.modifiers);
        EXPECT_EQ(field.Code(), press.code);
        EXPECT_EQ(field.text(), QString::fromLatin1(press.text));
        EXPECT_EQ(app().settings.showWin, press.code);
        EXPECT_EQ(window.HotkeyText()->text(), QString::fromLatin1(press.text));
        // Comparing the whole map shows that the previous key was given back as well as the new
        // one taken, since id 1 is the single entry after each press.
        EXPECT_EQ(home.hotkeys.registered, (std::map<int, long long>{{1, press.code}}));
        // The key stays in the field: Tab does not move on, Escape does not close anything.
        EXPECT_TRUE(field.hasFocus());
        EXPECT_TRUE(window.isVisible());
    }
    // A lone modifier records nothing.
    QTest::keyClick(&field, Qt::Key_Control, Qt::ControlModifier);
    // The last recorded press, Shift+F12, still stands.
    EXPECT_EQ(field.Code(), hotkey::kShift | 0x7B);
    // Backspace clears the field and gives the key back.
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("None"));
    // The text beside the field carries a trailing blank that the field itself does not.
    EXPECT_EQ(window.HotkeyText()->text(), QStringLiteral("None "));
    EXPECT_EQ(app().settings.showWin, 0);
    EXPECT_TRUE(home.hotkeys.registered.empty());
    EXPECT_TRUE(home.dialogs.shown.empty());
}

TEST_F(OptionsWindowTest, AHotkeyThatCannotBeHadIsDroppedWithTheMessages) {
    StartWithEmptySet();
    struct Case {
        const char* what;
        // Run after the window is open and just before the key press, so that the obstacle meets
        // the recording of the key and not the opening of the window.
        std::function<void()> arrange;
        Boxes_t boxes;
    };
    const Case cases[] = {
        {"another program holds it",
         [&] { home.hotkeys.heldElsewhere = {kCtrlAltC}; },
         {{"Error", "Unable to register HotKey"}, {"", "checkHotKey FAILED 1"}}},
        // The old hotkey could not be given back: the table still marks it registered.
        {"the table still holds the id",
         [&] {
             // A non-zero id marks the entry as taken; an entry that was dropped has id 0. The
             // fake itself holds no key here, so the refusal must come from the table.
             app().state.hotkeyTable[1] = HotkeyEntry{0x20041, "", 1};
         },
         {{"Tessaro", "That HotKey is already in use. Please select another."},
          {"", "checkHotKey FAILED 1"}}},
        // Free when tried, taken by another program before it was registered for good.
        {"taken between trial and registration",
         [&] {
             // One answer for each registration in turn: the trial is allowed and the final one
             // refused. No key may stay registered from the trial.
             home.hotkeys.refuseNext = {false, true};
         },
         {{"Tessaro", "Unable to set that hotkey. "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a clean state, because a key, a message or a table entry left by
        // the one before would change which boxes appear.
        home.hotkeys.registered.clear();
        home.hotkeys.heldElsewhere.clear();
        home.hotkeys.refuseNext.clear();
        home.dialogs.shown.clear();
        app().settings.showWin = 0;
        app().state.hotkeyTable = HotkeyTable{};
        OptionsWindow& window = Open();
        c.arrange();
        QTest::keyClick(window.Hotkey(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(app().settings.showWin, 0);
        EXPECT_TRUE(home.hotkeys.registered.empty());
        // The text beside the field keeps its first wording, so a refused key is not shown as if
        // it had been accepted.
        EXPECT_EQ(window.HotkeyText()->text(), QStringLiteral("Hotkey to \"Show\" Tessaro"));
        Approve(window);
        EXPECT_TRUE(FileHas("showWin = 0"));
    }
}

TEST_F(OptionsWindowTest, ChangingTheHotkeyGivesTheOldKeyBack) {
    StartWithEmptySet();
    OptionsWindow& window = Open();
    QTest::keyClick(window.Hotkey(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(app().state.hotkeyTable[1].description, "Ctrl + Alt + C");
    QTest::keyClick(window.Hotkey(), Qt::Key_F9, Qt::ControlModifier);
    // Ctrl+Alt+C went back before Ctrl+F9 was taken under the same id.
    EXPECT_EQ(home.hotkeys.registered, (std::map<int, long long>{{1, hotkey::kCtrl | 0x78}}));
    // The table's description must follow the new key along with the registration; the id is
    // reused, so the entry is overwritten rather than a second one added.
    EXPECT_EQ(app().state.hotkeyTable[1].description, "Ctrl + F9");
    EXPECT_EQ(app().state.hotkeyTable[1].id, 1);
    EXPECT_TRUE(home.dialogs.shown.empty());
}

// Does not build on the main window fixture, because here the settings file must exist and the
// fakes must be arranged before the program starts.
class ShowHotkeyTest : public ::testing::Test {
  protected:
    // Starts with "showWin" in the settings file.
    void StartWith(long long showWin) {
        const std::string data = home.paths.ApplicationDataFolder() + "Orvanta/Tessaro/";
        test::WriteFile(data + "tessaro.ini", "showWin = " + std::to_string(showWin) + "\r\n");
        test::WriteFile(data + "qvclips.db", "");
        // A failed start returns from this helper only, so the test goes on and its own checks
        // fail too.
        ASSERT_TRUE(StartUp(home.app));
        StartCollecting(home.app);
    }
    test::TestApp home;
};

TEST_F(ShowHotkeyTest, StartRegistersItAndAPressTogglesTheWindow) {
    StartWith(kCtrlAltC);
    EXPECT_EQ(home.hotkeys.registered, (std::map<int, long long>{{1, kCtrlAltC}}));
    EXPECT_EQ(home.app.state.hotkeyTable[1].id, 1);
    EXPECT_EQ(home.app.state.hotkeyTable[1].code, kCtrlAltC);
    QWidget& window = *home.app.mainWindow;
    // The fake windows know a window by its id. Using the real one lets the program recognise
    // itself when it is in front.
    const auto mainId = static_cast<WindowId>(window.winId());

    home.windows.foreground = mainId;  // Tessaro is in front: the press minimises it
    home.hotkeys.Press(kCtrlAltC);
    EXPECT_TRUE(window.isMinimized());
    home.windows.foreground = 77;  // another program is in front: Tessaro comes back
    home.hotkeys.Press(kCtrlAltC);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    // Hidden into the tray works the same.
    window.hide();
    // The foreground is still 77, so this press also takes the branch that brings the window back.
    home.hotkeys.Press(kCtrlAltC);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(home.dialogs.shown.empty());
}

TEST_F(ShowHotkeyTest, TheFieldRecordsTheCurrentHotkeyAndTheKeyIsTakenAgainAfter) {
    StartWith(kCtrlAltC);
    QWidget& main = *home.app.mainWindow;
    // With the main window in front, a press taken as the hotkey would minimise it. That makes the
    // later check of its state tell which of the two received the key.
    home.windows.foreground = static_cast<WindowId>(main.winId());
    Dispatch(home.app, Command::SelectOptions);
    auto* window = dynamic_cast<OptionsWindow*>(OptionsWindowOf(home.app));
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    HotkeyField& field = *window->Hotkey();
    // A key goes first to the global keys; only one none of them takes reaches the focused field.
    const auto pressCtrlAltC = [&] {
        // The press reports whether a registered key took it. When none did, the same combination
        // is sent to the focused widget, as a desktop would do.
        if (!home.hotkeys.Press(kCtrlAltC))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C,
                            Qt::ControlModifier | Qt::AltModifier);
    };
    const auto clickOn = [](QWidget* control, QPoint at) {
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    };

    clickOn(&field, field.rect().center());
    ASSERT_TRUE(field.hasFocus());
    pressCtrlAltC();
    EXPECT_FALSE(main.isMinimized()) << "the press was the field's, not the hotkey's";
    EXPECT_EQ(window->HotkeyText()->text().toStdString(), "Ctrl + Alt + C");
    EXPECT_EQ(home.app.settings.showWin, kCtrlAltC);
    // Recording the key registers it again under id 1, even though the field had to be free of it
    // to receive the press.
    EXPECT_EQ(home.hotkeys.registered, (std::map<int, long long>{{1, kCtrlAltC}}));
    EXPECT_TRUE(home.dialogs.shown.empty()) << "the key is ours, not in use elsewhere";

    // Another control takes the focus: the key is the hotkey again.
    QCheckBox* images = window->CheckBox(kSaveImages);
    clickOn(images, QPoint(8, images->height() / 2));
    // The second click undoes the first, so the setting ends as it began; moving the focus is all
    // that is wanted.
    clickOn(images, QPoint(8, images->height() / 2));
    ASSERT_FALSE(field.hasFocus());
    pressCtrlAltC();
    EXPECT_TRUE(main.isMinimized());
    // Restored so that the last check can be satisfied only by the final press.
    main.showNormal();

    // Back in the field, then straight to the approve button: the window closes with the field
    // still focused, and the key works once it is gone.
    clickOn(&field, field.rect().center());
    ASSERT_TRUE(field.hasFocus());
    auto* approve = window->findChild<QWidget*>(QStringLiteral("control1044"));
    ASSERT_NE(approve, nullptr);
    clickOn(approve, approve->rect().center());
    // The field goes away with its window, without another control having been clicked first. The
    // key must come back through that path as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(OptionsWindowOf(home.app), nullptr);
    pressCtrlAltC();
    EXPECT_TRUE(main.isMinimized());
}

TEST_F(ShowHotkeyTest, AKeyInUseAtStartIsDroppedForTheRunWithoutAWord) {
    // Has to be in place before the start, because the program tries to register the saved key
    // while starting.
    home.hotkeys.heldElsewhere = {kCtrlAltC};
    StartWith(kCtrlAltC);
    EXPECT_EQ(home.app.settings.showWin, 0);
    EXPECT_TRUE(home.hotkeys.registered.empty());
    // The entry is left free, so a key chosen later in the options is not refused as already in
    // use.
    EXPECT_EQ(home.app.state.hotkeyTable[1].id, 0);
    EXPECT_TRUE(home.dialogs.shown.empty());
}

}  // namespace
}  // namespace tessaro
