#include "app/events/RepositoryAnnouncements.h"

#include "app/lifecycle/DatabaseRestart.h"
#include "app/lifecycle/ExitRoutine.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/viewer/Viewer.h"
#include "ui/window/WindowFront.h"

namespace tessaro {

void ConnectRepositoryAnnouncements(App& app) {
    RepositoryEvents* events = &app.repository.Events();
    // Each answer comes where the repository announces, before it goes on.
    const auto on = [events](auto signal, auto answer) {
        QObject::connect(events, signal, events, answer, Qt::DirectConnection);
    };
    on(&RepositoryEvents::FailureBoxComing, [&app] { RaiseMainWindowForFailureBox(app); });
    on(&RepositoryEvents::ActionFailed, [&app] { ShowActionFailed(app); });
    on(&RepositoryEvents::SetLoadStarted, [&app] {
        ClearViewer(app);
        ShowStatusText(app, "Selecting Clips", QColor(0, 255, 0), app.state.statusFore);
    });
    on(&RepositoryEvents::SetLoaded, [&app] { RefillClipList(app); });
    on(&RepositoryEvents::RestartNeeded, [&app] { RestartDatabase(app); });
    on(&RepositoryEvents::ExitNeeded, [&app] { ExitProgram(app); });
}

}  // namespace tessaro
