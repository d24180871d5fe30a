#include "actions/clips/CombineClips.h"

#include "actions/clips/Transfers.h"
#include "base/FixedNames.h"
#include "capture/CombinedText.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/Viewer.h"

namespace tessaro {

bool CombineLines(App& app, const std::vector<int>& lines) {
    AppState& state = app.state;
    CaptureState& capture = app.capture;
    for (int line : lines) {
        state.currentIndex = line;
        if (state.selectedCount == 1) {
            ShowActionFailed(app);
            state.combineFailLine = line;
            state.combineOk = 0;
        }
        SelectEntryOfLine(app);
        // A picture, or a list paste under way, cannot be combined; the last such line is the
        // one shown afterwards.
        if (RequireTextClip(app) == 0) {
            state.combineOk = 0;
            state.combineFailLine = line;
        }
        if (state.combineOk != 1) continue;
        const int entry = EntryOfClipLine(app, line);
        if (entry >= 0 && entry < static_cast<int>(app.clips.entries.size()))
            app.clips.workKey = app.clips.entries[static_cast<std::size_t>(entry)].key();
        if (app.repository.ReadClip() != 1) {
            ShowActionFailed(app);
            state.combineOk = 0;
            continue;
        }
        // A single blank is how the database keeps an empty text: such a clip adds nothing.
        const std::string& text = app.clips.working.text;
        capture.combinedText = JoinPiece(capture.combinedText, text == " " ? std::string() : text);
    }

    if (state.combineOk == 0) {
        ShowActionFailed(app);
        capture.combinedText.clear();
        state.currentIndex = state.combineFailLine;
        SelectOnlyClipLine(app, state.currentIndex);
        SelectEntryOfLine(app);
        ShowClip(app);
        return false;
    }
    app.clips.working.set = state.activeSet;
    app.clips.working.date = state.timestampText;
    capture.captureSource = kCombinedSource;
    capture.capturedText = capture.combinedText;
    app.richText.rtfCaptured = 0;
    // Outside a clipboard notification nothing else lets the capture store.
    state.captureSuppressed = 0;
    if (app.collector.Pipeline().CaptureTextNow() != 1) ShowActionFailed(app);
    capture.combinedText.clear();
    return true;
}

void CombineSelected(App& app) {
    AppState& state = app.state;
    state.selectedCount = SelectedClipCount(app);
    if (state.selectedCount == 0) {
        app.platform.dialogs.ShowMessage(names::appName, kNothingSelected);
        return;
    }
    state.combineOk = 1;
    state.transferMode = kCombineMode;
    RunTransfer(app);
}

}  // namespace tessaro
