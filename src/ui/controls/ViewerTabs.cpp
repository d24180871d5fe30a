/*
 * Switches and queries the viewer panel's tabs; ViewerTab values serve directly as tab indexes, so
 * the enum must follow the panel's tab order.
 */
#include "ui/controls/ViewerTabs.h"

#include <QTabWidget>

#include "ui/controls/MainControls.h"

namespace tessaro {

void ShowViewerTab(App& app, ViewerTab tab) {
    if (MainControls* controls = ControlsOf(app)) controls->viewerPanel->setCurrentIndex(tab);
}

bool ViewerShows(App& app, ViewerTab tab) {
    MainControls* controls = ControlsOf(app);
    return controls != nullptr && controls->viewerPanel->currentIndex() == tab;
}

}  // namespace tessaro
