/*
 * Opens the options window and connects its controls to the settings. OpenOptionsWindow fills the
 * new window from app.settings, then makes the connections, disables the main window and hands
 * over ownership. From then on check boxes and the hotkey field go to their own actions, and
 * buttons to ButtonClicked. Picked programs are written to the settings at once, while a picked
 * colour waits in app.state.pendingColour.
 */
#include "app/events/OptionsEvents.h"

#include <QCheckBox>
#include <QLabel>

#include "actions/options/OptionSettings.h"
#include "actions/options/ProgramPickers.h"
#include "actions/options/ShowHotkey.h"
#include "context/App.h"
#include "ui/indicators/Indicators.h"
#include "ui/options/HotkeyField.h"
#include "ui/options/OptionsWindow.h"
#include "ui/window/HeldDialogs.h"
#include "ui/window/WindowFront.h"

namespace tessaro {
namespace {

void ShowSettings(App& app, OptionsWindow& window) {
    const Settings& settings = app.settings;
    // Each check box needs a row here; one without a row would open in whatever state the window
    // gave it, not in the saved one.
    const std::pair<int, bool> states[] = {
        {kStartWithLogin, settings.IsOn(settings.startWithWindows)},
        {kMinimizeAtStartup, settings.StartMinimized()},
        {kSupressDuplicates, settings.IsOn(settings.supressDuplicates)},
        {kSaveImages, settings.IsOn(settings.saveImages)},
        {kSaveAsPng, settings.usePng},
        {kSaveRichText, settings.saveHtml},
        {kDisplayTooltips, settings.displayTooltips},
        {kListPasteShortcut, settings.listPaste},
        {kTopListShortcut, settings.topList},
        {kCaseReverseShortcut, settings.reverseCase},
        {kCaptureSound, settings.soundYes},
    };
    for (const auto& [id, checked] : states) window.CheckBox(id)->setChecked(checked);
    window.EditorText()->setText(QString::fromStdString(EditorDescription(settings.editor)));
    window.ExcludeText()->setText(
        QString::fromStdString(ExcludedProgramDescription(settings.omitFrom)));
    window.Hotkey()->SetCode(settings.showWin);
    window.ShowKeyRoute(app.platform.keyRoute);
}

void ButtonClicked(App& app, OptionsWindow& window, int id) {
    Settings& settings = app.settings;
    switch (id) {
        case kEditorButton:
            // The result replaces the setting whatever it is, so the picker has to hand back the
            // value it was given if nothing is to change. The excluded program below follows the
            // same rule.
            settings.editor = PickEditor(app, settings.editor);
            window.EditorText()->setText(QString::fromStdString(settings.editor));
            break;
        case kExcludeButton:
            settings.omitFrom = PickExcludedProgram(app, settings.omitFrom);
            // Published after omitFrom has its new value, so the change counts without waiting for
            // the window to close.
            app.collector.Monitor().PublishReadPermissions();
            window.ExcludeText()->setText(QString::fromStdString(settings.omitFrom));
            break;
        case kColourButton:
            app.state.pendingColour = ChooseWindowColour(app);
            window.ShowColour(palette::FromWindowsColour(app.state.pendingColour));
            RefreshSetIndicators(app);
            break;
        case kApproveButton:
            ApproveOptions(app, window);
            // The click that ends the window is still being delivered to it.
            ReleaseOptionsWindowLater(app);
            break;
        default:
            break;
    }
}

}  // namespace

void OpenOptionsWindow(App& app) {
    // There is one options window at a time: a second request brings the open one to the front and
    // keeps its contents.
    if (QWidget* open = OptionsWindowOf(app)) {
        BringWindowToFront(open);
        return;
    }
    // The main window holds the options window while it is open.
    QWidget* mainWindow = app.mainWindow.get();
    if (mainWindow == nullptr) return;
    auto window = std::make_unique<OptionsWindow>(
        app.fonts.tipTitle, palette::FromWindowsColour(app.settings.winColor));
    // The reference stays valid after the std::move below, which passes on ownership but does not
    // move the window object itself.
    OptionsWindow& options = *window;
    // Filled before the connections are made, so setting the boxes and the hotkey cannot come back
    // as changes by the user.
    ShowSettings(app, options);
    // Starts as the saved colour, so the field holds a valid value even if no colour is picked.
    app.state.pendingColour = app.settings.winColor;
    // The window is also the context object of these connections, so Qt drops them when it is
    // destroyed and the captured reference is not used afterwards.
    QObject::connect(&options, &OptionsWindow::CheckBoxClicked, &options,
                     [&app](int id, bool checked) { ApplyOptionCheckBox(app, id, checked); });
    QObject::connect(&options, &OptionsWindow::ButtonClicked, &options,
                     [&app, &options](int id) { ButtonClicked(app, options, id); });
    QObject::connect(options.Hotkey(), &HotkeyField::HotkeyChanged, &options,
                     [&app, &options](long long code) { ChangeShowHotkey(app, options, code); });
    // Held by this program, the current hotkey would never reach the field recording it.
    QObject::connect(options.Hotkey(), &HotkeyField::Recording, &options,
                     [&app](bool recording) { app.platform.hotkeys.SetSuspended(recording); });
    // With the main window's frame at (200, 100) the options window goes to (310, 130).
    options.move(mainWindow->frameGeometry().topLeft() + QPoint(110, 30));
    mainWindow->setEnabled(false);
    HoldOptionsWindow(app, std::move(window));
    BringWindowToFront(&options);
}

}  // namespace tessaro
