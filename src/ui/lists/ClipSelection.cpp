#include "ui/lists/ClipSelection.h"

#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/SetsList.h"

namespace tessaro {

void SyncSelection(App& app) {
    MainControls* controls = ControlsOf(app);
    AppState& state = app.state;
    // Held at 1 while the state is updated and put back to 0 on every path, whatever it was
    // before.
    state.captureSuppressed = 1;
    if (controls != nullptr && controls->clipModel->LineCount() > 0) {
        const int line = controls->clipList->CurrentLine();
        if (line < 0) {
            // One past the last entry marks that no line is selected: with 5 entries the index
            // becomes 5. currentEntry keeps its value.
            state.currentIndex = static_cast<int>(app.clips.entries.size());
        } else {
            state.currentIndex = line;
            SelectEntryOfLine(app);
        }
    }
    state.captureSuppressed = 0;
}

int SelectEntryOfLine(App& app) {
    if (app.clips.entries.empty()) return 0;
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return 0;
    const int entry = controls->clipModel->LineData(app.state.currentIndex);
    // Line data outside the entries leaves the previous entry current, yet the result is still 1.
    if (entry >= 0 && entry < static_cast<int>(app.clips.entries.size()))
        app.state.currentEntry = entry;
    return 1;
}

void ClearSetsSelection(App& app) {
    if (MainControls* controls = ControlsOf(app)) controls->setsList->ClearSetsSelection();
}

}  // namespace tessaro
