#include "app/lifecycle/Startup.h"

#include <QApplication>
#include <QDateTime>

#include "actions/options/ShowHotkey.h"
#include "actions/sets/SetSyncCommands.h"
#include "app/AppActivation.h"
#include "app/AppSettings.h"
#include "app/events/ShortcutKeys.h"
#include "app/events/WindowWiring.h"
#include "app/lifecycle/DatabaseStartup.h"
#include "app/lifecycle/Timestamp.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipListing.h"
#include "ui/lists/Guards.h"
#include "ui/menus/TrayIcon.h"
#include "ui/menus/TrayMenu.h"
#include "ui/viewer/WebPages.h"
#include "ui/window/Resources.h"
#include "ui/window/Tooltips.h"

namespace tessaro {
namespace {

// The long captions stay when "Combine Captures" fits its button in Arial 10 bold; a large
// system font makes it wider and switches eight captions to their short forms.
void ChooseCaptionSet(App& app) {
    AppState& state = app.state;
    if (TextFitsButton(app.captions[ButtonId::CombineCaptures], app.fonts.tipTitle,
                       state.buttonWidth) == 1) {
        state.lineWidthBase = 110;
        state.lineWidthMax = 70;
    } else {
        state.lineWidthBase = 76;
        state.lineWidthMax = 48;
        UseShortCaptions(app);
    }
}

void ShowMainWindow(App& app) {
    QWidget* window = app.mainWindow.get();
    if (window == nullptr) return;
    if (app.settings.StartMinimized()) {
        window->showMinimized();
        // Without a tray host a hidden window could not be found again: it stays minimised.
        if (TrayIcon::HostAvailable()) window->hide();
    } else {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

}  // namespace

bool StartUp(App& app) {
    AppState& state = app.state;
    state.collecting = 1;
    state.listHeader = ListHeaderFor(app.captions[ButtonId::ClipToClipboard]);
    state.doubleClickWindow = QApplication::doubleClickInterval() / 3 * 2;
    state.timestampText = FormatTimestamp(QDateTime::currentDateTime());

    state.vendorFolder = app.platform.paths.ApplicationDataFolder() + "Orvanta/";
    state.userDataFolder = state.vendorFolder + "Tessaro/";
    // The settings step makes missing data folders 0700; folders the user has are left as the
    // user set them (a read-only one included).
    LoadAppSettings(app);
    LoadFonts(app.fonts);

    // Window frames, task bars and the desktop's session lists find the installed entry and
    // icon by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(names::appId));
    QApplication::setWindowIcon(ProgramIcon());
    CreateMainWindow(app);
    RegisterShowHotkeyAtStartup(app);
    ChooseCaptionSet(app);

    if (!OpenDatabaseAtStartup(app)) return false;
    FollowSynchronisedSets(app);

    if (app.mainWindow != nullptr) {
        if (ClipCount(app) > 0) {
            ShowAboutPage(app);
            ShowViewerTab(app, kHelpTab);
        }
        // The list's title names what the database start-up found.
        ResetColumnTitles(app);
    }
    RefreshSetButtons(app);
    RefreshIndicators(app);
    CreateTooltips(app);
    // Loading has finished: the status line names the active set rather than "Selecting Clips".
    ShowActiveSetStatus(app);

    RebuildTrayMenu(app);

    ShowMainWindow(app);
    state.quitRequested = 0;
    return true;
}

void StartCollecting(App& app) {
    ClipboardMonitor& monitor = app.platform.clipboardMonitor;
    Collector& collector = app.collector;
    monitor.SetNotificationHandler(
        [&collector] { return collector.Monitor().OnClipboardNotification(); });
    monitor.SetChainChangeHandler([&collector](WindowId removed, WindowId after) {
        collector.Monitor().OnChainChange(removed, after);
    });
    monitor.SetOwnerGoneHandler(
        [&collector](unsigned long goneTime) { collector.Takeover().OnOwnerGone(goneTime); });
    collector.Monitor().JoinAtStartup();
    WatchApplicationActivation(app);
    WatchShortcutKeys(app);
}

}  // namespace tessaro
