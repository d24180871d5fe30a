#pragma once

#include <string>
#include <vector>

#include "library/SetEntries.h"

namespace tessaro {

class App;

// The clip list follows the rows the library has changed, whoever asked for the change: a
// listed clip whose row left the listed set (moved, sent to the trash) or was deleted leaves the
// list, and what is left is shown again; a listed clip whose row changed in place (its note, its
// text) shows it as a load would; an edited clip's line takes the edited row (its entry is
// pointed at it, and the row comes with the changed rows). Lines of other
// sets' clips are not there to follow.
void FollowChangedRows(App& app, const std::vector<RowEntry>& rows);
void FollowRemovedRows(App& app, const std::vector<std::string>& keys);
void FollowReplacedRow(App& app, const std::string& oldKey, const std::string& newKey);

}  // namespace tessaro
