#include "ui/viewer/ListFollowsRows.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "context/App.h"
#include "ui/lists/ClipLines.h"
#include "ui/menus/TrayMenu.h"
#include "ui/viewer/Viewer.h"

namespace tessaro {
namespace {

// Above this many changed lines the whole list is drawn again rather than line by line.
constexpr std::size_t kLinesRedrawnOneByOne = 50;

// The positions of the entries whose keys are among `keys`, rising.
std::vector<int> ListedEntriesOf(const std::vector<ClipListEntry>& entries,
                                 const std::vector<std::string>& keys) {
    const std::unordered_set<std::string_view> wanted(keys.begin(), keys.end());
    std::vector<int> listed;
    for (std::size_t entry = 0; entry < entries.size(); ++entry)
        if (wanted.count(entries[entry].View(ClipListEntry::kKey)) != 0)
            listed.push_back(static_cast<int>(entry));
    return listed;
}

// The entries at `leaving` (rising positions) go from the list, and what is left is shown.
void TakeOutOfList(App& app, const std::vector<int>& leaving) {
    if (leaving.empty()) return;
    AppState& state = app.state;
    std::vector<ClipListEntry>& entries = app.clips.entries;
    // Nothing shown while the list is rebuilt may be taken for a new copy; a suppression a
    // command holds meanwhile stays.
    const int suppressedBefore = state.captureSuppressed;
    state.captureSuppressed = 1;
    std::vector<ClipListEntry> kept;
    kept.reserve(entries.size() - leaving.size());
    std::size_t next = 0;
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        if (next < leaving.size() && leaving[next] == static_cast<int>(entry)) {
            ++next;
            continue;
        }
        kept.push_back(std::move(entries[entry]));
    }
    entries.swap(kept);
    // The loop detector's last clip may be among them; a copy of it again is a new clip.
    app.capture.loopKey.clear();
    state.removedCount = static_cast<int>(leaving.size());
    state.currentIndex = std::max(0, state.currentIndex - state.removedCount);
    if (!entries.empty()) {
        RefillClipList(app);
    } else {
        // Every line went: the list must not go on showing the last of them.
        ClearViewer(app);
        app.clips.working.text = " ";
        app.clips.working.rtf = " ";
        state.shownText = " ";
        app.richText.capturedRtf = " ";
        app.capture.capturedText = " ";
    }
    RebuildTrayMenu(app);
    state.removedCount = 0;
    state.captureSuppressed = suppressedBefore;
}

void RedrawLines(App& app, const std::vector<int>& entries) {
    if (entries.size() > kLinesRedrawnOneByOne) return AllClipLinesChanged(app);
    for (int entry : entries) {
        const int line = ClipLineOfEntry(app, entry);
        if (line >= 0) ClipLineChanged(app, line);
    }
}

}  // namespace

void FollowChangedRows(App& app, const std::vector<RowEntry>& rows) {
    std::unordered_map<std::string_view, const RowEntry*> rowOfKey;
    rowOfKey.reserve(rows.size());
    for (const RowEntry& row : rows) rowOfKey.emplace(row.key, &row);
    std::vector<ClipListEntry>& entries = app.clips.entries;
    std::vector<int> leaving;
    std::vector<int> redrawn;
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        const auto found = rowOfKey.find(entries[entry].View(ClipListEntry::kKey));
        if (found == rowOfKey.end()) continue;
        const RowEntry& row = *found->second;
        if (!row.exists || row.set != app.state.activeSet) {
            leaving.push_back(static_cast<int>(entry));
        } else {
            entries[entry] = row.entry;
            redrawn.push_back(static_cast<int>(entry));
        }
    }
    // Lines leaving refill the whole list, which draws the changed ones too.
    if (leaving.empty())
        RedrawLines(app, redrawn);
    else
        TakeOutOfList(app, leaving);
}

void FollowRemovedRows(App& app, const std::vector<std::string>& keys) {
    TakeOutOfList(app, ListedEntriesOf(app.clips.entries, keys));
}

void FollowReplacedRow(App& app, const std::string& oldKey, const std::string& newKey) {
    // The line shows the new row's entry when the changed rows come, right after this.
    for (int entry : ListedEntriesOf(app.clips.entries, {oldKey}))
        app.clips.entries[static_cast<std::size_t>(entry)].Set(ClipListEntry::kKey, newKey);
}

}  // namespace tessaro
