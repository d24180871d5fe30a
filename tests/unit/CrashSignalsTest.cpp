// The fault report: the codes and names it gives each fault, its text, and what a crashed
// process does (reporter started, settings snapshot written, exit code 0) — in a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/FaultReport.h"
#include "platform/posix/CrashSignals.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

TEST(CrashSignals, NamesFaultsLikeTheirWindowsExceptions) {
    struct Case {
        int signalNumber;
        int signalCode;
        // Decides between two readings of the same signal: SIGSEGV with SEGV_MAPERR is a stack
        // overflow when this is true and an access violation when it is false.
        bool nearStack;
        // The code as a signed 32-bit number, as the report prints it: 0xC0000005 is 3221225477,
        // and less 4294967296 that gives -1073741819.
        int shownCode;
        std::string name;
    };
    // Codes are finer than names: integer and floating-point division by zero differ in code but
    // share a name, and a fault named "UNKNOWN!" still has its own code.
    const std::vector<Case> cases = {
        {SIGSEGV, SEGV_MAPERR, false, -1073741819, "ACCESS VIOLATION"},
        {SIGSEGV, SEGV_MAPERR, true, -1073741571, "STACK OVERFLOW"},
        {SIGSTKFLT, 0, false, -1073741571, "STACK OVERFLOW"},
        {SIGFPE, FPE_INTDIV, false, -1073741676, "DIVISION BY ZERO"},
        {SIGFPE, FPE_FLTDIV, false, -1073741682, "DIVISION BY ZERO"},
        {SIGFPE, FPE_FLTINV, false, -1073741680, "UNKNOWN!"},
        {SIGILL, ILL_ILLOPC, false, -1073741795, "ILLEGAL INSTRUCTION"},
        {SIGBUS, BUS_ADRALN, false, -2147483646, "DATATYPE MISALIGNMENT"},
        {SIGBUS, BUS_ADRERR, false, -1073741818, "UNKNOWN!"},
        {SIGABRT, 0, false, 1073741845, "UNKNOWN!"},
    };
    for (const Case& c : cases) {
        const unsigned int code = FaultCode(c.signalNumber, c.signalCode, c.nearStack);
        EXPECT_EQ(static_cast<int>(code), c.shownCode) << c.name;
        EXPECT_EQ(FaultName(code), c.name) << c.shownCode;
    }
    // No signal in the table leads to this code, so its name is checked directly.
    EXPECT_STREQ(FaultName(0xC000008C), "ARRAY BOUNDS EXCEEDED");
}

TEST(CrashSignals, ReportTextForAnAccessViolation) {
    EXPECT_EQ(FaultReportTitle(), "Tessaro UNEXPECTED ERROR");
    EXPECT_EQ(FaultReportText(0xC0000005, "help@example.org"),
              "Sorry, but there was an unexpected error:\r\nCode: -1073741819\r\nError: ACCESS "
              "VIOLATION\r\n\r\nPlease report this error to help@example.org\r\nUnfortunately the "
              "program must end now.\r\nPlease restart Tessaro and see if the error occurs "
              "again.\r\n");
}

// Without a display (the X server has gone) no reporter is started: it could show nothing.
TEST(CrashSignals, AFaultStartsTheReporterOnceThenWritesTheSettingsAndEndsWithZero) {
    struct Case {
        const char* name;
        bool reportSkipped;
        std::string reported;
    };
    const Case cases[] = {
        {"with a display", false, "-1073741819\n"},
        {"the display gone", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::string reports = folder.File("reports");
        const std::string settings = folder.File("tessaro.ini");
        test::WriteFile(settings, "stale");

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CrashSignals crash;
            // The reporter gets the code as its last argument, here "$0" of the shell script.
            crash.Install({"/bin/sh", "-c", "echo \"$0\" >> '" + reports + "'"});
            crash.UpdateSettingsSnapshot(settings, "old");
            crash.UpdateSettingsSnapshot(settings, "ActiveClipSet = work\r\n");
            if (c.reportSkipped) crash.SkipReport();
            raise(SIGSEGV);
            _exit(3);  // not reached when the handler works
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(test::ReadFile(reports), c.reported);
        EXPECT_EQ(test::ReadFile(settings), "ActiveClipSet = work\r\n");
    }
}

}  // namespace
}  // namespace tessaro
