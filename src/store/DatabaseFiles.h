#pragma once

#include <atomic>
#include <string>

#include "store/SqlLayer.h"

namespace tessaro {

// Whole database files: consistent copies of the database in use, and the checks a file must
// pass before it may take that database's place. Each runs on any thread with connections of
// its own, so the window can go on while a large file is copied or checked.
struct FileOutcome {
    bool done = false;
    std::string reason;  // why not, in words a user can act on
};

// A consistent copy of the database `source` as it is when the copy starts, even while the
// program goes on storing clips: taken through SQLite's online backup under one read snapshot,
// written beside `destination` and put in its place only when complete (an earlier file there
// stays until then). The copy is readable by the user alone. `percent` follows the work.
FileOutcome BackupDatabaseFile(const std::string& source, const std::string& destination,
                               std::atomic<int>& percent);

// The bytes of a closed file copied to `destination` (replaced only when complete), readable by
// the user alone.
FileOutcome CopyWholeFile(const std::string& source, const std::string& destination,
                          std::atomic<int>& percent);

// Empty when the file is an undamaged SQLite database holding the clip tables whose sets can be
// listed; otherwise the reason it is not.
std::string ClipDatabaseFault(const std::string& path);

}  // namespace tessaro
