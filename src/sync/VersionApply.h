#pragma once

#include <string>

#include "store/SqlLayer.h"
#include "sync/ClipVersion.h"

namespace tessaro {

struct ApplyOutcome {
    bool changed = false;  // a clip row was written or moved
    std::string failure;   // the engine's words when nothing could be applied
};

// Applies one version to the local clips of `set`, in one transaction: a version that is not
// newer than the one applied already changes nothing (so applying again, or in another order,
// ends the same); a newer one writes the clip into the set (over its row when the row is still
// in the set or in the trash, else as a new row), and a deletion moves the clip's row to the
// trash set. The map
// keeps what the row holds then, so the change is not taken for a local one and written back.
ApplyOutcome ApplyVersion(SqlLayer& sql, Connection database, const std::string& set,
                          const ClipVersion& version);

}  // namespace tessaro
