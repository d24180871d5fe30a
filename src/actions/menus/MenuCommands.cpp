/*
 * Carries out menu and key commands by changing the shared state or settings first and then
 * calling the list, viewer, clipboard and indicator helpers, which are handed only `app` and find
 * the new values there. Commands that act on clips end combining before anything else. The arrow
 * keys and Delete offer the key to the text panel and touch the list only when the panel does not
 * take it.
 */
#include "actions/menus/MenuCommands.h"

#include "actions/clips/ClipNotes.h"
#include "actions/clips/SourceLinks.h"
#include "actions/clips/Transfers.h"
#include "base/FixedNames.h"
#include "base/TextCut.h"
#include "capture/ClipboardSession.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipLines.h"
#include "ui/lists/ClipListing.h"
#include "ui/lists/Guards.h"
#include "ui/menus/MenuBar.h"
#include "ui/menus/TrayIcon.h"
#include "ui/menus/TrayMenu.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/viewer/TextPanelContent.h"
#include "ui/viewer/WebPages.h"
#include "ui/window/Tooltips.h"

namespace tessaro {
namespace {

// The arrows move the current line and the selection together, as in any list: the line left
// behind is no longer selected, so a following Delete or Move acts on the new line alone.
void MoveSelectionToCurrentLine(App& app) {
    // `currentIndex` must already hold the new line: both arrow commands set it just before
    // calling this.
    ClearClipLineSelection(app);
    ShowLineAt(app);
}

void ShowHelpTab(App& app) {
    ShowViewerTab(app, kHelpTab);
}

}  // namespace

void LineUp(App& app) {
    app.state.combineMode = 0;
    if (RequireClips(app) == 0 || PassKeyToTextPanel(app, Qt::Key_Up)) return;
    app.state.captureSuppressed = 1;
    const int line = CurrentClipLine(app);
    if (line > 0) {
        app.state.currentIndex = line - 1;
        MoveSelectionToCurrentLine(app);
    }
    // Reached whether or not the line moved. The early return comes before the flag is set, so no
    // path leaves capture suppressed.
    app.state.captureSuppressed = 0;
}

void LineDown(App& app) {
    app.state.combineMode = 0;
    const int line = CurrentClipLine(app);
    if (RequireClips(app) == 0 || line < 0 || PassKeyToTextPanel(app, Qt::Key_Down)) return;
    app.state.captureSuppressed = 1;
    // With 5 clips the last line is 4: from 3 the step goes to 4, while at 4 the test 4 < 4 fails
    // and the line stays.
    if (line < ClipCount(app) - 1) {
        app.state.currentIndex = line + 1;
        MoveSelectionToCurrentLine(app);
    }
    app.state.captureSuppressed = 0;
}

void DeleteKey(App& app) {
    app.state.combineMode = 0;
    if (PassKeyToTextPanel(app, Qt::Key_Delete)) return;
    app.state.currentIndex = CurrentClipLine(app);
    StartTransfer(app, kTrashMode);
}

void CopyClipSource(App& app) {
    app.state.combineMode = 0;
    if (RequireClips(app) == 0 || app.mainWindow == nullptr) return;
    app.state.currentIndex = CurrentClipLine(app);
    const std::string source = ClipLineText(app, app.state.currentIndex, 1);
    ShowTextSelected(app, source);
    PutOnlyTextOnClipboard(app.platform.clipboardWriter, app.capture, source);
}

void ToggleCollectingFromMenu(App& app) {
    // Toggled before the rebuilds below, so that the menu bar, indicators and tray menu are made
    // from the new collecting state.
    app.collector.Monitor().ToggleCollecting();
    if (app.state.combineMode == 1) ShowCollectingSign(app, CollectingSign::Combining);
    BuildMenuBar(app);
    RefreshIndicators(app);
    RebuildTrayMenu(app);
}

void ToggleTooltipsSetting(App& app) {
    // Changes the setting in memory only; the settings file is not written here.
    app.settings.displayTooltips = !app.settings.displayTooltips;
    if (app.settings.displayTooltips)
        CreateTooltips(app);
    else
        RemoveTooltips(app);
}

void OpenHomePage(App& app) {
    OpenWebAddress(app, std::string(names::vendorSite) + "index.htm");
}

void CheckForNewVersion(App& app) {
    OpenWebAddress(app, std::string(names::vendorSite) + "ckupdate.htm?" + names::appVersion);
    ShowHelpTab(app);
}

void ShowAbout(App& app) {
    ShowAboutPage(app);
    ShowHelpTab(app);
    RefreshIndicators(app);
}

void ShowHelp(App& app) {
    ShowHelpPage(app);
    ShowHelpTab(app);
}

void SequenceNotesCommand(App& app, bool remove) {
    app.state.combineMode = 0;
    // An empty list ends the command here, before the status text could report a change that did
    // not happen.
    if (RequireClips(app) == 0) return;
    SequenceNotes(app, remove);
    ShowStatusText(app, remove ? "Cleared" : "Sequenced", palette::colourCyan,
                   palette::colourBlack);
    ResetColumnTitles(app);
}

}  // namespace tessaro
