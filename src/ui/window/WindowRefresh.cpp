/*
 * Updates the shared app state for a closed target set or a changed viewer tab, then has the
 * affected parts of the window redraw.
 */
#include "ui/window/WindowRefresh.h"

#include <QTabWidget>

#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/Guards.h"
#include "ui/menus/MenuBar.h"
#include "ui/viewer/WebPages.h"

namespace tessaro {

// The target is emptied before the first redraw and closeTargetDisabled is set before the menus
// are rebuilt, so neither step can pick up the old values.
void CloseTarget(App& app) {
    AppState& state = app.state;
    state.targetSet.clear();
    state.targetOpen = 0;
    ShowSetIndicatorsWithoutTarget(app);
    state.closeTargetDisabled = 1;
    RebuildMenus(app);
    RefreshSetButtons(app);
    RefreshIndicators(app);
    ClearSetsSelection(app);
}

void ViewerTabChanged(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    RequireClips(app);
    app.state.dragActive = 0;
    // Stored before the indicators are refreshed, so that they can go by the tab now shown.
    app.state.currentTab = controls->viewerPanel->currentIndex();
    if (app.state.currentTab == kHelpTab) ShowAboutPage(app);
    RefreshIndicators(app);
}

}  // namespace tessaro
