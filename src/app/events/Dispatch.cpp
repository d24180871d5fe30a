/*
 * Maps each command number to the action that carries it out, for menus, the tray and the keyboard
 * alike. Dispatch calls Run, which first picks out the tray's clip commands by their number range
 * and then switches on the rest. Editor and clip commands go on to EditorCommand and ClipCommand,
 * which end combining and check for a suitable clip where needed; whatever Run does not name falls
 * to SetOrDatabaseCommand. Once Run is back, the status values are reset.
 */
#include "app/events/Dispatch.h"

#include "actions/clips/ClipNotes.h"
#include "actions/clips/CombineClips.h"
#include "actions/clips/MoveToTop.h"
#include "actions/clips/PictureCommands.h"
#include "actions/clips/SourceLinks.h"
#include "actions/clips/Transfers.h"
#include "actions/filesout/ExportSet.h"
#include "actions/filesout/ExternalEditor.h"
#include "actions/filesout/PrintText.h"
#include "actions/legacy/LegacyImport.h"
#include "actions/menus/MenuCommands.h"
#include "actions/search/SearchClips.h"
#include "actions/sets/SetChoice.h"
#include "actions/sets/SetEditing.h"
#include "actions/sets/SetSyncCommands.h"
#include "actions/textpanel/EditorCommands.h"
#include "app/events/OptionsEvents.h"
#include "app/events/SearchEvents.h"
#include "app/events/TrayEvents.h"
#include "app/lifecycle/ClipTables.h"
#include "app/lifecycle/ExitRoutine.h"
#include "app/maintenance/AlternateDatabase.h"
#include "app/maintenance/DatabaseBackup.h"
#include "app/maintenance/DatabaseRestore.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipListing.h"
#include "ui/lists/Guards.h"
#include "ui/viewer/AdditionalInfo.h"
#include "ui/viewer/TextPanelContent.h"
#include "ui/window/WindowRefresh.h"

