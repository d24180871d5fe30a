#include "actions/textpanel/ClipReplace.h"

#include "actions/textpanel/EditorCommands.h"
#include "base/FixedNames.h"
#include "base/TextCut.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/EditorSnapshot.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/viewer/TextPanelContent.h"
#include "ui/viewer/Viewer.h"

namespace tessaro {
namespace {

// While a replace is under way its own change is captured even with collecting off: the
// clipboard's reader, which decides its reads without asking, is told at once.
void SetReplaceInProgress(App& app, int inProgress) {
    app.capture.replaceInProgress = inProgress;
    app.collector.Monitor().PublishReadPermissions();
}

}  // namespace

void ReplaceCurrentClip(App& app) {
    if (RequireTextClip(app) == 0) return;
    if (app.mainWindow == nullptr) return;
    AppState& state = app.state;
    CaptureState& capture = app.capture;
    if (RefuseReadOnlyPanel(app)) return;
    SelectAllInTextPanel(app);
    state.editedText = TextPanelPlainText(app);
    state.editLine = CurrentClipLine(app);
    if (state.editLine == -1) {
        app.platform.dialogs.ShowMessage(names::appName, kNothingToReplace);
        return;
    }
    if (state.infoShown == 1) {
        app.platform.dialogs.ShowMessage(names::appName, kInformationNotReplaceable);
        return;
    }
    SetReplaceInProgress(app, 1);
    const int entry = EntryOfClipLine(app, state.editLine);
    if (app.clips.entries.empty() || entry < 0 ||
        entry >= static_cast<int>(app.clips.entries.size())) {
        app.platform.dialogs.ShowMessage(names::appName,
                                         "Index error in List. Unable to replace item. " +
                                             std::to_string(state.editLine) + "\n\rPlease notify " +
                                             names::supportAddress);
        SetReplaceInProgress(app, 0);
        return;
    }
    state.currentEntry = entry;
    capture.replacedSource = app.clips.entries[static_cast<std::size_t>(entry)].source();
    app.clips.workKey = state.replaceKey;
    capture.replaceRow = state.editLine;
    capture.duplicateCheckOff = 1;
    app.collector.Monitor().PublishReadPermissions();
    state.currentIndex = state.editLine;
    TakeEditorSnapshot(app);
    FinishReplace(app);
}

void FinishReplace(App& app) {
    AppState& state = app.state;
    CaptureState& capture = app.capture;
    if (app.repository.ReadClipText() != 1) {
        ShowActionFailed(app);
        SetReplaceInProgress(app, 0);
        return;
    }
    if (app.clips.stored.rtfFlag != "Y") {
        app.clips.working.rtf = " ";
        state.editedRtf = " ";
    }
    if (app.mainWindow == nullptr) {
        SetReplaceInProgress(app, 0);
        return;
    }
    // The cut command's edit flag: the old row is deleted instead of going to the trash set.
    const bool deleteOld = capture.keepViewer == 1;
    // The line takes the edited row once the library has stored it, and never before.
    const int replaced = app.repository.ReplaceClip(app.clips.workKey, state.editedText,
                                                    state.editedRtf, deleteOld);
    if (replaced != 1) {
        ShowActionFailed(app);
        SetReplaceInProgress(app, 0);
        return;
    }
    // Shown, not copied: after a cut the clipboard holds the cut text.
    state.copyOnShow = 0;
    RefillClipList(app);
    SetReplaceInProgress(app, 0);
    // The edited clip is the current and only selected line, wherever the cut text put it, so
    // the next command on the selection acts on it.
    state.currentIndex = state.replaceLine;
    ReselectCurrentLine(app);
    ShowClip(app);
}

}  // namespace tessaro
