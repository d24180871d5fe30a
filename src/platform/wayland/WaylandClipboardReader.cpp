#include "platform/wayland/WaylandClipboardReader.h"

#include <poll.h>

#include "platform/wayland/WaylandClipboardOwner.h"
#include "platform/x11/ServiceThread.h"

namespace tessaro {

WaylandClipboardReader::WaylandClipboardReader(const WaylandClipboardOwner& ownContent,
                                               int deadlineMs, WindowSystem& sources)
    : ownContent_(ownContent),
      source_(session_, ownContent),
      deadlineMs_(deadlineMs),
      planner_(sources) {
    if (!session_.IsOpen()) return;
    // The selection the device announced on connecting is the one already there: no change.
    hadSelection_ = session_.Selection() != nullptr;
    if (hadSelection_) lastNumber_ = 1;
    current_ = lastNumber_;
    source_.SetSelectionNumber(lastNumber_);
    session_.SetSelectionHandler([this] { OnSelection(); });
}

WaylandClipboardReader::~WaylandClipboardReader() {
    Stop();
}

void WaylandClipboardReader::Start(Sink sink, const PublishedReadPermissions& permissions) {
    if (thread_.joinable() || !session_.IsOpen() || !wakeUp_.IsOpen()) return;
    sink_ = std::move(sink);
    permissions_ = &permissions;
    stopping_ = false;
    thread_ = StartServiceThread("clipboard read", [this] { Run(); });
}

void WaylandClipboardReader::Stop() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    wakeUp_.Wake();
    thread_.join();
}

void WaylandClipboardReader::Watch(unsigned watch) {
    watch_ = watch;
}

void WaylandClipboardReader::Run() {
    while (!stopping_) {
        std::vector<pollfd> wake{{wakeUp_.Fd(), POLLIN, 0}};
        if (!session_.Wait(wake, -1)) return;
        while (changed_ && !stopping_) HandleChange();
    }
}

void WaylandClipboardReader::OnSelection() {
    changed_ = true;
    // A number of its own for each selection, so the capture tells copies apart.
    current_ = session_.Selection() ? ++lastNumber_ : 0;
    source_.SetSelectionNumber(current_);
}

void WaylandClipboardReader::HandleChange() {
    changed_ = false;
    const unsigned watch = watch_;
    const bool hasSelection = session_.Selection() != nullptr;
    const bool hadSelection = hadSelection_;
    hadSelection_ = hasSelection;
    if (watch == 0) return;
    Event heard;
    heard.watch = watch;
    if (!hasSelection) {
        // Emptied by us on purpose is a change like any other; by nobody, its program went.
        if (!hadSelection) return;
        heard.kind =
            ownContent_.LastWriteEmptied() ? Event::Kind::NewOwner : Event::Kind::OwnerGone;
        sink_(std::move(heard));
        return;
    }
    const ClipboardReadScope scope =
        planner_.ScopeFor(permissions_->Current(), clipboard_.OwnerWindow());
    // Newer selections may have come while the read was decided: the read is for the newest,
    // decided afresh.
    if (!session_.Roundtrip()) return;
    if (changed_) return;
    heard.kind = Event::Kind::NewOwner;
    heard.snapshot = TakeClipboardSnapshot(clipboard_, scope, deadlineMs_);
    sink_(std::move(heard));
}

}  // namespace tessaro
