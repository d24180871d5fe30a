#pragma once

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/ClipboardWriter.h"
#include "platform/mime/OfferedTargets.h"
#include "platform/x11/WakeUpEvent.h"

namespace tessaro {

class ForeignToplevels;

// This program's content on the Wayland clipboard, set through the data-control protocol and
// served from a thread and connection of their own while the program runs: programs read it
// through pipes, several at once, and none waits for the GUI thread. Each content is a source
// of its own, with one extra type that tells our own reader the content is ours.
// A paste cannot be seen as a key press on Wayland; it is seen here, as the first program that
// takes a text of the content whole. A clipboard manager that copies every new content at once
// looks the same, so what is taken within the first moments after the claim does not count.
// The public functions belong to the GUI thread; Owns() and Offered() may be asked anywhere.
class WaylandClipboardOwner : public ClipboardWriter {
  public:
    // The type only our own sources offer.
    static constexpr const char* kOwnType = "application/x-tessaro-own-content";
    // What is taken sooner than this after a claim is taken for a clipboard manager's copy.
    static constexpr std::chrono::milliseconds kManagerCopyWindow{30};
    // How long after its transfer a paste is reported (see ReportFetch()).
    static constexpr std::chrono::milliseconds kPasteSettle{80};

    // Connects to $WAYLAND_DISPLAY; `toplevels` follows the desktop's windows on the same
    // connection. Without a data-control manager every write fails.
    explicit WaylandClipboardOwner(ForeignToplevels* toplevels = nullptr);
    ~WaylandClipboardOwner() override;
    WaylandClipboardOwner(const WaylandClipboardOwner&) = delete;
    WaylandClipboardOwner& operator=(const WaylandClipboardOwner&) = delete;

    bool Write(const ClipboardContent& content) override;
    // Offers the content only while the clipboard is still empty when the owner thread comes to
    // it (the protocol has no claim on condition: a copy in the moment between is replaced).
    void TakeOver(ClipboardContent content, unsigned long ownerGoneTime) override;
    void SetFetchHandler(std::function<void(const ClipboardFetch&)> handler) override;

    // True while a content of ours is the selection.
    bool Owns() const;
    // The content as it is served; null when we own nothing.
    std::shared_ptr<const OfferedTargets> Offered() const;
    // True once every write and take-over handed over so far is decided.
    bool Idle() const;
    // True when the last decided write emptied the clipboard on purpose.
    bool LastWriteEmptied() const;

  private:
    struct Request {
        std::uint64_t number = 0;
        std::optional<ClipboardContent> content;  // none: empty the clipboard
        bool takeOver = false;
    };
    // What the two threads hand each other, under the mutex.
    struct Shared {
        mutable std::mutex mutex;
        std::condition_variable decided;
        std::optional<Request> request;
        std::uint64_t lastRequest = 0;
        std::uint64_t lastDecided = 0;
        bool lastClaimed = false;
        bool lastEmptied = false;
        std::shared_ptr<const OfferedTargets> offered;  // while ours is the selection
        bool stopping = false;
    };
    class Server;

    // On the GUI thread: hands a completed transfer to the fetch handler.
    void ReportFetch(const ClipboardFetch& fetch);

    std::unique_ptr<QObject> receiver_;
    std::function<void(const ClipboardFetch&)> fetchHandler_;
    Shared shared_;
    std::unique_ptr<Server> server_;
    WakeUpEvent wakeUp_;
    std::thread thread_;
};

}  // namespace tessaro
