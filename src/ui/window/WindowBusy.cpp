/*
 * One sign of waiting or ending is enough for a yes, whether it comes from the app state, the
 * library or Qt's record of open windows.
 */
#include "ui/window/WindowBusy.h"

#include <QApplication>

#include "context/App.h"
#include "ui/window/HeldDialogs.h"

namespace tessaro {

bool WindowBusy(const App& app) {
    const AppState& state = app.state;
    const QWidget* window = app.mainWindow.get();
    // An open menu counts through activePopupWidget(); a missing main window alone does not count
    // as busy.
    return state.longWorkRunning == 1 || app.library.WaitingForJob() || state.quitRequested == 1 ||
           state.exitRoutineStarted || state.database == nullptr ||
           QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr || OptionsWindowOf(app) != nullptr ||
           (window != nullptr && !window->isEnabled());
}

}  // namespace tessaro
