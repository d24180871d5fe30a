#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "platform/KeyMonitor.h"
#include "platform/x11/KeyChordTracker.h"

struct _XDisplay;
union _XEvent;

namespace tessaro {

// Key presses of the whole desktop from XInput 2 raw events on the root window. Nothing is
// grabbed, so every key still reaches the focused program. The monitor has its own connection
// to the X server; its socket wakes the event loop, so nothing runs while no key is pressed.
// Raw events carry no modifier state: Ctrl and Alt are followed from the same stream, strictly
// in order, so a whole Ctrl+V read at once still counts as Ctrl+V. GUI thread only.
class X11KeyMonitor : public KeyMonitor {
  public:
    X11KeyMonitor() = default;
    ~X11KeyMonitor() override;
    X11KeyMonitor(const X11KeyMonitor&) = delete;
    X11KeyMonitor& operator=(const X11KeyMonitor&) = delete;

    bool Start() override;
    void SetChordHandler(std::function<void(const KeyChord&)> handler) override;
    void Stop() override;
    void ReportPending() override;

  private:
    bool SelectRawKeys();
    void LoadKeyboardMapping();
    void AssumeKeysHeldNow();
    void DispatchQueued();
    void Handle(_XEvent& event);
    void Close();

    _XDisplay* display_ = nullptr;
    int inputOpcode_ = -1;
    bool mappingChanged_ = false;
    KeyChordTracker tracker_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(const KeyChord&)> handler_;
    // Stopped: the connection stays open (a handler may be running on top of DispatchQueued),
    // but nothing is read or reported any more.
    bool stopped_ = false;
};

}  // namespace tessaro
