#include "actions/clips/Transfers.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "actions/clips/CombineClips.h"
#include "actions/clips/RowsOnLibrary.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "store/ClipTransfers.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/Guards.h"
#include "ui/lists/SetListing.h"
#include "ui/viewer/Viewer.h"
#include "ui/window/ProgressMarks.h"

namespace tessaro {
namespace {

// Above this many selected lines the status line shows the progress marks.
constexpr int kLinesWithoutProgress = 7;
constexpr int kLinesPerMark = 6;

int SelectedClips(App& app) {
    app.state.selectedCount = SelectedClipCount(app);
    return app.state.selectedCount;
}

// The entries behind `lines`, in the same order; lines without an entry are left out.
std::vector<int> EntriesOfLines(App& app, const std::vector<int>& lines) {
    std::vector<int> entries;
    entries.reserve(lines.size());
    const int count = static_cast<int>(app.clips.entries.size());
    for (int line : lines) {
        const int entry = EntryOfClipLine(app, line);
        if (entry >= 0 && entry < count) entries.push_back(entry);
    }
    return entries;
}

std::vector<std::string> KeysOf(App& app, const std::vector<int>& entries) {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (int entry : entries)
        keys.push_back(app.clips.entries[static_cast<std::size_t>(entry)].key());
    return keys;
}

// The change of the rows of `keys` the mode asks for, as one transaction.
// The work on the rows of `keys`; `changes` is told what it changes of them (a copy's new rows
// are announced by the list it is loaded into).
RowsWork RowChange(App& app, int mode, std::vector<std::string> keys, RowChanges& changes) {
    const std::string& active = app.state.activeSet;
    enum class Change { Copy, Move, Delete } change = Change::Move;
    if (mode == kDuplicateMode) {
        change = Change::Copy;
    } else if (mode == kTrashMode) {
        app.state.transferTarget = names::trashSet;
        // Out of the trash set into the trash set means gone for good.
        if (active == names::trashSet) change = Change::Delete;
    }
    // A copy with no set named stays in the set it was made in, as a new clip always does.
    const std::string target = change == Change::Copy && app.state.transferTarget.empty()
                                   ? active
                                   : app.state.transferTarget;
    if (change == Change::Move) changes.changed = keys;
    if (change == Change::Delete) changes.removed = keys;
    return [change, target, keys = std::move(keys)](SqlLayer& sql, Connection database,
                                                    const RowProgress& progress) {
        if (change == Change::Copy) return CopyClipRows(sql, database, keys, target, progress);
        if (change == Change::Delete) return DeleteClipRows(sql, database, keys, progress);
        return MoveClipRows(sql, database, keys, target, progress);
    };
}

std::string RefusalText(int mode, const std::string& reason) {
    const char* what = mode == kDuplicateMode ? "copied" : mode == kMoveMode ? "moved" : "deleted";
    return "The database refused the change: " + reason + ".\r\nNo clip was " + what + ".";
}

// Duplicates, moves or trashes the entries; false when the database refused.
bool TransferEntries(App& app, int mode, const std::vector<int>& chosen) {
    AppState& state = app.state;
    std::optional<ProgressMarks> marks;
    if (state.selectedCount > kLinesWithoutProgress)
        marks.emplace(app, kLinesPerMark, palette::colourCyan, palette::colourBlack);
    // The rows change on the library's thread while the window goes on painting.
    RowChanges changes;
    RowsWork work = RowChange(app, mode, KeysOf(app, chosen), changes);
    const RowsOutcome outcome =
        RunRowsOnLibrary(app, marks ? &*marks : nullptr, std::move(work), std::move(changes));
    if (!outcome.done) {
        app.platform.dialogs.ShowMessage(names::appName, RefusalText(mode, outcome.reason));
        ShowActionFailed(app);
        return false;
    }
    // Moved and trashed clips have left the list as the library announced them; copies made
    // in the listed set belong in its list at once.
    if (mode == kDuplicateMode &&
        (app.state.transferTarget.empty() || app.state.transferTarget == state.activeSet))
        app.repository.LoadActiveSet();
    return true;
}

// What the list shows once the transfer is done.
void ShowAfterTransfer(App& app, int mode, int lastLine) {
    AppState& state = app.state;
    if (app.mainWindow == nullptr || ClipCount(app) == 0) return;
    if (state.selectedCount != 0 && mode != kTrashMode) {
        state.currentIndex = lastLine;
        const int count = ClipCount(app);
        const bool noEntry = state.currentEntry < 0 ||
                             state.currentEntry >= static_cast<int>(app.clips.entries.size());
        if (noEntry || state.currentIndex >= count || mode == kCombineMode) {
            state.currentIndex = 0;
            state.copyOnShow = 1;
        }
        SelectOnlyClipLine(app, state.currentIndex);
        SelectEntryOfLine(app);
        ShowClip(app);
    }
    if (state.dragActive == 0) ShowViewerTab(app, CurrentClipIsPicture(app) ? kImageTab : kTextTab);
}

}  // namespace

void RunTransfer(App& app) {
    AppState& state = app.state;
    if (app.mainWindow == nullptr) return;
    const int mode = state.transferMode;
    const int count = static_cast<int>(app.clips.entries.size());
    const std::vector<int> lines = SelectedClipLines(app);
    state.selectedCount = static_cast<int>(lines.size());
    if (state.selectedCount > count)
        app.platform.dialogs.ShowMessage(
            names::appName,
            "The selected item count appears to be greater than the number of items in the "
            "Set\n\rPlease clear and select again");

    if (mode == kCombineMode) {
        if (!CombineLines(app, lines)) return;
    } else if (!lines.empty()) {
        if (mode == kMoveMode &&
            (state.transferTarget.empty() || state.transferTarget == state.activeSet)) {
            app.platform.dialogs.ShowMessage(names::appName, kNoValidTarget);
            state.captureSuppressed = 0;
            return;
        }
        if (!TransferEntries(app, mode, EntriesOfLines(app, lines))) {
            state.captureSuppressed = 0;
            ClearSetsSelection(app);
            return;
        }
        ListSets(app);
    }
    ShowStatusText(app, "Action Complete", palette::colourBlue, palette::colourWhite);
    state.captureSuppressed = 0;
    ShowAfterTransfer(app, mode, lines.empty() ? 0 : lines.back());
    ClearSetsSelection(app);
}

void StartTransfer(App& app, int mode) {
    if (SelectedClips(app) == 0) {
        app.platform.dialogs.ShowMessage(names::appName, kNothingSelected);
        return;
    }
    AppState& state = app.state;
    state.transferMode = mode;
    // The target is the open target set, never what an earlier transfer went to (the trash set
    // after a delete).
    if (mode == kDuplicateMode || mode == kMoveMode)
        state.transferTarget = state.targetOpen == 1 ? state.targetSet : std::string();
    RunTransfer(app);
}

void MoveSelectedToTrash(App& app) {
    StartTransfer(app, kTrashMode);
}

void TransferToTarget(App& app, int mode) {
    AppState& state = app.state;
    state.combineMode = 0;
    if (SelectedClips(app) == 0) {
        app.platform.dialogs.ShowMessage(names::appName, kNothingSelected);
        return;
    }
    state.transferMode = mode;
    if (state.targetOpen == 1) {
        state.transferTarget = state.targetSet;
        RunTransfer(app);
        return;
    }
    state.pendingSetPick = "A";
    // No earlier pick counts: the transfer waits for a set clicked from now on.
    state.lastPickedSet.clear();
    state.transferTarget.clear();
    ShowStatusText(app, "Select Target", palette::colourBlack, palette::colourWhite);
    ShowViewerTab(app, kSetsTab);
}

void TransferToPickedSet(App& app, const std::string& pickedSet) {
    AppState& state = app.state;
    ClearSetsSelection(app);
    if (pickedSet == state.activeSet) {
        app.platform.dialogs.ShowMessage(names::appName, kTargetIsActiveSet);
        return;
    }
    state.transferTarget = pickedSet;
    RunTransfer(app);
    state.pendingSetPick.clear();
}

void TransferDroppedClips(App& app, const std::string& set, bool ctrlHeld) {
    if (set.empty()) {
        ShowActionFailed(app);
        return;
    }
    AppState& state = app.state;
    state.transferTarget = set;
    state.transferMode = ctrlHeld ? kDuplicateMode : kMoveMode;
    RunTransfer(app);
    ShowViewerTab(app, kSetsTab);
}

}  // namespace tessaro
