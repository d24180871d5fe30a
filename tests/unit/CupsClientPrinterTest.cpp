// The printer on the print service's own client, with a stand-in `lp` first on PATH that writes
// down its arguments and answers as lp does: the file reaches lp as one argument after "--",
// whatever its name; the exit code decides whether the job was accepted; lp's refusals become
// reasons a user can act on.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/qt/CupsClientPrinter.h"
#include "support/ScopedEnvironment.h"
#include "support/TestHome.h"

namespace tessaro::test {
namespace {

class CupsClientPrinterTest : public ::testing::Test {
  protected:
    // A stand-in lp that records one argument a line, prints `answer` and ends with `code`.
    void StandInClient(const std::string& answer, int code) {
        const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" >'" + folder.File("args") +
                                   "'\nprintf '%s\\n' '" + answer + "' >&2\nexit " +
                                   std::to_string(code) + "\n";
        WriteFile(folder.File("lp"), script);
        QFile(QString::fromStdString(folder.File("lp")))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    TempFolder folder;
    ScopedEnvironment path{"PATH", folder.Path().substr(0, folder.Path().size() - 1)};
};

TEST_F(CupsClientPrinterTest, TheClientsAnswerDecidesAndIsToldInWordsAUserCanActOn) {
    struct Case {
        std::string answer;
        int code;
        bool accepted;
        std::string reason;
    };
    const Case cases[] = {
        {"request id is textfile-4 (1 file(s))", 0, true, ""},
        {"lp: Error - No default destination.", 1, false,
         "No printer is set up. Add one in the system's printer settings."},
        {"lp: Error - Scheduler not responding.", 1, false,
         "The print service (CUPS) is not running. Start it, then print again."},
        {"lp: Error - The printer or class is not accepting jobs.", 1, false,
         "The print service refused the job: lp: Error - The printer or class is not accepting "
         "jobs."},
    };
    // A name that looks like an option and holds a blank and a quote is still the file.
    const std::string file = folder.File("-d nowhere 'x'.txt");
    WriteFile(file, "text");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        StandInClient(c.answer, c.code);
        const PrintOutcome outcome = CupsClientPrinter().PrintTextFile(file);
        EXPECT_EQ(outcome.accepted, c.accepted);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(ReadFile(folder.File("args")), "--\n" + file + "\n");
    }
}

TEST_F(CupsClientPrinterTest, WithoutTheClientTheReasonSaysWhatToInstall) {
    const PrintOutcome outcome = CupsClientPrinter().PrintTextFile(folder.File("any.txt"));
    EXPECT_FALSE(outcome.accepted);
    EXPECT_NE(outcome.reason.find("Install CUPS"), std::string::npos) << outcome.reason;
}

}  // namespace
}  // namespace tessaro::test
