#include "actions/ClipNotes.h"

#include <algorithm>

#include "context/App.h"
#include "store/FixedNames.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/Viewer.h"
#include "ui/window/InputBoxPlace.h"
#include "ui/window/MainControls.h"
#include "ui/window/ProgressMarks.h"

namespace tessaro {
namespace {

constexpr char kSequencePrefix[] = "(>)";
constexpr std::size_t kPrefixLength = 8;  // "(>)" and five digits
constexpr int kLinesPerMark = 3;

std::string RightTrimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// List lines and entries are numbered separately, so a line is mapped through LineData first. Null
// means no window or a line without a valid entry; the pointer is good only until the entries
// vector is rebuilt or grows.
ClipListEntry* EntryOfLine(App& app, int line) {
    MainControls* controls = ControlsOf(app);
    const int entry = controls == nullptr ? -1 : controls->clipModel->LineData(line);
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
    const int line = state.currentIndex;
    ClipListEntry* entry = EntryOfLine(app, line);
    if (entry == nullptr) return;

    TextQuestion question;
    question.title = names::appName;
    question.prompt = std::string(25, ' ') + "Enter/Update Note Text - (100 char maximum)";
    question.defaultText = RightTrimmed(entry->note());
    question.limit = kLongestNote;
    question.offerOpenUrl = question.defaultText.rfind("http", 0) == 0;
    PlaceInputBox(app, question, 500, 30);
    const TextAnswer answer = app.platform.dialogs.AskText(question);
    state.openUrlPressed = answer.openUrlPressed ? 1 : 0;
    // A note cannot be cleared to nothing; cancelling gives the old note back, which is stored
    // again.
    if (answer.text.empty()) return;

    // Looked up again because a pointer taken before the box opened would dangle if the entries
    // were rebuilt while it was up.
    entry = EntryOfLine(app, line);
    if (entry == nullptr) return;
    entry->Set(ClipListEntry::kNote, answer.text);
    if (MainControls* controls = ControlsOf(app)) controls->clipModel->LineChanged(line);
    app.clips.workKey = entry->key();
    app.repository.UpdateClipNote(answer.text, ClipRepository::NoteKind::Single);
    CopySelectedClip(app);
}

void SequenceNotes(App& app, bool remove) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    AppState& state = app.state;
    ProgressMarks marks(app, kLinesPerMark, palette::colourBlack, palette::colourCyan);
    const int count = controls->clipModel->LineCount();
    // One transaction: numbering is fast however long the set, and a refusal midway leaves no
    // half-numbered set behind.
    app.sql.Execute("BEGIN IMMEDIATE", state.database);
    bool refused = false;
    for (int line = 0; line < count && !refused; ++line) {
        marks.Step();
        state.currentIndex = line;
        ClipListEntry* entry = EntryOfLine(app, line);
        if (entry == nullptr) continue;
        app.clips.workKey = entry->key();
        app.clips.stored.date.clear();  // a read that finds the row always fills it
        // A failed read restarts the database, which lists the set again.
        if (app.repository.ReadClipText() != 1) {
            refused = true;
            break;
        }
        // Without its row the record still holds the line before's note: nothing to number.
        if (app.clips.stored.date.empty()) continue;
        const std::string note = SequencedNote(app.clips.stored.note, line, remove);
        app.clips.workKey = entry->key();
        if (app.repository.UpdateClipNote(note, ClipRepository::NoteKind::Sequence) != 1) {
            refused = true;
            break;
        }
        entry->Set(ClipListEntry::kNote, note);
    }
    if (refused) {
        app.sql.Execute("ROLLBACK", state.database);
        // The notes in memory went ahead of the database; the list shows what is stored.
        app.repository.LoadActiveSet();
        return;
    }
    app.sql.Execute("COMMIT", state.database);
    controls->clipModel->AllLinesChanged();
}

}  // namespace tessaro
