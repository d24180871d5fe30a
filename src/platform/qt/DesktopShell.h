#pragma once

#include "platform/Shell.h"

namespace tessaro {

// The desktop's handlers (xdg-open and friends) through QDesktopServices.
class DesktopShell : public Shell {
  public:
    bool OpenUrl(const std::string& address) override;
};

}  // namespace tessaro
