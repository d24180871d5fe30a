#pragma once

#include "platform/ProgramStarter.h"

namespace tessaro {

// Starts programs with QProcess, detached: they outlive Tessaro and are never waited for.
class DetachedProgramStarter : public ProgramStarter {
  public:
    bool StartDetached(const std::string& program,
                       const std::vector<std::string>& arguments) override;
};

}  // namespace tessaro
