#include "app/lifecycle/ExitRoutine.h"

#include <QEventLoop>
#include <QTimer>
#include <thread>

#include "app/AppSettings.h"
#include "app/lifecycle/TemporaryFiles.h"
#include "context/App.h"
#include "store/DatabaseUpkeep.h"
#include "store/MaintenanceWrites.h"
#include "ui/menus/TrayIcon.h"
#include "ui/window/ShutdownProgress.h"

namespace tessaro {
namespace {

// Nothing on this thread may reach the database once the exit routine runs: compressing works
// on a worker thread through the same connection, and this thread keeps handling events while
// the progress window moves. Key presses, clipboard changes and list paste stop here.
void StopInputs(App& app) {
    app.platform.keys.Stop();
    app.collector.Monitor().LeaveAtExit();
    EndListPaste(app.state);
    // A notification already on its way is passed on uncaptured, and a gone owner's content is
    // not taken over any more.
    app.state.captureSuppressed = 1;
    app.state.collecting = 0;
}

// Compresses on a worker thread while this thread keeps the progress window moving; closes the
// window 500 ms after the work is done.
void CompressBehindProgress(App& app) {
    app.state.compressDone = 0;
    ShutdownProgress progress(app.state.compressDone);
    progress.show();
    QEventLoop waiting;
    // The worker has the connection, and an access layer of its own, to itself: whatever might
    // still run here finds no connection instead of racing the worker on it.
    const Connection connection = app.state.database;
    app.state.database = nullptr;
    std::thread worker([connection, &waiting] {
        SqlLayer compressing;
        Connection compressed = connection;
        MaintenanceWrites compression(compressed);
        CompressDatabase(compressing, compressed);
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec();
    worker.join();
    app.state.database = connection;
    app.state.compressDone = 1;
    QTimer::singleShot(500, &waiting, &QEventLoop::quit);
    waiting.exec();
    progress.close();
}

// A backup or restore under way finishes first: ending under it would leave half a file.
void ExitWhenIdle(App& app) {
    constexpr int kLookAgainMs = 100;
    if (app.state.longWorkRunning == 1 && app.mainWindow) {
        QTimer::singleShot(kLookAgainMs, app.mainWindow.get(), [&app] { ExitWhenIdle(app); });
        return;
    }
    ExitProgram(app);
}

}  // namespace

void RequestQuit(App& app) {
    if (app.state.quitRequested == 1) return;
    app.state.quitRequested = 1;
    // The current event finishes first; the exit routine runs from the event loop right after.
    if (app.mainWindow)
        QTimer::singleShot(0, app.mainWindow.get(), [&app] { ExitWhenIdle(app); });
    else
        ExitProgram(app);
}

void ExitProgram(App& app) {
    // A failure inside the exit routine ends the program instead of starting it over.
    if (app.state.exitRoutineStarted) {
        app.platform.process.EndProcess(0);
        return;
    }
    app.state.exitRoutineStarted = true;
    StopInputs(app);
    // The clips copied last get their lines while the window is still there to show them.
    app.library.Settle();
    // The clips copied last are in the synchronised folders by now (their export is queued);
    // nothing more may reach the file once the library lets go of it for the compression.
    app.sync.Halt();
    SaveAppSettings(app);
    RemoveTemporaryFiles(app.state.printFolder, app.state.userDataFolder + "Tessaro_.htm");
    app.platform.singleInstance.Release();
    // The close box never closes the window; at exit it really goes, with its tray icon.
    if (app.mainWindow) app.mainWindow->hide();
    HideTrayIcon(app);

    // The library empties the trash once every clip copied is written (it takes its requests in
    // order), and lets go of the file before it is compressed.
    if (app.state.database != nullptr &&
        (app.state.compressOnExit == 1 || app.state.emptyTrashOnExit == 1))
        app.repository.EmptyTrash();
    app.library.Release();
    if (app.state.database != nullptr) {
        if (app.state.compressOnExit == 1) CompressBehindProgress(app);
        app.sql.CloseDatabase(app.state.database);
        app.state.database = nullptr;
    }
    app.platform.process.EndProcess(0);
}

void EndForSession(App& app) {
    app.state.quitRequested = 1;
    app.state.compressOnExit = 0;
    ExitProgram(app);
}

}  // namespace tessaro
