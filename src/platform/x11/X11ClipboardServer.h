#pragma once

// The owner thread's side of X11ClipboardOwner: what the two threads share, and the server
// that owns the selection on a connection of its own. Only the owner's own source files include it.

#include "platform/x11/PasteEnds.h"
#include "platform/x11/X11ClipboardOwner.h"

// Xlib after Qt: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace tessaro {

using OwnerClock = std::chrono::steady_clock;

// One write: the content to claim the clipboard for, converted already unless the owner thread
// is to convert it; both null to empty it.
struct ClaimRequest {
    std::uint64_t number = 0;
    std::shared_ptr<const ClipboardContent> content;
    std::shared_ptr<const OfferedTargets> offered;
    // A take-over: claim only a clipboard that nobody has owned since this server time.
    std::optional<unsigned long> unclaimedSince;
};

struct X11ClipboardOwner::Shared {
    std::mutex mutex;
    std::condition_variable handled;
    // The latest write the owner thread has not taken yet; a newer one replaces it.
    std::optional<ClaimRequest> request;
    std::uint64_t lastRequest = 0;
    // The latest write the owner thread has claimed the clipboard for, and its outcome.
    std::uint64_t lastHandled = 0;
    bool lastSucceeded = false;
    bool stopping = false;
    // What we own as the owner thread last saw it; both null when we own nothing.
    std::shared_ptr<const ClipboardContent> content;
    std::shared_ptr<const OfferedTargets> offered;
    std::atomic<std::size_t> transfers{0};
    // Set before the owner thread starts; posts a completed transfer to the GUI thread.
    std::function<void(const ClipboardFetch&)> fetched;
    // Wakes the owner thread from its poll().
    int wakeUp = -1;

    void WakeOwnerThread() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeUp, &one, sizeof one);
    }
};

class X11ClipboardOwner::Server {
  public:
    Server(Shared& shared, std::chrono::milliseconds pasteQuietTime);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool IsOpen() const { return display_ != nullptr; }
    WindowId OwnerWindow() const { return window_; }
    // Serves the clipboard until the GUI thread asks to stop; nothing runs while all is quiet.
    void Run();

  private:
    struct Transfer {
        Atom type = None;
        // Keeps the bytes alive when the clipboard changes in the middle of the transfer.
        std::shared_ptr<const OfferedTargets> offered;
        const std::string* bytes = nullptr;
        std::size_t sent = 0;
        OwnerClock::time_point lastProgress;
        // Told once the last piece is taken.
        ClipboardFetch fetch;
    };
    // The requestor window and its property.
    using TransferKey = std::pair<Window, Atom>;
    using Transfers = std::map<TransferKey, Transfer>;

    Atom AtomNamed(const std::string& name);
    void HandleWrite(ClaimRequest& request);
    bool Claim(const ClaimRequest& request);
    bool ClaimIfUnclaimed(const ClaimRequest& request, unsigned long since);
    // We own the clipboard since `claimTime`: the request's content is what we serve.
    void BeginServing(const ClaimRequest& request, unsigned long claimTime);
    // Whether a write newer than `number` waits: the older one is not worth claiming for.
    bool Superseded(std::uint64_t number);
    bool FreshServerTime(unsigned long& time);
    void Publish(std::shared_ptr<const ClipboardContent> content,
                 std::shared_ptr<const OfferedTargets> offered);
    void Forget();
    void DispatchQueued();
    void OnEvent(const XEvent& event);
    void Answer(const XEvent& request);
    // Puts the requested target in the requestor's property; nothing when it gets nothing.
    std::optional<FetchedTarget> Serve(const XEvent& request, Atom property);
    void StartTransfer(Atom property, Atom type, const std::string* bytes,
                       const ClipboardFetch& fetch);
    void SendNextPiece(const TransferKey& key);
    void EndTransfer(Transfers::iterator transfer);
    void EndTransfersTo(Window requestor);
    void EndStalledTransfers();
    std::optional<OwnerClock::time_point> NextStall() const;
    // A completed transfer, told to the GUI thread; text also starts or prolongs a paste.
    void TellFetched(const ClipboardFetch& fetch);
    // Tells the GUI thread of each paste that is over now.
    void TellEndedPastes();
    bool ServingTo(Window requestor) const;
    // Waits until the server has handled every request so far; false when one sent since
    // `firstRequest` failed (a requestor window that is gone).
    bool Succeeded(unsigned long firstRequest);

    Shared& shared_;
    Display* display_ = nullptr;
    Window window_ = None;
    Atom clipboard_ = None;
    std::size_t maxPiece_ = 0;
    std::map<std::string, Atom> atoms_;
    // What the owner thread serves: the same as the snapshot in `shared_`.
    std::shared_ptr<const OfferedTargets> served_;
    unsigned long claimTime_ = 0;
    Transfers transfers_;
    PasteEnds pastes_;
};

}  // namespace tessaro
