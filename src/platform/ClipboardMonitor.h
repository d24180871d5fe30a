#pragma once

#include <functional>

#include "platform/ReadPermissions.h"
#include "platform/WindowId.h"

namespace tessaro {

// The clipboard viewer chain, as the capture sees it: the program joins the chain and is told
// about every clipboard change; each viewer passes the notification on to the next one.
//
// Rules every realisation keeps:
// - Join() delivers exactly one notification to the joining program before it returns (the
//   program drops it), and returns the viewer after it ("none" = 0 when it is the only one).
// - After Leave() no notification arrives until the next Join(); repair is Leave() + Join().
// - Notifications and chain messages arrive on the GUI thread, one at a time.
// On the X11 desktop there is no chain: Join() returns 0, and PassOn() and PassOnChainChange()
// do nothing. A change of owner is a notification (also an empty clipboard taken by someone, and
// a program that empties the clipboard on purpose); an owner that goes away is not: its content
// goes with it, which is no new content, so it is reported on its own (only while joined).
class ClipboardMonitor {
  public:
    // WM_DRAWCLIPBOARD. Returns what the program's window procedure returns.
    using NotificationHandler = std::function<long()>;
    // The owner of the clipboard went away (its window destroyed, its program ended) and the
    // clipboard is empty since; `goneTime` is the window system's time at which it went (0: not
    // known), for a take-over that must not replace what another program copied since.
    using OwnerGoneHandler = std::function<void(unsigned long goneTime)>;
    // WM_CHANGECBCHAIN: `removed` leaves the chain, `after` is the viewer that followed it.
    using ChainChangeHandler = std::function<void(WindowId removed, WindowId after)>;

    virtual ~ClipboardMonitor() = default;

    virtual void SetNotificationHandler(NotificationHandler handler) = 0;
    virtual void SetChainChangeHandler(ChainChangeHandler handler) = 0;
    virtual void SetOwnerGoneHandler(OwnerGoneHandler handler) = 0;
    // What may be read of the contents that come from now on. A monitor that reads ahead, off
    // the GUI thread, decides each read on the permissions last given, without asking the
    // program; the notification still decides the capture. One that reads nothing ahead may
    // ignore them.
    virtual void PermitReads(const ClipboardReadPermissions& permissions) = 0;
    // SetClipboardViewer: joins the chain at its head; returns the next viewer.
    virtual WindowId Join() = 0;
    // ChangeClipboardChain: leaves the chain, naming the viewer that followed this program.
    virtual void Leave(WindowId nextViewer) = 0;
    // Sends the notification on to `nextViewer` (nothing when it is 0); returns its result.
    virtual long PassOn(WindowId nextViewer) = 0;
    // Sends a chain message on to `nextViewer` (nothing when it is 0).
    virtual void PassOnChainChange(WindowId nextViewer, WindowId removed, WindowId after) = 0;
};

}  // namespace tessaro
