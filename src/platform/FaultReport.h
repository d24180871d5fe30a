#pragma once

#include <string>

namespace tessaro {

// The report names faults by the exception codes people know from Windows (0xC0000005 is an
// access violation), whatever system caught them.
inline constexpr unsigned int kAccessViolation = 0xC0000005;
inline constexpr unsigned int kStackOverflow = 0xC00000FD;

const char* FaultName(unsigned int code);

// The report's texts for a code.
std::string FaultReportTitle();
std::string FaultReportText(unsigned int code, const std::string& supportAddress);

}  // namespace tessaro
