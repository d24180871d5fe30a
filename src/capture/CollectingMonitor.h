#pragma once

#include "capture/CaptureContext.h"

namespace tessaro {

class CapturePipeline;

// Keeps the program in the clipboard viewer chain while collecting is on, lets a clipboard
// notification through to the capture or passes it on, and shows the collecting state.
class CollectingMonitor {
  public:
    explicit CollectingMonitor(const CaptureContext& context) : c_(context) {}
    void SetPipeline(CapturePipeline* pipeline) { pipeline_ = pipeline; }

    // Start-up: joins the chain; the one notification joining produces is not captured.
    void JoinAtStartup();
    // Exit: leaves the chain for good; a notification still on its way is passed on uncaptured.
    void LeaveAtExit();

    // A clipboard notification (WM_DRAWCLIPBOARD); returns what the window procedure returns.
    long OnClipboardNotification();
    // Tells the clipboard's reader what it may read from now on (collecting, a replace under
    // way, the excluded program, the rich text): called wherever one of them changes, since the
    // reader decides each read on its own thread without asking.
    void PublishReadPermissions();
    // A viewer leaves the chain (WM_CHANGECBCHAIN).
    void OnChainChange(WindowId removed, WindowId after);

    void ToggleCollecting();
    void RepairViewerChain();
    void SignalNewClip(bool requireCollecting = true);
    void EnterHijackState();
    void EnterLoopState();

    const MonitorState& State() const { return monitor_; }

  private:
    void ShowCollectingOff();

    CaptureContext c_;
    MonitorState monitor_;
    CapturePipeline* pipeline_ = nullptr;
    bool leftAtExit_ = false;
};

}  // namespace tessaro
