#include "platform/wayland/WaylandWindowSystem.h"

#include "platform/wayland/ForeignToplevels.h"

namespace tessaro {

WindowId WaylandWindowSystem::ForegroundWindow() {
    const WindowId x11Active = x11_.ForegroundWindow();
    const auto active = toplevels_.Active();
    if (!active) return x11Active != 0 ? x11Active : kUnknownWindow;
    // Xwayland's windows are in the compositor's list too: the X11 window is the same one when
    // it carries the same title, and its X11 id is what the rest of the program knows it by.
    if (x11Active != 0 && x11_.WindowTitle(x11Active) == active->title) return x11Active;
    return kNativeWindows | active->serial;
}

std::string WaylandWindowSystem::WindowTitle(WindowId window) {
    if (window == kUnknownWindow) return "Unknown";
    if (!IsNative(window)) return x11_.WindowTitle(window);
    const auto found = toplevels_.Find(window & ~kNativeWindows);
    return found ? found->title : std::string();
}

std::vector<WindowId> WaylandWindowSystem::TopLevelWindows() {
    std::vector<WindowId> windows = x11_.TopLevelWindows();
    for (const ForeignToplevels::Window& native : toplevels_.Windows())
        windows.push_back(kNativeWindows | native.serial);
    return windows;
}

WindowId WaylandWindowSystem::RootOwner(WindowId window) {
    if (window == kUnknownWindow || IsNative(window)) return window;
    return x11_.RootOwner(window);
}

std::string WaylandWindowSystem::ProgramFileOfWindow(WindowId window) {
    if (window == kUnknownWindow) return {};
    if (!IsNative(window)) return x11_.ProgramFileOfWindow(window);
    const auto found = toplevels_.Find(window & ~kNativeWindows);
    return found ? found->appId : std::string();
}

}  // namespace tessaro
