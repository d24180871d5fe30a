#pragma once

#include <string>

namespace tessaro {

// Hands documents and addresses to the desktop's own programs.
class Shell {
  public:
    virtual ~Shell() = default;
    // Opens a web address (http, https, ftp or mailto) in the user's program for it; false when
    // the address is refused or nothing could open it.
    virtual bool OpenUrl(const std::string& address) = 0;
};

// Whether an address names one of the schemes the program hands to the desktop: http, https,
// ftp or mailto (case ignored), and is a valid address as it stands (no blank or line break in
// it). Everything else (file, javascript, a bare word) is refused.
bool IsOpenableAddress(const std::string& address);

}  // namespace tessaro
