#pragma once

#include <string>

namespace tessaro {

// The folders the program lives in. Every folder text ends with "/".
class Paths {
  public:
    virtual ~Paths() = default;
    // Per-user application data ($XDG_DATA_HOME, default ~/.local/share/).
    virtual std::string ApplicationDataFolder() const = 0;
    virtual std::string DocumentsFolder() const = 0;
    virtual std::string TempFolder() const = 0;
    // Folder of the running program's file.
    virtual std::string ProgramFolder() const = 0;
    // Full path of the running program's file.
    virtual std::string ProgramFile() const = 0;
};

}  // namespace tessaro
