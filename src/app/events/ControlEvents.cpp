/*
 * Carries out clicks on the main window's buttons and right clicks on its picture box and text
 * editor. ButtonClicked passes the id to RunButton, which calls the action itself or hands a group
 * of related ids to ClipCommandButton or SetButton. The handlers share app.state: many commands
 * first set combineMode to 0, so starting them ends the combining of captures, and CombineCaptures
 * is where the mode is switched on. Each public handler ends by resetting the status values, after
 * its action has run.
 */
#include "app/events/ControlEvents.h"

#include "actions/clips/ClipNotes.h"
#include "actions/clips/CombineClips.h"
#include "actions/clips/MoveToTop.h"
#include "actions/clips/PictureCommands.h"
#include "actions/clips/SourceLinks.h"
#include "actions/clips/Transfers.h"
#include "actions/listpaste/ListPaste.h"
#include "actions/menus/MenuCommands.h"
#include "actions/search/SearchClips.h"
#include "actions/sets/SetChoice.h"
#include "actions/sets/SetEditing.h"
#include "actions/textpanel/TextButtons.h"
#include "app/events/SearchEvents.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/Guards.h"
#include "ui/menus/Popups.h"
#include "ui/menus/TrayIcon.h"
#include "ui/viewer/AdditionalInfo.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/viewer/TextPanelContent.h"
#include "ui/viewer/Viewer.h"

