#include "app/events/ClipListClicks.h"

#include <QMenu>

#include "actions/clips/MoveToTop.h"
#include "context/App.h"
#include "ui/controls/MainControls.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/ClipListView.h"
#include "ui/menus/MenuBar.h"
#include "ui/menus/Popups.h"
#include "ui/viewer/SelectedClip.h"

namespace tessaro {

void CopyCurrentLineToTop(App& app) {
    ShowClickedClip(app);
    MoveClipToTop(app);
    ResetStatusValues(app);
}

ClipListClicks::ClipListClicks(App& app, ClipListView& list)
    : QObject(&list), app_(app), list_(list) {
    pendingClick_.setSingleShot(true);
    connect(&pendingClick_, &QTimer::timeout, this, &ClipListClicks::ShowSingleClick);
    connect(&list, &ClipListView::clicked, this, &ClipListClicks::Clicked);
    connect(&list, &ClipListView::doubleClicked, this, &ClipListClicks::DoubleClicked);
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&list, &ClipListView::customContextMenuRequested, this, &ClipListClicks::RightClicked);
}

void ClipListClicks::Clicked() {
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

void ClipListClicks::RightClicked(const QPoint& position) {
    AppState& state = app_.state;
    const int line = list_.CurrentLine();
    if (line >= 0 && line != state.currentIndex) {
        state.currentIndex = line;
        ShowSelectedClip(app_);
    }
    if (line >= 0) {
        UpdateSourceItem(app_);
        BuildClipPopup(app_);
        if (MainControls* controls = ControlsOf(app_))
            controls->clipPopup->popup(list_.viewport()->mapToGlobal(position));
    }
    ResetStatusValues(app_);
}

}  // namespace tessaro
