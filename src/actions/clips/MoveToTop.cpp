#include "actions/clips/MoveToTop.h"

#include <algorithm>

#include "context/App.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/ClipListing.h"
#include "ui/lists/Guards.h"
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
void RebuildLinesAfterMove(App& app) {
    RefillClipListLines(app, kMovedSummaryLength);
    ResetColumnTitles(app);
    app.state.sortDirection = 1;
}

}  // namespace

void MoveClipToTop(App& app) {
    if (CurrentClipLine(app) < 0) return;
    AppState& state = app.state;
    state.dragActive = 0;
    CopySelectedClip(app);
    MoveEntryToEnd(app, state.currentEntry);
    RebuildLinesAfterMove(app);
    state.currentIndex = 0;
    SelectClipLine(app, 0);
    RebuildTrayMenu(app);
    RefreshIndicators(app);
}

void MoveTrayClipToTop(App& app, int line) {
    if (app.mainWindow == nullptr || line < 0 || line >= ClipCount(app)) return;
    AppState& state = app.state;
    SelectOnlyClipLine(app, line);
    CopySelectedClip(app);
    MoveEntryToEnd(app, state.currentEntry);
    RebuildLinesAfterMove(app);
    ClearClipLineSelection(app);
    state.currentIndex = 0;
    state.captureSuppressed = 1;
    ShowClip(app);
    RebuildTrayMenu(app);
}

}  // namespace tessaro
