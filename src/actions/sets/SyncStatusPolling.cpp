/*
 * Each timer tick drops outdated answers and asks about each followed folder; answers come back
 * through a callback into the shared replication map. `asking_` holds the sets whose question is
 * still open.
 */
#include "actions/sets/SyncStatusPolling.h"

#include <QPointer>

#include "context/App.h"
#include "ui/lists/SetListing.h"

namespace tessaro {

SyncStatusPolling::SyncStatusPolling(App& app, QObject* parent) : QObject(parent), app_(app) {
    timer_.setInterval(kPollIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &SyncStatusPolling::Poll);
    timer_.start();
}

void SyncStatusPolling::Poll() {
    // Answers about sets no longer synchronised are forgotten.
    std::map<std::string, FolderReplication>& known = app_.state.syncReplication;
    for (auto it = known.begin(); it != known.end();)
        it = app_.settings.syncFolders.count(it->first) != 0 ? std::next(it) : known.erase(it);

    for (const auto& [setName, folder] : app_.settings.syncFolders) {
        // The insert fails while an earlier question is open, so the set is skipped this round.
        if (!asking_.insert(setName).second) continue;
        // The answer may come after this object is destroyed; the pointer is then null and the
        // answer is dropped.
        QPointer<SyncStatusPolling> alive(this);
        app_.platform.syncStatus.Ask(
            app_.settings.syncthingConfig, folder,
            [alive, setName = setName, folder = folder](FolderReplication replication) {
                if (alive) alive->Answered(setName, folder, replication);
            });
    }
}

void SyncStatusPolling::Answered(const std::string& setName, const std::string& folder,
                                 FolderReplication replication) {
    // Cleared before the checks below, or a discarded answer would keep the set from being asked
    // again.
    asking_.erase(setName);
    // The set may have been pointed at another folder, or left, meanwhile.
    const auto chosen = app_.settings.syncFolders.find(setName);
    if (chosen == app_.settings.syncFolders.end() || chosen->second != folder) return;
    const auto known = app_.state.syncReplication.find(setName);
    if (known != app_.state.syncReplication.end() && known->second == replication) return;
    app_.state.syncReplication[setName] = replication;
    MarkSynchronisedSets(app_);
}

}  // namespace tessaro
