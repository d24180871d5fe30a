#pragma once

#include <QObject>
#include <QTimer>
#include <set>
#include <string>

#include "platform/FolderSyncStatus.h"

namespace tessaro {

class App;

// Asks now and then how the folders of the synchronised sets stand in the replicating engine
// and redraws the sets list's marks when an answer differs from the last. The questions never
// wait (the engine answers through the event loop) and a set is asked again only once its last
// question is answered, so an engine that is slow or gone costs a timer tick and nothing else.
class SyncStatusPolling : public QObject {
    Q_OBJECT

  public:
    static constexpr int kPollIntervalMs = 10000;

    SyncStatusPolling(App& app, QObject* parent);
    // One round: every synchronised set without a question under way is asked.
    void Poll();

  private:
    void Answered(const std::string& setName, const std::string& folder,
                  FolderReplication replication);

    App& app_;
    QTimer timer_;
    std::set<std::string> asking_;
};

}  // namespace tessaro
