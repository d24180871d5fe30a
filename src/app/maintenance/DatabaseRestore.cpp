#include "app/maintenance/DatabaseRestore.h"

#include <filesystem>

#include "app/lifecycle/ClipTables.h"
#include "app/maintenance/LongWork.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "store/DatabaseFiles.h"
#include "store/DatabaseLocation.h"
#include "ui/lists/SetListing.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNotAClipDatabase =
    "The restored database does not appear to be a valid qvclips database.";

struct RestoreKind {
    const char* title;
    const char* filter;
    const char* extension;
};

constexpr RestoreKind kBackup{"Tessaro Database restore: - Please select database to restore.",
                              "dbk file|*.dbk", ".dbk"};
constexpr RestoreKind kPriorDatabase{
    "Tessaro Database maintenance: - Please select prior database to restore.", "dbkm file|*.dbkm",
    ".dbkm"};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Readable(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error) &&
           (fs::status(path, error).permissions() & fs::perms::owner_read) != fs::perms::none;
}

// Where the restored file waits until it takes the database's place, and where the database
// in use waits until the restored one has passed its check: both beside it, so each move is a
// rename.
std::string RestoringFile(const App& app) {
    return app.settings.databasePath + ".restoring";
}
std::string KeptCopy(const App& app) {
    const fs::path database(app.settings.databasePath);
    return (database.parent_path() /
            (database.stem().string() + ".kept-before-restore" + database.extension().string()))
        .string();
}

// Moves a database file with its write-ahead files (left only when another program still has
// it open); false when the file itself could not be moved.
bool MoveDatabaseFile(const std::string& from, const std::string& to) {
    std::error_code error;
    for (const char* side : {"-wal", "-shm"}) {
        fs::remove(to + side, error);
        if (fs::exists(from + side, error)) fs::rename(from + side, to + side, error);
    }
    fs::rename(from, to, error);
    return !error;
}

void RemoveDatabaseFile(const std::string& path) {
    std::error_code error;
    for (const char* side : {"", "-wal", "-shm"}) fs::remove(path + side, error);
}

void ReloadAll(App& app) {
    // Another file now stands at the database's path, restored or put back.
    app.sync.DatabaseReplaced();
    ListSets(app);
    ReloadView(app);
}

// The database in use as it was before the restore, open and shown again. `kept`: it had been
// moved to its kept copy (otherwise it never left its place).
void BackOutRestore(App& app, const std::string& chosen, bool kept) {
    app.platform.dialogs.ShowMessage(names::appName, "The Restore was backed out.  " + chosen);
    app.library.Release();
    if (app.state.database != nullptr) {
        app.sql.FinalizeAll(app.state.database);
        app.sql.CloseDatabase(app.state.database);
        app.state.database = nullptr;
    }
    if (kept) {
        RemoveDatabaseFile(app.settings.databasePath);
        MoveDatabaseFile(KeptCopy(app), app.settings.databasePath);
    }
    app.state.database = app.sql.OpenDatabase(app.settings.databasePath);
    ReloadAll(app);
}

// The file the user picks; empty when the command ends here.
std::string ChooseRestoreFile(App& app, const RestoreKind& kind, bool cancelSaysSo) {
    Dialogs& dialogs = app.platform.dialogs;
    for (;;) {
        const std::string chosen =
            dialogs.ChooseFileToOpen(kind.title, kind.filter, app.state.userDataFolder, false);
        if (chosen.empty() && !cancelSaysSo) return {};
        if (!Readable(chosen)) {
            dialogs.ShowMessage(names::appName, "Unable to Open the Database " + chosen);
            return {};
        }
        if (EndsWith(fs::path(chosen).filename().string(), kind.extension)) return chosen;
        dialogs.ShowMessage(
            names::appName,
            chosen + " is not a proper Database to restore. Please select another. ");
    }
}

int Restore(App& app, const RestoreKind& kind, bool cancelSaysSo) {
    if (RefusedWhileLongWorkRuns(app)) return 0;
    const std::string chosen = ChooseRestoreFile(app, kind, cancelSaysSo);
    if (chosen.empty()) return 0;
    Dialogs& dialogs = app.platform.dialogs;

    // The chosen file is copied beside the database in use and checked there while the
    // database stays open: a file that is not a sound clip database never touches it.
    const std::string restoring = RestoringFile(app);
    bool copyFailed = false;  // written by the work, read once it has ended
    const FileOutcome prepared =
        RunLongWork(app, "Checking the database to restore...",
                    [&chosen, &restoring, &copyFailed](std::atomic<int>& percent) {
                        FileOutcome copied = CopyWholeFile(chosen, restoring, percent);
                        if (!copied.done) {
                            copyFailed = true;
                            return copied;
                        }
                        const std::string fault = ClipDatabaseFault(restoring);
                        return fault.empty() ? copied : FileOutcome{false, fault};
                    });
    if (!prepared.done) {
        RemoveDatabaseFile(restoring);
        if (copyFailed) {
            // Nothing was replaced, so there is nothing to back out; the file itself may be sound.
            dialogs.ShowMessage(names::appName, "Restore did NOT complete successfully\r\n(" +
                                                    prepared.reason +
                                                    ")\r\nThe database in use is unchanged.");
            return 0;
        }
        dialogs.ShowMessage(names::appName,
                            std::string(kNotAClipDatabase) + "\r\n(" + prepared.reason + ")");
        dialogs.ShowMessage(names::appName, "The Restore was backed out.  " + chosen);
        return 0;
    }

    SqlLayer& sql = app.sql;
    // The library's writer lets go of the file before it is replaced.
    app.library.Release();
    if (app.state.database != nullptr) {
        sql.FinalizeAll(app.state.database);
        if (sql.CloseDatabase(app.state.database) != 1) {
            RemoveDatabaseFile(restoring);
            dialogs.ShowMessage(names::appName, "Unable to Close the existing database " +
                                                    sql.LastMessage() + " Restore failed.");
            return 0;
        }
        app.state.database = nullptr;
    }
    const std::string database = app.settings.databasePath;
    const bool kept = MoveDatabaseFile(database, KeptCopy(app));
    if (!kept || !MoveDatabaseFile(restoring, database)) {
        RemoveDatabaseFile(restoring);
        BackOutRestore(app, chosen, kept);
        return 0;
    }
    app.state.database = sql.OpenDatabase(database);
    if (app.state.database == nullptr ||
        CheckClipDatabase(sql, app.state.database) != DatabaseCheck::Ok) {
        dialogs.ShowMessage(names::appName, kNotAClipDatabase);
        BackOutRestore(app, chosen, true);
        return 0;
    }
    // The restored file passed: the database it replaced is no longer needed.
    RemoveDatabaseFile(KeptCopy(app));
    ReloadAll(app);
    return 1;
}

}  // namespace

int RestoreBackup(App& app) {
    return Restore(app, kBackup, true);
}

int RestorePriorDatabase(App& app) {
    return Restore(app, kPriorDatabase, false);
}

}  // namespace tessaro
