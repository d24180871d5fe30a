#include "core/Startup.h"

#include <QApplication>
#include <QDateTime>

#include "core/App.h"
#include "core/AppSettings.h"
#include "core/DatabaseStartup.h"
#include "core/MainWindow.h"
#include "core/Timestamp.h"

namespace tessaro {

bool StartUp(App& app) {
    AppState& state = app.state;
    state.collecting = 1;
    state.doubleClickWindow = QApplication::doubleClickInterval() / 3 * 2;
    state.timestampText = FormatTimestamp(QDateTime::currentDateTime());

    state.vendorFolder = app.platform.paths.ApplicationDataFolder() + "Orvanta/";
    state.userDataFolder = state.vendorFolder + "Tessaro/";
    LoadAppSettings(app);

    app.mainWindow = std::make_unique<MainWindow>(app);

    if (!OpenDatabaseAtStartup(app)) return false;

    QWidget* window = app.mainWindow.get();
    if (app.settings.StartMinimized()) {
        // Hiding into the tray comes with the tray icon; until then minimised keeps it findable.
        window->showMinimized();
    } else {
        window->show();
        window->raise();
        window->activateWindow();
    }
    state.quitRequested = 0;
    return true;
}

}  // namespace tessaro
