#pragma once

#include <QNetworkAccessManager>
#include <QObject>

#include "platform/FolderSyncStatus.h"

namespace tessaro {

// Asks Syncthing's REST API on the GUI thread's event loop: the config file (read only, never
// changed) gives the address and the key, /rest/config/folders the folder holding the one
// asked about, /rest/db/status how it stands. Every request is bounded in time; the window
// never waits for one.
class SyncthingRestStatus : public FolderSyncStatus {
  public:
    SyncthingRestStatus();
    void Ask(const std::string& engineConfig, const std::string& folder, Answer answer) override;

  private:
    QNetworkAccessManager network_;
};

}  // namespace tessaro
