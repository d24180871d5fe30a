#include "actions/clips/ClipNotes.h"

#include <algorithm>
#include <vector>

#include "base/FixedNames.h"
#include "base/TextCut.h"
#include "actions/clips/RowsOnLibrary.h"
#include "context/App.h"
#include "store/ClipTransfers.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/viewer/Viewer.h"
#include "ui/window/InputBoxPlace.h"
#include "ui/window/ProgressMarks.h"

namespace tessaro {
namespace {

constexpr char kSequencePrefix[] = "(>)";
constexpr std::size_t kPrefixLength = 8;  // "(>)" and five digits
constexpr int kLinesPerMark = 3;

// The position of the entry of the clip stored under `key`; -1 when no entry has that key.
int EntryOfKey(const std::vector<ClipListEntry>& entries, const std::string& key) {
    // Newest last: a clip just worked on is usually found near the end.
    for (std::size_t entry = entries.size(); entry-- > 0;)
        if (entries[entry].key() == key) return static_cast<int>(entry);
    return -1;
}

ClipListEntry* EntryOfLine(App& app, int line) {
    const int entry = EntryOfClipLine(app, line);
    if (entry < 0 || entry >= static_cast<int>(app.clips.entries.size())) return nullptr;
    return &app.clips.entries[static_cast<std::size_t>(entry)];
}

}  // namespace

std::string SequencedNote(const std::string& storedNote, int line, bool remove) {
    std::string note = storedNote;
    if (note.rfind(kSequencePrefix, 0) == 0) note.erase(0, std::min(kPrefixLength, note.size()));
    if (remove) return note;
    const std::string number = "000" + std::to_string(line * 10 + 100);
    return kSequencePrefix + number.substr(number.size() - 5) + note;
}

void EditNote(App& app) {
    if (ClipCount(app) == 0) return;
    AppState& state = app.state;
    state.openUrlPressed = 0;
    state.copyOnShow = 0;
    ShowClip(app);
    SelectEntryOfLine(app);
    const ClipListEntry* asked = EntryOfLine(app, state.currentIndex);
    if (asked == nullptr) return;
    // Copies captured while the box is open add lines above the clip (and a reload may drop
    // it): the clip is held by its key, not by its line.
    const std::string key = asked->key();

    TextQuestion question;
    question.title = names::appName;
    question.prompt = std::string(25, ' ') + "Enter/Update Note Text - (100 char maximum)";
    question.defaultText = RightTrimmed(asked->note());
    question.limit = kLongestNote;
    question.offerOpenUrl = question.defaultText.rfind("http", 0) == 0;
    PlaceInputBox(app, question, 500, 30);
    const TextAnswer answer = app.platform.dialogs.AskText(question);
    state.openUrlPressed = answer.openUrlPressed ? 1 : 0;
    // A note cannot be cleared to nothing; cancelling gives the old note back, which is stored
    // again.
    if (answer.text.empty()) return;

    const int entry = EntryOfKey(app.clips.entries, key);
    const int line = entry < 0 ? -1 : ClipLineOfEntry(app, entry);
    if (line < 0) {
        state.openUrlPressed = 0;
        app.platform.dialogs.ShowMessage(names::appName, kNotedClipGone);
        return;
    }
    app.clips.workKey = key;
    // The line shows the note once the library has stored it (and announced the row); a
    // refused update has said so in its box.
    if (app.repository.UpdateClipNote(answer.text, ClipRepository::NoteKind::Single) != 1) return;
    // The noted clip becomes the current and only selected line, so it is the one copied (and
    // the one whose note "Open URL" opens).
    SelectOnlyClipLine(app, line);
    CopySelectedClip(app);
}

void SequenceNotes(App& app, bool remove) {
    if (app.mainWindow == nullptr) return;
    AppState& state = app.state;
    // Numbered in the order the lines show now (after a sort, the sorted order).
    const int count = ClipCount(app);
    std::vector<int> lines;
    std::vector<std::string> keys;
    for (int line = 0; line < count; ++line) {
        const int entry = EntryOfClipLine(app, line);
        if (entry < 0 || entry >= static_cast<int>(app.clips.entries.size())) continue;
        lines.push_back(line);
        keys.push_back(app.clips.entries[static_cast<std::size_t>(entry)].key());
    }
    ProgressMarks marks(app, kLinesPerMark, palette::colourBlack, palette::colourCyan);
    // One transaction: numbering is quick however long the set, and a refusal midway leaves no
    // half-numbered set behind. The lines show the numbers as the library announces the rows.
    RowChanges changes;
    changes.changed = keys;
    const RowsOutcome outcome = RunRowsOnLibrary(
        app, &marks, [&](SqlLayer& sql, Connection database, const RowProgress& progress) {
            return RewriteNotes(
                sql, database, keys,
                [&lines, remove](std::size_t i, const std::string& stored) {
                    return SequencedNote(stored, lines[i], remove);
                },
                progress);
        },
        std::move(changes));
    if (!outcome.done) {
        app.platform.dialogs.ShowMessage(
            names::appName,
            "Database Note Update Error - Insert failed For Value " + outcome.reason);
        return;
    }
    state.currentIndex = count > 0 ? count - 1 : 0;
}

}  // namespace tessaro
