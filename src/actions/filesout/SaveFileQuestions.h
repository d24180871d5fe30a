#pragma once

#include <string>

namespace tessaro {

class App;

// The save requester titled "Tessaro" with its checks: a name without an extension gets
// `defaultExtension`; an existing file is replaced only after the user said so twice (overwrite,
// then the confirmation of the choice); a name that cannot be created is refused with a message.
// Returns the path to write, or empty when the user cancelled or the name is unusable.
std::string AskSaveFile(App& app, const std::string& defaultPath, const std::string& filter,
                        const std::string& defaultExtension);

// `path` + " exists. Do you wish to overwrite it?" with Yes and No; true on Yes.
bool AskOverwrite(App& app, const std::string& path);

// The file name at the end of `path`, after its last "/".
std::string FileNameOf(const std::string& path);

}  // namespace tessaro
