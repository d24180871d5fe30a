#include "app/AppSettings.h"

#include <QDateTime>

#include "app/lifecycle/Timestamp.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "settings/SettingsStore.h"

namespace tessaro {
namespace {

SaveInputs CollectSaveInputs(const App& app) {
    SaveInputs inputs;
    inputs.activeSet = app.state.activeSet;
    inputs.timestampText = app.state.timestampText;
    inputs.stampTime = FormatStampTime(QDateTime::currentDateTime());
    inputs.userDataFolder = app.state.userDataFolder;
    // Without a window the position fields keep the defaults of `SaveInputs`. A minimized,
    // maximized or hidden window is marked as not normal, because its geometry is not the place to
    // restore.
    if (const QWidget* window = app.mainWindow.get()) {
        inputs.windowInNormalState =
            !window->isMinimized() && !window->isMaximized() && window->isVisible();
        inputs.windowLeft = window->frameGeometry().left();
        inputs.windowTop = window->frameGeometry().top();
    }
    inputs.autostartEntry.target = app.platform.paths.ProgramFile();
    inputs.autostartEntry.description = "Tessaro";
    inputs.autostartEntry.iconFile = names::appId;
    return inputs;
}

}  // namespace

void LoadAppSettings(App& app) {
    const SettingsLocation where{app.platform.paths.ProgramFolder(), app.state.userDataFolder,
                                 app.state.vendorFolder};
    const LoadOutcome outcome = LoadSettings(app.settings, where, app.platform.dialogs);
    // The flag is only raised here; an existing database does not clear it.
    if (outcome.databaseIsNew) app.state.databaseIsNew = 1;
    app.state.activeSet = app.settings.activeClipSet;
}

void SaveAppSettings(App& app) {
    SaveSettings(app.settings, CollectSaveInputs(app), app.platform.autostart);
    // Follows the save, so the crash copy is rendered from the settings as the save left them.
    RefreshCrashSnapshot(app);
}

void RefreshCrashSnapshot(App& app) {
    FaultGuard* guard = app.platform.faultGuard;
    if (guard == nullptr) return;
    guard->UpdateSettingsSnapshot(app.settings.settingsPath,
                                  RenderSettingsFile(app.settings, CollectSaveInputs(app)));
}

}  // namespace tessaro
