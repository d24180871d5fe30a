#include "app/lifecycle/DatabaseStartup.h"

#include <QFile>

#include "app/lifecycle/ClipTables.h"
#include "context/App.h"
#include "platform/PrivateFolder.h"
#include "store/DatabaseLocation.h"
#include "store/FixedNames.h"
#include "ui/window/WindowFront.h"

namespace tessaro {
namespace {

constexpr char kCannotOpenLibrary[] =
    "We are unable to open a Tessaro library. \r\nThe program will end now";

bool CanOpenForReading(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly);
}

// Ends the process after a start-up failure: nothing is saved and no files are removed.
bool EndStartup(App& app) {
    app.platform.singleInstance.Release();
    app.platform.process.EndProcess(0);
    return false;
}

// A folder for the lock or temporary files that is not the user's alone: another local user may
// have made it to stop Tessaro or to read what it writes there. Nothing is written into it.
bool RefuseSharedFolder(App& app, const std::string& problem) {
    app.platform.dialogs.ShowMessage(
        names::appName,
        "Tessaro cannot start: " + problem +
            ".\r\nTessaro keeps its lock and temporary files only in a folder that is yours "
            "alone. Remove that folder, or set XDG_RUNTIME_DIR to a folder of your own, and "
            "start Tessaro again.");
    return EndStartup(app);
}

void ShowFirstCopyWindow(App& app) {
    QWidget* window = app.mainWindow.get();
    if (window == nullptr) return;
    window->showNormal();
    BringWindowToFront(window);
}

bool OpenOrCreateDatabase(App& app) {
    Settings& settings = app.settings;
    if (CanOpenForReading(settings.databasePath))
        app.state.database = app.sql.OpenDatabase(settings.databasePath);
    if (app.state.database != nullptr) return true;

    Dialogs& dialogs = app.platform.dialogs;
    if (dialogs.AskYesNo(names::appName,
                         "We are unable to locate and open an existing Tessaro data library. "
                         "\r\nDo you wish to locate an existing Library or create a new "
                         "library?") != DialogAnswer::Yes)
        return false;
    const std::string chosen = LocateDatabaseFile(dialogs, settings.databasePath);
    if (chosen.empty()) {
        dialogs.ShowMessage(names::appName, kCannotOpenLibrary);
        return false;
    }
    settings.databasePath = chosen;
    if (CanOpenForReading(chosen)) app.state.database = app.sql.OpenDatabase(chosen);
    if (app.state.database == nullptr) {
        app.state.databaseIsNew = 1;
        app.state.database = app.sql.CreateDatabase(chosen, 0);
    }
    if (app.state.database != nullptr) return true;
    dialogs.ShowMessage(names::appName, kCannotOpenLibrary);
    return false;
}

}  // namespace

bool OpenDatabaseAtStartup(App& app) {
    SingleInstance& instance = app.platform.singleInstance;
    if (!instance.TryBecomeFirst()) {
        if (!instance.Problem().empty()) return RefuseSharedFolder(app, instance.Problem());
        // A later copy: the first one comes to the front; this one ends without a word.
        instance.AskFirstToActivate();
        app.platform.process.EndProcess(0);
        return false;
    }
    instance.SetActivationHandler([&app] { ShowFirstCopyWindow(app); });

    // Print files are what the user copied: another user's folder is never written into.
    const std::string temp = app.platform.paths.TempFolder();
    app.state.printFolder = temp + "qv_print/";
    for (const std::string& folder : {temp, app.state.printFolder}) {
        const std::string problem = MakePrivateFolder(folder);
        if (!problem.empty()) {
            app.state.printFolder.clear();
            return RefuseSharedFolder(app, problem);
        }
    }

    if (app.sql.InitEngine() != 1) {
        app.platform.dialogs.ShowMessage(
            names::appTitleWithMark,
            "Fatal error - Couldn't initialize database.dll. Please restart program.");
        return EndStartup(app);
    }
    if (!OpenOrCreateDatabase(app)) return EndStartup(app);
    CreateTables(app);
    return true;
}

}  // namespace tessaro
