#include "app/lifecycle/DatabaseStartup.h"

#include <QFile>

#include "app/events/RemoteRequests.h"
#include "app/lifecycle/ClipTables.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "platform/PrivateFolder.h"
#include "store/ClipSchema.h"
#include "store/DatabaseLocation.h"
#include "store/MaintenanceWrites.h"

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

constexpr char kLocateQuestion[] =
    "Do you wish to locate an existing Library or create a new library?";

// What start-up does with a database that opened.
struct Verdict {
    enum Kind { Use, AskToLocate, Locate, End } kind;
    std::string question;  // for AskToLocate
};

// Looks at an opened database before anything is written to it. A file that cannot be read as a
// library is explained and left as it is; a library without its sets gets them back from its
// clips; a database without clips is made a library only when the user says so.
Verdict JudgeOpenedDatabase(App& app, const std::string& path) {
    SqlLayer& sql = app.sql;
    Dialogs& dialogs = app.platform.dialogs;
    std::string reason;
    switch (InspectSchema(sql, app.state.database, reason)) {
        case SchemaState::Usable:
        case SchemaState::Empty:
            return {Verdict::Use, {}};
        case SchemaState::Unreadable:
            return {Verdict::AskToLocate,
                    "The file " + path + " cannot be used as a Tessaro library: " + reason +
                        ".\r\nThe file has been left as it is.\r\n" + kLocateQuestion};
        case SchemaState::NoSetsTable: {
            int sets = 0;
            {
                MaintenanceWrites rebuild(app.state.database);
                sets = RebuildSetsFromClips(sql, app.state.database, reason);
            }
            if (sets < 0)
                return {Verdict::AskToLocate, "The Tessaro library " + path +
                                                  " has lost its list of sets, and it could not "
                                                  "be made again: " +
                                                  reason + ".\r\n" + kLocateQuestion};
            dialogs.ShowMessage(names::appName,
                                "The Tessaro library " + path +
                                    " had lost its list of sets. It has been made again from the "
                                    "set names of its clips: " +
                                    std::to_string(sets) + " sets, no clip lost.");
            return {Verdict::Use, {}};
        }
        case SchemaState::NoClipTable:
            break;
    }
    switch (dialogs.AskYesNoCancel(
        names::appName, "The file " + path +
                            " is a database, but it holds no Tessaro clips (its table cTbl is "
                            "missing).\r\nYes: add an empty clip table to this file and use it "
                            "as your library.\r\nNo: locate an existing library or create a new "
                            "one.\r\nCancel: end Tessaro and leave the file as it is.")) {
        case DialogAnswer::Yes:
            return {Verdict::Use, {}};
        case DialogAnswer::No:
            return {Verdict::Locate, {}};
        default:
            return {Verdict::End, {}};
    }
}

void CloseRefused(App& app) {
    app.sql.CloseDatabase(app.state.database);
    app.state.database = nullptr;
}

bool OpenOrCreateDatabase(App& app) {
    Settings& settings = app.settings;
    Dialogs& dialogs = app.platform.dialogs;
    std::string path = settings.databasePath;
    std::string question =
        std::string("We are unable to locate and open an existing Tessaro data library. \r\n") +
        kLocateQuestion;
    bool chosen = false;
    for (;;) {
        if (CanOpenForReading(path)) app.state.database = app.sql.OpenDatabaseToInspect(path);
        bool ask = true;
        if (app.state.database != nullptr) {
            const Verdict verdict = JudgeOpenedDatabase(app, path);
            if (verdict.kind == Verdict::Use) {
                app.sql.PrepareForUse(app.state.database);
                return true;
            }
            CloseRefused(app);
            if (verdict.kind == Verdict::End) return false;
            ask = verdict.kind == Verdict::AskToLocate;
            question = verdict.question;
        } else if (chosen) {
            // A chosen name that opens as nothing is a new library.
            app.state.databaseIsNew = 1;
            app.state.database = app.sql.CreateDatabase(path, 0);
            if (app.state.database != nullptr) return true;
            dialogs.ShowMessage(names::appName, kCannotOpenLibrary);
            return false;
        }
        if (ask && dialogs.AskYesNo(names::appName, question) != DialogAnswer::Yes) return false;
        path = LocateDatabaseFile(dialogs, path);
        if (path.empty()) {
            dialogs.ShowMessage(names::appName, kCannotOpenLibrary);
            return false;
        }
        // The chosen path is kept whether or not it opens.
        settings.databasePath = path;
        chosen = true;
    }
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
    AnswerLaterCopies(app);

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
