#pragma once

#include <string>
#include <vector>

namespace tessaro {

// Starts other programs without waiting for them. Each argument reaches the program as it is:
// no shell reads the command, so a blank or a quote in a file name is no separator.
class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;
    // `program` is a name looked up on PATH or a path; false when it could not be started.
    virtual bool StartDetached(const std::string& program,
                               const std::vector<std::string>& arguments) = 0;
};

}  // namespace tessaro
