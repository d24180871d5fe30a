#include "ui/lists/SetListing.h"

#include <QTabWidget>
#include <algorithm>
#include <map>

#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/lists/SetsList.h"

namespace tessaro {
namespace {

const char* MarkOf(FolderReplication replication) {
    switch (replication) {
        case FolderReplication::UpToDate:
            return "  [synchronised, up to date]";
        case FolderReplication::Syncing:
            return "  [synchronised, syncing]";
        case FolderReplication::Paused:
            return "  [synchronised, paused in Syncthing]";
        case FolderReplication::Failing:
            return "  [synchronised, Syncthing reports errors]";
        case FolderReplication::OutsideEngine:
            return "  [synchronised, not in a Syncthing folder]";
        case FolderReplication::Unknown:
            break;
    }
    return "  [synchronised]";
}

}  // namespace

void ListSets(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    std::vector<SetCount> sets = app.repository.ListedSets();
    // The table keeps the order the sets were added in; the newest goes on top.
    std::reverse(sets.begin(), sets.end());
    controls->setsList->ShowSets(sets);
    MarkSynchronisedSets(app);
}

void RecountSetsInView(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr || controls->viewerPanel->currentIndex() != kSetsTab) return;
    const std::string chosen = controls->setsList->CurrentSetName();
    ListSets(app);
    for (int line = 0; line < controls->setsList->rowCount(); ++line)
        if (!chosen.empty() && controls->setsList->SetName(line) == chosen)
            controls->setsList->selectRow(line);
}

void MarkSynchronisedSets(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    std::map<std::string, std::string> marks;
    for (const auto& [setName, folder] : app.settings.syncFolders) {
        const auto answered = app.state.syncReplication.find(setName);
        marks[setName] = MarkOf(answered == app.state.syncReplication.end()
                                    ? FolderReplication::Unknown
                                    : answered->second);
    }
    controls->setsList->MarkSets(marks);
}

}  // namespace tessaro
