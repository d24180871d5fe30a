/*
 * Joins the texts of several clips into one new clip. CombineSelected counts the selection, raises
 * `combineOk` and starts the transfer in combine mode. CombineLines gathers the texts of the lines
 * it is given in `capture.combinedText` through JoinCombinedText and sends the result through the
 * capture pipeline like a copied text. `combineOk` is only lowered while the lines are walked, so
 * one bad line stops the whole combination.
 */
#include "actions/CombineClips.h"

#include <algorithm>

#include "actions/Transfers.h"
#include "context/App.h"
#include "store/FixedNames.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/Viewer.h"
#include "ui/window/MainControls.h"
#include "ui/window/StatusLine.h"

namespace tessaro {

std::string JoinCombinedText(const std::string& combined, std::size_t lastPiece,
                             const std::string& next) {
    if (combined.empty()) return next;
    // A line break ending the last piece (within its last three characters) goes, so joining
    // never leaves an empty line; the break put between two pieces stays.
    const std::size_t window = std::min<std::size_t>({3, lastPiece, combined.size()});
    // Limiting the window to the last piece protects the separator: for "a\r\nb" with a last piece
    // of 1, only "b" is examined. For "ab\r\n" with a last piece of 4 the window is "b\r\n", which
    // becomes "b".
    const std::size_t tail = combined.size() - window;
    std::string joined = combined.substr(0, tail);
    const std::string end = combined.substr(tail);
    for (std::size_t i = 0; i < end.size(); ++i) {
        // Only a full CR LF pair is dropped; a lone CR or LF is kept.
        if (end[i] == '\r' && i + 1 < end.size() && end[i + 1] == '\n') {
            ++i;
            continue;
        }
        joined += end[i];
    }
    return joined + "\r\n" + next;
}

bool CombineLines(App& app, const std::vector<int>& lines) {
    AppState& state = app.state;
    CaptureState& capture = app.capture;
    MainControls* controls = ControlsOf(app);
    std::size_t lastPiece = 0;
    for (int line : lines) {
        state.currentIndex = line;
        // One clip alone has nothing to be joined with.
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
        // After a failure the walk goes on without reading, so that later unsuitable lines can
        // still update `combineFailLine`.
        if (state.combineOk != 1) continue;
        const int entry = controls->clipModel->LineData(line);
        if (entry >= 0 && entry < static_cast<int>(app.clips.entries.size()))
            app.clips.workKey = app.clips.entries[static_cast<std::size_t>(entry)].key();
        if (app.repository.ReadClip() != 1) {
            ShowActionFailed(app);
            state.combineOk = 0;
            continue;
        }
        capture.combinedText =
            JoinCombinedText(capture.combinedText, lastPiece, app.clips.working.text);
        lastPiece = app.clips.working.text.size();
    }

    if (state.combineOk == 0) {
        ShowActionFailed(app);
        capture.combinedText.clear();
        controls->clipList->ClearLineSelection();
        state.currentIndex = state.combineFailLine;
        controls->clipList->SelectLine(state.currentIndex);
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
    if (app.pipeline.CaptureText() != 1) ShowActionFailed(app);
    // JoinCombinedText takes an empty text as the start of a combination, so leftovers here would
    // end up in front of the next one.
    capture.combinedText.clear();
    return true;
}

void CombineSelected(App& app) {
    AppState& state = app.state;
    MainControls* controls = ControlsOf(app);
    state.selectedCount = controls == nullptr ? 0 : controls->clipList->SelectedCount();
    if (state.selectedCount == 0) {
        app.platform.dialogs.ShowMessage(names::appName, kNothingSelected);
        return;
    }
    // Must be raised before the transfer, because CombineLines reads a clip only while this is 1
    // and does not raise it itself.
    state.combineOk = 1;
    state.transferMode = kCombineMode;
    RunTransfer(app);
}

}  // namespace tessaro
