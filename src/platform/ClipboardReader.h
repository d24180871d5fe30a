#pragma once

#include <functional>

#include "platform/ClipboardSnapshot.h"
#include "platform/ReadPermissions.h"

namespace tessaro {

// Watches the clipboard and reads each new content on a thread of its own, so an owner that
// answers slowly, or never, keeps no window waiting. What it hears of reaches the sink in the
// order it happened, on the reader's thread.
class ClipboardReader {
  public:
    struct Event {
        enum class Kind {
            NewOwner,   // the clipboard has a new owner (or none); `snapshot` holds its content
            OwnerGone,  // the owner went away and took its content with it
        };
        Kind kind = Kind::NewOwner;
        ClipboardSnapshot snapshot;
        // OwnerGone: the window system's time at which the owner went (0: not known).
        unsigned long time = 0;
        // The watch under which it was heard of (see Watch()).
        unsigned watch = 0;
    };
    // Called on the reader's thread.
    using Sink = std::function<void(Event&&)>;

    virtual ~ClipboardReader() = default;

    // Starts the thread; events go to `sink` until Stop(). Each new content is read as far as
    // `permissions` allow when its read is decided, on the reader's thread: it never waits for
    // the thread that publishes them. They must outlive Stop().
    virtual void Start(Sink sink, const PublishedReadPermissions& permissions) = 0;
    // Ends the thread and waits for it; no event reaches the sink after it returns.
    virtual void Stop() = 0;
    // From now on each change is read and reported tagged with `watch`; 0 stops reading (changes
    // then go unread and unreported).
    virtual void Watch(unsigned watch) = 0;
};

}  // namespace tessaro
