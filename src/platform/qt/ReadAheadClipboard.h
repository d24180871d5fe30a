#pragma once

#include <QObject>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/Clipboard.h"
#include "platform/ClipboardMonitor.h"
#include "platform/ClipboardReader.h"

namespace tessaro {

// The clipboard and its monitor as the GUI thread sees them when a reader thread does the
// waiting: each change arrives read already, in the order the changes happened, one per turn of
// the event loop, so the window paints and answers between them. The reader decides how much of
// a content to read on the permissions the program last gave (PermitReads), never waiting for
// the GUI thread: a burst of copies is read while the GUI thread is still busy with the first.
// While a notification is handled, the clipboard answers from what was read for it; at any other
// time it reads the clipboard as it is now. The reader runs ahead by a burst of copies, but by
// about one of the largest contents or a second or two of the window's work at most: copies that
// keep coming then wait to be read until the GUI thread has taken some, rather than pile up.
// Joining delivers its one notification before it returns, with the clipboard as it is now;
// changes heard before a Leave() that are still on their way are dropped.
class ReadAheadClipboard : public Clipboard, public ClipboardMonitor {
  public:
    // `live` answers outside notifications; `reader` runs from here until this is destroyed.
    ReadAheadClipboard(Clipboard& live, ClipboardReader& reader);
    ~ReadAheadClipboard() override;
    ReadAheadClipboard(const ReadAheadClipboard&) = delete;
    ReadAheadClipboard& operator=(const ReadAheadClipboard&) = delete;

    ClipboardRead<ClipboardFormats> Formats(int deadlineMs) override;
    ClipboardRead<std::string> Text(int deadlineMs) override;
    ClipboardRead<std::string> RichText(int deadlineMs) override;
    ClipboardRead<std::string> Html(int deadlineMs) override;
    ClipboardRead<QImage> Picture(int deadlineMs) override;
    WindowId OwnerWindow() override;
    bool OwnedByThisProgram() override;

    void SetNotificationHandler(NotificationHandler handler) override;
    void SetChainChangeHandler(ChainChangeHandler handler) override;
    void SetOwnerGoneHandler(OwnerGoneHandler handler) override;
    void PermitReads(const ClipboardReadPermissions& permissions) override;
    WindowId Join() override;
    void Leave(WindowId nextViewer) override;
    long PassOn(WindowId nextViewer) override;
    void PassOnChainChange(WindowId nextViewer, WindowId removed, WindowId after) override;

  private:
    // On the reader's thread: queues the event, once there is room, and makes sure the GUI
    // thread gets to it.
    void Receive(ClipboardReader::Event&& event);
    // On the GUI thread: one waiting event per call.
    void HandleNext();
    void PostHandleNext();
    void Deliver(ClipboardReader::Event& event);
    // The clipboard that answers now: the snapshot under way, or the live one.
    Clipboard& Current();

    Clipboard& live_;
    ClipboardReader& reader_;
    std::unique_ptr<QObject> receiver_;
    NotificationHandler onNotification_;
    OwnerGoneHandler onOwnerGone_;
    bool joined_ = false;
    unsigned watch_ = 0;
    // The clipboard of the notification being handled; null between notifications.
    Clipboard* handled_ = nullptr;

    // Read by the reader's thread whenever it decides a read.
    PublishedReadPermissions permissions_;

    std::mutex mutex_;
    std::condition_variable taken_;
    std::deque<ClipboardReader::Event> waiting_;
    // What was read and not yet handled to the end (waiting, or being handled): its events and
    // the bytes of content they hold.
    std::size_t aheadEvents_ = 0;
    std::uint64_t aheadBytes_ = 0;
    bool handlePosted_ = false;
    bool closing_ = false;
};

}  // namespace tessaro
