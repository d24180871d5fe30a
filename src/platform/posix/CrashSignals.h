#pragma once

#include <csignal>
#include <string>
#include <vector>

#include "platform/FaultGuard.h"

namespace tessaro {

// The code the report gives a fatal signal (see FaultReport.h).
unsigned int FaultCode(int signalNumber, int signalCode, bool nearStackLimit);

// Catches processor faults (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGSTKFLT, SIGABRT) on an alternate
// stack. A crashed process can do little safely, so the handler only:
//   1. starts a reporter program (fork system call + execve) with the fault code and waits for it —
//   the
//      reporter shows the box and removes the temporary files, in a healthy process;
//   2. writes the last prepared settings snapshot to the settings file (open/write/close);
//   3. ends with exit code 0.
// A second fault while this runs skips the report. Everything the handler touches is prepared
// beforehand in normal context.
class CrashSignals final : public FaultGuard {
  public:
    CrashSignals() = default;
    CrashSignals(const CrashSignals&) = delete;
    CrashSignals& operator=(const CrashSignals&) = delete;
    ~CrashSignals() override;

    // The handler appends the code to `reporterArguments` as a signed decimal.
    void Install(const std::vector<std::string>& reporterArguments) override;
    void UpdateSettingsSnapshot(const std::string& settingsPath,
                                const std::string& content) override;
    void Uninstall() override;
    // From now on a fault is not reported, only ended on: without a display (the X server has
    // gone) the reporter could show nothing.
    void SkipReport();

  private:
    struct Snapshot {
        std::vector<char> path;  // zero-terminated
        std::vector<char> content;
    };
    static void Handle(int signalNumber, siginfo_t* info, void* context);
    void RunReportAndEnd(unsigned int code);

    std::vector<std::string> reporterArguments_;
    std::vector<char*> reporterArgv_;
    char codeArgument_[16] = {};
    Snapshot snapshots_[2];
    volatile sig_atomic_t currentSnapshot_ = -1;
    std::vector<char> alternateStack_;
    char* stackLow_ = nullptr;
    char* stackHigh_ = nullptr;
    bool installed_ = false;
};

}  // namespace tessaro
