#include "capture/CollectingMonitor.h"

#include "base/Palette.h"
#include "capture/CapturePipeline.h"

namespace tessaro {

void CollectingMonitor::JoinAtStartup() {
    // The settings are loaded by now.
    PublishReadPermissions();
    c_.state.captureSuppressed = 1;
    monitor_.nextViewer = c_.monitor.Join();
    c_.state.captureSuppressed = 0;
}

void CollectingMonitor::LeaveAtExit() {
    // Also while collecting is off: a repair puts the window back into the chain without
    // switching collecting on. Leaving when not in the chain is harmless.
    c_.monitor.Leave(monitor_.nextViewer);
    leftAtExit_ = true;
    PublishReadPermissions();
}

long CollectingMonitor::OnClipboardNotification() {
    // A new owner (or none): what was stored before is not the clipboard's content any more,
    // whether or not this change is captured.
    c_.capture.storedContent.reset();
    if (monitor_.skipNextNotification == 1) {
        monitor_.skipNextNotification = 0;
        return 0;
    }
    const bool replacing = c_.capture.replaceInProgress == 1 && c_.capture.duplicateCheckOff == 1;
    // What this program wrote itself is not a capture; on X11 its notification arrives after
    // the write has finished, so the owner tells it apart as well as the suppression flag. The
    // case reversal is the one write that is captured like another program's.
    const bool ownContent = c_.clipboard.OwnedByThisProgram();
    const bool acceptOwn = ownContent && c_.capture.acceptOwnChange == 1;
    if (ownContent) c_.capture.acceptOwnChange = 0;
    if (!replacing &&
        (c_.state.captureSuppressed == 1 || c_.state.collecting == 0 || (ownContent && !acceptOwn)))
        return c_.monitor.PassOn(monitor_.nextViewer);
    if (pipeline_ == nullptr || leftAtExit_) return c_.monitor.PassOn(monitor_.nextViewer);
    return pipeline_->CaptureClipboardChange(monitor_.nextViewer);
}

void CollectingMonitor::PublishReadPermissions() {
    // Our own content is read in-process whatever is said here; what matters is that nothing of
    // another program is read that will not be captured.
    const bool replacing = c_.capture.replaceInProgress == 1 && c_.capture.duplicateCheckOff == 1;
    ClipboardReadPermissions permissions;
    permissions.collecting =
        (replacing || c_.state.collecting != 0) && pipeline_ != nullptr && !leftAtExit_;
    permissions.excludedProgram = c_.settings.omitFrom;
    permissions.richText = c_.settings.saveHtml;
    c_.monitor.PermitReads(permissions);
}

void CollectingMonitor::OnChainChange(WindowId removed, WindowId after) {
    if (removed == monitor_.nextViewer)
        monitor_.nextViewer = after;
    else if (monitor_.nextViewer != 0)
        c_.monitor.PassOnChainChange(monitor_.nextViewer, removed, after);
}

void CollectingMonitor::ShowCollectingOff() {
    PublishReadPermissions();
    c_.monitor.Leave(monitor_.nextViewer);
    emit c_.events.CollectingSignChanged(CollectingSign::Off);
}

void CollectingMonitor::ToggleCollecting() {
    if (c_.state.collecting == 1) {
        c_.state.collecting = 0;
        ShowCollectingOff();
    } else {
        c_.state.collecting = 1;
        EndListPaste(c_.state);
        // An acceptance left from while collecting was off belongs to no write still coming.
        c_.capture.acceptOwnChange = 0;
        monitor_.skipNextNotification = 1;
        PublishReadPermissions();
        monitor_.nextViewer = c_.monitor.Join();
        emit c_.events.CollectingSignChanged(CollectingSign::Waiting);
    }
    emit c_.events.CollectingSwitched();
}

void CollectingMonitor::RepairViewerChain() {
    monitor_.skipNextNotification = 1;
    c_.monitor.Leave(monitor_.nextViewer);
    monitor_.skipNextNotification = 1;
    monitor_.nextViewer = c_.monitor.Join();
}

void CollectingMonitor::SignalNewClip(bool requireCollecting) {
    if (c_.capture.mainWindowActive) return;
    if (requireCollecting && c_.state.collecting != 1) return;
    emit c_.events.CollectingSignChanged(CollectingSign::NewClip);
}

void CollectingMonitor::EnterHijackState() {
    c_.state.collecting = 0;
    ShowCollectingOff();
    emit c_.events.HijackStopped();
    emit c_.events.StatusTold("Clipboard Hijack", palette::colourRed, palette::colourWhite);
}

void CollectingMonitor::EnterLoopState() {
    c_.state.collecting = 1;
    ToggleCollecting();
    emit c_.events.CollectingSignChanged(CollectingSign::Off);
    emit c_.events.LoopStopped();
}

}  // namespace tessaro
