#include "ui/window/WindowFront.h"

#include "context/App.h"

namespace tessaro {

void BringWindowToFront(QWidget* window) {
    if (window == nullptr) return;
    // Toggling Qt's stay-on-top flag would recreate the native window on X11 (a new window id,
    // a flicker); raising and activating puts it in front just the same.
    window->show();
    window->raise();
    window->activateWindow();
}

namespace {

void RestoreAndRaise(App& app, bool alsoFromTray) {
    QWidget* window = app.mainWindow.get();
    // At exit the window is gone on purpose; a late failure box must not bring it back.
    if (window == nullptr || app.state.exitRoutineStarted) return;
    const bool outOfSight = window->isMinimized() || (alsoFromTray && !window->isVisible());
    if (!outOfSight) return;
    window->showNormal();
    BringWindowToFront(window);
}

}  // namespace

void RaiseMainWindow(App& app) {
    RestoreAndRaise(app, false);
}

void RaiseMainWindowForFailureBox(App& app) {
    // A window hidden in the tray is as far out of sight as a minimised one: the box about a
    // failure would otherwise stand alone, with nothing to tell which program it belongs to.
    RestoreAndRaise(app, true);
}

}  // namespace tessaro
