#pragma once

#include <QObject>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

#include "platform/ClipboardWriter.h"
#include "platform/WindowId.h"
#include "platform/mime/OfferedTargets.h"
#include "platform/x11/PasteEnds.h"

namespace tessaro {

// This program's content on the CLIPBOARD selection, owned by a window of a connection of its
// own and served from a thread of its own while the program runs. Qt reads the clipboard by
// blocking the GUI thread until the owner answers, so an owner served from the GUI thread's
// event loop would make every paste into our own windows hang and come back empty.
// Each claim uses a fresh server time: Qt's last event time is stale when we write in reaction
// to a key pressed in another program, and a claim with a stale time fails without a word. Data
// too large for one request goes in pieces (INCR), to several requestors at once; a transfer
// ends when its requestor vanishes, fails, or takes no piece for a few seconds. A transfer that
// completed is posted to the GUI thread for the fetch handler; the owner thread never waits
// for it.
// The public functions belong to the GUI thread; Owns(), Content() and Offered() may be asked
// from any thread.
class X11ClipboardOwner : public ClipboardWriter {
  public:
    // Opens the display $DISPLAY names; without one, every write fails. A requestor's paste is
    // over once it has asked for nothing for `pasteQuietTime` after taking text.
    explicit X11ClipboardOwner(std::chrono::milliseconds pasteQuietTime = PasteEnds::kQuietTime);
    ~X11ClipboardOwner() override;
    X11ClipboardOwner(const X11ClipboardOwner&) = delete;
    X11ClipboardOwner& operator=(const X11ClipboardOwner&) = delete;

    // Hands the content to the owner thread and waits a short while for its claim.
    bool Write(const ClipboardContent& content) override;
    // Hands the content to the owner thread, which converts it and claims the clipboard only
    // while nobody has owned it since the owner went.
    void TakeOver(ClipboardContent content, unsigned long ownerGoneTime) override;
    void SetFetchHandler(std::function<void(const ClipboardFetch&)> handler) override;
    // True when `owner` is our window and the content written last has not been taken over.
    bool Owns(WindowId owner) const;
    // The content we own; null when we own nothing (another program took the clipboard).
    std::shared_ptr<const ClipboardContent> Content() const;
    // The content as it is served; null when we own nothing.
    std::shared_ptr<const OfferedTargets> Offered() const;
    // True once every write and take-over handed to the owner thread so far is decided.
    bool Idle() const;
    // Transfers in pieces still under way.
    std::size_t TransfersUnderWay() const;

  private:
    // What the two threads hand each other, under its mutex.
    struct Shared;
    // The connection, the window and the transfers: the owner thread's alone while it runs.
    class Server;

    // Lives on the GUI thread: the owner thread's fetch reports are queued to it, and the ones
    // still queued go with it.
    std::unique_ptr<QObject> receiver_;
    std::function<void(const ClipboardFetch&)> fetchHandler_;
    std::unique_ptr<Shared> shared_;
    std::unique_ptr<Server> server_;
    WindowId window_ = 0;
    std::thread thread_;
};

}  // namespace tessaro
