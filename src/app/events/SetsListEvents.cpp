#include "app/events/SetsListEvents.h"

#include <QMenu>

#include "actions/clips/Transfers.h"
#include "actions/sets/SetChoice.h"
#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/SetsList.h"

namespace tessaro {

void SetsListClicked(App& app) {
    AppState& state = app.state;
    state.combineMode = 0;
    MainControls* controls = ControlsOf(app);
    if (controls != nullptr) {
        if (state.pendingSetPick == "S") {
            OpenActiveSet(app);
            ClearSetsSelection(app);
            state.pendingSetPick.clear();
        } else if (state.pendingSetPick == "T") {
            // A refused set leaves the pick waiting for another click.
            if (ChooseTarget(app) == 1) state.pendingSetPick.clear();
        } else if (state.pendingSetPick == "A") {
            TransferToPickedSet(app, controls->setsList->CurrentSetName());
        }
    }
    ResetStatusValues(app);
}

void SetsListDoubleClicked(App& app) {
    AppState& state = app.state;
    state.combineMode = 0;
    state.dragActive = 0;
    OpenActiveSet(app);
    state.pendingSetPick.clear();
    ResetStatusValues(app);
}

void SetsListRightClicked(App& app, const QPoint& globalPosition) {
    app.state.combineMode = 0;
    if (MainControls* controls = ControlsOf(app)) controls->setsPopup->popup(globalPosition);
    ResetStatusValues(app);
}

void ClipsDroppedOnSet(App& app, int line, bool ctrlHeld) {
    MainControls* controls = ControlsOf(app);
    const std::string set = controls == nullptr ? std::string() : controls->setsList->SetName(line);
    TransferDroppedClips(app, set, ctrlHeld);
    ResetStatusValues(app);
}

}  // namespace tessaro
