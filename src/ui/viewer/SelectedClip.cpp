/*
 * Carries a choice made in the clip list through to the viewer. The paths that show a clip set
 * copyOnShow and then reach ShowClip, which opens the clipboard only when that flag is 1 and shows
 * the line in currentIndex. Both values live in the shared application state, so they have to be
 * right before ShowClip runs.
 */
#include "ui/viewer/SelectedClip.h"

#include <QTabWidget>

#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/ClipListing.h"
#include "ui/lists/ClipSelection.h"
#include "ui/menus/MenuBar.h"
#include "ui/viewer/Viewer.h"

namespace tessaro {

void ShowSelectedClip(App& app) {
    SyncSelection(app);
    app.state.copyOnShow = 0;
    ShowClip(app);
}

void ShowCurrentClip(App& app) {
    SelectEntryOfLine(app);
    ShowSelectedClip(app);
}

void CopySelectedClip(App& app) {
    SyncSelection(app);
    app.state.copyOnShow = 1;
    ShowClip(app);
}

int ShowClickedClip(App& app) {
    // Cleared before the checks, so a click on no line also leaves copying off.
    app.state.copyOnShow = 0;
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr || controls->clipList->CurrentLine() < 0) return 0;
    if (app.state.listPasteOn == 1)
        CopySelectedClip(app);
    else
        ShowCurrentClip(app);
    return 1;
}

void ReselectCurrentLine(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    AppState& state = app.state;
    controls->clipList->ClearLineSelection();
    if (state.currentIndex < 0) state.currentIndex = 0;
    if (!app.clips.entries.empty()) {
        controls->clipList->SelectLine(state.currentIndex);
        UpdateSourceItem(app);
    }
    if (state.dragActive == 1) controls->viewerPanel->setCurrentIndex(kSetsTab);
}

void ShowLineAt(App& app) {
    if (app.state.listPasteOn == 1) {
        if (MainControls* controls = ControlsOf(app)) controls->clipList->ClearLineSelection();
        app.state.copyOnShow = 1;
    } else {
        app.state.copyOnShow = 0;
    }
    ShowClip(app);
}

void StartListAtTop(App& app) {
    if (MainControls* controls = ControlsOf(app)) controls->clipList->ClearLineSelection();
    app.state.copyOnShow = 1;
    app.state.currentIndex = app.state.listPasteOn == 2 ? 1 : 0;
    ShowClip(app);
}

void DropClipLine(App& app, int source, int target) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    controls->clipModel->MoveLine(source, target);
    // ShowClip skips its own choice of tab while dragActive is not 0, so the tab is brought
    // forward here.
    controls->viewerPanel->setCurrentIndex(kTextTab);
    ShowCurrentClip(app);
    ResetColumnTitles(app);
}

}  // namespace tessaro
