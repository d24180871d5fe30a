#pragma once

#include <string>

namespace tessaro {

// What became of a print request.
struct PrintOutcome {
    bool accepted = false;  // the print service took the job
    std::string reason;     // when not accepted: why, in words a user can act on
};

// The system's print service.
class Printer {
  public:
    virtual ~Printer() = default;
    // Sends the plain-text file at `path` to the default printer, as it stands.
    virtual PrintOutcome PrintTextFile(const std::string& path) = 0;
};

}  // namespace tessaro
