#include "actions/sets/SetChoice.h"

#include "actions/sets/SetChecks.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/Guards.h"
#include "ui/lists/SetsChoice.h"
#include "ui/menus/MenuBar.h"
#include "ui/menus/TrayMenu.h"
#include "ui/viewer/TextPanelContent.h"
#include "ui/window/WindowRefresh.h"

namespace tessaro {
namespace {

// A selected line becomes the last picked set and is deselected.
void TakeSelectedSet(App& app) {
    const int line = SelectedSetLine(app);
    if (line < 0) return;
    app.state.lastPickedSet = SetNameOfLine(app, line);
    ClearSetsSelection(app);
}

// Asks for a click on a set in the sets list, which then finishes the command.
void WaitForSetClick(App& app, const char* pick, const char* status) {
    ShowStatusText(app, status, palette::colourBlack, palette::colourWhite);
    app.state.pendingSetPick = pick;
    ShowViewerTab(app, kSetsTab);
}

// Away from the sets: the tab that shows the current clip, unless clips are being dragged to a
// set.
void ShowClipTab(App& app) {
    if (app.mainWindow == nullptr || app.state.dragActive == 1) return;
    if (CurrentClipLine(app) >= 0 && CurrentClipIsPicture(app)) {
        ShowViewerTab(app, kImageTab);
        ClearTextPanel(app);
    } else {
        ShowViewerTab(app, kTextTab);
    }
}

}  // namespace

void ChangeActiveSetCommand(App& app) {
    if (SelectedSetLine(app) < 0) {
        WaitForSetClick(app, "S", "Select Set");
    } else {
        OpenActiveSet(app);
        ShowStatusText(app, "", palette::colourCyan, palette::colourBlack);
        RefreshIndicators(app);
    }
    ClearSetsSelection(app);
}

void OpenActiveSet(App& app) {
    AppState& state = app.state;
    TakeSelectedSet(app);
    // The active set changes only to a set that exists: captures never go to a set that cannot
    // be listed or opened.
    if (SetExists(app, state.lastPickedSet) == 0) {
        ClearSetsSelection(app);
        return;
    }
    state.activeSet = state.lastPickedSet;
    if (state.targetOpen == 1 && state.activeSet == state.targetSet) CloseTarget(app);
    RefreshIndicators(app);
    // The next capture is not compared with one made for the set before.
    app.capture.loopKey.clear();
    app.repository.LoadActiveSet();
    // The load leaves "Selecting Clips" behind; the line names the set that is open now.
    ShowActiveSetStatus(app);
    RefreshSetButtons(app);
    RefreshIndicators(app);
    RebuildTrayMenu(app);
    SaveSettingsNow(app);
}

void TargetCommand(App& app) {
    if (app.state.targetOpen == 1) {
        CloseTarget(app);
        ShowStatusText(app, "Target Closed", palette::colourPaleYellow, palette::colourBlack);
        RefreshSetButtons(app);
        RefreshIndicators(app);
        ClearSetsSelection(app);
        return;
    }
    const int line = SelectedSetLine(app);
    if (line < 0) {
        ShowViewerTab(app, kSetsTab);
        RefreshIndicators(app);
        WaitForSetClick(app, "T", "Select Target");
        ClearSetsSelection(app);
        return;
    }
    app.state.transferTarget = SetNameOfLine(app, line);
    ChooseTarget(app);
}

int ChooseTarget(App& app) {
    AppState& state = app.state;
    TakeSelectedSet(app);
    state.transferTarget = state.lastPickedSet;
    if (state.transferTarget.empty()) {
        app.platform.dialogs.ShowMessage(names::appName, "Sorry, you must select a valid set");
        return 0;
    }
    // Clips moved to a set that does not exist could never be listed again.
    if (SetExists(app, state.transferTarget) == 0) return 0;
    if (state.transferTarget == state.activeSet) {
        app.platform.dialogs.ShowMessage(
            names::appName, "Sorry but that Set is the 'From' Set\n\rPlease select another");
        return 0;
    }
    state.targetSet = state.transferTarget;
    state.pendingSetPick.clear();
    state.targetOpen = 1;
    state.closeTargetDisabled = 0;
    RebuildMenus(app);
    RefreshIndicators(app);
    ShowClipTab(app);
    RefreshSetButtons(app);
    RefreshIndicators(app);
    ClearSetsSelection(app);
    return 1;
}

}  // namespace tessaro
