/*
 * Ties sets to folders: the settings hold one folder per set name, and `app.sync` does the
 * following. Commands take the set name that CheckSelectedSet leaves in `lastPickedSet`, tell
 * `app.sync` first and then record the change. Around a deletion, the folder returned by the
 * forget step must be handed to the resume step, since the settings no longer hold it.
 */
#include "actions/sets/SetSyncCommands.h"

#include <QDir>

#include "actions/sets/SetChecks.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "ui/lists/SetListing.h"

namespace tessaro {
namespace {

constexpr char kChooserTitle[] = "Synchronise Set with Folder";

// What the sets list shows and what the next start follows change together.
void Remember(App& app, const std::string& setName, const std::string& folder) {
    // The replication answer belonged to the previous folder; it goes even when the set only moves
    // to another one.
    app.state.syncReplication.erase(setName);
    if (folder.empty())
        app.settings.syncFolders.erase(setName);
    else
        app.settings.syncFolders[setName] = folder;
    SaveSettingsNow(app);
    MarkSynchronisedSets(app);
}

}  // namespace

void SynchroniseSetWithFolder(App& app) {
    if (CheckSelectedSet(app) == 0) return;
    const std::string setName = app.state.lastPickedSet;
    if (setName == names::trashSet) {
        app.platform.dialogs.ShowMessage(
            names::appName,
            "The trash set cannot be synchronised: what is thrown away here stays here.");
        return;
    }
    const auto chosen = app.settings.syncFolders.find(setName);
    const std::string start =
        chosen != app.settings.syncFolders.end() ? chosen->second : QDir::homePath().toStdString();
    const std::string folder = app.platform.dialogs.ChooseFolder(kChooserTitle, start);
    // A cancelled choice leaves an earlier folder in force.
    if (folder.empty()) return;
    app.sync.Follow(setName, QString::fromStdString(folder));
    Remember(app, setName, folder);
}

void StopSynchronising(App& app) {
    if (CheckSelectedSet(app) == 0) return;
    const std::string setName = app.state.lastPickedSet;
    if (app.settings.syncFolders.count(setName) == 0) {
        app.platform.dialogs.ShowMessage(names::appName,
                                         setName + " is not synchronised with a folder.");
        return;
    }
    app.sync.Stop(setName);
    Remember(app, setName, {});
}

void FollowSynchronisedSets(App& app) {
    // The pairs come from the settings, so nothing needs to be remembered or saved here.
    for (const auto& [setName, folder] : app.settings.syncFolders)
        app.sync.Follow(setName, QString::fromStdString(folder));
}

std::string ForgetSynchronisedSet(App& app, const std::string& setName) {
    const auto followed = app.settings.syncFolders.find(setName);
    if (followed == app.settings.syncFolders.end()) return {};
    // Copied now, because Remember erases the entry `followed` points to.
    const std::string folder = followed->second;
    app.sync.Stop(setName);
    Remember(app, setName, {});
    return folder;
}

void ResumeSynchronisedSet(App& app, const std::string& setName, const std::string& folder) {
    // An empty folder means the set was not followed before, so there is nothing to restore.
    if (folder.empty()) return;
    app.sync.Follow(setName, QString::fromStdString(folder));
    Remember(app, setName, folder);
}

}  // namespace tessaro
