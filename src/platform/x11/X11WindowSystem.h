#pragma once

#include "platform/WindowSystem.h"
#include "platform/x11/X11Connection.h"

namespace tessaro {

// The desktop's windows through the window manager's EWMH properties: the active window
// (_NET_ACTIVE_WINDOW), titles (_NET_WM_NAME, else WM_NAME), the managed windows
// (_NET_CLIENT_LIST), owners (WM_TRANSIENT_FOR). The process of a window comes from the X
// server (X-Resource client ids, which any window has, also the unmapped ones that own the
// clipboard), else from _NET_WM_PID; its program file from /proc/<pid>/exe.
class X11WindowSystem : public WindowSystem {
  public:
    explicit X11WindowSystem(X11Connection& connection);

    WindowId ForegroundWindow() override;
    std::string WindowTitle(WindowId window) override;
    std::vector<WindowId> TopLevelWindows() override;
    WindowId RootOwner(WindowId window) override;
    std::string ProgramFileOfWindow(WindowId window) override;

  private:
    // The managed window that a window is part of: itself, an ancestor, or, for a window
    // manager's frame, the window inside it. Without a window manager, the window's top-level
    // ancestor. 0 when the window is gone.
    WindowId ClientWindow(WindowId window);
    WindowId ClientInside(WindowId frame, int depth, const std::vector<WindowId>& managed);
    std::vector<WindowId> ManagedWindows();
    bool IsClient(WindowId window, const std::vector<WindowId>& managed);
    WindowId TransientFor(WindowId window);
    int ProcessOf(WindowId window);
    int ProcessFromWmPid(WindowId window);

    X11Connection& connection_;
};

}  // namespace tessaro
