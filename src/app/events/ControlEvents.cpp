#include "app/events/ControlEvents.h"

#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTextEdit>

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
#include "ui/controls/MainControls.h"
#include "ui/controls/StatusLine.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/Guards.h"
#include "ui/menus/TrayIcon.h"
#include "ui/viewer/AdditionalInfo.h"
#include "ui/viewer/SelectedClip.h"

namespace tessaro {
namespace {

bool LineIsPicture(App& app, MainControls& controls, int line) {
    const int entry = controls.clipModel->LineData(line);
    return entry >= 0 && entry < static_cast<int>(app.clips.entries.size()) &&
           app.clips.entries[static_cast<std::size_t>(entry)].imageFlag() == "Y";
}

void ClipToClipboard(App& app) {
    app.state.combineMode = 0;
    if (RequireClips(app) == 0) return;
    ShowCurrentClip(app);
    MoveClipToTop(app);
}

// "'Set' Actions" flips between the "Clip Sets" tab and the tab of the current clip.
void SetActions(App& app, MainControls& controls) {
    AppState& state = app.state;
    state.combineMode = 0;
    QTabWidget& panel = *controls.viewerPanel;
    if (panel.currentIndex() == kSetsTab) {
        ShowActiveSetStatus(app);
        if (state.dragActive != 1) {
            const int line = controls.clipList->CurrentLine();
            if (line < 0) {
                panel.setCurrentIndex(kTextTab);
            } else if (LineIsPicture(app, controls, line)) {
                panel.setCurrentIndex(kImageTab);
                controls.textEditor->clear();
            } else {
                panel.setCurrentIndex(kTextTab);
                controls.pictureBox->clear();
            }
        }
        SizeTabs(app);
    } else {
        panel.setCurrentIndex(kSetsTab);
    }
    if (panel.currentIndex() == kSetsTab)
        DrawButton(app, ButtonId::SetActions, "Clip Content", ButtonScheme::Available);
    else
        DrawButton(app, ButtonId::SetActions, app.captions[ButtonId::SetActions],
                   ButtonScheme::SetAction);
    SizeTabs(app);
}

void CombineCaptures(App& app, MainControls& controls) {
    AppState& state = app.state;
    if (state.combineMode != 0) {
        controls.tray->SetPicture(TrayPicture::Normal);
        state.combineMode = 0;
    } else {
        // The combined clip is the newest line: every clip copied before must have its own.
        app.pipeline.SettleStores();
        state.combineMode = 1;
        controls.tray->SetPicture(TrayPicture::Combining);
        // Only the flag: the viewer chain is not joined again here.
        state.collecting = 1;
        app.collecting.PublishReadPermissions();
        EndListPaste(state);
    }
    app.capture.combinedText.clear();
    RefreshIndicators(app);
}

void ClipCommandButton(App& app, MainControls& controls, ButtonId id) {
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
                controls.textEditor->moveCursor(QTextCursor::Start);
                SearchAllClips(app);
                OpenFindDialog(app, FindReplaceDialog::Mode::Find);
            }
            break;
        case ButtonId::EditNote:
            state.combineMode = 0;
            if (RequireClips(app) == 1) {
                state.currentIndex = controls.clipList->CurrentLine();
                EditNote(app);
                if (state.openUrlPressed == 1) OpenSourceOfCurrentLine(app, kNotAUrlFromNote);
            }
            break;
        default:
            break;
    }
}

// "Find" is a text tool: only while the "Text" tab shows a text clip.
void FindButton(App& app, MainControls& controls) {
    app.state.combineMode = 0;
    if (controls.viewerPanel->currentIndex() != kTextTab || RequireTextClip(app) == 0) return;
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

void RunButton(App& app, MainControls& controls, ButtonId id) {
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
            SetActions(app, controls);
            break;
        case ButtonId::CombineCaptures:
            CombineCaptures(app, controls);
            break;
        case ButtonId::ListPaste:
            app.state.combineMode = 0;
            ToggleListPaste(app);
            break;
        case ButtonId::SaveImage:
            SavePictureOfCurrentClip(app);
            break;
        case ButtonId::AddItem:
            AddItemClicked(app, controls);
            break;
        case ButtonId::AdditionalInfo:
            app.state.combineMode = 0;
            ToggleAdditionalInfo(app);
            break;
        case ButtonId::Find:
            FindButton(app, controls);
            break;
        case ButtonId::SelectAll:
        case ButtonId::Cut:
        case ButtonId::Copy:
        case ButtonId::Paste:
        case ButtonId::Delete:
        case ButtonId::ReplaceClip:
            TextToolClicked(app, controls, id);
            break;
        case ButtonId::MoveToTrash:
        case ButtonId::CombineSelected:
        case ButtonId::SearchClips:
        case ButtonId::EditNote:
            ClipCommandButton(app, controls, id);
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
    if (MainControls* controls = ControlsOf(app)) RunButton(app, *controls, id);
    ResetStatusValues(app);
}

void HelpButtonClicked(App& app) {
    ShowHelp(app);
    ResetStatusValues(app);
}

void CollectingButtonClicked(App& app) {
    app.state.combineMode = 0;
    app.collecting.ToggleCollecting();
    ResetStatusValues(app);
}

void PictureBoxRightClicked(App& app, const QPoint& globalPosition) {
    app.state.combineMode = 0;
    if (MainControls* controls = ControlsOf(app)) controls->picturePopup->popup(globalPosition);
    ResetStatusValues(app);
}

void TextEditorRightClicked(App& app, const QPoint& globalPosition) {
    if (MainControls* controls = ControlsOf(app)) controls->textPopup->popup(globalPosition);
    ResetStatusValues(app);
}

}  // namespace tessaro
