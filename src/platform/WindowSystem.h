#pragma once

#include <string>
#include <vector>

#include "platform/WindowId.h"

namespace tessaro {

// The windows of the desktop, for finding where a clipboard change came from. Every call
// tolerates windows that have closed meanwhile (empty texts, 0). GUI thread only.
class WindowSystem {
  public:
    virtual ~WindowSystem() = default;

    // The window the user works in (the active window); 0 when there is none.
    virtual WindowId ForegroundWindow() = 0;
    // The window's title in UTF-8, whole; empty when it has none or is gone.
    virtual std::string WindowTitle(WindowId window) = 0;
    // The top-level windows of the desktop's programs.
    virtual std::vector<WindowId> TopLevelWindows() = 0;
    // The top-level window a window belongs to, following parents and owners (the window a
    // dialog belongs to) to the end (GetAncestor with GA_ROOTOWNER). The window itself when it
    // belongs to nothing.
    virtual WindowId RootOwner(WindowId window) = 0;
    // Full path of the program file whose process made the window; empty when unknown.
    virtual std::string ProgramFileOfWindow(WindowId window) = 0;
};

}  // namespace tessaro
