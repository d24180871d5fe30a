#include "app/lifecycle/DatabaseRestart.h"

#include "app/lifecycle/ClipTables.h"
#include "app/lifecycle/ExitRoutine.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "store/DatabaseLocation.h"

namespace tessaro {
namespace {

int ShutDown(App& app, const std::string& text) {
    app.platform.dialogs.ShowMessage(names::appName, text);
    ExitProgram(app);
    // The 0 lets RestartDatabase return this call's result directly from each failure.
    return 0;
}

}  // namespace

int RestartDatabase(App& app) {
    Dialogs& dialogs = app.platform.dialogs;
    SqlLayer& sql = app.sql;
    dialogs.ShowMessage(names::appName,
                        "Unable to Update the database.  Restarting Tessaro Database.");
    app.library.Release();
    // A connection that is already gone needs no closing, only reopening.
    if (app.state.database != nullptr) {
        sql.FinalizeAll(app.state.database);
        if (sql.CloseDatabase(app.state.database) != 1)
            return ShutDown(app, "Unable to Close the existing database " + sql.LastMessage() +
                                     " Tessaro will shutdown.");
        app.state.database = nullptr;
    }
    app.state.database = sql.OpenDatabase(app.settings.databasePath);
    if (app.state.database == nullptr)
        return ShutDown(app, "Unable to properly reopen the database.");
    switch (CheckClipDatabase(sql, app.state.database)) {
        case DatabaseCheck::QueryFailed:
            return ShutDown(app, "Unable to properly reopen the database.");
        case DatabaseCheck::SetNameMissing:
            return ShutDown(app, "Unable to properly open qvclips database. Shutting down.");
        case DatabaseCheck::SetIdMissing:
            return ShutDown(app, "Unable to properly open database. Shutting down.");
        case DatabaseCheck::Ok:
            break;
    }
    ReloadView(app);
    dialogs.ShowMessage(names::appName, "Database reopened successfully. Tessaro Active.");
    return 1;
}

}  // namespace tessaro
