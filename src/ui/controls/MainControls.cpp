/*
 * Finds the main window's controls; a window that is no ControlsHolder also gives null.
 */
#include "ui/controls/MainControls.h"

#include "context/App.h"

namespace tessaro {

MainControls* ControlsOf(App& app) {
    auto* holder = dynamic_cast<ControlsHolder*>(app.mainWindow.get());
    return holder == nullptr ? nullptr : &holder->Controls();
}

}  // namespace tessaro
