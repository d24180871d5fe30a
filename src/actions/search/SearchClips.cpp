#include "actions/search/SearchClips.h"

#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_set>

#include "actions/textpanel/EditorCommands.h"
#include "base/TextCut.h"
#include "context/App.h"
#include "store/ClipSearch.h"
#include "store/TextSearch.h"
#include "ui/controls/MainControls.h"
#include "ui/controls/StatusLine.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/viewer/TextPanel.h"
#include "ui/viewer/Viewer.h"

namespace tessaro {
namespace {

using KeySet = std::unordered_set<long long>;

SearchPattern PatternOf(const FindRequest& request) {
    return SearchPattern{QString::fromStdString(request.findWhat), request.matchCase,
                         request.wholeWord};
}

// The list's current line, or `currentIndex` when no line is selected.
int StartLine(App& app, MainControls& controls) {
    const int line = controls.clipList->CurrentLine();
    return line >= 0 ? line : app.state.currentIndex;
}

// The line that shows the entry; where the entry would stand newest first when no line does.
int LineOfEntry(const ClipListModel& model, int entry) {
    const int line = model.LineOfEntry(entry);
    return line >= 0 ? line : model.LineCount() - 1 - entry;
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

// The next place of the pattern after the editor's selection, in the clip's text alone.
int FindAfterSelection(QTextEdit& editor, const SearchPattern& pattern) {
    return FindPattern(TextPanelClipText(editor),
                       TextPanelClipPosition(editor, editor.textCursor().selectionEnd()), pattern);
}

void CannotFind(App& app) {
    app.platform.dialogs.ShowInformation("Info", "Cannot find " + app.state.search.searchText);
}

void FindNext(App& app, MainControls& controls, const SearchPattern& pattern) {
    AppState& state = app.state;
    SearchState& search = state.search;
    QTextEdit& editor = *controls.textEditor;
    int found = FindAfterSelection(editor, pattern);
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
        found = FindPattern(TextPanelClipText(editor), 0, pattern);
    }
    if (found >= 0) {
        controls.clipList->SelectLine(state.currentIndex);
        controls.clipList->setFocus();
        SelectTextPanelClipText(editor, found, static_cast<int>(pattern.text.size()));
        return;
    }
    CannotFind(app);
    controls.clipList->ClearLineSelection();
    // Shown by its line: the cleared selection must not be taken for "no line".
    state.currentIndex = search.searchStart;
    state.copyOnShow = 0;
    ShowClip(app);
}

void Replace(App& app, QTextEdit& editor, const SearchPattern& pattern,
             const std::string& replaceWith) {
    if (RefuseReadOnlyPanel(app, editor)) return;
    const int found = FindAfterSelection(editor, pattern);
    if (found < 0) {
        CannotFind(app);
        return;
    }
    SelectTextPanelClipText(editor, found, static_cast<int>(pattern.text.size()));
    QTextCursor cursor = editor.textCursor();
    cursor.insertText(QString::fromStdString(replaceWith));
    editor.setTextCursor(cursor);
}

// Every place from the start, each search going on after the text put in.
void ReplaceAll(App& app, QTextEdit& editor, const SearchPattern& pattern,
                const std::string& replaceWith) {
    if (RefuseReadOnlyPanel(app, editor)) return;
    const QString replacement = QString::fromStdString(replaceWith);
    // The plain text is kept in step with the editor rather than read again after each change.
    QString text = TextPanelClipText(editor);
    QTextCursor cursor = editor.textCursor();
    cursor.beginEditBlock();
    for (int at = FindPattern(text, 0, pattern); at >= 0;
         at = FindPattern(text, at + static_cast<int>(replacement.size()), pattern)) {
        cursor.setPosition(at);
        cursor.setPosition(at + static_cast<int>(pattern.text.size()), QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
        text.replace(at, pattern.text.size(), replacement);
    }
    cursor.endEditBlock();
    editor.setTextCursor(cursor);
    app.platform.dialogs.ShowMessage("", "Finished");
}

}  // namespace

void FindInText(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    app.state.search.searchStart = StartLine(app, *controls);
    if (controls->viewerPanel->currentIndex() == kTextTab) RefreshIndicators(app);
}

void FindAndReplace(App& app) {
    if (MainControls* controls = ControlsOf(app))
        app.state.search.searchStart = StartLine(app, *controls);
}

void SearchAllClips(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    SearchState& search = app.state.search;
    search.searchAll = 1;
    search.walkReset = 1;
    search.searchStart = StartLine(app, *controls);
    ShowNextSearchClip(app);
}

void ShowNextSearchClip(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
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
    controls->clipList->ClearLineSelection();
    ResetWebView(app);
    if (state.dragActive == 0 && controls->viewerPanel->currentIndex() != kSetsTab)
        controls->viewerPanel->setCurrentIndex(kTextTab);
    RefreshIndicators(app);

    const ClipListEntry& entry = app.clips.entries[static_cast<std::size_t>(search.walkIndex)];
    state.currentEntry = search.walkIndex;
    app.capture.capturedText = RightTrimmed(entry.text());
    if (entry.textWhole() == "N") {
        app.clips.workKey = entry.key();
        // A clip that cannot be read whole is searched in the text the list keeps.
        if (app.repository.ReadClipText() == 1) app.capture.capturedText = app.clips.stored.text;
    }
    controls->textEditor->clear();
    controls->viewerPanel->setCurrentIndex(kTextTab);
    RefreshIndicators(app);
    // A rich-text clip is searched, and shown, as its plain text.
    ShowPlainText(app);
    controls->textEditor->moveCursor(QTextCursor::Start);
    state.currentIndex = LineOfEntry(*controls->clipModel, search.walkIndex);
    --search.walkIndex;
}

void HandleFindReplace(App& app, const FindRequest& request) {
    SearchState& search = app.state.search;
    // The texts are kept for the run, so the next dialog opens with them.
    search.findBuffer = request.findWhat;
    search.replaceBuffer = request.replaceWith;
    if (request.kind == FindRequest::Kind::Closed) {
        app.findDialog.clear();
        return;
    }
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    QTextEdit& editor = *controls->textEditor;
    editor.setFocus();
    search.searchText = request.findWhat;
    const SearchPattern pattern = PatternOf(request);
    switch (request.kind) {
        case FindRequest::Kind::FindNext:
            FindNext(app, *controls, pattern);
            break;
        case FindRequest::Kind::ReplaceAll:
            ReplaceAll(app, editor, pattern, request.replaceWith);
            break;
        case FindRequest::Kind::Replace:
            Replace(app, editor, pattern, request.replaceWith);
            break;
        case FindRequest::Kind::Closed:
            break;
    }
}

}  // namespace tessaro
