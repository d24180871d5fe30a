/*
 * Hands clipboard content from the GUI thread to an owner thread that claims the selection and
 * serves it. Write() and TakeOver() put a numbered request into a single slot under the shared
 * mutex and wake that thread, which records the number it handled last and the result. Write()
 * waits for that answer, TakeOver() does not. Completed fetches come back as queued calls on the
 * GUI thread.
 */
#include "platform/x11/X11ClipboardOwner.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/x11/ServiceThread.h"
#include "platform/x11/X11ClipboardServer.h"

namespace tessaro {
namespace {

// How long a write waits for the owner thread's claim: a few round trips to the server.
constexpr auto kClaimDeadline = std::chrono::milliseconds(300);

}  // namespace

X11ClipboardOwner::X11ClipboardOwner(std::chrono::milliseconds pasteQuietTime)
    : receiver_(std::make_unique<QObject>()),
      shared_(std::make_unique<Shared>()),
      server_(std::make_unique<Server>(*shared_, pasteQuietTime)) {
    if (!server_->IsOpen()) return;
    // Set before the thread starts, since the owner thread calls it without taking the mutex. The
    // handler itself is looked up only when the queued call runs on the GUI thread.
    shared_->fetched = [this](const ClipboardFetch& fetch) {
        QMetaObject::invokeMethod(
            receiver_.get(),
            [this, fetch] {
                if (fetchHandler_) fetchHandler_(fetch);
            },
            Qt::QueuedConnection);
    };
    shared_->wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (shared_->wakeUp < 0) return;
    thread_ = StartServiceThread("clipboard owner", [server = server_.get()] { server->Run(); });
    // No thread: every write fails, as without a display.
    if (!thread_.joinable()) return;
    window_ = server_->OwnerWindow();
}

X11ClipboardOwner::~X11ClipboardOwner() {
    if (thread_.joinable()) {
        {
            // The owner thread checks this flag before it takes a request, so one still in the
            // slot is dropped.
            std::lock_guard<std::mutex> lock(shared_->mutex);
            shared_->stopping = true;
        }
        shared_->WakeOwnerThread();
        thread_.join();
    }
    // Reports still queued are dropped with their receiver.
    receiver_.reset();
    // The owner thread has ended: its connection is this thread's to close.
    server_.reset();
    if (shared_->wakeUp >= 0) close(shared_->wakeUp);
}

// Empty content leaves both pointers null, which makes the owner thread give the selection up
// instead of claiming it.
bool X11ClipboardOwner::Write(const ClipboardContent& content) {
    if (!thread_.joinable()) return false;
    ClaimRequest request;
    if (!content.Empty()) {
        // Converted before the claim: requests may follow it at once.
        request.content = std::make_shared<const ClipboardContent>(content);
        request.offered = std::make_shared<const OfferedTargets>(content);
    }
    std::unique_lock<std::mutex> lock(shared_->mutex);
    const std::uint64_t number = ++shared_->lastRequest;
    request.number = number;
    shared_->request = std::move(request);
    shared_->WakeOwnerThread();
    // Waiting releases the mutex, which the owner thread needs to take the request. After a
    // timeout the request stays valid: the claim may still succeed although this returned false.
    const bool handled = shared_->handled.wait_until(
        lock, OwnerClock::now() + kClaimDeadline, [&] { return shared_->lastHandled >= number; });
    return handled && shared_->lastHandled == number && shared_->lastSucceeded;
}

void X11ClipboardOwner::TakeOver(ClipboardContent content, unsigned long ownerGoneTime) {
    if (!thread_.joinable() || content.Empty()) return;
    ClaimRequest request;
    request.content = std::make_shared<const ClipboardContent>(std::move(content));
    // Its presence selects the claim that needs an unowned clipboard; zero has that claim dated
    // with a fresh server time.
    request.unclaimedSince = ownerGoneTime;
    std::lock_guard<std::mutex> lock(shared_->mutex);
    request.number = ++shared_->lastRequest;
    shared_->request = std::move(request);
    shared_->WakeOwnerThread();
}

void X11ClipboardOwner::SetFetchHandler(std::function<void(const ClipboardFetch&)> handler) {
    fetchHandler_ = std::move(handler);
}

bool X11ClipboardOwner::Owns(WindowId owner) const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->content && owner != 0 && owner == window_;
}

std::shared_ptr<const ClipboardContent> X11ClipboardOwner::Content() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->content;
}

std::shared_ptr<const OfferedTargets> X11ClipboardOwner::Offered() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->offered;
}

bool X11ClipboardOwner::Idle() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // A request replaced in the slot is never handled itself: if 5 replaces 4, lastHandled goes
    // from 3 to 5, and both count as decided.
    return shared_->lastHandled == shared_->lastRequest;
}

std::size_t X11ClipboardOwner::TransfersUnderWay() const {
    return shared_->transfers;
}

}  // namespace tessaro
