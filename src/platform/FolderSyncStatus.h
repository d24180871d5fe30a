#pragma once

#include <functional>
#include <string>

namespace tessaro {

// How the program that replicates folders between a person's devices (Syncthing) stands on the
// folder that holds a given one.
enum class FolderReplication {
    Unknown,        // the engine cannot be asked: not set up, not running, or it refused
    OutsideEngine,  // the engine runs but replicates no folder that holds this one
    UpToDate,       // everything the other devices announced is here, nothing waits
    Syncing,        // scanning, or files still to fetch or send
    Paused,         // the folder's replication is paused
    Failing,        // the engine reports errors for the folder
};

// Asks the replicating engine about a folder, without waiting: the answer comes later, on the
// thread that asked, through its event loop (never from inside Ask).
class FolderSyncStatus {
  public:
    using Answer = std::function<void(FolderReplication)>;
    virtual ~FolderSyncStatus() = default;
    // `engineConfig`: the engine's config file, or empty for its standard places.
    virtual void Ask(const std::string& engineConfig, const std::string& folder,
                     Answer answer) = 0;
};

}  // namespace tessaro
