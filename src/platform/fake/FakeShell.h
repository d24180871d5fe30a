#pragma once

#include <string>
#include <vector>

#include "platform/Shell.h"

namespace tessaro {

// Records every address it opens; opens nothing. It refuses what the desktop's shell refuses, so a
// caller that hands over a damaged address fails here as it would for a user.
class FakeShell : public Shell {
  public:
    bool OpenUrl(const std::string& address) override {
        if (!IsOpenableAddress(address)) {
            refused.push_back(address);
            return false;
        }
        opened.push_back(address);
        return succeed;
    }
    std::vector<std::string> opened;
    std::vector<std::string> refused;
    bool succeed = true;
};

}  // namespace tessaro
