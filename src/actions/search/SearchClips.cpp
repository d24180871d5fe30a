#include "actions/search/SearchClips.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_set>

#include "actions/textpanel/EditorCommands.h"
#include "base/TextCut.h"
#include "context/App.h"
#include "store/ClipSearch.h"
#include "store/TextSearch.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/TextPanelContent.h"
#include "ui/viewer/TextPanelFinds.h"
#include "ui/viewer/Viewer.h"
#include "ui/window/HeldDialogs.h"

namespace tessaro {
namespace {

using KeySet = std::unordered_set<long long>;

SearchPattern PatternOf(const FindRequest& request) {
    return SearchPattern{QString::fromStdString(request.findWhat), request.matchCase,
                         request.wholeWord};
}

// The list's current line, or `currentIndex` when no line is selected.
int StartLine(App& app) {
    const int line = CurrentClipLine(app);
    return line >= 0 ? line : app.state.currentIndex;
}

// The line that shows the entry; where the entry would stand newest first when no line does.
int LineOfEntry(App& app, int entry) {
    const int line = ClipLineOfEntry(app, entry);
    return line >= 0 ? line : ClipCount(app) - 1 - entry;
}

long long KeyOf(const ClipListEntry& entry) {
    const std::string_view key = entry.View(ClipListEntry::kKey);
    long long value = -1;
    std::from_chars(key.data(), key.data() + key.size(), value);
    return value;
}

// Passes over the clips that do not hold the text, without showing them: the walk goes on at
// the next entry whose key the database named, or ends.
void SkipToNextHolder(App& app, const KeySet& holders) {
    SearchState& search = app.state.search;
    const auto& entries = app.clips.entries;
    search.walkIndex = std::min(search.walkIndex, static_cast<int>(entries.size()) - 1);
    while (search.walkIndex >= 0 &&
           holders.count(KeyOf(entries[static_cast<std::size_t>(search.walkIndex)])) == 0)
        --search.walkIndex;
}

// The next place of the pattern after the panel's selection, in the clip's text alone.
int FindAfterSelection(App& app, const SearchPattern& pattern) {
    return FindPattern(ShownClipText(app), ShownClipSelectionEnd(app), pattern);
}

void CannotFind(App& app) {
    app.platform.dialogs.ShowInformation("Info", "Cannot find " + app.state.search.searchText);
}

void FindNext(App& app, const SearchPattern& pattern) {
    AppState& state = app.state;
    SearchState& search = state.search;
    int found = FindAfterSelection(app, pattern);
    // Only the clips the database names are shown; one query serves the whole request.
    std::optional<KeySet> holders;
    bool asked = false;
    while (found < 0 && search.searchAll == 1) {
        if (!asked) {
            asked = true;
            holders = KeysOfClipsHolding(state.database, state.activeSet, pattern);
        }
        // Without an answer from the database each clip is shown and searched in turn.
        if (holders) SkipToNextHolder(app, *holders);
        ShowNextSearchClip(app);
        if (search.walkAtEnd == 1) break;
        found = FindPattern(ShownClipText(app), 0, pattern);
    }
    if (found >= 0) {
        SelectClipLine(app, state.currentIndex);
        FocusClipList(app);
        SelectShownClipText(app, found, static_cast<int>(pattern.text.size()));
        return;
    }
    CannotFind(app);
    ClearClipLineSelection(app);
    // Shown by its line: the cleared selection must not be taken for "no line".
    state.currentIndex = search.searchStart;
    state.copyOnShow = 0;
    ShowClip(app);
}

void Replace(App& app, const SearchPattern& pattern, const std::string& replaceWith) {
    if (RefuseReadOnlyPanel(app)) return;
    const int found = FindAfterSelection(app, pattern);
    if (found < 0) {
        CannotFind(app);
        return;
    }
    SelectShownClipText(app, found, static_cast<int>(pattern.text.size()));
    ReplaceTextPanelSelection(app, QString::fromStdString(replaceWith));
}

// Every place from the start, each search going on after the text put in.
void ReplaceAll(App& app, const SearchPattern& pattern, const std::string& replaceWith) {
    if (RefuseReadOnlyPanel(app)) return;
    const QString replacement = QString::fromStdString(replaceWith);
    // The places are found in a copy of the text kept in step with the replacements, and the
    // panel takes them all at once.
    QString text = ShownClipText(app);
    std::vector<int> places;
    for (int at = FindPattern(text, 0, pattern); at >= 0;
         at = FindPattern(text, at + static_cast<int>(replacement.size()), pattern)) {
        places.push_back(at);
        text.replace(at, pattern.text.size(), replacement);
    }
    ReplaceTextPanelPlaces(app, places, static_cast<int>(pattern.text.size()), replacement);
    app.platform.dialogs.ShowMessage("", "Finished");
}

}  // namespace

void FindInText(App& app) {
    if (app.mainWindow == nullptr) return;
    app.state.search.searchStart = StartLine(app);
    if (ViewerShows(app, kTextTab)) RefreshIndicators(app);
}

void FindAndReplace(App& app) {
    if (app.mainWindow != nullptr) app.state.search.searchStart = StartLine(app);
}

void SearchAllClips(App& app) {
    if (app.mainWindow == nullptr) return;
    SearchState& search = app.state.search;
    search.searchAll = 1;
    search.walkReset = 1;
    search.searchStart = StartLine(app);
    ShowNextSearchClip(app);
}

void ShowNextSearchClip(App& app) {
    if (app.mainWindow == nullptr) return;
    AppState& state = app.state;
    SearchState& search = state.search;
    const int count = static_cast<int>(app.clips.entries.size());
    if (search.walkReset == 1) {
        search.walkAtEnd = 0;
        search.walkIndex = count - 1;
        search.walkReset = 0;
    }
    // Entries may have left the list since the walk began.
    if (search.walkIndex >= count) search.walkIndex = count - 1;
    if (search.walkIndex < 0) {
        search.walkAtEnd = 1;
        return;
    }
    ClearClipLineSelection(app);
    ResetWebView(app);
    if (state.dragActive == 0 && !ViewerShows(app, kSetsTab)) ShowViewerTab(app, kTextTab);
    RefreshIndicators(app);

    const ClipListEntry& entry = app.clips.entries[static_cast<std::size_t>(search.walkIndex)];
    state.currentEntry = search.walkIndex;
    app.capture.capturedText = RightTrimmed(entry.text());
    if (entry.textWhole() == "N") {
        app.clips.workKey = entry.key();
        // A clip that cannot be read whole is searched in the text the list keeps.
        if (app.repository.ReadClipText() == 1) app.capture.capturedText = app.clips.stored.text;
    }
    ClearTextPanel(app);
    ShowViewerTab(app, kTextTab);
    RefreshIndicators(app);
    // A rich-text clip is searched, and shown, as its plain text.
    ShowPlainText(app);
    MoveTextPanelCaretToStart(app);
    state.currentIndex = LineOfEntry(app, search.walkIndex);
    --search.walkIndex;
}

void HandleFindReplace(App& app, const FindRequest& request) {
    SearchState& search = app.state.search;
    // The texts are kept for the run, so the next dialog opens with them.
    search.findBuffer = request.findWhat;
    search.replaceBuffer = request.replaceWith;
    if (request.kind == FindRequest::Kind::Closed) {
        ForgetFindDialog(app);
        return;
    }
    if (app.mainWindow == nullptr) return;
    FocusTextPanel(app);
    search.searchText = request.findWhat;
    const SearchPattern pattern = PatternOf(request);
    switch (request.kind) {
        case FindRequest::Kind::FindNext:
            FindNext(app, pattern);
            break;
        case FindRequest::Kind::ReplaceAll:
            ReplaceAll(app, pattern, request.replaceWith);
            break;
        case FindRequest::Kind::Replace:
            Replace(app, pattern, request.replaceWith);
            break;
        case FindRequest::Kind::Closed:
            break;
    }
}

}  // namespace tessaro
