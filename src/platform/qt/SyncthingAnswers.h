#pragma once

#include <QByteArray>
#include <QString>

#include "platform/FolderSyncStatus.h"

namespace tessaro {

// Where Syncthing's REST API listens and the key it asks for, from its config file. The key
// stays in memory, in the request's header, and nowhere else.
struct SyncthingAccess {
    QString baseUrl;  // empty when the config offers no API this program can reach
    QByteArray apiKey;
};
SyncthingAccess ReadSyncthingAccess(const QByteArray& configXml);

// The Syncthing folder (its id) whose path holds `folder`, the innermost when several do, from
// the answer of /rest/config/folders; empty when none does. `home` stands for a leading "~".
struct SyncthingFolder {
    QString id;
    bool paused = false;
};
SyncthingFolder FolderHolding(const QByteArray& foldersJson, const QString& folder,
                              const QString& home);

// What /rest/db/status says of a folder.
FolderReplication ReplicationOfStatus(const QByteArray& statusJson);

}  // namespace tessaro
