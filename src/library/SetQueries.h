#pragma once

#include <string>
#include <vector>

#include "store/SqlLayer.h"

namespace tessaro {

// One set as the sets list shows it.
struct SetCount {
    std::string name;
    int clips = 0;
};

// The statements on the `Sets` table and on a set's clips. Set names come from the user, so each
// one is a bound parameter; the layer's last message tells how the statement went.

// Every listed set, oldest first (ascending setID), with the number of its clips. The names "+"
// and "++" are never listed. Empty, with the failure in the last message, when the query fails.
std::vector<SetCount> ListedSets(SqlLayer& sql, Connection connection);

// Whether a `Sets` row carries exactly this name.
bool SetRowExists(SqlLayer& sql, Connection connection, const std::string& name);

// How deleting a set went: nothing refused, or the step the database refused with its words.
struct SetDeletion {
    enum class Refused { Nothing, Clips, SetRow };
    Refused refused = Refused::Nothing;
    std::string reason;
};

// Deletes the set's clips for good (they do not go to the trash set) and its `Sets` row, inside
// the transaction the caller holds: when the database refuses either, the caller rolls back and
// the set and every clip of it stay as they were.
SetDeletion DeleteSetRows(SqlLayer& sql, Connection connection, const std::string& name);

// The keys of the set's clips, in key order; empty when the query fails.
std::vector<std::string> KeysOfSet(SqlLayer& sql, Connection connection, const std::string& name);

}  // namespace tessaro
