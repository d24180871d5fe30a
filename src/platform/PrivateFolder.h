#pragma once

#include <string>

namespace tessaro {

// Folders that hold what the user copied, or decide which copy of the program runs, must be the
// user's alone: in a shared folder such as /tmp another local user could make them first.

// Makes the folder `path` (its parent must exist) with mode 0700 when it is missing, then checks
// that it is a real folder, not a link, owned by this user, that no one else may enter. A folder
// that fails is never changed. Returns why it cannot be used ("the folder ... belongs to another
// user"), or an empty text when it can.
std::string MakePrivateFolder(const std::string& path);

// The same check for a folder that must already be there (a client looking for the socket of
// the running copy): nothing is made. Returns why it cannot be used (a missing folder "cannot be
// read"), or an empty text when it can.
std::string CheckPrivateFolder(const std::string& path);

// Makes every missing folder of `path` with mode 0700. Folders that exist keep the mode their
// owner gave them (a data folder the user made read-only stays so). False when one cannot be
// made.
bool MakeFolderPath(const std::string& path);

}  // namespace tessaro
