#pragma once

#include <memory>

#include "platform/Clipboard.h"
#include "platform/ClipboardMonitor.h"
#include "platform/ClipboardWriter.h"
#include "platform/WindowSystem.h"

namespace tessaro {

class X11Connection;

// The clipboard services of the running desktop, chosen once at start: on a Wayland desktop
// whose compositor offers data control, the Wayland clipboard itself (Xwayland hands it to X11
// programs only while one of them has the focus); elsewhere, X11 sessions and GNOME among
// them, the X11 clipboard. The windows (ours live on X11 or Xwayland) come with it: on Wayland
// the native windows are known through the compositor's list of windows.
class DesktopClipboard {
  public:
    enum class Kind { X11, Wayland };

    // `x11` is the GUI thread's own connection; each read waits at most `readDeadlineMs`.
    DesktopClipboard(X11Connection& x11, int readDeadlineMs);
    ~DesktopClipboard();
    DesktopClipboard(const DesktopClipboard&) = delete;
    DesktopClipboard& operator=(const DesktopClipboard&) = delete;

    Kind kind() const { return kind_; }
    Clipboard& clipboard();
    ClipboardMonitor& monitor();
    ClipboardWriter& writer();
    WindowSystem& windows();

  private:
    struct X11Parts;
    struct WaylandParts;

    Kind kind_ = Kind::X11;
    std::unique_ptr<X11Parts> x11_;
    std::unique_ptr<WaylandParts> wayland_;
};

}  // namespace tessaro
