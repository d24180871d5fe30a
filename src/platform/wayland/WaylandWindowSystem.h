#pragma once

#include "platform/WindowSystem.h"

namespace tessaro {

class ForeignToplevels;

// The desktop's windows on a Wayland desktop: the X11 windows of Xwayland (our own among them)
// through `x11`, and the native windows through the compositor's list of windows, under ids of
// their own that no X11 window has. Where the compositor offers no list and no X11 window is
// active, the active window is one titled "Unknown": no copy is ever credited to a window that
// did not make it.
class WaylandWindowSystem : public WindowSystem {
  public:
    static constexpr WindowId kNativeWindows = WindowId{1} << 62;
    static constexpr WindowId kUnknownWindow = WindowId{1} << 61;

    WaylandWindowSystem(WindowSystem& x11, const ForeignToplevels& toplevels)
        : x11_(x11), toplevels_(toplevels) {}

    WindowId ForegroundWindow() override;
    std::string WindowTitle(WindowId window) override;
    std::vector<WindowId> TopLevelWindows() override;
    WindowId RootOwner(WindowId window) override;
    // A native window's application id (its program's name as the desktop knows it).
    std::string ProgramFileOfWindow(WindowId window) override;

  private:
    static bool IsNative(WindowId window) { return (window & kNativeWindows) != 0; }

    WindowSystem& x11_;
    const ForeignToplevels& toplevels_;
};

}  // namespace tessaro
