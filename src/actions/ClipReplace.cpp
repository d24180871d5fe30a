#include "actions/ClipReplace.h"

#include "context/App.h"
#include "ui/lists/ClipListModel.h"
#include "ui/viewer/Viewer.h"
#include "ui/window/MainControls.h"
#include "ui/window/StatusLine.h"

namespace tessaro {

void FinishReplace(App& app) {
    AppState& state = app.state;
    CaptureState& capture = app.capture;
    if (app.repository.ReadClipText() != 1) {
        ShowActionFailed(app);
        capture.replaceInProgress = 0;
        return;
    }
    if (app.clips.stored.rtfFlag != "Y") {
        app.clips.working.rtf = " ";
        state.editedRtf = " ";
    }
    MainControls* controls = ControlsOf(app);
    const int entry = controls != nullptr ? controls->clipModel->LineData(state.replaceLine) : -1;
    // The cut command's edit flag: the old row is deleted instead of going to the trash set.
    const bool deleteOld = capture.keepViewer == 1;
    if (app.repository.ReplaceClip(app.clips.workKey, entry, state.editedText, state.editedRtf,
                                   deleteOld) != 1) {
        ShowActionFailed(app);
        capture.replaceInProgress = 0;
        return;
    }
    state.currentIndex = state.editLine;
    RefillClipList(app);
    capture.replaceInProgress = 0;
    ShowClip(app);
}

}  // namespace tessaro
