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

// Deletes every clip of the set for good (they do not go to the trash set); 1 done, 0 failed.
int DeleteClipsOfSet(SqlLayer& sql, Connection connection, const std::string& name);

// Deletes the set's `Sets` row; 1 done, 0 failed.
int DeleteSetRow(SqlLayer& sql, Connection connection, const std::string& name);

}  // namespace tessaro
