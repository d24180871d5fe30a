#pragma once

#include <string>
#include <vector>

#include "platform/Shell.h"

namespace tessaro {

// Records every address it is asked to open; opens nothing.
class FakeShell : public Shell {
  public:
    bool OpenUrl(const std::string& address) override {
        opened.push_back(address);
        return succeed;
    }
    std::vector<std::string> opened;
    bool succeed = true;
};

}  // namespace tessaro
