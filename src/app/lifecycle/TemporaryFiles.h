#pragma once

#include <string>

namespace tessaro {

// Removes the temporary web page and every file of the print folder, then the folder itself
// (a folder someone put inside keeps it alive, which is harmless).
void RemoveTemporaryFiles(const std::string& printFolder, const std::string& temporaryPage);

}  // namespace tessaro
