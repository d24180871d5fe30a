#pragma once

#include <atomic>
#include <thread>

#include "platform/ClipboardReader.h"
#include "platform/ReadPlanner.h"
#include "platform/mime/MimeClipboard.h"
#include "platform/wayland/DataControlSession.h"
#include "platform/wayland/WaylandOfferSource.h"
#include "platform/x11/WakeUpEvent.h"

namespace tessaro {

class WaylandClipboardOwner;

// The Wayland clipboard watched and read on a thread and connection of their own, as a
// clipboard manager (data control): every new selection is heard of whichever program has the
// focus. A selection that becomes empty is an owner gone (its program ended), unless we emptied
// it ourselves. Selections that come while one is being decided on are not read: the newest is.
class WaylandClipboardReader : public ClipboardReader {
  public:
    // `sources` tells where a copy came from when the program's permissions exclude a program;
    // it is asked on the reader's thread only.
    WaylandClipboardReader(const WaylandClipboardOwner& ownContent, int deadlineMs,
                           WindowSystem& sources);
    ~WaylandClipboardReader() override;
    WaylandClipboardReader(const WaylandClipboardReader&) = delete;
    WaylandClipboardReader& operator=(const WaylandClipboardReader&) = delete;

    void Start(Sink sink, const PublishedReadPermissions& permissions) override;
    void Stop() override;
    void Watch(unsigned watch) override;

    bool IsOpen() const { return session_.IsOpen(); }
    // The number of the selection last heard of (0: the clipboard is empty); any thread.
    WindowId CurrentSelection() const { return current_; }

  private:
    void Run();
    void OnSelection();
    void HandleChange();

    // Used only by the reader's thread from Start() to Stop().
    DataControlSession session_;
    const WaylandClipboardOwner& ownContent_;
    WaylandOfferSource source_;
    MimeClipboard clipboard_{source_};
    const int deadlineMs_;
    bool changed_ = false;
    bool hadSelection_ = false;
    WindowId lastNumber_ = 0;
    ReadPlanner planner_;
    Sink sink_;
    const PublishedReadPermissions* permissions_ = nullptr;

    std::atomic<WindowId> current_{0};
    std::atomic<unsigned> watch_{0};
    std::atomic<bool> stopping_{false};
    WakeUpEvent wakeUp_;
    std::thread thread_;
};

}  // namespace tessaro
