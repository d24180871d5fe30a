#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "store/SqlLayer.h"
#include "store/TextSearch.h"

namespace tessaro {

// The keys of the clips of `set` whose whole stored text holds the pattern, from one query: the
// engine reads every row once and hands back only the keys. A rich-text clip is searched in its
// plain text (cText), never in its RTF. nullopt when the database refused the query.
std::optional<std::unordered_set<long long>> KeysOfClipsHolding(Connection connection,
                                                                const std::string& set,
                                                                const SearchPattern& pattern);

}  // namespace tessaro
