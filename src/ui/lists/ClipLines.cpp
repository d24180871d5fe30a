#include "ui/lists/ClipLines.h"

#include "ui/controls/MainControls.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"

namespace tessaro {

int SelectedClipCount(App& app) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? 0 : controls->clipList->SelectedCount();
}

std::vector<int> SelectedClipLines(App& app) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? std::vector<int>() : controls->clipList->SelectedLines();
}

int EntryOfClipLine(App& app, int line) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? -1 : controls->clipModel->LineData(line);
}

int ClipLineOfEntry(App& app, int entry) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? -1 : controls->clipModel->LineOfEntry(entry);
}

std::string ClipLineText(App& app, int line, int column) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? std::string() : controls->clipModel->LineText(line, column);
}

void SelectClipLine(App& app, int line) {
    if (MainControls* controls = ControlsOf(app)) controls->clipList->SelectLine(line);
}

void SelectOnlyClipLine(App& app, int line) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    controls->clipList->ClearLineSelection();
    controls->clipList->SelectLine(line);
}

void ClearClipLineSelection(App& app) {
    if (MainControls* controls = ControlsOf(app)) controls->clipList->ClearLineSelection();
}

void ClipLineChanged(App& app, int line) {
    if (MainControls* controls = ControlsOf(app)) controls->clipModel->LineChanged(line);
}

void AllClipLinesChanged(App& app) {
    if (MainControls* controls = ControlsOf(app)) controls->clipModel->AllLinesChanged();
}

void FocusClipList(App& app) {
    if (MainControls* controls = ControlsOf(app)) controls->clipList->setFocus();
}

}  // namespace tessaro
