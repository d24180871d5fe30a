#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/ProcessControl.h"

namespace tessaro {

// Ends the process at once. The exit routine has already saved and released what matters, so no
// static destructors or Qt teardown run behind it.
class ImmediateProcessEnd : public ProcessControl {
  public:
    void EndProcess(int exitCode) override {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
};

}  // namespace tessaro
