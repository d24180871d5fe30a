#include "actions/sets/ArrivedClips.h"

#include <QFileInfo>

#include "base/Palette.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/SetListing.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/viewer/TextPanelContent.h"
#include "ui/window/WindowBusy.h"

namespace tessaro {
namespace {

std::string KeyOfChosenClip(const App& app) {
    const int entry = app.state.currentEntry;
    if (entry < 0 || entry >= static_cast<int>(app.clips.entries.size())) return {};
    return app.clips.entries[static_cast<std::size_t>(entry)].key();
}

int EntryWithKey(const App& app, const std::string& key) {
    for (std::size_t entry = 0; entry < app.clips.entries.size(); ++entry)
        if (app.clips.entries[entry].key() == key) return static_cast<int>(entry);
    return -1;
}

void ShowArrivedClips(App& app, const std::string& setName) {
    RecountSetsInView(app);
    if (setName != app.state.activeSet) return;
    const std::string chosenKey = KeyOfChosenClip(app);
    // The fill every load uses: the newest clip on line 0, chosen and shown; the status line
    // then names the set again, as after every load.
    app.repository.LoadActiveSet();
    ShowActiveSetStatus(app);
    const int entry = chosenKey.empty() ? -1 : EntryWithKey(app, chosenKey);
    const int line = entry < 0 ? -1 : ClipLineOfEntry(app, entry);
    if (line <= 0) return;
    app.state.currentIndex = line;
    ReselectCurrentLine(app);
    ShowCurrentClip(app);
}

}  // namespace

ArrivedClips::ArrivedClips(App& app, QObject* parent) : QObject(parent), app_(app) {
    retry_.setSingleShot(true);
    retry_.setInterval(kBusyRetryMs);
    connect(&retry_, &QTimer::timeout, this, &ArrivedClips::ShowWaiting);
}

void ArrivedClips::Arrived(const std::string& setName) {
    waiting_.insert(setName);
    ShowWaiting();
}

void ArrivedClips::ShowWaiting() {
    if (waiting_.empty()) return;
    // Showing them reloads the set and shows the chosen clip again, which would throw away what
    // the person is typing into the text panel: they wait until it is stored or left.
    if (WindowBusy(app_) || TextPanelHasUnsavedEdits(app_)) {
        retry_.start();
        return;
    }
    const std::set<std::string> due = std::move(waiting_);
    waiting_.clear();
    for (const std::string& setName : due) ShowArrivedClips(app_, setName);
}

void NoteSkippedFile(App& app, const QString& fileName, const QString& reason) {
    const std::string note = "Skipped " + QFileInfo(fileName).fileName().toStdString() + ": " +
                             reason.toStdString();
    ShowStatusText(app, note, palette::colourYellow, palette::colourBlack);
}

}  // namespace tessaro
