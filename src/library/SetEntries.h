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

// A row looked up by its key: the set it is in now, and its list entry as a load makes it.
struct RowEntry {
    std::string key;
    bool exists = false;  // false: no row has the key (it was deleted)
    std::string set;
    ClipListEntry entry;
};

// The rows of `keys` as they are stored now, in the order of `keys`. A key the engine refused to
// look up is left out: whether its row still exists is not known.
std::vector<RowEntry> ReadRowEntries(SqlLayer& sql, Connection connection,
                                     const std::vector<std::string>& keys);

}  // namespace tessaro
