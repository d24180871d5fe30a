#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/ClipTransfers.h"
#include "store/SqlLayer.h"

namespace tessaro {

// The whole texts of the clips `keys`, in the order of `keys`, each as a read of that one clip
// gives it: a text of no bytes, or a key whose row is gone, reads as " ". The rows of `set` come
// through one query, so a long list is not a query per clip; a key that has left `set` since
// the list was loaded is read on its own. nullopt for a clip the database could not read.
// `progress` is called once per row read.
std::vector<std::optional<std::string>> ReadClipTexts(Connection connection, const std::string& set,
                                                      const std::vector<std::string>& keys,
                                                      const RowProgress& progress);

}  // namespace tessaro
