/*
 * Left clicks pass through a single-shot timer: a click starts it, its timeout shows the clip, and
 * a double-click that comes while it still runs stops it and copies the clip to the top instead.
 * Right clicks skip the timer and work on the list's current line at once.
 */
#include "app/events/ClipListClicks.h"

#include "actions/clips/MoveToTop.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/Guards.h"
#include "ui/menus/MenuBar.h"
#include "ui/menus/Popups.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/window/MainWindow.h"

namespace tessaro {

void CopyCurrentLineToTop(App& app) {
    ShowClickedClip(app);
    MoveClipToTop(app);
    ResetStatusValues(app);
}

// The window is the QObject parent and deletes this object, so `app_` has to outlive the window.
ClipListClicks::ClipListClicks(App& app, MainWindow& window) : QObject(&window), app_(app) {
    pendingClick_.setSingleShot(true);
    connect(&pendingClick_, &QTimer::timeout, this, &ClipListClicks::ShowSingleClick);
    connect(&window, &MainWindow::ClipListClicked, this, &ClipListClicks::Clicked);
    connect(&window, &MainWindow::ClipListDoubleClicked, this, &ClipListClicks::DoubleClicked);
    connect(&window, &MainWindow::ClipListRightClicked, this, &ClipListClicks::RightClicked);
}

void ClipListClicks::Clicked() {
    // Starting a running timer restarts it, so the wait counts from the latest click.
    pendingClick_.start(app_.state.doubleClickWindow);
}

void ClipListClicks::DoubleClicked() {
    // The second click of a pair that came after the wait was already shown as a single click.
    if (!pendingClick_.isActive()) return;
    pendingClick_.stop();
    CopyCurrentLineToTop(app_);
}

void ClipListClicks::ShowSingleClick() {
    ShowClickedClip(app_);
    ResetStatusValues(app_);
}

void ClipListClicks::RightClicked(const QPoint& globalPosition) {
    AppState& state = app_.state;
    const int line = CurrentClipLine(app_);
    // A negative line means there is no current line: no clip is shown and no popup opens.
    if (line >= 0 && line != state.currentIndex) {
        state.currentIndex = line;
        ShowSelectedClip(app_);
    }
    if (line >= 0) {
        UpdateSourceItem(app_);
        BuildClipPopup(app_);
        ShowClipPopup(app_, globalPosition);
    }
    ResetStatusValues(app_);
}

}  // namespace tessaro
