#pragma once

namespace tessaro {

class App;

// Installs both fatal-error reporters: one for errors the C++ runtime detects (std::terminate),
// one for processor faults (signals). Both end in the exit routine.
void InstallFatalErrorReporters(App& app);

// The runtime-error report: one box, then the exit routine.
void ReportRuntimeError(App& app);

// Entry point of the reporter process the fault handler starts:
//   tessaro --crash-report <print folder> <temporary page> <code>
// Shows the fault report, then removes the temporary files the crashed process left.
bool IsCrashReportCall(int argc, char** argv);
int RunCrashReport(int argc, char** argv);

}  // namespace tessaro
