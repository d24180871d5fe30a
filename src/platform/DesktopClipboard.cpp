#include "platform/DesktopClipboard.h"

#include "platform/mime/MimeClipboard.h"
#include "platform/qt/ReadAheadClipboard.h"
#include "platform/wayland/DataControlSession.h"
#include "platform/wayland/ForeignToplevels.h"
#include "platform/wayland/WaylandClipboardOwner.h"
#include "platform/wayland/WaylandClipboardReader.h"
#include "platform/wayland/WaylandLiveSelection.h"
#include "platform/wayland/WaylandWindowSystem.h"
#include "platform/x11/X11ClipboardOwner.h"
#include "platform/x11/X11ClipboardReader.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Selection.h"
#include "platform/x11/X11WindowSystem.h"

namespace tessaro {

// What both desktops have: our windows on X11 (or Xwayland), and the X11 clipboard as the GUI
// thread reads it, with Qt's own content read in-process.
struct DesktopClipboard::X11Parts {
    X11Parts(X11Connection& x11, int readDeadlineMs, bool withReader)
        : selection(x11, owner), live(selection), windows(x11) {
        if (withReader) {
            // Each copy is read on a thread and connection of their own: an owner that answers
            // slowly, or never, keeps the window waiting for nothing.
            reader = std::make_unique<X11ClipboardReader>(owner, readDeadlineMs);
            readAhead = std::make_unique<ReadAheadClipboard>(live, *reader);
        }
    }
    // Our content is served from a thread and connection of its own, so pastes into our own
    // windows (Qt waits on the GUI thread) get it.
    X11ClipboardOwner owner;
    X11Selection selection;
    MimeClipboard live;
    X11WindowSystem windows;
    std::unique_ptr<X11ClipboardReader> reader;
    std::unique_ptr<ReadAheadClipboard> readAhead;
};

struct DesktopClipboard::WaylandParts {
    WaylandParts(X11Parts& x11, int readDeadlineMs)
        : owner(&toplevels),
          readerX11Windows(readerX11),
          readerWindows(readerX11Windows, toplevels),
          reader(owner, readDeadlineMs, readerWindows),
          selection(x11.selection, owner, reader),
          live(selection),
          readAhead(live, reader),
          windows(x11.windows, toplevels) {}
    // Followed on the owner's connection, whose thread never waits on another program.
    ForeignToplevels toplevels;
    WaylandClipboardOwner owner;
    // The desktop's windows as the reader's thread asks them (where a copy came from), the X11
    // ones through a connection of that thread's own.
    X11Connection readerX11{X11Connection::Delivery::Owner};
    X11WindowSystem readerX11Windows;
    WaylandWindowSystem readerWindows;
    WaylandClipboardReader reader;
    WaylandLiveSelection selection;
    MimeClipboard live;
    ReadAheadClipboard readAhead;
    WaylandWindowSystem windows;
};

DesktopClipboard::DesktopClipboard(X11Connection& x11, int readDeadlineMs) {
    const bool wayland = DataControlOffered();
    x11_ = std::make_unique<X11Parts>(x11, readDeadlineMs, !wayland);
    if (!wayland) return;
    kind_ = Kind::Wayland;
    wayland_ = std::make_unique<WaylandParts>(*x11_, readDeadlineMs);
}

DesktopClipboard::~DesktopClipboard() {
    // The Wayland side reads through the X11 side: it goes first.
    wayland_.reset();
    x11_.reset();
}

Clipboard& DesktopClipboard::clipboard() {
    if (wayland_) return wayland_->readAhead;
    return *x11_->readAhead;
}

ClipboardMonitor& DesktopClipboard::monitor() {
    if (wayland_) return wayland_->readAhead;
    return *x11_->readAhead;
}

ClipboardWriter& DesktopClipboard::writer() {
    if (wayland_) return wayland_->owner;
    return x11_->owner;
}

WindowSystem& DesktopClipboard::windows() {
    if (wayland_) return wayland_->windows;
    return x11_->windows;
}

}  // namespace tessaro
