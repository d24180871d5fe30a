#include "app/AppActivation.h"

#include <QGuiApplication>

#include "context/App.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/menus/TrayIcon.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/viewer/TextPanelContent.h"

namespace tessaro {

namespace {

// Pale blue behind rich text and the additional information, cream behind plain text. While
// another tab shows, only the rich-text test applies.
void RecolourTextPanel(App& app) {
    const bool rich = app.clips.working.rtfFlag == "Y";
    const bool paleBlue = rich || (ViewerShows(app, kTextTab) && app.state.infoShown == 1);
    ColourTextPanel(app, paleBlue ? palette::colourPaleBlue : palette::colourCream);
}

}  // namespace

void OnApplicationActivation(App& app, bool activated) {
    if (app.state.quitRequested == 1) return;
    if (activated && app.state.collecting == 1) {
        ShowCollectingSign(app, CollectingSign::Waiting);
        ReselectCurrentLine(app);
        if (app.state.combineMode != 0) ShowCollectingSign(app, CollectingSign::Combining);
    }
    RecolourTextPanel(app);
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
