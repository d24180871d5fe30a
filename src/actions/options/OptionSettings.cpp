/*
 * Applies the options in two stages. A click on a check box changes its setting in memory at once;
 * approval reads three of the boxes again, brings tooltips and the main window's colour into line
 * with the settings, and only then saves. The colour chooser returns its colour without touching
 * `winColor`, which changes only at approval, when `pendingColour` is compared with it.
 */
#include "actions/options/OptionSettings.h"

#include <QCheckBox>
#include <QWidget>

#include "context/App.h"
#include "ui/indicators/Indicators.h"
#include "ui/options/OptionsWindow.h"
#include "ui/window/Tooltips.h"

namespace tessaro {
namespace {

std::string Flag(bool checked) {
    return checked ? "Y" : "N";
}

bool Checked(const OptionsWindow& window, int id) {
    return window.CheckBox(id)->isChecked();
}

// The custom colours the colour chooser offers.
const std::vector<Rgb> kCustomColours = {
    {255, 228, 225}, {255, 192, 203}, {152, 251, 152}, {255, 228, 196},
    {216, 191, 216}, {255, 215, 0},   {255, 250, 205}, {232, 54, 245},
    {230, 230, 250}, {0, 191, 191},   {0, 255, 255},   {224, 255, 255},
    {127, 255, 212}, {160, 255, 47},  {240, 255, 240}, {248, 248, 255},
};

}  // namespace

void ApplyOptionCheckBox(App& app, int id, bool checked) {
    Settings& settings = app.settings;
    switch (id) {
        case kStartWithLogin:
            settings.startWithWindows = Flag(checked);
            break;
        case kMinimizeAtStartup:
            settings.minimized = Flag(checked);
            break;
        case kSupressDuplicates:
            settings.supressDuplicates = Flag(checked);
            break;
        case kSaveImages:
            settings.saveImages = Flag(checked);
            break;
        case kSaveAsPng:
            // These two fields describe one choice and must change together: checked gives true
            // with ".png", unchecked false with ".jpg".
            settings.usePng = checked;
            settings.pictureExtension = checked ? ".png" : ".jpg";
            break;
        case kSaveRichText:
            settings.saveHtml = checked;
            // Published after `saveHtml` has changed, so the monitor works from the new value. The
            // other cases need no such call, as they only set fields.
            app.collector.Monitor().PublishReadPermissions();
            break;
        case kDisplayTooltips:
            // Only the flag changes here; ApproveOptions creates or removes the tooltips
            // themselves.
            settings.displayTooltips = checked;
            break;
        case kListPasteShortcut:
            settings.listPaste = checked;
            break;
        case kTopListShortcut:
            settings.topList = checked;
            break;
        case kCaseReverseShortcut:
            settings.reverseCase = checked;
            break;
        case kCaptureSound:
            settings.soundYes = checked;
            break;
        default:
            break;
    }
}

long long ChooseWindowColour(App& app) {
    Settings& settings = app.settings;
    const QColor current = palette::FromWindowsColour(settings.winColor);
    const std::optional<Rgb> chosen = app.platform.dialogs.ChooseColour(
        Rgb{current.red(), current.green(), current.blue()}, kCustomColours);
    // Cancelling leaves this value in place, so the caller gets the present window colour back and
    // `toolTipBg` keeps its old one.
    long long result = settings.winColor;
    if (chosen) {
        result = palette::ToWindowsColour(QColor(chosen->red, chosen->green, chosen->blue));
        settings.toolTipBg = result;
    }
    // The old tooltips go before new ones are made, and both steps follow the change of
    // `toolTipBg`, so the new set can take up the chosen colour.
    RemoveTooltips(app);
    CreateTooltips(app);
    return result;
}

void ApproveOptions(App& app, OptionsWindow& window) {
    Settings& settings = app.settings;
    // An unchecked box is stored as an empty string here but as "N" by a click, so a comparison
    // with "N" would miss it after approval.
    settings.minimized = Checked(window, kMinimizeAtStartup) ? "Y" : "";
    settings.startWithWindows = Flag(Checked(window, kStartWithLogin));
    settings.supressDuplicates = Flag(Checked(window, kSupressDuplicates));
    if (settings.displayTooltips)
        CreateTooltips(app);
    else
        RemoveTooltips(app);
    QWidget* mainWindow = app.mainWindow.get();
    // An unchanged colour skips the repaint. A changed one is stored even without a main window,
    // so it still reaches the settings file.
    if (app.state.pendingColour != settings.winColor) {
        settings.winColor = app.state.pendingColour;
        if (mainWindow != nullptr) {
            QPalette colours = mainWindow->palette();
            colours.setColor(QPalette::Window, palette::FromWindowsColour(settings.winColor));
            mainWindow->setPalette(colours);
        }
    }
    // Saving comes after the last change to the settings; anything assigned below this call would
    // be missing from the file.
    SaveSettingsNow(app);
    window.CloseApproved();
    if (mainWindow != nullptr) {
        mainWindow->setEnabled(true);
        mainWindow->activateWindow();
    }
    RefreshIndicators(app);
}

}  // namespace tessaro
