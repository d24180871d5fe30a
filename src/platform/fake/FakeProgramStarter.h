#pragma once

#include <string>
#include <vector>

#include "platform/ProgramStarter.h"

namespace tessaro {

// Records every program it is asked to start; starts none.
class FakeProgramStarter : public ProgramStarter {
  public:
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
    };
    bool StartDetached(const std::string& program,
                       const std::vector<std::string>& arguments) override {
        started.push_back({program, arguments});
        return succeed;
    }
    std::vector<Started> started;
    bool succeed = true;
};

}  // namespace tessaro
