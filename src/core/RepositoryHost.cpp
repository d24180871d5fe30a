#include "core/RepositoryHost.h"

#include "core/App.h"
#include "core/DatabaseRestart.h"
#include "core/ExitRoutine.h"
#include "core/StatusLine.h"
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
    // The clip list control and the viewer panels arrive with the main window's controls.
}

void AppRepositoryHost::FillClipList() {
    // The clip list control arrives with the main window's controls; the entries are loaded.
}

int AppRepositoryHost::RestartDatabase() {
    return tessaro::RestartDatabase(app_);
}

void AppRepositoryHost::ExitProgram() {
    tessaro::ExitProgram(app_);
}

}  // namespace tessaro
