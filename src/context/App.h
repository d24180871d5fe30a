#pragma once

#include <QWidget>
#include <memory>

#include "capture/CaptureState.h"
#include "capture/Collector.h"
#include "context/AppFonts.h"
#include "context/ButtonCaptions.h"
#include "context/Command.h"
#include "platform/Autostart.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardMonitor.h"
#include "platform/ClipboardWriter.h"
#include "platform/Dialogs.h"
#include "platform/FaultGuard.h"
#include "platform/FolderSyncStatus.h"
#include "platform/Hotkeys.h"
#include "platform/KeyMonitor.h"
#include "platform/KeyRoute.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/ProcessControl.h"
#include "platform/ProgramStarter.h"
#include "platform/Shell.h"
#include "platform/SingleInstance.h"
#include "platform/SoundPlayer.h"
#include "platform/WindowSystem.h"
#include "settings/Settings.h"
#include "state/AppState.h"
#include "library/ClipLibrary.h"
#include "library/ClipRecords.h"
#include "library/ClipRepository.h"
#include "store/SqlLayer.h"
#include "sync/SetSync.h"

namespace tessaro {

// The platform services the program runs on; real ones in main, test doubles in tests.
struct Platform {
    Paths& paths;
    Dialogs& dialogs;
    SingleInstance& singleInstance;
    Autostart& autostart;
    ProcessControl& process;
    Clipboard& clipboard;
    ClipboardMonitor& clipboardMonitor;
    WindowSystem& windows;
    ClipboardWriter& clipboardWriter;
    Shell& shell;
    KeyMonitor& keys;
    SoundPlayer& sound;
    Hotkeys& hotkeys;
    Printer& printer;
    ProgramStarter& programs;
    // How the folders of synchronised sets stand in the engine that replicates them.
    FolderSyncStatus& syncStatus;
    // How `keys` and `hotkeys` reach the desktop; the options window tells the user.
    KeyRoute keyRoute = KeyRoute::X11Grabs;
    // Keeps the crash handler's copy of the settings current; null in tests.
    FaultGuard* faultGuard = nullptr;
};

class App;

// What the layer that wires the program provides to the context: the one entry of every
// numbered command and the settings save (it needs the window's place). Widgets and commands
// see only these, never the layer that realises them.
struct AppLinks {
    void (*runCommand)(App& app, Command command) = nullptr;
    void (*saveSettings)(App& app) = nullptr;
};
using AppLinksMaker = AppLinks (*)(App& app);

// The application context: created in main (or a test) and passed by reference to every part.
class App {
  public:
    App(const Platform& services, AppLinksMaker makeLinks)
        : platform(services),
          repository(RepositoryContext{
              sql, state.database, clips, richText, platform.dialogs, state.activeSet,
              state.transferTarget, state.emptyTrashOnExit, state.timestampText, settings.saveHtml,
              settings.usePng, state.userDataFolder, library}),
          capture(richText),
          collector(CaptureServices{state, settings, clips, repository, library, capture,
                                    platform.clipboard, platform.clipboardMonitor, platform.windows,
                                    platform.dialogs, platform.sound},
                    platform.clipboardWriter),
          links(makeLinks(*this)) {
        // The window's connection waits for the library's writer instead of failing, and only
        // reads: every change of clips and sets is the library's.
        sql.WaitWhileOwnWriterWorks(&library.Writing());
        sql.OpenConnectionsForReading();
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Platform platform;
    AppState state;
    Settings settings;
    AppFonts fonts;
    ButtonCaptions captions;
    SqlLayer sql;
    ClipRecords clips;
    // The rich text read with the capture under way (the capture pipeline fills it).
    CapturedRichText richText;
    // Writes the clips and every change of them on its own thread (made before the repository,
    // which hands it the changes).
    ClipLibrary library;
    ClipRepository repository;
    // Keeps the followed sets in step with their folders, through the library.
    SetSync sync{library, state.database};
    CaptureState capture;
    // The clipboard's collecting: its monitor, capture pipeline, takeover and announcements.
    Collector collector;
    // Made after the parts whose announcements the layer that makes them connects to.
    AppLinks links;
    std::unique_ptr<QWidget> mainWindow;
};

// Runs a numbered command the way a menu item does; what it does is decided by the layer that
// wires the program.
inline void RunCommand(App& app, Command command) {
    app.links.runCommand(app, command);
}

// Rewrites the settings file now, as the exit routine does.
inline void SaveSettingsNow(App& app) {
    app.links.saveSettings(app);
}

}  // namespace tessaro
