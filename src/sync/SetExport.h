#pragma once

#include <string>
#include <vector>

#include "store/SqlLayer.h"

namespace tessaro {

// A followed set and the folder its versions go to.
struct FollowedSet {
    std::string set;
    std::string folder;
};

struct ExportOutcome {
    std::vector<std::string> written;  // the version files written, by name
    std::vector<long long> unwritten;  // rows whose version could not be written into the folder
    std::string failure;               // the database's failure, which stopped the export
};

// Writes a version for each of the rows `keys` whose clip in `set` differs from what was last
// written or applied for it: a new or changed clip of the set, or a deletion marker for a clip
// that left it (deleted, trashed or moved to another set). The new version's time is `nowMs`,
// or just after the clip's last version when that is later (a clock behind another device's
// still orders an edit after what it edited). It runs inside the caller's transaction, which
// is rolled back on a database failure; a row whose files cannot be written (a full disk, a
// folder gone) keeps its map entry and is named in `unwritten`, for the caller to try again.
ExportOutcome ExportChanges(SqlLayer& sql, Connection database, const std::string& device,
                            const FollowedSet& target, const std::vector<long long>& keys,
                            long long nowMs);

}  // namespace tessaro
