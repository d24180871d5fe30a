#pragma once

#include <string>

namespace tessaro {

// Removes the temporary web page and every file of the print folder, then the folder itself
// (a folder someone put inside keeps it alive, which is harmless). Links are removed as links,
// never followed; a print folder that is itself a link, or not the user's, is not emptied.
void RemoveTemporaryFiles(const std::string& printFolder, const std::string& temporaryPage);

}  // namespace tessaro
