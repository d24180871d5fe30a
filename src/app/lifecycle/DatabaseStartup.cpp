#include "app/lifecycle/DatabaseStartup.h"

#include <QDir>
#include <QFile>

#include "app/lifecycle/ClipTables.h"
#include "context/App.h"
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
        // A later copy: the first one comes to the front; this one ends without a word.
        instance.AskFirstToActivate();
        app.platform.process.EndProcess(0);
        return false;
    }
    instance.SetActivationHandler([&app] { ShowFirstCopyWindow(app); });

    app.state.printFolder = app.platform.paths.TempFolder() + "qv_print/";
    QDir().mkpath(QString::fromStdString(app.state.printFolder));
    QFile::setPermissions(QString::fromStdString(app.state.printFolder),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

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
