#include "platform/qt/ReadAheadClipboard.h"

#include <optional>
#include <type_traits>

#include "platform/ClipboardSnapshot.h"

namespace tessaro {
namespace {

// A reader that is this far ahead of the GUI thread waits before it queues the next content: by
// one of the largest contents, or by about a second or two of the window's work (storing a clip
// takes a few milliseconds). Without a bound a program that copies without end would grow the
// queue without end, and a copy made after it would wait behind all of it; with one, copies that
// come while the reader waits are read once, for the newest, as on a busy desktop.
constexpr std::uint64_t kMostBytesAhead = kLargestClipboardText;
constexpr std::size_t kMostEventsAhead = 256;

template <typename T>
std::uint64_t BytesOf(const std::optional<ClipboardRead<T>>& read) {
    if (!read) return 0;
    if constexpr (std::is_same_v<T, QImage>)
        return static_cast<std::uint64_t>(read->value.sizeInBytes());
    else
        return read->value.size();
}

std::uint64_t ContentBytes(const ClipboardSnapshot& snapshot) {
    return BytesOf(snapshot.text) + BytesOf(snapshot.html) + BytesOf(snapshot.richText) +
           BytesOf(snapshot.picture);
}

}  // namespace

ReadAheadClipboard::ReadAheadClipboard(Clipboard& live, ClipboardReader& reader)
    : live_(live), reader_(reader), receiver_(std::make_unique<QObject>()) {
    reader_.Start([this](ClipboardReader::Event&& event) { Receive(std::move(event)); },
                  permissions_);
}

ReadAheadClipboard::~ReadAheadClipboard() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    taken_.notify_all();
    reader_.Stop();
    // Changes still on their way go with their receiver.
    receiver_.reset();
}

void ReadAheadClipboard::Receive(ClipboardReader::Event&& event) {
    std::unique_lock<std::mutex> lock(mutex_);
    taken_.wait(lock, [this] {
        return closing_ || (aheadBytes_ < kMostBytesAhead && aheadEvents_ < kMostEventsAhead);
    });
    if (closing_) return;
    aheadBytes_ += ContentBytes(event.snapshot);
    ++aheadEvents_;
    waiting_.push_back(std::move(event));
    if (handlePosted_) return;
    handlePosted_ = true;
    PostHandleNext();
}

void ReadAheadClipboard::PostHandleNext() {
    // A call posted from a posted call runs in the next turn of the event loop, after what the
    // window system has for the window.
    QMetaObject::invokeMethod(
        receiver_.get(), [this] { HandleNext(); }, Qt::QueuedConnection);
}

void ReadAheadClipboard::HandleNext() {
    ClipboardReader::Event next;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (waiting_.empty()) {
            handlePosted_ = false;
            return;
        }
        next = std::move(waiting_.front());
        waiting_.pop_front();
        if (waiting_.empty())
            handlePosted_ = false;
        else
            PostHandleNext();
    }
    // The handler takes the content over; it is in memory until the handler is done with it.
    const std::uint64_t bytes = ContentBytes(next.snapshot);
    Deliver(next);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        aheadBytes_ -= bytes;
        --aheadEvents_;
    }
    taken_.notify_all();
}

void ReadAheadClipboard::Deliver(ClipboardReader::Event& event) {
    if (!joined_ || event.watch != watch_) return;
    if (event.kind == ClipboardReader::Event::Kind::OwnerGone) {
        if (onOwnerGone_) onOwnerGone_(event.time);
        return;
    }
    if (!onNotification_) return;
    SnapshotClipboard snapshot(event.snapshot);
    // A handler may run a nested event loop (a message box) that handles the next change.
    Clipboard* const outer = handled_;
    // An event marked readWhenAsked sends the handler's reads to the live clipboard instead of the
    // snapshot.
    handled_ = event.snapshot.readWhenAsked ? &live_ : &snapshot;
    onNotification_();
    // Must be put back before returning, because the snapshot dies with this call. In a nested
    // delivery this restores the outer change's clipboard.
    handled_ = outer;
}

Clipboard& ReadAheadClipboard::Current() {
    return handled_ ? *handled_ : live_;
}

ClipboardRead<ClipboardFormats> ReadAheadClipboard::Formats(int deadlineMs) {
    return Current().Formats(deadlineMs);
}

ClipboardRead<std::string> ReadAheadClipboard::Text(int deadlineMs) {
    return Current().Text(deadlineMs);
}

ClipboardRead<std::string> ReadAheadClipboard::RichText(int deadlineMs) {
    return Current().RichText(deadlineMs);
}

ClipboardRead<std::string> ReadAheadClipboard::Html(int deadlineMs) {
    return Current().Html(deadlineMs);
}

ClipboardRead<QImage> ReadAheadClipboard::Picture(int deadlineMs) {
    return Current().Picture(deadlineMs);
}

WindowId ReadAheadClipboard::OwnerWindow() {
    return Current().OwnerWindow();
}

bool ReadAheadClipboard::OwnedByThisProgram() {
    return Current().OwnedByThisProgram();
}

void ReadAheadClipboard::SetNotificationHandler(NotificationHandler handler) {
    onNotification_ = std::move(handler);
}

// No chain to hear of on this desktop.
void ReadAheadClipboard::SetChainChangeHandler(ChainChangeHandler) {}

void ReadAheadClipboard::SetOwnerGoneHandler(OwnerGoneHandler handler) {
    onOwnerGone_ = std::move(handler);
}

void ReadAheadClipboard::PermitReads(const ClipboardReadPermissions& permissions) {
    permissions_.Publish(permissions);
}

WindowId ReadAheadClipboard::Join() {
    joined_ = true;
    // A new watch: changes read under an earlier one are stale when they arrive.
    if (++watch_ == 0) ++watch_;
    // The counter skips 0 when it wraps, since 0 is the number Leave() passes to the reader.
    reader_.Watch(watch_);
    if (onNotification_) onNotification_();
    return 0;
}

void ReadAheadClipboard::Leave(WindowId) {
    // watch_ keeps its number, so it is this flag that makes Deliver() drop changes still queued;
    // the next Join() moves on to a new number.
    joined_ = false;
    reader_.Watch(0);
}

long ReadAheadClipboard::PassOn(WindowId) {
    return 0;
}

void ReadAheadClipboard::PassOnChainChange(WindowId, WindowId, WindowId) {}

}  // namespace tessaro
