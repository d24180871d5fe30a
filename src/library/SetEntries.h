#pragma once

#include <string>
#include <vector>

#include "library/ClipRecords.h"
#include "store/SqlLayer.h"

namespace tessaro {

// How reading the entries of a set ended.
struct SetEntriesRead {
    enum class Outcome { Read, Refused, NoMemory };
    Outcome outcome = Outcome::Read;
    std::string reason;  // the engine's words when it refused
};

// Appends the list entry of every clip of `set` to `entries`, oldest first (rising key). An
// entry holds the first kListTextLimit characters of its clip's text and says whether that is
// the whole text; rich texts and pictures stay in the database until a clip is viewed. The
// statement is finalised whatever the outcome; on NoMemory the entries read so far stay.
SetEntriesRead AppendSetEntries(SqlLayer& sql, Connection connection, const std::string& set,
                                std::vector<ClipListEntry>& entries);

}  // namespace tessaro
