#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/WindowId.h"

namespace tessaro {

// The clipboard viewer chain of Windows, between simulated windows. The system keeps only the
// first viewer; each viewer keeps the one after it and passes every message on itself, so a
// viewer that misbehaves breaks the chain for those behind it, exactly as on Windows.
class SimulatedViewerChain {
  public:
    struct Viewer {
        std::function<long()> onDrawClipboard;                                // WM_DRAWCLIPBOARD
        std::function<void(WindowId removed, WindowId after)> onChangeChain;  // WM_CHANGECBCHAIN
    };

    // A window that can receive the chain's messages; messages to other windows are lost.
    void Register(WindowId window, Viewer viewer) { windows_[window] = std::move(viewer); }
    // The window is destroyed (without leaving the chain, if it was in it).
    void Unregister(WindowId window) { windows_.erase(window); }

    // SetClipboardViewer: `window` becomes the first viewer and is sent WM_DRAWCLIPBOARD
    // before the call returns; returns the viewer that was first.
    WindowId SetClipboardViewer(WindowId window) {
        const WindowId previous = first_;
        first_ = window;
        SendDrawClipboard(window);
        return previous;
    }
    // ChangeClipboardChain: the first viewer leaving is replaced by `after` at once; any other
    // leaving is announced to the first viewer, which passes it down to the one in front of it.
    void ChangeClipboardChain(WindowId removed, WindowId after) {
        if (first_ == removed) {
            first_ = after;
            return;
        }
        if (first_ != 0) SendChangeChain(first_, removed, after);
    }
    // Another program changed the clipboard.
    long ClipboardChanged() { return SendDrawClipboard(first_); }

    long SendDrawClipboard(WindowId to) {
        ++drawMessages;
        const auto window = windows_.find(to);
        if (window == windows_.end() || !window->second.onDrawClipboard) return 0;
        return window->second.onDrawClipboard();
    }
    void SendChangeChain(WindowId to, WindowId removed, WindowId after) {
        chainMessages.push_back({to, removed, after});
        const auto window = windows_.find(to);
        if (window != windows_.end() && window->second.onChangeChain)
            window->second.onChangeChain(removed, after);
    }

    WindowId FirstViewer() const { return first_; }

    struct ChainMessage {
        WindowId to;
        WindowId removed;
        WindowId after;
    };
    int drawMessages = 0;                     // WM_DRAWCLIPBOARD sent, to anyone
    std::vector<ChainMessage> chainMessages;  // WM_CHANGECBCHAIN sent, in order

  private:
    WindowId first_ = 0;
    std::map<WindowId, Viewer> windows_;
};

// Another program's clipboard viewer that keeps the rules of the chain (unless told not to).
class SimulatedOtherViewer {
  public:
    SimulatedOtherViewer(SimulatedViewerChain& chain, WindowId window)
        : chain_(chain), window_(window) {
        chain_.Register(
            window_, {[this] { return OnDrawClipboard(); },
                      [this](WindowId removed, WindowId after) { OnChangeChain(removed, after); }});
    }
    ~SimulatedOtherViewer() { chain_.Unregister(window_); }
    SimulatedOtherViewer(const SimulatedOtherViewer&) = delete;
    SimulatedOtherViewer& operator=(const SimulatedOtherViewer&) = delete;

    void Join() { next_ = chain_.SetClipboardViewer(window_); }
    void Leave() { chain_.ChangeClipboardChain(window_, next_); }
    // Ends without leaving the chain: the windows behind it hear nothing any more.
    void Vanish() { chain_.Unregister(window_); }

    WindowId Window() const { return window_; }
    WindowId NextViewer() const { return next_; }

    // Notifications received (the one from joining included).
    int notifications = 0;
    // False: keeps notifications to itself, as a faulty viewer does.
    bool passesOn = true;

  private:
    long OnDrawClipboard() {
        ++notifications;
        return passesOn ? chain_.SendDrawClipboard(next_) : 0;
    }
    void OnChangeChain(WindowId removed, WindowId after) {
        if (removed == next_) {
            next_ = after;
        } else if (next_ != 0) {
            chain_.SendChangeChain(next_, removed, after);
        }
    }

    SimulatedViewerChain& chain_;
    WindowId window_;
    WindowId next_ = 0;
};

}  // namespace tessaro
