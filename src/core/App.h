#pragma once

#include <QWidget>
#include <memory>

#include "core/AppState.h"
#include "core/RepositoryHost.h"
#include "platform/Autostart.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/ProcessControl.h"
#include "platform/SingleInstance.h"
#include "platform/x11/CrashSignals.h"
#include "settings/Settings.h"
#include "store/ClipRecords.h"
#include "store/ClipRepository.h"
#include "store/SqlLayer.h"

namespace tessaro {

// The platform services the program runs on; real ones in main, test doubles in tests.
struct Platform {
    Paths& paths;
    Dialogs& dialogs;
    SingleInstance& singleInstance;
    Autostart& autostart;
    ProcessControl& process;
};

// The application context: created in main (or a test) and passed by reference to every part.
class App {
  public:
    explicit App(const Platform& services)
        : platform(services),
          repositoryHost(*this),
          repository(RepositoryContext{sql, state.database, clips, capture, platform.dialogs,
                                       repositoryHost, state.activeSet, state.transferTarget,
                                       state.emptyTrashOnExit, state.timestampText,
                                       settings.saveHtml, settings.usePng, state.userDataFolder}) {}
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Platform platform;
    AppState state;
    Settings settings;
    SqlLayer sql;
    ClipRecords clips;
    // The rich text read with the capture under way (the capture pipeline fills it).
    CapturedRichText capture;
    AppRepositoryHost repositoryHost;
    ClipRepository repository;
    std::unique_ptr<QWidget> mainWindow;
    bool exitRoutineStarted = false;
    // Keeps the crash handler's copy of the settings current; null in tests.
    CrashSignals* crashSignals = nullptr;
};

}  // namespace tessaro
