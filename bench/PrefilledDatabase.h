#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tessaro::bench {

// What the clip database holds before the program starts on it.
struct Prefill {
    int clips = 0;  // in the main set, with a source, every tenth with a note
    // Characters of each clip's text; 0 for 60 to 400 characters, as a desktop's copies vary.
    std::size_t length = 0;
    std::vector<std::string> sets;  // empty sets besides the main and the trash set
};

// Creates the clip database at `path` holding what `prefill` asks for.
void FillClipDatabase(const std::string& path, const Prefill& prefill);

}  // namespace tessaro::bench
