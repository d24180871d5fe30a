#include "app/maintenance/DatabaseBackup.h"

#include <filesystem>

#include "app/maintenance/LongWork.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "ui/window/InputBoxPlace.h"

namespace tessaro {
namespace {

// The slot typed into the input box; 0 when the user gave none or gave up.
char AskSlot(App& app) {
    Dialogs& dialogs = app.platform.dialogs;
    for (;;) {
        TextQuestion question;
        question.title = names::appName;
        question.prompt = "Your last backup was  " + app.settings.backupNum + " on " +
                          app.settings.lastBackup + "\r\nPlease enter a qvclips backup number 1-9";
        PlaceInputBox(app, question, 300, 40);
        const std::string answer = dialogs.AskText(question).text;
        if (answer.empty()) return 0;
        // Exactly one character from '1' to '9' passes: "3" returns '3', while "0", "12" and " 3"
        // lead to the question below.
        if (answer.size() == 1 && answer[0] >= '1' && answer[0] <= '9') return answer[0];
        if (dialogs.AskYesNoCancel(names::appName,
                                   "Invalid backup number. Do you wish to re enter?") !=
            DialogAnswer::Yes)
            return 0;
    }
}

// An earlier backup in the slot is replaced only when the user says so.
bool MayReplace(App& app, const std::string& file) {
    std::error_code error;
    // With the error_code overload a failed look does not throw; it yields false, so the copy goes
    // ahead without a question.
    if (!std::filesystem::exists(file, error)) return true;
    const std::string name = std::filesystem::path(file).filename().string();
    return app.platform.dialogs.AskYesNo(
               "Confirm File Replace", "This folder already contains a file named '" + name +
                                           "'.\n\nWould you like to replace the existing file?") ==
           DialogAnswer::Yes;
}

}  // namespace

std::string BackupFile(const App& app, char digit) {
    // The digit is a character, not a number: '3' gives "qvclips_3.dbk". The folder text must
    // already end in a slash.
    return app.state.userDataFolder + "qvclips_" + std::string(1, digit) + ".dbk";
}

void BackupDatabase(App& app) {
    if (RefusedWhileLongWorkRuns(app)) return;
    const char digit = AskSlot(app);
    if (digit == 0) return;
    const std::string file = BackupFile(app, digit);
    Dialogs& dialogs = app.platform.dialogs;
    FileOutcome outcome;  // a slot the user keeps says nothing more
    if (MayReplace(app, file)) {
        const std::string source = app.settings.databasePath;
        outcome = RunLongWork(app, "Backing up the clip database...",
                              [&source, &file](std::atomic<int>& percent) {
                                  return BackupDatabaseFile(source, file, percent);
                              });
    }
    if (!outcome.done) {
        dialogs.ShowMessage(names::appName,
                            "Backup did NOT complete successfully" +
                                (outcome.reason.empty() ? "" : "\r\n(" + outcome.reason + ")"));
        return;
    }
    dialogs.ShowMessage(names::appName, "Backup completed successfully");
    app.settings.backupSucceeded = true;
    app.settings.lastBackup = app.state.timestampText.substr(0, 10);
    app.settings.backupNum = std::string(1, digit);
}

}  // namespace tessaro
