#pragma once

#include <string>

namespace tessaro {

// The find and replace dialogs' texts and the walk through all clips. The dialogs' fields take
// at most this many characters.
constexpr int kLongestSearchText = 79;

struct SearchState {
    // The dialogs' last texts, kept for the whole run so a dialog opens with them.
    std::string findBuffer;
    std::string replaceBuffer;
    std::string searchText;
    // "Search Clips" was used: a find that ends in the shown text goes on with the next clip.
    int searchAll = 0;
    int walkReset = 0;
    int walkAtEnd = 0;
    // The entry the walk shows next, counted down to -1 (entries are oldest first).
    int walkIndex = -1;
    // The clip-list line to return to when nothing more is found.
    int searchStart = 0;
};

}  // namespace tessaro