namespace tessaro {
namespace {

// The entry index is checked against both ends of the entries, so a line without a valid entry
// counts as not a picture instead of reading outside the vector.
bool LineIsPicture(App& app, int line) {
    const int entry = EntryOfClipLine(app, line);
    return entry >= 0 && entry < static_cast<int>(app.clips.entries.size()) &&
           app.clips.entries[static_cast<std::size_t>(entry)].imageFlag() == "Y";
}

void ClipToClipboard(App& app) {
    app.state.combineMode = 0;
    // Combining has already ended at this point, even if there turn out to be no clips and the
    // rest is skipped.
    if (RequireClips(app) == 0) return;
    ShowCurrentClip(app);
    MoveClipToTop(app);
}

// "'Set' Actions" flips between the "Clip Sets" tab and the tab of the current clip.
void SetActions(App& app) {
    AppState& state = app.state;
    state.combineMode = 0;
    if (ViewerShows(app, kSetsTab)) {
        ShowActiveSetStatus(app);
        // While a drag is under way the tab stays as it is; only the status and the tab sizes are
        // brought up to date.
        if (state.dragActive != 1) {
            const int line = CurrentClipLine(app);
            // With no current line there is no clip whose kind could choose the tab, so the text
            // tab is taken and neither panel is cleared.
            if (line < 0) {
                ShowViewerTab(app, kTextTab);
            } else if (LineIsPicture(app, line)) {
                // The panel of the other kind is cleared in both branches, so it keeps no content
                // from an earlier clip.
                ShowViewerTab(app, kImageTab);
                ClearTextPanel(app);
            } else {
                ShowViewerTab(app, kTextTab);
                ClearPictureBox(app);
            }
        }
        SizeTabs(app);
    } else {
        ShowViewerTab(app, kSetsTab);
    }
    // The tab is asked for again because the branch above may not have left it. For example, with
    // dragActive at 1 the "Clip Sets" tab still shows, and the button must go on offering "Clip
    // Content".
    if (ViewerShows(app, kSetsTab))
        DrawButton(app, ButtonId::SetActions, "Clip Content", ButtonScheme::Available);
    else
        DrawButton(app, ButtonId::SetActions, app.captions[ButtonId::SetActions],
                   ButtonScheme::SetAction);
    SizeTabs(app);
}

// Switches combining on or off by the present value of combineMode. Both ways end by clearing
// combinedText, so text gathered in one run does not carry over into the next.
void CombineCaptures(App& app) {
    AppState& state = app.state;
    if (state.combineMode != 0) {
        ShowTrayPicture(app, TrayPicture::Normal);
        state.combineMode = 0;
    } else {
        // The combined clip is the newest line: every clip copied before must have its own.
        app.collector.Pipeline().SettleStores();
        state.combineMode = 1;
        ShowCollectingSign(app, CollectingSign::Combining);
        // Only the flag: the viewer chain is not joined again here.
        state.collecting = 1;
        // The collecting flag was set directly above, without ToggleCollecting, so the permissions
        // are published here as a step of their own, after the flag has its new value.
        app.collector.Monitor().PublishReadPermissions();
        // List paste and combining exclude each other: this ends list paste, and the list paste
        // button sets combineMode to 0 before it toggles.
        EndListPaste(state);
    }
    app.capture.combinedText.clear();
    RefreshIndicators(app);
}

void ClipCommandButton(App& app, ButtonId id) {
    AppState& state = app.state;
    switch (id) {
        case ButtonId::MoveToTrash:
            state.combineMode = 0;
            if (RequireClips(app) == 1) MoveSelectedToTrash(app);
            break;
        case ButtonId::CombineSelected:
            CombineSelected(app);
            break;
        case ButtonId::SearchClips:
            state.combineMode = 0;
            if (RequireClips(app) == 1) {
                MoveTextPanelCaretToStart(app);
                SearchAllClips(app);
                OpenFindDialog(app, FindReplaceDialog::Mode::Find);
            }
            break;
        case ButtonId::EditNote:
            state.combineMode = 0;
            if (RequireClips(app) == 1) {
                // EditNote gets no line number, so the list's current line is stored in the state
                // before the call.
                state.currentIndex = CurrentClipLine(app);
                EditNote(app);
                // The flag is read after EditNote has returned; at 1 the source of the same line
                // is opened, with a different message choice from the menu command's kNotAUrl.
                if (state.openUrlPressed == 1) OpenSourceOfCurrentLine(app, kNotAUrlFromNote);
            }
            break;
        default:
            break;
    }
}

// "Find" is a text tool: only while the "Text" tab shows a text clip.
void FindButton(App& app) {
    app.state.combineMode = 0;
    // The tab is tested first, so RequireTextClip is not called at all while another tab shows.
    if (!ViewerShows(app, kTextTab) || RequireTextClip(app) == 0) return;
    FindInText(app);
    OpenFindDialog(app, FindReplaceDialog::Mode::Find);
}

void SetButton(App& app, ButtonId id) {
    app.state.combineMode = 0;
    switch (id) {
        case ButtonId::ChangeActiveSet:
            ChangeActiveSetCommand(app);
            break;
        case ButtonId::CreateNewSet:
            CreateSet(app);
            RefreshIndicators(app);
            break;
        case ButtonId::OpenTargetSet:
            TargetCommand(app);
            break;
        case ButtonId::DeleteSet:
            DeleteSetCommand(app);
            break;
        default:
            break;
    }
}

// There is no default case: an id without a case does nothing here, and a compiler that warns
// about incomplete switches can point it out.
void RunButton(App& app, ButtonId id) {
    switch (id) {
        case ButtonId::ClipToClipboard:
            ClipToClipboard(app);
            break;
        case ButtonId::MoveToTarget:
            TransferToTarget(app, kMoveMode);
            break;
        case ButtonId::DupInTarget:
            TransferToTarget(app, kDuplicateMode);
            break;
        case ButtonId::SetActions:
            SetActions(app);
            break;
        case ButtonId::CombineCaptures:
            CombineCaptures(app);
            break;
        case ButtonId::ListPaste:
            app.state.combineMode = 0;
            ToggleListPaste(app);
            break;
        case ButtonId::SaveImage:
            SavePictureOfCurrentClip(app);
            break;
        case ButtonId::AddItem:
            AddItemClicked(app);
            break;
        case ButtonId::AdditionalInfo:
            app.state.combineMode = 0;
            ToggleAdditionalInfo(app);
            break;
        case ButtonId::Find:
            FindButton(app);
            break;
        case ButtonId::SelectAll:
        case ButtonId::Cut:
        case ButtonId::Copy:
        case ButtonId::Paste:
        case ButtonId::Delete:
        case ButtonId::ReplaceClip:
            TextToolClicked(app, id);
            break;
        case ButtonId::MoveToTrash:
        case ButtonId::CombineSelected:
        case ButtonId::SearchClips:
        case ButtonId::EditNote:
            // An id of this group needs a case both here and in ClipCommandButton, whose default
            // ignores ids it does not know. The same holds for SetButton below.
            ClipCommandButton(app, id);
            break;
        case ButtonId::ChangeActiveSet:
        case ButtonId::CreateNewSet:
        case ButtonId::OpenTargetSet:
        case ButtonId::DeleteSet:
            SetButton(app, id);
            break;
    }
}

}  // namespace

void ButtonClicked(App& app, ButtonId id) {
    // Without a main window the command is dropped, but the status values are still reset.
    if (app.mainWindow != nullptr) RunButton(app, id);
    ResetStatusValues(app);
}

void HelpButtonClicked(App& app) {
    ShowHelp(app);
    ResetStatusValues(app);
}

void CollectingButtonClicked(App& app) {
    app.state.combineMode = 0;
    app.collector.Monitor().ToggleCollecting();
    ResetStatusValues(app);
}

void PictureBoxRightClicked(App& app, const QPoint& globalPosition) {
    app.state.combineMode = 0;
    ShowPicturePopup(app, globalPosition);
    ResetStatusValues(app);
}

void TextEditorRightClicked(App& app, const QPoint& globalPosition) {
    // Unlike the picture box's popup, opening this one does not reset combineMode here.
    ShowTextPopup(app, globalPosition);
    ResetStatusValues(app);
}

}  // namespace tessaro
