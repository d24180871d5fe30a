#pragma once

#include <QObject>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/Clipboard.h"
#include "platform/ClipboardMonitor.h"
#include "platform/ClipboardReader.h"

namespace tessaro {

// The clipboard and its monitor as the GUI thread sees them when a reader thread does the
// waiting: each change arrives read already, in the order the changes happened, one per turn of
// the event loop, so the window paints and answers between them. Before each read the reader
// asks, in turn with the changes before it, how much of the content the program wants. While a
// notification is handled, the clipboard answers from what was read for it; at any other time
// it reads the clipboard as it is now.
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
    void SetReadScopeHandler(ReadScopeHandler handler) override;
    WindowId Join() override;
    void Leave(WindowId nextViewer) override;
    long PassOn(WindowId nextViewer) override;
    void PassOnChainChange(WindowId nextViewer, WindowId removed, WindowId after) override;

  private:
    // What waits for the GUI thread: a change heard of, or the reader's question before a read.
    struct Waiting {
        ClipboardReader::Event event;
        bool question = false;
    };

    // On the reader's thread.
    void Receive(ClipboardReader::Event&& event);
    ClipboardReadScope AskScope(unsigned watch);
    // Under the lock: queues `waiting` and makes sure the GUI thread gets to it.
    void Queue(Waiting&& waiting);
    // On the GUI thread: one waiting item per call.
    void HandleNext();
    void PostHandleNext();
    void Answer(const Waiting& question);
    void Deliver(ClipboardReader::Event& event);
    // The clipboard that answers now: the snapshot under way, or the live one.
    Clipboard& Current();

    Clipboard& live_;
    ClipboardReader& reader_;
    std::unique_ptr<QObject> receiver_;
    NotificationHandler onNotification_;
    OwnerGoneHandler onOwnerGone_;
    ReadScopeHandler onReadScope_;
    bool joined_ = false;
    unsigned watch_ = 0;
    // The clipboard of the notification being handled; null between notifications.
    Clipboard* handled_ = nullptr;

    std::mutex mutex_;
    std::condition_variable answered_;
    std::deque<Waiting> waiting_;
    std::optional<ClipboardReadScope> answer_;
    bool handlePosted_ = false;
    bool closing_ = false;
};

}  // namespace tessaro
