#include "core/MainWindow.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "core/App.h"
#include "core/AppSettings.h"
#include "core/ExitRoutine.h"
#include "core/Palette.h"

namespace tessaro {

MainWindow::MainWindow(App& app) : app_(app) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Tessaro\u2122 Clipboard Assistant"));
    QWidget* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(700, 525);
    setCentralWidget(client);
    QPalette background = palette();
    background.setColor(QPalette::Window, palette::FromWindowsColour(app.settings.winColor));
    setPalette(background);
    setAutoFillBackground(true);

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    QAction* exit = file->addAction(QStringLiteral("Exit program normally"));
    exit->setObjectName(QStringLiteral("exitNormally"));
    connect(exit, &QAction::triggered, this, [this] { RequestQuit(app_); });

    move(app.settings.winPosX, app.settings.winPosY);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close box never ends the program: it keeps running and the window stays reachable.
    event->ignore();
    showMinimized();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The position is part of what a crash still saves.
    RefreshCrashSnapshot(app_);
}

}  // namespace tessaro
