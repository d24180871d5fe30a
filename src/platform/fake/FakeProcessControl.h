#pragma once

#include <vector>

#include "platform/ProcessControl.h"

namespace tessaro {

// Records the exit codes instead of ending the test process.
class FakeProcessControl : public ProcessControl {
  public:
    void EndProcess(int exitCode) override { exitCodes.push_back(exitCode); }
    bool Ended() const { return !exitCodes.empty(); }
    std::vector<int> exitCodes;
};

}  // namespace tessaro
