#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "store/SqlLayer.h"
#include "sync/SetExport.h"
#include "sync/VersionFiles.h"

namespace tessaro {

// What one followed folder's files were when last read, for the library's thread alone: a
// version file that was applied (or is of a newer format) is read again only once it changes;
// one that was skipped for damage or a picture still arriving is read again at every scan. A
// skipped file is told once per content, except one whose picture has simply not arrived yet.
class FolderScan {
  public:
    explicit FolderScan(FollowedSet followed) : followed_(std::move(followed)) {}

    struct Step {
        int changed = 0;  // versions that changed a clip
        // Files skipped for the first time with this content: name and reason.
        std::vector<std::pair<std::string, std::string>> newlySkipped;
        // Every file skipped now, to be watched for a change in place.
        std::vector<std::string> skipped;
        bool more = false;     // files are left for the next step
        std::string failure;  // the database refused; the file is tried again
    };

    // Applies up to `most` version files that are new or changed since they were read, each in
    // its own transaction, to the clips of the set.
    Step ApplyNext(SqlLayer& sql, Connection database, int most);
    // Files this library wrote itself need no reading.
    void NoteWritten(const std::vector<std::string>& names);

    const FollowedSet& Followed() const { return followed_; }

  private:
    // The settled files belong to one database: another one has applied none of them.
    void ForDatabase(Connection database);

    FollowedSet followed_;
    std::string databasePath_;
    std::map<std::string, FileStamp> settled_;
    std::map<std::string, std::string> reported_;  // name -> hash of the content reported
    // The files read in the round of steps under way, as they were then.
    std::map<std::string, FileStamp> readThisRound_;
    bool roundOpen_ = false;
};

}  // namespace tessaro
