#include "core/RepositoryHost.h"

#include "core/App.h"
#include "core/ClipListing.h"
#include "core/DatabaseRestart.h"
#include "core/ExitRoutine.h"
#include "core/StatusLine.h"
#include "core/Viewer.h"
#include "core/WindowFront.h"

namespace tessaro {

void AppRepositoryHost::RaiseWindow() {
    RaiseMainWindow(app_);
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
