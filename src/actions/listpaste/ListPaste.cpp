#include "actions/listpaste/ListPaste.h"

#include "capture/CaseReverse.h"
#include "capture/ClipboardSession.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/viewer/Viewer.h"

namespace tessaro {
namespace {

// What list paste offers is no capture. Every clipboard write makes its text the loop
// detector's key, so that a late notice of the write counts as a repeat; left behind by list
// paste, that key had a person's copy of the offered text, once list paste was over, dropped
// as a repeat. While list paste runs collecting is off: no notice of its writes is captured.
template <typename Offer>
void OfferOutsideTheLoopDetector(App& app, Offer offer) {
    const std::string loopKey = app.capture.loopKey;
    offer();
    app.capture.loopKey = loopKey;
}

}  // namespace

void ToggleListPaste(App& app) {
    AppState& state = app.state;
    if (state.listPasteOn == 1) {
        EndListPaste(state);
    } else if (RequireTextClip(app) == 1) {
        state.listPasteOn = 1;
        state.pastePressesWaiting = 0;
    } else {
        return;
    }
    // Collecting goes off with list paste on, so the program's own writes are not captured.
    // When collecting was off already, it comes on instead and list paste ends at once.
    app.collector.Monitor().ToggleCollecting();
    RefreshIndicators(app);
    state.copyOnShow = 1;
}

void AdvanceListPaste(App& app) {
    AppState& state = app.state;
    if (ClipCount(app) == 0 || CurrentClipIsPicture(app)) {
        ShowActionFailed(app);
        return;
    }
    const int selected = CurrentClipLine(app);
    const int next = selected + 1 == ClipCount(app) ? 0 : selected + 1;
    state.currentIndex = next;
    state.copyOnShow = 0;
    ShowClip(app);
    state.captureSuppressed = 1;
    // Plain text only, whatever else the clip holds: it is pasted into any kind of program.
    OfferOutsideTheLoopDetector(app, [&app] {
        PutOnlyTextOnClipboard(app.platform.clipboardWriter, app.capture, app.capture.capturedText);
    });
    SelectOnlyClipLine(app, next);
}

void StartListPasteAtTop(App& app) {
    AppState& state = app.state;
    state.listPasteOn = 1;
    state.pastePressesWaiting = 0;
    app.settings.listPaste = true;
    state.collecting = 1;
    app.collector.Monitor().ToggleCollecting();
    state.combineMode = 0;
    OfferOutsideTheLoopDetector(app, [&app] { StartListAtTop(app); });
}

void ReverseCaseOfNewest(App& app) {
    AppState& state = app.state;
    ClearClipLineSelection(app);
    state.currentIndex = 0;
    if (RequireTextClip(app) == 0) return;
    state.copyOnShow = 0;
    ShowClip(app);
    // Not suppressed: with collecting on the reversed text reaches the capture, where the loop
    // detector drops it unless repeats are allowed. With collecting off no notice clears the
    // acceptance, and it would let a later write of our own be stored.
    app.capture.acceptOwnChange = state.collecting == 1 ? 1 : 0;
    PutOnlyTextOnClipboard(app.platform.clipboardWriter, app.capture,
                           ReverseCase(app.capture.capturedText));
}

}  // namespace tessaro
