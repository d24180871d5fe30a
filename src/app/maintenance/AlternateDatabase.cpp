#include "app/maintenance/AlternateDatabase.h"

#include <filesystem>

#include "app/lifecycle/ClipTables.h"
#include "app/maintenance/LongWork.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "store/ClipSchema.h"
#include "store/MaintenanceWrites.h"
#include "ui/lists/SetListing.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

constexpr char kDefaultDatabaseName[] = "qvclips.db";

bool EndsWithDb(const std::string& path) {
    return path.size() >= 3 && path.compare(path.size() - 3, 3, ".db") == 0;
}

bool Readable(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

// Why the file cannot serve as a clip database; empty when it can (a database without the clip
// tables gets them, so an empty database file starts a new library).
std::string Unusable(SqlLayer& sql, const std::string& path) {
    Connection look = sql.OpenDatabaseToInspect(path);
    if (look == nullptr) return sql.LastMessage();
    std::string reason;
    const SchemaState state = InspectSchema(sql, look, reason);
    sql.CloseDatabase(look);
    return state == SchemaState::Unreadable ? reason : std::string();
}

// The other library shown as it is: it gets the tables it lacks and the main and trash sets every
// library has (as a start with it would give it), never a set of the library used before. When it
// holds no set of the active set's name, loading falls back to the main set.
void ShowOtherLibrary(App& app) {
    {
        // What every library holds, made as at start.
        MaintenanceWrites tables(app.state.database);
        CreateClipTables(app.sql, app.state.database);
        // A set that exists is refused by the table's unique constraint, which leaves it alone.
        for (const char* set : {names::mainSet, names::trashSet})
            InsertSetRow(app.sql, app.state.database, set);
    }
    ListSets(app);
    ReloadView(app);
}

}  // namespace

int UseAlternateDatabase(App& app) {
    // Switching files under a restore would send its work to the wrong library.
    if (RefusedWhileLongWorkRuns(app)) return 0;
    Dialogs& dialogs = app.platform.dialogs;
    SqlLayer& sql = app.sql;
    for (;;) {
        const std::string chosen = dialogs.ChooseFileToOpen(
            "Tessaro Database: - Please select alternate database to use.", "db file|*.db",
            app.state.userDataFolder + kDefaultDatabaseName, false);
        if (chosen.empty()) return 0;
        if (!Readable(chosen)) {
            dialogs.ShowMessage(names::appName, "Unable to Open the Database " + chosen);
            return 0;
        }
        if (!EndsWithDb(chosen)) {
            dialogs.ShowMessage(names::appName,
                                chosen + " is not a proper Database. Please select another. ");
            continue;
        }
        // A file that is no database, or a damaged one, would leave Tessaro without a library.
        const std::string reason = Unusable(sql, chosen);
        if (!reason.empty()) {
            dialogs.ShowMessage(names::appName,
                                "Unable to Open the Database " + chosen + " (" + reason + ")");
            return 0;
        }
        // Clips copied for this library are written into it before another is opened.
        app.library.Release();
        if (app.state.database != nullptr) {
            sql.FinalizeAll(app.state.database);
            if (sql.CloseDatabase(app.state.database) != 1) {
                dialogs.ShowMessage(names::appName, "Unable to Close the existing database " +
                                                        sql.LastMessage() + " Restore failed.");
                return 0;
            }
        }
        app.state.database = sql.OpenDatabase(chosen);
        if (app.state.database == nullptr) {
            const std::string why = sql.LastMessage();
            app.state.database = sql.OpenDatabase(app.settings.databasePath);
            dialogs.ShowMessage(names::appName,
                                "Unable to Open the Database " + chosen + " (" + why + ")");
            ReloadView(app);
            return 0;
        }
        app.settings.databasePath = chosen;
        // Remembered at once, not only at exit: a crash must not send the next start elsewhere.
        SaveSettingsNow(app);
        ShowOtherLibrary(app);
        return 1;
    }
}

}  // namespace tessaro
