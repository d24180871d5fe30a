#pragma once

#include <QWidget>
#include <memory>

#include "capture/CapturePipeline.h"
#include "capture/CaptureState.h"
#include "capture/CollectingMonitor.h"
#include "core/AppCaptureHost.h"
#include "core/AppFonts.h"
#include "core/ButtonCaptions.h"
#include "core/RepositoryHost.h"
#include "platform/Autostart.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardMonitor.h"
#include "platform/ClipboardWriter.h"
#include "platform/Dialogs.h"
#include "platform/KeyMonitor.h"
#include "platform/Paths.h"
#include "platform/ProcessControl.h"
#include "platform/Shell.h"
#include "platform/SingleInstance.h"
#include "platform/WindowSystem.h"
#include "platform/x11/CrashSignals.h"
#include "settings/Settings.h"
#include "state/AppState.h"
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
    Clipboard& clipboard;
    ClipboardMonitor& clipboardMonitor;
    WindowSystem& windows;
    ClipboardWriter& clipboardWriter;
    Shell& shell;
    KeyMonitor& keys;
};

// The application context: created in main (or a test) and passed by reference to every part.
class App {
  public:
    explicit App(const Platform& services)
        : platform(services),
          repositoryHost(*this),
          repository(RepositoryContext{sql, state.database, clips, richText, platform.dialogs,
                                       repositoryHost, state.activeSet, state.transferTarget,
                                       state.emptyTrashOnExit, state.timestampText,
                                       settings.saveHtml, settings.usePng, state.userDataFolder}),
          capture(richText),
          captureHost(*this),
          collecting(CaptureContextOf()),
          pipeline(CaptureContextOf(), collecting) {
        collecting.SetPipeline(&pipeline);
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
    AppRepositoryHost repositoryHost;
    ClipRepository repository;
    CaptureState capture;
    AppCaptureHost captureHost;
    CollectingMonitor collecting;
    CapturePipeline pipeline;
    std::unique_ptr<QWidget> mainWindow;
    bool exitRoutineStarted = false;
    // Keeps the crash handler's copy of the settings current; null in tests.
    CrashSignals* crashSignals = nullptr;

  private:
    CaptureContext CaptureContextOf() {
        return CaptureContext{state,
                              settings,
                              clips,
                              repository,
                              capture,
                              platform.clipboard,
                              platform.clipboardMonitor,
                              platform.windows,
                              platform.dialogs,
                              captureHost};
    }
};

}  // namespace tessaro
