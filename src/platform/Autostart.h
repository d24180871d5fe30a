#pragma once

#include <string>

namespace tessaro {

// What the desktop needs to start the program at logon.
struct AutostartEntry {
    std::string target;       // full path of the program file
    std::string arguments;    // empty
    std::string description;  // "Tessaro"
    std::string workingFolder;
    std::string iconFile;
};

class Autostart {
  public:
    virtual ~Autostart() = default;
    // Creates the logon entry; true when the entry file was written.
    virtual bool CreateEntry(const AutostartEntry& entry) = 0;
};

}  // namespace tessaro
