#pragma once

#include <string>
#include <vector>

#include "capture/ListTitles.h"
#include "library/NewestClips.h"

namespace tessaro {

// The title the clip list's first column shows for a clip after a load, on one line: its tabs
// and line breaks as blanks, without the padding that lines the columns up.
std::string ListedTitle(const ListedClip& clip, const LineWidths& widths);

// "KEY<TAB>DATE<TAB>TITLE\n" for each clip, in the order given.
std::string ClipListLines(const std::vector<ListedClip>& clips, const LineWidths& widths);

// A JSON array of {"key", "date", "title", "source", "note"} objects, in the order given.
std::string ClipListJson(const std::vector<ListedClip>& clips, const LineWidths& widths);

}  // namespace tessaro
