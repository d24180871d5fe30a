#include "ui/window/MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "base/Palette.h"
#include "context/App.h"
#include "ui/lists/SetsDropTarget.h"
#include "ui/menus/MenuBar.h"
#include "ui/menus/TrayIcon.h"
#include "ui/window/ControlsCreation.h"
#include "ui/window/MainLayout.h"
#include "ui/window/Resources.h"
#include "ui/window/Tooltips.h"

namespace tessaro {

MainWindow::MainWindow(App& app) {
    LoadResources();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Tessaro\u2122 Clipboard Assistant"));
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(client);
    QPalette background = palette();
    background.setColor(QPalette::Window, palette::FromWindowsColour(app.settings.winColor));
    setPalette(background);
    setAutoFillBackground(true);

    BuildMenuBarOf(app, *this);
    controls_ = CreateControls(client, app);
    controls_.tray = new TrayIcon(this);
    controls_.tooltips = new Tooltips(this);
    CreatePopups();
    layout_ = new MainLayout(controls_, this);
    setsDrops_ = new SetsDropTarget(*controls_.setsList);
    WatchTabChoices();
    ReportControls();

    resize(MainLayout::kInitialClientSize.width(),
           MainLayout::kInitialClientSize.height() + menuBar()->sizeHint().height());
    move(OnSomeScreen(QRect(QPoint(app.settings.winPosX, app.settings.winPosY), size())));
}

QPoint MainWindow::OnSomeScreen(const QRect& wanted) {
    // A position saved on a screen that is gone (or typed by hand) would put the window where
    // nobody can reach it: it goes to the nearest screen instead, whole where it fits.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return wanted.topLeft();
    QRect nearest;
    qint64 bestDistance = -1;
    for (const QScreen* screen : screens) {
        const QRect area = screen->availableGeometry();
        if (area.intersects(wanted)) return wanted.topLeft();
        const QPoint gap = area.center() - wanted.center();
        const qint64 distance = qint64(gap.x()) * gap.x() + qint64(gap.y()) * gap.y();
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            nearest = area;
        }
    }
    const int x = std::clamp(wanted.x(), nearest.left(),
                             std::max(nearest.left(), nearest.right() - wanted.width() + 1));
    const int y = std::clamp(wanted.y(), nearest.top(),
                             std::max(nearest.top(), nearest.bottom() - wanted.height() + 1));
    return QPoint(x, y);
}

MainWindow::~MainWindow() = default;

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) emit ActivationChanged(isActiveWindow());
    QMainWindow::changeEvent(event);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WinIdChange)
        emit NativeWindowChanged(static_cast<WindowId>(internalWinId()));
    return QMainWindow::event(event);
}

void MainWindow::CreatePopups() {
    const std::pair<QMenu**, const char*> popups[] = {
        {&controls_.clipPopup, "clipPopup"},
        {&controls_.setsPopup, "setsPopup"},
        {&controls_.picturePopup, "picturePopup"},
        {&controls_.textPopup, "textPopup"},
    };
    for (const auto& [popup, name] : popups) {
        *popup = new QMenu(this);
        (*popup)->setObjectName(QString::fromLatin1(name));
    }
}

void MainWindow::WatchTabChoices() {
    // Only the user's own tab choice counts as a tab change; the program's choices of tab while
    // it shows a clip must not run it (it would clear the drag and redraw everything).
    connect(controls_.viewerPanel->tabBar(), &QTabBar::tabBarClicked, this,
            [this](int index) { userTabChoice_ = index; });
    connect(controls_.viewerPanel, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != userTabChoice_) return;
        userTabChoice_ = -1;
        emit ViewerTabChosen();
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close box never ends the program. It goes to the tray; without a tray host it only
    // minimises, so the window can always be found again. Going to the tray hides it at once:
    // minimised first, the window manager could still be iconifying it when it is withdrawn,
    // and it would come back iconified the next time it is shown.
    event->ignore();
    if (TrayIcon::HostAvailable())
        hide();
    else
        showMinimized();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    emit Moved();
}

}  // namespace tessaro
