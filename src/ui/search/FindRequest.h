#pragma once

#include <string>

namespace tessaro {

// One request of the find or replace dialog: its button (or its closing), its texts and options.
struct FindRequest {
    enum class Kind { FindNext, Replace, ReplaceAll, Closed };
    Kind kind = Kind::FindNext;
    std::string findWhat;
    std::string replaceWith;
    bool matchCase = false;
    bool wholeWord = false;
};

}  // namespace tessaro
