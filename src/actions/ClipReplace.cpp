#include "actions/ClipReplace.h"

#include <QTextEdit>

#include "context/App.h"
#include "store/FixedNames.h"
#include "store/TextCut.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/EditorSnapshot.h"
#include "ui/viewer/Viewer.h"
#include "ui/window/MainControls.h"
#include "ui/window/StatusLine.h"

namespace tessaro {
namespace {

// While a replace is under way its own change is captured even with collecting off: the
// clipboard's reader, which decides its reads without asking, is told at once.
void SetReplaceInProgress(App& app, int inProgress) {
    app.capture.replaceInProgress = inProgress;
    app.collecting.PublishReadPermissions();
}

}  // namespace

void ReplaceCurrentClip(App& app) {
    if (RequireTextClip(app) == 0) return;
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    AppState& state = app.state;
    CaptureState& capture = app.capture;
    QTextEdit& editor = *controls->textEditor;
    // A text too long to show whole is shown cut and read-only: storing the panel's text would
    // throw the rest of the clip away.
    if (editor.isReadOnly()) {
        ShowActionFailed(app);
        return;
    }
    editor.selectAll();
    state.editedText = editor.toPlainText().toStdString();
    state.editLine = controls->clipList->CurrentLine();
    if (state.editLine == -1) {
        app.platform.dialogs.ShowMessage(names::appName, kNothingToReplace);
        return;
    }
    if (state.infoShown == 1) {
        app.platform.dialogs.ShowMessage(names::appName, kInformationNotReplaceable);
        return;
    }
    SetReplaceInProgress(app, 1);
    const int entry = controls->clipModel->LineData(state.editLine);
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
    ClipListEntry& edited = app.clips.entries[static_cast<std::size_t>(entry)];
    capture.replacedSource = edited.source();
    app.clips.workKey = state.replaceKey;
    const std::string listed = FirstCharacters(state.editedText, kListTextLimit);
    edited.Set(ClipListEntry::kText, listed);
    edited.Set(ClipListEntry::kTextWhole, listed.size() < state.editedText.size() ? "N" : "Y");
    capture.replaceRow = state.editLine;
    capture.duplicateCheckOff = 1;
    app.collecting.PublishReadPermissions();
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
    MainControls* controls = ControlsOf(app);
    const int entry = controls != nullptr ? controls->clipModel->LineData(state.replaceLine) : -1;
    // The cut command's edit flag: the old row is deleted instead of going to the trash set.
    const bool deleteOld = capture.keepViewer == 1;
    if (app.repository.ReplaceClip(app.clips.workKey, entry, state.editedText, state.editedRtf,
                                   deleteOld) != 1) {
        ShowActionFailed(app);
        SetReplaceInProgress(app, 0);
        return;
    }
    state.currentIndex = state.editLine;
    RefillClipList(app);
    SetReplaceInProgress(app, 0);
    ShowClip(app);
}

}  // namespace tessaro
