#include "app/events/TrayEvents.h"

#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/menus/TrayIcon.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/window/WindowFront.h"

namespace tessaro {
namespace {

bool IsAway(const QWidget& window) {
    // Qt still counts a minimised window as visible, so both tests are needed.
    return window.isMinimized() || !window.isVisible();
}

}  // namespace

void TrayLeftClicked(App& app) {
    QWidget* window = app.mainWindow.get();
    if (window == nullptr) return;
    const bool wasAway = IsAway(*window);
    window->showNormal();
    BringWindowToFront(window);
    if (app.state.collecting == 1) {
        ShowCollectingSign(app, CollectingSign::Waiting);
    }
    if (wasAway) ReselectCurrentLine(app);
    if (app.state.combineMode != 0) ShowCollectingSign(app, CollectingSign::Combining);
    ResetStatusValues(app);
}

void TrayMenuClosed(App& app) {
    QWidget* window = app.mainWindow.get();
    if (window == nullptr) return;
    // Shown again in front, whatever it was before (hiding it first would only make it flicker).
    window->showNormal();
    BringWindowToFront(window);
    ResetStatusValues(app);
}

void ShowWindowFromTray(App& app) {
    QWidget* window = app.mainWindow.get();
    if (window == nullptr || !IsAway(*window)) return;
    window->showNormal();
    BringWindowToFront(window);
}

}  // namespace tessaro
