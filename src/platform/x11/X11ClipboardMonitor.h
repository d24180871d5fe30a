#pragma once

#include "platform/ClipboardMonitor.h"
#include "platform/OwnerNotices.h"
#include "platform/x11/X11Connection.h"

namespace tessaro {

// Clipboard notifications from the X server: XFixes tells our connection each time the
// CLIPBOARD selection gets a new owner, and the connection's socket wakes the event loop, so
// nothing runs between changes. There is no viewer chain on X11: joining selects those
// notifications and delivers the one notification that joining a chain gives. An owner whose
// window is destroyed or whose connection closes is reported as gone, apart from the
// notifications; a program that sets no owner (empties the clipboard on purpose) is a new owner.
// What the X server does not promise: two owners a millisecond or two apart give two
// notifications, but by the first read the second owner may hold the clipboard already (both
// reads then see its content); from about 5 ms apart every content is readable. A notice that
// is no longer the newest when its turn comes is dropped without a notification: a burst of
// copies queued behind a read gives one notification, for its last content.
class X11ClipboardMonitor : public ClipboardMonitor {
  public:
    explicit X11ClipboardMonitor(X11Connection& connection);
    ~X11ClipboardMonitor() override;
    X11ClipboardMonitor(const X11ClipboardMonitor&) = delete;
    X11ClipboardMonitor& operator=(const X11ClipboardMonitor&) = delete;

    void SetNotificationHandler(NotificationHandler handler) override;
    void SetChainChangeHandler(ChainChangeHandler handler) override;
    void SetOwnerGoneHandler(OwnerGoneHandler handler) override;
    WindowId Join() override;
    void Leave(WindowId nextViewer) override;
    long PassOn(WindowId nextViewer) override;
    void PassOnChainChange(WindowId nextViewer, WindowId removed, WindowId after) override;

  private:
    // The XFixes subtype of a CLIPBOARD notice for our window; -1 for any other event.
    int ClipboardNoticeSubtype(const _XEvent& event) const;
    static OwnerNotice NoticeOf(const _XEvent& event);
    // True when no newer owner notice has come in, also none the server has sent by now.
    bool IsNewestNotice(const _XEvent& event);
    void Select(unsigned long eventMask);

    X11Connection& connection_;
    unsigned long clipboard_;
    unsigned long window_ = 0;
    int handlerId_ = 0;
    bool joined_ = false;
    NewestOwnerNotice newest_;
    NotificationHandler onNotification_;
    OwnerGoneHandler onOwnerGone_;
};

}  // namespace tessaro
