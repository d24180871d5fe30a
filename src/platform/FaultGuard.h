#pragma once

#include <string>
#include <vector>

namespace tessaro {

// Guards the running program against processor faults. After a fault it starts a reporter
// program with the fault's code (named as in FaultReport.h), writes the last settings snapshot
// to the settings file and ends the program with exit code 0.
class FaultGuard {
  public:
    virtual ~FaultGuard() = default;
    // `reporterArguments` are passed before the code argument, e.g. {"/proc/self/exe path",
    // "--crash-report"}; the code follows as a signed decimal.
    virtual void Install(const std::vector<std::string>& reporterArguments) = 0;
    // Called in normal context whenever the saved form of the settings may have changed.
    virtual void UpdateSettingsSnapshot(const std::string& settingsPath,
                                        const std::string& content) = 0;
    virtual void Uninstall() = 0;
};

}  // namespace tessaro
