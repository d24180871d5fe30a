#include "app/events/SetsListEvents.h"

#include "actions/clips/Transfers.h"
#include "actions/sets/SetChoice.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/SetsChoice.h"
#include "ui/menus/Popups.h"

namespace tessaro {

void SetsListClicked(App& app) {
    AppState& state = app.state;
    state.combineMode = 0;
    if (app.mainWindow != nullptr) {
        if (state.pendingSetPick == "S") {
            OpenActiveSet(app);
            ClearSetsSelection(app);
            state.pendingSetPick.clear();
        } else if (state.pendingSetPick == "T") {
            // A refused set leaves the pick waiting for another click.
            if (ChooseTarget(app) == 1) state.pendingSetPick.clear();
        } else if (state.pendingSetPick == "A") {
            TransferToPickedSet(app, SelectedSetName(app));
        }
    }
    ResetStatusValues(app);
}

void SetsListDoubleClicked(App& app) {
    AppState& state = app.state;
    state.combineMode = 0;
    state.dragActive = 0;
    OpenActiveSet(app);
    // Qt reports the first click of a double click as clicked, so SetsListClicked has already run;
    // a pick still waiting, such as a refused "T", is dropped here.
    state.pendingSetPick.clear();
    ResetStatusValues(app);
}

void SetsListRightClicked(App& app, const QPoint& globalPosition) {
    app.state.combineMode = 0;
    ShowSetsPopup(app, globalPosition);
    ResetStatusValues(app);
}

void ClipsDroppedOnSet(App& app, int line, bool ctrlHeld) {
    TransferDroppedClips(app, SetNameOfLine(app, line), ctrlHeld);
    ResetStatusValues(app);
}

}  // namespace tessaro
