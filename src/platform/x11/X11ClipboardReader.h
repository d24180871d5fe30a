#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "platform/ClipboardReader.h"
#include "platform/OwnerNotices.h"
#include "platform/ReadPlanner.h"
#include "platform/mime/MimeClipboard.h"
#include "platform/x11/WakeUpEvent.h"
#include "platform/x11/X11ClipboardOwner.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Selection.h"
#include "platform/x11/X11WindowSystem.h"

namespace tessaro {

// The CLIPBOARD selection watched and read on a thread and connection of their own. XFixes
// tells the connection each time the selection gets a new owner, and when an owner's window is
// destroyed or its connection closes (reported as gone). A program that sets no owner (empties
// the clipboard on purpose) is a new owner.
// A notice that is no longer the newest when its turn comes is dropped without a read: a burst
// of copies queued behind a read gives one read, of its last content. What the X server does
// not promise: two owners a millisecond or two apart give two notices, but by the first read
// the second owner may hold the clipboard already; from about 5 ms apart every content is
// readable.
// What to read is decided here too, on the permissions the program published: the source of a
// copy (the active window, else the owner) is looked up through this thread's own connection.
class X11ClipboardReader : public ClipboardReader {
  public:
    // `ownContent` is what this program wrote; it is read in-process. Each read waits at most
    // `deadlineMs` for the owner.
    X11ClipboardReader(const X11ClipboardOwner& ownContent, int deadlineMs);
    ~X11ClipboardReader() override;
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    void Start(Sink sink, const PublishedReadPermissions& permissions) override;
    void Stop() override;
    void Watch(unsigned watch) override;

  private:
    void Run();
    void OnEvent(const _XEvent& event);
    // The XFixes subtype of a CLIPBOARD notice for our window; -1 for any other event.
    int ClipboardNoticeSubtype(const _XEvent& event) const;
    static OwnerNotice NoticeOf(const _XEvent& event);
    // True when no newer owner notice has come in, also none the server has sent by now.
    bool IsNewestNotice(const _XEvent& event);
    // Takes every owner notice queued now out of the queue; the newest of them, if any.
    std::optional<OwnerNotice> DiscardOwnerNotices();
    ClipboardSnapshot ReadSnapshot(ClipboardReadScope scope);

    // Made here, used only by the reader's thread from Start() to Stop().
    X11Connection connection_{X11Connection::Delivery::Owner};
    X11Selection selection_;
    MimeClipboard clipboard_{selection_};
    const int deadlineMs_;
    unsigned long clipboardAtom_ = 0;
    unsigned long window_ = 0;
    NewestOwnerNotice newest_;
    X11WindowSystem sources_{connection_};
    ReadPlanner planner_{sources_};
    Sink sink_;
    const PublishedReadPermissions* permissions_ = nullptr;

    std::atomic<unsigned> watch_{0};
    std::atomic<bool> stopping_{false};
    WakeUpEvent wakeUp_;
    std::thread thread_;
};

}  // namespace tessaro
