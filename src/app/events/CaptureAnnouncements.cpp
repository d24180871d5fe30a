#include "app/events/CaptureAnnouncements.h"

#include "app/lifecycle/ExitRoutine.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipListing.h"
#include "ui/menus/MenuBar.h"
#include "ui/menus/Popups.h"
#include "ui/menus/TrayIcon.h"
#include "ui/menus/TrayMenu.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/viewer/Viewer.h"
#include "ui/window/Tooltips.h"
#include "ui/window/WindowFront.h"

namespace tessaro {
namespace {

// The menu bar and the popups carry the collecting item's text; the tray menu's item follows
// too (rebuilding it shows the same entries).
void RebuildCollectingItems(App& app) {
    BuildMenuBar(app);
    RebuildTrayMenu(app);
}

void OnCollectingSwitched(App& app) {
    if (app.settings.displayTooltips) {
        // The collecting button's tooltip tells the new state.
        RemoveTooltips(app);
        CreateTooltips(app);
    }
    RebuildCollectingItems(app);
    RefreshIndicators(app);
}

// Before a new text line: the viewer is emptied and the "Text" tab selected, unless a drag is
// under way or the "Clip Sets" tab shows.
void OnTextLineComing(App& app) {
    if (app.mainWindow == nullptr) return;
    ResetWebView(app);
    if (app.state.dragActive == 0 && !ViewerShows(app, kSetsTab)) ShowViewerTab(app, kTextTab);
    RefreshIndicators(app);
}

void OnEntryListed(App& app, int entry) {
    RefillClipListAfterCapture(app, entry);
}

// The captured clip is shown without going back onto the clipboard it came from.
void OnCapturedClipReady(App& app) {
    app.state.copyOnShow = 0;
    ShowClip(app);
}

void OnCapturedLineCurrent(App& app) {
    ReselectCurrentLine(app);
    RefreshIndicators(app);
    if (app.state.dragActive == 0) ShowViewerTab(app, kTextTab);
    SizeTabs(app);
}

// Only line 0 is selected and scrolled into view; the viewer stays as it is.
void OnPictureTaken(App& app) {
    RebuildTrayMenu(app);
    app.state.currentIndex = 0;
    ReselectCurrentLine(app);
}

void OnListPasteEndedByCapture(App& app) {
    // The list paste's own toggle would switch collecting off again; only list paste ends.
    EndListPaste(app.state);
    RefreshIndicators(app);
    app.state.copyOnShow = 1;
}

}  // namespace

void ConnectCaptureAnnouncements(App& app) {
    CaptureEvents* events = &app.collector.Events();
    // Each step is taken where the capture announces it, before the capture goes on.
    const auto on = [events](auto signal, auto step) {
        QObject::connect(events, signal, events, step, Qt::DirectConnection);
    };
    on(&CaptureEvents::CollectingSignChanged,
       [&app](CollectingSign sign) { ShowCollectingSign(app, sign); });
    on(&CaptureEvents::CollectingSwitched, [&app] { OnCollectingSwitched(app); });
    on(&CaptureEvents::HijackStopped, [&app] {
        RebuildCollectingItems(app);
        RefreshIndicators(app);
    });
    on(&CaptureEvents::LoopStopped, [&app] {
        RefreshIndicators(app);
        RaiseMainWindow(app);
    });
    on(&CaptureEvents::CaptureStarted, [&app] { ResetStatusValues(app); });
    on(&CaptureEvents::CaptureFinished, [&app] { ResetColumnTitles(app); });
    on(&CaptureEvents::StatusTold,
       [&app](const std::string& text, const QColor& back, const QColor& fore) {
           ShowStatusText(app, text, back, fore);
       });
    on(&CaptureEvents::ActionFailed, [&app] { ShowActionFailed(app); });
    on(&CaptureEvents::AttentionNeeded, [&app] { RaiseMainWindow(app); });
    on(&CaptureEvents::ExitAsked, [&app] { ExitProgram(app); });
    on(&CaptureEvents::ListPasteEndedByCapture, [&app] { OnListPasteEndedByCapture(app); });
    on(&CaptureEvents::TextLineComing, [&app] { OnTextLineComing(app); });
    on(&CaptureEvents::EntryListed, [&app](int, int entry) { OnEntryListed(app, entry); });
    on(&CaptureEvents::RichTextCaptured,
       [&app](const std::string& rtf) { ShowRichText(app, rtf); });
    on(&CaptureEvents::CapturedClipReady, [&app] { OnCapturedClipReady(app); });
    on(&CaptureEvents::PictureCaptured, [&app](const QImage& picture, bool storableByHand) {
        ShowCapturedPicture(app, picture, storableByHand);
    });
    on(&CaptureEvents::PictureTaken, [&app] { OnPictureTaken(app); });
    on(&CaptureEvents::CapturedLineCurrent, [&app] { OnCapturedLineCurrent(app); });
    on(&CaptureEvents::NewestClipChanged, [&app] {
        // The text panel's popup offers the clip's web source; the tray menu lists the clip.
        BuildTextPopup(app, TextPopupKind::ClipShown);
        RebuildTrayMenu(app);
    });
}

}  // namespace tessaro
