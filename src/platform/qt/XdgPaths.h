#pragma once

#include "platform/Paths.h"

namespace tessaro {

// Folders of the Linux desktop: XDG data home for application data, Qt's documents and temp
// folders.
class XdgPaths : public Paths {
  public:
    std::string ApplicationDataFolder() const override;
    std::string DocumentsFolder() const override;
    std::string TempFolder() const override;
    std::string ProgramFolder() const override;
    std::string ProgramFile() const override;

    // The folder TempFolder names, found without making anything: where a running copy keeps
    // its socket, for a command-line call that must not leave folders behind. Whoever uses it
    // still checks that it is the user's alone.
    static std::string ExistingTempFolder();
};

}  // namespace tessaro