namespace tessaro {
namespace {

// The tray's clip commands must have consecutive numbers in Command, from TrayClip0 up to
// TrayClip7. Run tests only these two ends and takes the clip's position as the distance from the
// first, so TrayClip0 gives 0 and TrayClip7 gives 7.
constexpr int kFirstTrayClip = static_cast<int>(Command::TrayClip0);
constexpr int kLastTrayClip = static_cast<int>(Command::TrayClip7);

// The commands on the text editor's content, after their guard.
void EditorCommand(App& app, Command command) {
    // The mode is cleared before the guard, so combining ends even when there is no text clip and
    // the command itself is refused.
    app.state.combineMode = 0;
    if (RequireTextClip(app) == 0) return;
    switch (command) {
        case Command::CutText:
            CutEditorSelection(app);
            break;
        case Command::CopyText:
            CopyEditorSelection(app);
            break;
        case Command::PasteText:
            PasteIntoEditor(app);
            break;
        case Command::SelectAllText:
            SelectAllInEditor(app);
            break;
        case Command::DeleteSelectedText:
            DeleteEditorSelection(app);
            break;
        case Command::SearchText:
            // The caret is moved before FindInText runs. The window's "Find" button calls
            // FindInText without this step, so the two ways in are not interchangeable.
            MoveTextPanelCaretToStart(app);
            FindInText(app);
            OpenFindDialog(app, FindReplaceDialog::Mode::Find);
            break;
        case Command::FindAndReplace:
            FindAndReplace(app);
            // Find and replace share one dialog call; the mode passed here is what tells them
            // apart.
            OpenFindDialog(app, FindReplaceDialog::Mode::Replace);
            break;
        case Command::PrintItemText:
            PrintCurrentText(app);
            break;
        default:
            break;
    }
}

// The commands on the selected clips or the current line.
void ClipCommand(App& app, Command command) {
    // The guard differs by command, so it stands in the single cases and not at the top: deleting,
    // editing a note and opening a source ask RequireClips here, while the other cases call their
    // action directly.
    AppState& state = app.state;
    state.combineMode = 0;
    switch (command) {
        case Command::DeleteClips:
            if (RequireClips(app) == 1) StartTransfer(app, kTrashMode);
            break;
        case Command::MoveToTarget:
            StartTransfer(app, kMoveMode);
            break;
        case Command::CopyToTarget:
            StartTransfer(app, kDuplicateMode);
            break;
        case Command::CombineSelectedClips:
            CombineSelected(app);
            break;
        case Command::EditClipNote:
            if (RequireClips(app) == 1) {
                // A command can come from the tray without a main window. There is then no list to
                // ask for its line, and the note is edited with the currentIndex already stored.
                if (app.mainWindow != nullptr) state.currentIndex = CurrentClipLine(app);
                EditNote(app);
            }
            break;
        case Command::OpenClipSource:
            if (RequireClips(app) == 1) OpenSourceOfCurrentLine(app, kNotAUrl);
            break;
        case Command::SearchAllClips:
            SearchAllClips(app);
            OpenFindDialog(app, FindReplaceDialog::Mode::Find);
            break;
        default:
            break;
    }
}

// The commands on sets and on the database file.
void SetOrDatabaseCommand(App& app, Command command) {
    // Run sends every command it does not name here, so combining ends for all of those, even for
    // one that reaches the default below and does nothing else.
    app.state.combineMode = 0;
    switch (command) {
        case Command::CreateNewSet:
            CreateSet(app);
            break;
        case Command::ChangeActiveSet:
            ChangeActiveSetCommand(app);
            break;
        case Command::OpenTargetSet:
            TargetCommand(app);
            break;
        case Command::OpenAsActiveSet:
            OpenActiveSet(app);
            // The indicators are redrawn here, after OpenActiveSet has returned, so they are drawn
            // from the state it leaves behind.
            RefreshIndicators(app);
            break;
        case Command::SelectAsTarget:
            ChooseTarget(app);
            break;
        case Command::CloseTargetSet:
            CloseTarget(app);
            break;
        case Command::DeleteSet:
        // The popup has its own command number for deleting a set, but both numbers run the same
        // action.
        case Command::DeleteSetFromPopup:
            DeleteSetCommand(app);
            break;
        case Command::SynchroniseSetWithFolder:
            SynchroniseSetWithFolder(app);
            break;
        case Command::StopSynchronising:
            StopSynchronising(app);
            break;
        case Command::RefreshClipList:
            CreateTables(app);
            ResetColumnTitles(app);
            break;
        case Command::BackupDatabase:
            BackupDatabase(app);
            break;
        case Command::RestoreDatabase:
            RestoreBackup(app);
            break;
        case Command::ReplaceDatabase:
            RestorePriorDatabase(app);
            break;
        case Command::OpenAlternateDatabase:
            UseAlternateDatabase(app);
            break;
        case Command::ImportLegacySets:
            ImportLegacySets(app);
            break;
        case Command::SelectOptions:
            OpenOptionsWindow(app);
            break;
        default:
            break;
    }
}

// `flag` points to the field of app.state that asks for extra work at exit, or is null for a plain
// exit. It is set before RequestQuit, so whatever that call starts already finds it at 1.
void Quit(App& app, int* flag) {
    if (flag != nullptr) *flag = 1;
    RequestQuit(app);
}

void Run(App& app, Command command) {
    const int number = static_cast<int>(command);
    // The range is handled ahead of the switch, which therefore needs no case for the single tray
    // clips. These commands leave combineMode as it is here.
    if (number >= kFirstTrayClip && number <= kLastTrayClip) {
        MoveTrayClipToTop(app, number - kFirstTrayClip);
        return;
    }
    AppState& state = app.state;
    switch (command) {
        case Command::ExitNormally:
        case Command::ExitFromTray:
            Quit(app, nullptr);
            break;
        case Command::ExitAndEmptyTrash:
            Quit(app, &state.emptyTrashOnExit);
            break;
        case Command::CompressAndExit:
            Quit(app, &state.compressOnExit);
            break;
        case Command::SaveToDatabase:
            state.combineMode = 0;
            break;
        case Command::CutText:
        case Command::CopyText:
        case Command::PasteText:
        case Command::SelectAllText:
        case Command::DeleteSelectedText:
        case Command::SearchText:
        case Command::FindAndReplace:
        case Command::PrintItemText:
            // A command of this group needs a case here and another in EditorCommand. Left out
            // here, it would fall to SetOrDatabaseCommand and do nothing but end combining; left
            // out there, it would stop at the default after the guard. The clip commands below
            // work the same way.
            EditorCommand(app, command);
            break;
        case Command::DeleteClips:
        case Command::MoveToTarget:
        case Command::CopyToTarget:
        case Command::CombineSelectedClips:
        case Command::EditClipNote:
        case Command::OpenClipSource:
        case Command::SearchAllClips:
            ClipCommand(app, command);
            break;
        case Command::SaveImageAsFile:
            // The four picture commands are passed straight on, with neither a reset of
            // combineMode nor a guard at this level.
            SavePictureOfCurrentClip(app);
            break;
        case Command::AddItemToSet:
            AddPictureItem(app);
            break;
        case Command::SaveImageFromPopup:
            SavePictureFromPopup(app);
            break;
        case Command::SaveImageInClipList:
            SavePictureInClipList(app);
            break;
        case Command::SaveSetAsTextFile:
            state.combineMode = 0;
            ExportActiveSet(app);
            break;
        case Command::EditWithExternalEditor:
            EditInExternalEditor(app);
            break;
        case Command::CopyClipSource:
            CopyClipSource(app);
            break;
        case Command::AddSequenceNumbers:
        case Command::RemoveSequenceNumbers:
            // Adding and removing share one function; the comparison gives true for removal and
            // false for adding.
            SequenceNotesCommand(app, command == Command::RemoveSequenceNumbers);
            break;
        case Command::ToggleAdditionalInfo:
            state.combineMode = 0;
            ToggleAdditionalInfo(app);
            break;
        case Command::OpenHomePage:
            OpenHomePage(app);
            break;
        case Command::RepairClipboardChain:
            state.combineMode = 0;
            app.collector.Monitor().RepairViewerChain();
            break;
        case Command::AboutTessaro:
            ShowAbout(app);
            break;
        case Command::ShowHelp:
            ShowHelp(app);
            break;
        case Command::ToggleTooltips:
            ToggleTooltipsSetting(app);
            break;
        case Command::CheckForNewVersion:
            CheckForNewVersion(app);
            break;
        case Command::ShowWindow:
            ShowWindowFromTray(app);
            break;
        case Command::ToggleCollecting:
            ToggleCollectingFromMenu(app);
            break;
        case Command::LineUp:
            LineUp(app);
            break;
        case Command::LineDown:
            LineDown(app);
            break;
        case Command::DeleteKey:
            DeleteKey(app);
            break;
        default:
            // A new set or database command needs a case only in SetOrDatabaseCommand, since this
            // default already passes it on.
            SetOrDatabaseCommand(app, command);
            break;
    }
}

}  // namespace

void Dispatch(App& app, Command command) {
    Run(app, command);
    // The reset stands here and not in Run, so it also follows the early return for the tray's
    // clips.
    ResetStatusValues(app);
}

}  // namespace tessaro
