#include "platform/x11/X11ClipboardReader.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/x11/ServiceThread.h"
#include "platform/x11/X11ErrorTrap.h"

namespace tessaro {

X11ClipboardReader::X11ClipboardReader(const X11ClipboardOwner& ownContent, int deadlineMs)
    : selection_(connection_, ownContent, X11Selection::Thread::Other), deadlineMs_(deadlineMs) {
    if (!connection_.IsOpen() || connection_.XFixesEventBase() < 0) return;
    Display* display = connection_.Handle();
    clipboardAtom_ = connection_.Atom("CLIPBOARD");
    window_ = XCreateSimpleWindow(display, connection_.Root(), -10, -10, 1, 1, 0, 0, 0);
    // Selected for good: what is heard while nobody watches is dropped unread.
    XFixesSelectSelectionInput(display, window_, clipboardAtom_,
                               XFixesSetSelectionOwnerNotifyMask |
                                   XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    XFlush(display);
}

X11ClipboardReader::~X11ClipboardReader() {
    Stop();
    if (window_ != 0) {
        XDestroyWindow(connection_.Handle(), window_);
        XFlush(connection_.Handle());
    }
}

void X11ClipboardReader::Start(Sink sink, const PublishedReadPermissions& permissions) {
    if (thread_.joinable() || window_ == 0 || !wakeUp_.IsOpen()) return;
    sink_ = std::move(sink);
    permissions_ = &permissions;
    connection_.AddEventHandler([this](const XEvent& event) { OnEvent(event); });
    stopping_ = false;
    thread_ = StartServiceThread("clipboard read", [this] { Run(); });
}

// The flag is set before the wake-up so that Run sees it on leaving poll(), which has no timeout.
// The join also waits for an event being handled, so neither sink nor planner may wait for the
// thread that calls this.
void X11ClipboardReader::Stop() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    wakeUp_.Wake();
    thread_.join();
}

void X11ClipboardReader::Watch(unsigned watch) {
    watch_ = watch;
}

void X11ClipboardReader::Run() {
    Display* display = connection_.Handle();
    while (!stopping_) {
        // Events a read queued while it waited for its answer are in no socket any more.
        if (XEventsQueued(display, QueuedAfterReading) == 0) {
            // The server has gone: its socket would stay readable for ever.
            if (ConnectionLostOf(display)) return;
            pollfd waits[2] = {{connection_.Socket(), POLLIN, 0}, {wakeUp_.Fd(), POLLIN, 0}};
            if (poll(waits, 2, -1) < 0 && errno != EINTR) return;
            if (stopping_) return;
        }
        connection_.DispatchPending();
    }
}

void X11ClipboardReader::OnEvent(const XEvent& event) {
    const int subtype = ClipboardNoticeSubtype(event);
    if (subtype < 0) return;
    const unsigned watch = watch_;
    if (watch == 0 || stopping_) return;
    Event heard;
    heard.watch = watch;
    if (subtype == XFixesSetSelectionOwnerNotify) {
        if (!IsNewestNotice(event)) return;
        ClipboardReadScope scope =
            planner_.ScopeFor(permissions_->Current(), NoticeOf(event).owner);
        // Newer owners may have come while the read was decided: the read is for the newest,
        // whose copy may come from elsewhere, and the notices that led up to it are done with.
        connection_.Sync();
        if (const std::optional<OwnerNotice> newer = DiscardOwnerNotices())
            scope = planner_.ScopeFor(permissions_->Current(), newer->owner);
        heard.kind = Event::Kind::NewOwner;
        heard.snapshot = ReadSnapshot(scope);
    } else {
        heard.kind = Event::Kind::OwnerGone;
        heard.time = NoticeOf(event).noticeTime;
    }
    sink_(std::move(heard));
}

// For a Qt window of this program nothing is fetched: the snapshot just names the owner and is
// marked to be read when asked. Scope and deadline matter only for other owners.
ClipboardSnapshot X11ClipboardReader::ReadSnapshot(ClipboardReadScope scope) {
    const WindowId owner = selection_.Owner();
    if (selection_.IsQtWindow(owner)) {
        ClipboardSnapshot own;
        own.owner = owner;
        own.ownedByThisProgram = true;
        own.readWhenAsked = true;
        return own;
    }
    return TakeClipboardSnapshot(clipboard_, scope, deadlineMs_);
}

OwnerNotice X11ClipboardReader::NoticeOf(const XEvent& event) {
    const auto& notice = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
    return {notice.owner, notice.selection_timestamp, notice.timestamp};
}

bool X11ClipboardReader::IsNewestNotice(const XEvent& event) {
    newest_.Seen(NoticeOf(event));
    // The round trip queues every notice the server sent before it; the clipboard may have
    // changed hands many times while the last read waited for its owner.
    connection_.Sync();
    // If owners A, B and C follow each other during a slow read, handling A's notice already notes
    // B and C here, so A gives no read.
    connection_.VisitQueued([this](const XEvent& queued) {
        if (ClipboardNoticeSubtype(queued) == XFixesSetSelectionOwnerNotify)
            newest_.Seen(NoticeOf(queued));
    });
    return newest_.IsNewest(NoticeOf(event));
}

std::optional<OwnerNotice> X11ClipboardReader::DiscardOwnerNotices() {
    std::optional<OwnerNotice> newest;
    connection_.DiscardEvents([this, &newest](const XEvent& queued) {
        if (ClipboardNoticeSubtype(queued) != XFixesSetSelectionOwnerNotify) return false;
        newest = NoticeOf(queued);
        return true;
    });
    return newest;
}

// The type is checked before the cast, because only that event has this layout.
// XFixesSetSelectionOwnerNotify is 0, so callers must test for a negative result, not for zero.
int X11ClipboardReader::ClipboardNoticeSubtype(const XEvent& event) const {
    if (connection_.XFixesEventBase() < 0 ||
        event.type != connection_.XFixesEventBase() + XFixesSelectionNotify)
        return -1;
    const auto& notice = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
    if (notice.window != window_ || notice.selection != clipboardAtom_) return -1;
    return notice.subtype;
}

}  // namespace tessaro
