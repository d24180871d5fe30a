#pragma once

#include "capture/CaptureEvents.h"
#include "capture/CaptureState.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardMonitor.h"
#include "platform/Dialogs.h"
#include "platform/SoundPlayer.h"
#include "platform/WindowSystem.h"
#include "settings/Settings.h"
#include "state/AppState.h"
#include "library/ClipLibrary.h"
#include "library/ClipRecords.h"
#include "library/ClipRepository.h"

namespace tessaro {

// What the clipboard capture works with, owned by the application.
struct CaptureServices {
    AppState& state;
    Settings& settings;
    ClipRecords& clips;
    ClipRepository& repository;
    ClipLibrary& library;
    CaptureState& capture;
    Clipboard& clipboard;
    ClipboardMonitor& monitor;
    WindowSystem& windows;
    Dialogs& dialogs;
    SoundPlayer& sound;
};

// The services with where the capture announces what it did (the collector's own events).
struct CaptureContext : CaptureServices {
    CaptureEvents& events;
};

}  // namespace tessaro
