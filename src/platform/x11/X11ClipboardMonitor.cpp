#include "platform/x11/X11ClipboardMonitor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace tessaro {

X11ClipboardMonitor::X11ClipboardMonitor(X11Connection& connection)
    : connection_(connection), clipboard_(connection.Atom("CLIPBOARD")) {
    if (!connection_.IsOpen()) return;
    window_ =
        XCreateSimpleWindow(connection_.Handle(), connection_.Root(), -10, -10, 1, 1, 0, 0, 0);
    handlerId_ = connection_.AddEventHandler([this](const XEvent& event) {
        if (!joined_) return;
        switch (ClipboardNoticeSubtype(event)) {
            case XFixesSetSelectionOwnerNotify:
                if (IsNewestNotice(event) && onNotification_) onNotification_();
                break;
            case XFixesSelectionWindowDestroyNotify:
            case XFixesSelectionClientCloseNotify:
                if (onOwnerGone_) onOwnerGone_();
                break;
            default:
                break;
        }
    });
}

X11ClipboardMonitor::~X11ClipboardMonitor() {
    connection_.RemoveEventHandler(handlerId_);
    if (!connection_.IsOpen()) return;
    XDestroyWindow(connection_.Handle(), window_);
    XFlush(connection_.Handle());
}

void X11ClipboardMonitor::SetNotificationHandler(NotificationHandler handler) {
    onNotification_ = std::move(handler);
}

void X11ClipboardMonitor::SetOwnerGoneHandler(OwnerGoneHandler handler) {
    onOwnerGone_ = std::move(handler);
}

// The X server keeps no chain: nothing would ever call it.
void X11ClipboardMonitor::SetChainChangeHandler(ChainChangeHandler) {}

WindowId X11ClipboardMonitor::Join() {
    DispatchAfterCall dispatch(connection_);
    // A new owner is a notification; an owner that goes away takes its content with it, which
    // is no copy, and is reported apart.
    Select(XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
           XFixesSelectionClientCloseNotifyMask);
    joined_ = true;
    if (onNotification_) onNotification_();
    return 0;
}

void X11ClipboardMonitor::Leave(WindowId) {
    DispatchAfterCall dispatch(connection_);
    Select(0);
    joined_ = false;
    // Notifications the server sent before it saw the request are on their way or queued:
    // after the round trip they are all queued, and they go unseen.
    connection_.Sync();
    connection_.DiscardEvents(
        [this](const XEvent& event) { return ClipboardNoticeSubtype(event) >= 0; });
}

long X11ClipboardMonitor::PassOn(WindowId) {
    return 0;
}

void X11ClipboardMonitor::PassOnChainChange(WindowId, WindowId, WindowId) {}

OwnerNotice X11ClipboardMonitor::NoticeOf(const XEvent& event) {
    const auto& notice = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
    return {notice.owner, notice.selection_timestamp, notice.timestamp};
}

bool X11ClipboardMonitor::IsNewestNotice(const XEvent& event) {
    newest_.Seen(NoticeOf(event));
    // The round trip queues every notice the server sent before it; the clipboard may have
    // changed hands many times while the last read waited for its owner.
    connection_.Sync();
    connection_.VisitQueued([this](const XEvent& queued) {
        if (ClipboardNoticeSubtype(queued) == XFixesSetSelectionOwnerNotify)
            newest_.Seen(NoticeOf(queued));
    });
    return newest_.IsNewest(NoticeOf(event));
}

int X11ClipboardMonitor::ClipboardNoticeSubtype(const XEvent& event) const {
    if (connection_.XFixesEventBase() < 0 ||
        event.type != connection_.XFixesEventBase() + XFixesSelectionNotify)
        return -1;
    const auto& notice = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
    if (notice.window != window_ || notice.selection != clipboard_) return -1;
    return notice.subtype;
}

void X11ClipboardMonitor::Select(unsigned long eventMask) {
    if (!connection_.IsOpen() || connection_.XFixesEventBase() < 0) return;
    XFixesSelectSelectionInput(connection_.Handle(), window_, clipboard_, eventMask);
    XFlush(connection_.Handle());
}

}  // namespace tessaro
