#include "app/AppCaptureHost.h"

#include <QApplication>
#include <QTabWidget>

#include "app/lifecycle/ExitRoutine.h"
#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/controls/StatusLine.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipListModel.h"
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

// A null `tooltip` leaves the tray's present tooltip in place and changes the picture alone.
void SetTray(App& app, TrayPicture picture, const QString* tooltip) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    controls->tray->SetPicture(picture);
    if (tooltip != nullptr) controls->tray->SetTooltip(*tooltip);
}

}  // namespace

AppCaptureHost::AppCaptureHost(App& app) : app_(app) {}
AppCaptureHost::~AppCaptureHost() = default;

void AppCaptureHost::ShowTrayWaiting() {
    const QString tooltip = WaitingTooltip();
    SetTray(app_, TrayPicture::Normal, &tooltip);
}

void AppCaptureHost::ShowTrayNewClip() {
    const QString tooltip = QStringLiteral("Tessaro\u2122 Active");
    SetTray(app_, TrayPicture::NewClip, &tooltip);
}

// Changes the picture only; the tooltip set by an earlier call stays.
void AppCaptureHost::ShowTrayCombining() {
    SetTray(app_, TrayPicture::Combining, nullptr);
}

void AppCaptureHost::ShowTrayNotActive() {
    const QString tooltip = QStringLiteral("Tessaro Not Active");
    SetTray(app_, TrayPicture::Off, &tooltip);
}

void AppCaptureHost::RebuildTrayMenu() {
    tessaro::RebuildTrayMenu(app_);
}

void AppCaptureHost::RebuildMenus() {
    BuildMenuBar(app_);
    // The tray menu's collecting item follows too (rebuilding it shows the same entries).
    tessaro::RebuildTrayMenu(app_);
}

// Removal comes first, so the new tooltips do not join the old ones.
void AppCaptureHost::RecreateCollectingTooltip() {
    RemoveTooltips(app_);
    CreateTooltips(app_);
}

void AppCaptureHost::RefreshIndicators() {
    tessaro::RefreshIndicators(app_);
}

void AppCaptureHost::ShowStatusText(const std::string& text, const QColor& back,
                                    const QColor& fore) {
    tessaro::ShowStatusText(app_, text, back, fore);
}

void AppCaptureHost::ShowActionFailed() {
    tessaro::ShowActionFailed(app_);
}

void AppCaptureHost::ResetStatusValues() {
    tessaro::ResetStatusValues(app_);
}

void AppCaptureHost::RaiseWindow() {
    RaiseMainWindow(app_);
}

// False while there is no window, so a capture during start or exit counts as one from another
// program.
bool AppCaptureHost::MainWindowIsForeground() {
    QWidget* window = app_.mainWindow.get();
    return window != nullptr && window->isActiveWindow();
}

// 0 stands for no window. In Qt, `winId` creates the native window if it does not exist yet.
WindowId AppCaptureHost::MainWindowId() {
    QWidget* window = app_.mainWindow.get();
    return window != nullptr ? static_cast<WindowId>(window->winId()) : 0;
}

void AppCaptureHost::ExitProgram() {
    tessaro::ExitProgram(app_);
}

void AppCaptureHost::ClearViewerForCapture() {
    MainControls* controls = ControlsOf(app_);
    if (controls == nullptr) return;
    ResetWebView(app_);
    // The text tab comes up unless a drag is under way or the sets tab is showing, since a change
    // of tab would disturb either.
    if (app_.state.dragActive == 0 && controls->viewerPanel->currentIndex() != kSetsTab)
        controls->viewerPanel->setCurrentIndex(kTextTab);
    tessaro::RefreshIndicators(app_);
}

// The first argument, the row, is not used: the whole list is refilled and `entry` is handed on to
// the model.
void AppCaptureHost::ShowNewEntryLine(int, int entry) {
    MainControls* controls = ControlsOf(app_);
    if (controls == nullptr) return;
    // The lines follow the entries in their natural order again (a capture ends any sorting).
    controls->clipModel->RefillAfterCapture(
        LineWidths{app_.state.lineWidthBase, app_.state.lineWidthMax}, 81, entry);
}

void AppCaptureHost::ShowCapturedRichText(const std::string& rtf) {
    ShowRichText(app_, rtf);
}

// The flag is cleared before the clip is shown and is not set back here;
// `EndListPasteKeepCollecting` sets it to 1.
void AppCaptureHost::ShowCurrentClipWithoutCopy() {
    app_.state.copyOnShow = 0;
    ShowClip(app_);
}

// Unlike `ClearViewerForCapture`, this leaves the sets tab too; only a drag keeps the present tab.
void AppCaptureHost::SelectCapturedLine() {
    ReselectCurrentLine(app_);
    tessaro::RefreshIndicators(app_);
    MainControls* controls = ControlsOf(app_);
    if (controls != nullptr && app_.state.dragActive == 0)
        controls->viewerPanel->setCurrentIndex(kTextTab);
    SizeTabs(app_);
}

void AppCaptureHost::ShowCapturedPicture(const QImage& picture, bool canBeStoredByHand) {
    tessaro::ShowCapturedPicture(app_, picture, canBeStoredByHand);
}

// The index is set first because the reselection takes its line from the state.
void AppCaptureHost::SelectFirstLine() {
    app_.state.currentIndex = 0;
    ReselectCurrentLine(app_);
}

void AppCaptureHost::PlayCaptureSound() {
    app_.platform.sound.Play("qrc:/tessaro/capture.wav");
}

void AppCaptureHost::ResetColumnTitles() {
    tessaro::ResetColumnTitles(app_);
}

void AppCaptureHost::EndListPasteKeepCollecting() {
    // The list paste's own toggle would switch collecting off again; only list paste ends.
    EndListPaste(app_.state);
    // Refreshed after list paste has ended, so the indicators are drawn from the new state.
    tessaro::RefreshIndicators(app_);
    app_.state.copyOnShow = 1;
}

void AppCaptureHost::RebuildTextPopup() {
    BuildTextPopup(app_, TextPopupKind::ClipShown);
}

}  // namespace tessaro
