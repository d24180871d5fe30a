#pragma once

#include "capture/CaptureState.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardWriter.h"
#include "state/AppState.h"

namespace tessaro {

// On X11 the clipboard's content lives in the program that owns it and dies with it: copy in a
// terminal, close it, and paste gives nothing. When the owner goes away while collecting is on,
// and its content is the one the capture stored last, the program puts that content back with
// every format the clip keeps, so paste goes on working as people are used to. Content that
// was not stored (an excluded program, a dropped repeat, a refused read) is never brought back.
class ClipboardTakeover {
  public:
    ClipboardTakeover(AppState& state, CaptureState& capture, Clipboard& clipboard,
                      ClipboardWriter& writer)
        : state_(state), capture_(capture), clipboard_(clipboard), writer_(writer) {}

    // The owner of the clipboard went away at `goneTime` (the window system's time; 0: not known).
    void OnOwnerGone(unsigned long goneTime);

  private:
    AppState& state_;
    CaptureState& capture_;
    Clipboard& clipboard_;
    ClipboardWriter& writer_;
};

}  // namespace tessaro
