#include "ui/lists/Guards.h"

#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"

namespace tessaro {

int ClipCount(App& app) {
    if (MainControls* controls = ControlsOf(app)) return controls->clipModel->LineCount();
    // Without a window the entries in memory are counted instead.
    return static_cast<int>(app.clips.entries.size());
}

int CurrentClipLine(App& app) {
    MainControls* controls = ControlsOf(app);
    return controls == nullptr ? -1 : controls->clipList->CurrentLine();
}

bool CurrentClipIsPicture(App& app) {
    // Looks at the entry last made current, not at the list's selection, so a selection not yet
    // synced has no effect. An index out of range counts as no picture.
    const int entry = app.state.currentEntry;
    return entry >= 0 && entry < static_cast<int>(app.clips.entries.size()) &&
           app.clips.entries[static_cast<std::size_t>(entry)].imageFlag() == "Y";
}

int RequireClips(App& app) {
    if (ClipCount(app) > 0) return 1;
    ShowStatusText(app, "Empty Set", palette::colourLightCyan, QColor(0, 0, 255));
    // With nothing shown, an add-item must not take a stale text for a duplicate.
    app.state.shownText = " ";
    return 0;
}

int RequireTextClip(App& app) {
    // Text commands are also refused while listPasteOn is anything but 0.
    if (ClipCount(app) > 0 && !CurrentClipIsPicture(app) && app.state.listPasteOn == 0) return 1;
    ShowActionFailed(app);
    return 0;
}

int RequirePictureClip(App& app) {
    if (ClipCount(app) > 0 && CurrentClipIsPicture(app)) return 1;
    ShowActionFailed(app);
    return 0;
}

}  // namespace tessaro
