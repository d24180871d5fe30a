#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "platform/ClipboardMonitor.h"
#include "platform/OwnerNotices.h"
#include "platform/ReadPlanner.h"
#include "platform/fake/SimulatedViewerChain.h"

namespace tessaro {

// The program's own window in a simulated viewer chain.
class FakeClipboardMonitor : public ClipboardMonitor {
  public:
    FakeClipboardMonitor(SimulatedViewerChain& chain, WindowId ownWindow)
        : chain_(chain), window_(ownWindow) {
        chain_.Register(window_, {[this] { return Notify(); },
                                  [this](WindowId removed, WindowId after) {
                                      if (onChainChange_) onChainChange_(removed, after);
                                  }});
    }
    ~FakeClipboardMonitor() override { chain_.Unregister(window_); }
    FakeClipboardMonitor(const FakeClipboardMonitor&) = delete;
    FakeClipboardMonitor& operator=(const FakeClipboardMonitor&) = delete;

    void SetNotificationHandler(NotificationHandler handler) override {
        onNotification_ = std::move(handler);
    }
    void SetChainChangeHandler(ChainChangeHandler handler) override {
        onChainChange_ = std::move(handler);
    }
    void SetOwnerGoneHandler(OwnerGoneHandler handler) override {
        onOwnerGone_ = std::move(handler);
    }
    void PermitReads(const ClipboardReadPermissions& permissions) override {
        permitted = permissions;
    }
    // What a reader thread would read of the next change under the permissions last given, the
    // copy's source looked up in `windows` and `owner` holding it.
    ClipboardReadScope AskReadScope(WindowSystem& windows, WindowId owner) const {
        return ReadPlanner(windows).ScopeFor(permitted, owner);
    }
    WindowId Join() override {
        ++joins;
        joined_ = true;
        return chain_.SetClipboardViewer(window_);
    }
    void Leave(WindowId nextViewer) override {
        ++leaves;
        joined_ = false;
        chain_.ChangeClipboardChain(window_, nextViewer);
    }
    long PassOn(WindowId nextViewer) override {
        ++passOns;
        return nextViewer == 0 ? 0 : chain_.SendDrawClipboard(nextViewer);
    }
    void PassOnChainChange(WindowId nextViewer, WindowId removed, WindowId after) override {
        if (nextViewer != 0) chain_.SendChangeChain(nextViewer, removed, after);
    }

    WindowId Window() const { return window_; }

    // The clipboard's owner went away at `goneTime`; heard only while joined, as on the X server.
    void ReportOwnerGone(unsigned long goneTime = 0) {
        if (joined_ && onOwnerGone_) onOwnerGone_(goneTime);
    }

    // An owner notice that waits, as on the X server while the program is busy reading: it is
    // delivered with DeliverQueued, and only while it is the newest one seen.
    void QueueOwnerNotice(const OwnerNotice& notice) {
        queued_.push_back(notice);
        newest_.Seen(notice);
    }
    // Delivers the queued notices in order, as the program's event loop gets to them; a notice
    // delivered may queue more.
    void DeliverQueued() {
        while (!queued_.empty()) {
            const OwnerNotice notice = queued_.front();
            queued_.pop_front();
            if (joined_ && newest_.IsNewest(notice)) Notify();
        }
    }

    // Runs after each notification has been handled: a test waits there for what the program
    // finishes later (the clip's row written), as a person looking at the window does.
    std::function<void()> afterNotification;

    int joins = 0;
    int leaves = 0;
    int passOns = 0;  // PassOn calls, also those to no viewer
    // The permissions last given.
    ClipboardReadPermissions permitted;

  private:
    long Notify() {
        if (!onNotification_) return 0;
        const long result = onNotification_();
        if (afterNotification) afterNotification();
        return result;
    }

    SimulatedViewerChain& chain_;
    WindowId window_;
    NotificationHandler onNotification_;
    ChainChangeHandler onChainChange_;
    OwnerGoneHandler onOwnerGone_;
    bool joined_ = false;
    std::deque<OwnerNotice> queued_;
    NewestOwnerNotice newest_;
};

}  // namespace tessaro
