#include "app/RepositoryHost.h"

#include "app/lifecycle/DatabaseRestart.h"
#include "app/lifecycle/ExitRoutine.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/lists/ClipListing.h"
#include "ui/viewer/Viewer.h"
#include "ui/window/WindowFront.h"

namespace tessaro {

void AppRepositoryHost::RaiseWindow() {
    RaiseMainWindowForFailureBox(app_);
}

void AppRepositoryHost::ShowActionFailed() {
    tessaro::ShowActionFailed(app_);
}

void AppRepositoryHost::ShowSelectingClips() {
    ShowStatusText(app_, "Selecting Clips", QColor(0, 255, 0), app_.state.statusFore);
}

void AppRepositoryHost::ClearClipViews() {
    ClearViewer(app_);
}

void AppRepositoryHost::FillClipList() {
    RefillClipList(app_);
}

int AppRepositoryHost::RestartDatabase() {
    return tessaro::RestartDatabase(app_);
}

void AppRepositoryHost::ExitProgram() {
    tessaro::ExitProgram(app_);
}

}  // namespace tessaro
