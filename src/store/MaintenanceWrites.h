#pragma once

#include "store/SqlLayer.h"

namespace tessaro {

// The window's connection only reads (SqlLayer::OpenConnectionsForReading): every change of
// clips and sets is a request to the clip library, which writes on a connection of its own, so
// a command that wrote on the window's connection would race the library's writer. The work on
// the database as a whole that still writes through it holds one of these while it writes: the
// tables, the sets and the first clip of a library at start, a lost list of sets made again, an
// alternate database's tables, the compression at exit. Anywhere else the engine refuses the
// write ("attempt to write a readonly database").
class MaintenanceWrites {
  public:
    // `connection` is where the connection is kept: one opened there meanwhile (the database
    // restarted under the work) keeps the refusal it was opened with.
    explicit MaintenanceWrites(Connection& connection);
    ~MaintenanceWrites();
    MaintenanceWrites(const MaintenanceWrites&) = delete;
    MaintenanceWrites& operator=(const MaintenanceWrites&) = delete;

  private:
    Connection& kept_;
    Connection opened_;
    bool refusedBefore_;
};

}  // namespace tessaro
