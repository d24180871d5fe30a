#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/SqlLayer.h"

namespace tessaro {

// A clip as a listing outside the window shows it: the first kListTextLimit characters of its
// text, the rest of its columns whole.
struct ListedClip {
    std::string key;
    std::string date;
    std::string text;
    std::string source;
    std::string note;
};

// The newest `count` clips of a set, newest first: the order of the list as a load fills it,
// whatever the window shows now. Nothing when the database refused the query.
std::optional<std::vector<ListedClip>> NewestClipsOfSet(Connection connection,
                                                        const std::string& set, int count);

// The set the clip `key` belongs to; empty when there is no such clip (or it cannot be read).
std::string SetOfClip(Connection connection, const std::string& key);

}  // namespace tessaro
