#include "ui/controls/MainControls.h"

#include <QTabWidget>

#include "context/App.h"

namespace tessaro {

MainControls* ControlsOf(App& app) {
    auto* holder = dynamic_cast<ControlsHolder*>(app.mainWindow.get());
    return holder == nullptr ? nullptr : &holder->Controls();
}

void ShowViewerTab(App& app, ViewerTab tab) {
    if (MainControls* controls = ControlsOf(app)) controls->viewerPanel->setCurrentIndex(tab);
}

}  // namespace tessaro
