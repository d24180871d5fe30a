#include "actions/clips/MoveToTop.h"

#include <algorithm>

#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/ClipListing.h"
#include "ui/menus/TrayMenu.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/viewer/Viewer.h"

namespace tessaro {
namespace {

// After a move to the top the titles are made from more of each text than after a load.
constexpr int kMovedSummaryLength = 110;

// The entry becomes the last (newest) one; the others keep their order.
void MoveEntryToEnd(App& app, int entry) {
    std::vector<ClipListEntry>& entries = app.clips.entries;
    const int count = static_cast<int>(entries.size());
    if (entry < 0 || entry >= count) return;
    std::rotate(entries.begin() + entry, entries.begin() + entry + 1, entries.end());
    app.state.currentEntry = count - 1;
}

// The lines again in the order of the entries, newest first, unsorted.
void RebuildLinesAfterMove(App& app, MainControls& controls) {
    AppState& state = app.state;
    controls.clipModel->Refill(LineWidths{state.lineWidthBase, state.lineWidthMax},
                               kMovedSummaryLength);
    ResetColumnTitles(app);
    state.sortDirection = 1;
}

}  // namespace

void MoveClipToTop(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr || controls->clipList->CurrentLine() < 0) return;
    AppState& state = app.state;
    state.dragActive = 0;
    CopySelectedClip(app);
    MoveEntryToEnd(app, state.currentEntry);
    RebuildLinesAfterMove(app, *controls);
    state.currentIndex = 0;
    controls->clipList->SelectLine(0);
    RebuildTrayMenu(app);
    RefreshIndicators(app);
}

void MoveTrayClipToTop(App& app, int line) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr || line < 0 || line >= controls->clipModel->LineCount()) return;
    AppState& state = app.state;
    controls->clipList->ClearLineSelection();
    controls->clipList->SelectLine(line);
    CopySelectedClip(app);
    MoveEntryToEnd(app, state.currentEntry);
    RebuildLinesAfterMove(app, *controls);
    controls->clipList->ClearLineSelection();
    state.currentIndex = 0;
    state.captureSuppressed = 1;
    ShowClip(app);
    RebuildTrayMenu(app);
}

}  // namespace tessaro
