#pragma once

#include "platform/Printer.h"

namespace tessaro {

// Prints through the print service's own client, `lp`, on the default destination: the job is
// accepted when lp says so (exit code 0), and lp's refusal is turned into a reason for the user.
class CupsClientPrinter : public Printer {
  public:
    PrintOutcome PrintTextFile(const std::string& path) override;
};

// The reason shown for what lp printed when it refused a job.
std::string RefusalReason(const std::string& clientOutput);

}  // namespace tessaro
