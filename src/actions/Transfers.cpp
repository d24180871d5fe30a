#include "actions/Transfers.h"

#include "context/App.h"
#include "store/FixedNames.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/ClipSelection.h"
#include "ui/window/MainControls.h"
#include "ui/window/StatusLine.h"

namespace tessaro {
namespace {

// Counts afresh from the list and stores the result in `selectedCount`; 0 while there are no
// controls.
int SelectedClips(App& app) {
    MainControls* controls = ControlsOf(app);
    app.state.selectedCount = controls == nullptr ? 0 : controls->clipList->SelectedCount();
    return app.state.selectedCount;
}

}  // namespace

void StartTransfer(App& app, int mode) {
    if (SelectedClips(app) == 0) {
        app.platform.dialogs.ShowMessage(names::appName, kNothingSelected);
        return;
    }
    app.state.transferMode = mode;
    // RunTransfer comes with the clip editing commands.
}

void TransferToTarget(App& app, int mode) {
    AppState& state = app.state;
    state.combineMode = 0;
    if (SelectedClips(app) == 0) {
        app.platform.dialogs.ShowMessage(names::appName, kNothingSelected);
        return;
    }
    state.transferMode = mode;
    if (state.targetOpen == 1) {
        // RunTransfer comes with the clip editing commands.
        return;
    }
    state.pendingSetPick = "A";
    // No earlier pick counts: the transfer waits for a set clicked from now on.
    state.lastPickedSet.clear();
    state.transferTarget.clear();
    ShowStatusText(app, "Select Target", palette::colourBlack, palette::colourWhite);
    ShowViewerTab(app, kSetsTab);
}

void TransferToPickedSet(App& app, const std::string& pickedSet) {
    AppState& state = app.state;
    ClearSetsSelection(app);
    if (pickedSet == state.activeSet) {
        app.platform.dialogs.ShowMessage(names::appName, kTargetIsActiveSet);
        return;
    }
    state.transferTarget = pickedSet;
    // RunTransfer comes with the clip editing commands.
    state.pendingSetPick.clear();
}

void TransferDroppedClips(App& app, const std::string& set, bool ctrlHeld) {
    if (set.empty()) {
        ShowActionFailed(app);
        return;
    }
    AppState& state = app.state;
    state.transferTarget = set;
    state.transferMode = ctrlHeld ? kDuplicateMode : kMoveMode;
    // RunTransfer comes with the clip editing commands.
    ShowViewerTab(app, kSetsTab);
}

}  // namespace tessaro
