#include "store/MaintenanceWrites.h"

namespace tessaro {

MaintenanceWrites::MaintenanceWrites(Connection& connection)
    : kept_(connection), opened_(connection), refusedBefore_(SqlLayer::RefusesChanges(connection)) {
    if (refusedBefore_) SqlLayer::RefuseChanges(opened_, false);
}

MaintenanceWrites::~MaintenanceWrites() {
    // A connection closed meanwhile is not touched again; an inner guard leaves the outer one's
    // writes allowed.
    if (refusedBefore_ && kept_ == opened_) SqlLayer::RefuseChanges(opened_, true);
}

}  // namespace tessaro
