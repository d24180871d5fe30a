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
    std::string failure;               // why the rest was not written; empty when all was
};

// Writes a version for each of the rows `keys` whose clip in `set` differs from what was last
// written or applied for it: a new or changed clip of the set, or a deletion marker for a clip
// that left it (deleted, trashed or moved to another set). The new version's time is `nowMs`,
// or just after the clip's last version when that is later (a clock behind another device's
// still orders an edit after what it edited). It runs inside the caller's transaction, which
// is rolled back on a failure: the map stays as it was, so the next export tries again.
ExportOutcome ExportChanges(SqlLayer& sql, Connection database, const std::string& device,
                            const FollowedSet& target, const std::vector<long long>& keys,
                            long long nowMs);

}  // namespace tessaro
