#include "core/AppActivation.h"

#include <QGuiApplication>

#include "core/App.h"
#include "core/ClipSelection.h"

namespace tessaro {

void OnApplicationActivation(App& app, bool activated) {
    if (app.state.quitRequested == 1) return;
    if (activated && app.state.collecting == 1) {
        app.captureHost.ShowTrayWaiting();
        ReselectCurrentLine(app);
        if (app.state.combineMode != 0) app.captureHost.ShowTrayCombining();
    }
    // Recolouring the text panel for its content comes with the viewer panels.
}

void WatchApplicationActivation(App& app) {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // The window is the connection's context: the connection goes when the window (and so
    // the App that owns it) goes.
    if (application == nullptr || !app.mainWindow) return;
    QObject::connect(application, &QGuiApplication::applicationStateChanged, app.mainWindow.get(),
                     [&app](Qt::ApplicationState state) {
                         OnApplicationActivation(app, state == Qt::ApplicationActive);
                     });
}

}  // namespace tessaro
