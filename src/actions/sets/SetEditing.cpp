#include "actions/sets/SetEditing.h"

#include "actions/sets/SetChecks.h"
#include "actions/sets/SetSyncCommands.h"
#include "base/FixedNames.h"
#include "base/TextCut.h"
#include "context/App.h"
#include "store/ClipSchema.h"
#include "library/SetQueries.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipSelection.h"
#include "ui/lists/SetsChoice.h"
#include "ui/window/WindowRefresh.h"

namespace tessaro {
namespace {

constexpr std::size_t kLongestSetName = 32;

// The name typed into the input box, asked again while it is too long; empty when the user gave
// none or cancelled.
std::string AskNewSetName(App& app) {
    const TextQuestion question{"New Set", "Enter Name For New Set (1 - 32 Characters)", "", 0};
    for (;;) {
        std::string name = app.platform.dialogs.AskText(question).text;
        if (FirstCharacters(name, kLongestSetName) == name) return name;
        app.platform.dialogs.ShowMessage(
            "Name Error", "Sorry, but the Set name can not be more than 32 characters in length");
    }
}

void ShowOutcome(App& app, const char* text) {
    ShowStatusText(app, text, palette::colourCyan, palette::colourBlack);
}

bool IsProtectedSet(const App& app, const std::string& name) {
    return name == names::trashSet || name == names::mainSet || name == app.state.activeSet;
}

void ReportDeleteFailure(App& app, const SetDeletion& deletion) {
    const char* what = deletion.refused == SetDeletion::Refused::Clips
                           ? "Delete Items failed For Value "
                           : "Delete Set failed For Value ";
    app.platform.dialogs.ShowMessage(std::string(names::appName) + " error",
                                     what + deletion.reason);
}

// Deletes the set and its clips in one transaction of the library's; 1 done (the sets list is
// filled again once it is committed), 0 refused with its box shown.
int DeleteSetOnLibrary(App& app, const std::string& name) {
    SetDeletion deletion;
    const std::string refused = app.library.ChangeRowsAndWait(
        SqlLayer::FileOf(app.state.database),
        [&](SqlLayer& sql, Connection database, RowChanges& changes) {
            changes.removed = KeysOfSet(sql, database, name);
            deletion = DeleteSetRows(sql, database, name);
            if (deletion.refused != SetDeletion::Refused::Nothing) return deletion.reason;
            changes.sets = true;
            return std::string();
        });
    if (refused.empty()) return 1;
    // Refused before or at the commit: nothing was written, so the clips were not deleted either.
    if (deletion.refused == SetDeletion::Refused::Nothing)
        deletion = SetDeletion{SetDeletion::Refused::Clips, refused};
    ReportDeleteFailure(app, deletion);
    return 0;
}

}  // namespace

void CreateSet(App& app) {
    const std::string name = AskNewSetName(app);
    if (name.empty()) return;
    // The unique constraint of the table refuses a name that exists already. The sets list is
    // filled again when the library tells the set is there.
    const std::string refused = app.library.ChangeRowsAndWait(
        SqlLayer::FileOf(app.state.database),
        [&name](SqlLayer& sql, Connection database, RowChanges& changes) {
            if (InsertSetRow(sql, database, name) != 1) return sql.LastMessage();
            changes.sets = true;
            return std::string();
        });
    if (!refused.empty())
        app.platform.dialogs.ShowMessage("Name Error",
                                         "Sorry, but " + name + " could not be added");
    ClearSetsSelection(app);
    ShowOutcome(app, "Action Complete");
}

void DeleteSetCommand(App& app) {
    if (app.mainWindow == nullptr) return;
    const int line = SelectedSetLine(app);
    if (line < 0) {
        ShowViewerTab(app, kSetsTab);
        RefreshIndicators(app);
        app.platform.dialogs.ShowMessage(
            names::appName, "Please select a Set to delete and click 'Delete Set' again");
        return;
    }
    const std::string name = SetNameOfLine(app, line);
    if (IsProtectedSet(app, name)) {
        app.platform.dialogs.ShowMessage(
            names::appName, "Sorry, you may not delete either the main, trash or Active set.");
        return;
    }
    if (CheckSelectedSet(app) == 0) return;
    if (app.platform.dialogs.AskYesNo(names::appName, "Are you sure you want to delete " + name) !=
        DialogAnswer::Yes)
        return;
    // Stopped first, so the deletion is not written for the other devices to follow.
    const std::string followedFolder = ForgetSynchronisedSet(app, name);
    // The clips go for good, not to the trash set. A set whose row went while its clips stayed
    // would leave clips that no list shows, so a refusal keeps the set as it was, followed too.
    if (DeleteSetOnLibrary(app, name) == 0) {
        ResumeSynchronisedSet(app, name, followedFolder);
        return;
    }
    // A target that no longer exists would send moved clips to a set nobody can open.
    if (app.state.targetOpen == 1 && app.state.targetSet == name) CloseTarget(app);
    ShowOutcome(app, "Set Deleted");
    RefreshIndicators(app);
}

}  // namespace tessaro
