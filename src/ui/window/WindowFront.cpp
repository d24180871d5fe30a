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

void RaiseMainWindow(App& app) {
    QWidget* window = app.mainWindow.get();
    if (window == nullptr || !window->isMinimized()) return;
    window->showNormal();
    BringWindowToFront(window);
}

}  // namespace tessaro
