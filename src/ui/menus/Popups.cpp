#include "ui/menus/Popups.h"

#include <QMenu>

#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/lists/Guards.h"
#include "ui/menus/MenuActions.h"
#include "ui/menus/MenuBar.h"

namespace tessaro {
namespace {

void Add(App& app, QMenu& menu, const char* text, Command command) {
    AddCommand(app, menu, QString::fromUtf8(text), command);
}

}  // namespace

void BuildClipPopup(App& app) {
    MainControls* controls = ControlsOf(app);
    // Without controls there is no menu to fill, and the call does nothing.
    if (controls == nullptr) return;
    QMenu& menu = *controls->clipPopup;
    ClearMenu(menu);
    Add(app, menu, "Delete Clip(s)", Command::DeleteClips);
    Add(app, menu, "Copy Clip Source to Clipboard", Command::CopyClipSource);
    Add(app, menu, "Edit Clip Note", Command::EditClipNote);
    Add(app, menu, "Add Item to Active Clip Set", Command::AddItemToSet);
    Add(app, menu, "Display Additional Clip Information", Command::ToggleAdditionalInfo);
    // The count is tested first, so the current clip's kind is asked for only when the list holds
    // a clip. A picture adds one item to the five above, any other clip two, an empty list none.
    if (ClipCount(app) > 0) {
        if (CurrentClipIsPicture(app)) {
            Add(app, menu, "Save Image as File", Command::SaveImageAsFile);
        } else {
            Add(app, menu, "Combine Selected Clips", Command::CombineSelectedClips);
            Add(app, menu, "Print Item Text", Command::PrintItemText);
        }
    }
    // The state's text doubles as the flag, so whoever sets it must use this same constant for the
    // item to appear.
    if (app.state.sourceItemText == kOpenSourceText)
        Add(app, menu, kOpenSourceText, Command::OpenClipSource);
    // Only the value 1 counts as an open target set; the sets popup tests the same value for its
    // close item.
    if (app.state.targetOpen == 1) {
        Add(app, menu, "Move Clip(s) to selected 'Target' Set", Command::MoveToTarget);
        Add(app, menu, "Copy Clip(s) to selected 'Target' Set", Command::CopyToTarget);
    }
}

void BuildSetsPopup(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    QMenu& menu = *controls->setsPopup;
    ClearMenu(menu);
    Add(app, menu, "Open/Use as active Set", Command::OpenAsActiveSet);
    Add(app, menu, "Select as Move/Copy target Set", Command::SelectAsTarget);
    if (app.state.targetOpen == 1) Add(app, menu, "Close Target Set", Command::CloseTargetSet);
    Add(app, menu, "Delete Set", Command::DeleteSetFromPopup);
    menu.addSeparator();
    Add(app, menu, "Synchronise Set with Folder...", Command::SynchroniseSetWithFolder);
    Add(app, menu, "Stop Synchronising", Command::StopSynchronising);
}

void BuildPicturePopup(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    QMenu& menu = *controls->picturePopup;
    ClearMenu(menu);
    Add(app, menu, "Save Image in Clips List", Command::SaveImageInClipList);
    Add(app, menu, "Save Image as file", Command::SaveImageFromPopup);
}

void BuildTextPopup(App& app, TextPopupKind kind) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    QMenu& menu = *controls->textPopup;
    ClearMenu(menu);
    // The early return leaves out deleting, selecting all and saving. Both kinds send the same
    // three clipboard commands, only worded differently.
    if (kind == TextPopupKind::Initial) {
        Add(app, menu, "Cut selection from text to clipboard", Command::CutText);
        Add(app, menu, "Copy selection from text to clipboard", Command::CopyText);
        Add(app, menu, "Paste", Command::PasteText);
        menu.addSeparator();
        return;
    }
    Add(app, menu, "Cut selected text and copy it to clipboard", Command::CutText);
    Add(app, menu, "Copy selected text to clipboard", Command::CopyText);
    Add(app, menu, "Paste into 'text' tab from clipboard", Command::PasteText);
    Add(app, menu, "Delete selected text from entry", Command::DeleteSelectedText);
    Add(app, menu, "Select All text in Text Tab", Command::SelectAllText);
    menu.addSeparator();
    Add(app, menu, "Save to Database", Command::SaveToDatabase);
}

void ShowClipPopup(App& app, const QPoint& globalPosition) {
    if (MainControls* controls = ControlsOf(app)) controls->clipPopup->popup(globalPosition);
}

void ShowSetsPopup(App& app, const QPoint& globalPosition) {
    if (MainControls* controls = ControlsOf(app)) controls->setsPopup->popup(globalPosition);
}

void ShowPicturePopup(App& app, const QPoint& globalPosition) {
    if (MainControls* controls = ControlsOf(app)) controls->picturePopup->popup(globalPosition);
}

void ShowTextPopup(App& app, const QPoint& globalPosition) {
    if (MainControls* controls = ControlsOf(app)) controls->textPopup->popup(globalPosition);
}

}  // namespace tessaro
