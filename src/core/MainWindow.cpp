#include "core/MainWindow.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QShortcut>
#include <QTabWidget>

#include "core/App.h"
#include "core/AppSettings.h"
#include "core/ClipListModel.h"
#include "core/ClipListView.h"
#include "core/ClipListing.h"
#include "core/ClipSelection.h"
#include "core/Dispatch.h"
#include "core/Indicators.h"
#include "core/MainLayout.h"
#include "state/Palette.h"
#include "core/Resources.h"
#include "core/SetsList.h"
#include "core/Tooltips.h"
#include "core/TrayIcon.h"
#include "core/WindowFront.h"

namespace tessaro {

MainWindow::MainWindow(App& app) : app_(app) {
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

    BuildMenuBar();
    controls_ = CreateControls(client, app);
    controls_.tray = new TrayIcon(this);
    controls_.tooltips = new Tooltips(this);
    layout_ = new MainLayout(controls_, this);
    WireControls();

    resize(MainLayout::kInitialClientSize.width(),
           MainLayout::kInitialClientSize.height() + menuBar()->sizeHint().height());
    move(app.settings.winPosX, app.settings.winPosY);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenuBar() {
    // The full menu bar arrives with the menus; until then File offers the normal exit.
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    QAction* exit = file->addAction(QStringLiteral("Exit program normally"));
    exit->setObjectName(QStringLiteral("exitNormally"));
    connect(exit, &QAction::triggered, this, [this] { Dispatch(app_, Command::ExitNormally); });
}

void MainWindow::WireControls() {
    const std::pair<Qt::Key, Command> shortcuts[] = {
        {Qt::Key_Up, Command::LineUp},
        {Qt::Key_Down, Command::LineDown},
        {Qt::Key_Delete, Command::DeleteKey},
    };
    for (const auto& [key, command] : shortcuts) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setObjectName(QStringLiteral("shortcut%1").arg(static_cast<int>(command)));
        connect(shortcut, &QShortcut::activated, this,
                [this, command = command] { Dispatch(app_, command); });
    }

    connect(controls_.clipList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortByColumn(app_, SortedList::Clips, column); });
    connect(controls_.setsList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortByColumn(app_, SortedList::Sets, column); });
    connect(controls_.viewerPanel, &QTabWidget::currentChanged, this,
            [this] { ViewerTabChanged(app_); });

    ClipListView* list = controls_.clipList;
    connect(list, &ClipListView::DragStarting, this, [this, list](int line) {
        AppState& state = app_.state;
        state.combineMode = 0;
        state.dragActive = 1;
        state.dragSourceLine = line;
        state.dragSourceText = controls_.clipModel->LineText(line, 0);
        state.dragSourceList = list;
    });
    connect(list, &ClipListView::DragMoving, this, [this] { DragAutoScroll(app_); });
    connect(list, &ClipListView::LineDropped, this,
            [this](int source, int target) { DropClipLine(app_, source, target); });

    connect(controls_.tray, &TrayIcon::LeftClicked, this, [this] { RestoreFromTray(); });
}

void MainWindow::RestoreFromTray() {
    const bool wasAway = isMinimized() || !isVisible();
    showNormal();
    BringWindowToFront(this);
    if (app_.state.collecting == 1) {
        controls_.tray->SetPicture(TrayPicture::Normal);
        controls_.tray->SetTooltip(WaitingTooltip());
    }
    if (wasAway) ReselectCurrentLine(app_);
    if (app_.state.combineMode != 0) controls_.tray->SetPicture(TrayPicture::Combining);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close box never ends the program. It goes to the tray; without a tray host it only
    // minimises, so the window can always be found again.
    event->ignore();
    showMinimized();
    if (isMinimized() && TrayIcon::HostAvailable()) hide();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The position is part of what a crash still saves.
    RefreshCrashSnapshot(app_);
}

MainControls* ControlsOf(App& app) {
    auto* window = qobject_cast<MainWindow*>(app.mainWindow.get());
    return window == nullptr ? nullptr : &window->Controls();
}

void CreateMainWindow(App& app) {
    app.mainWindow = std::make_unique<MainWindow>(app);
    MainControls& controls = *ControlsOf(app);
    controls.tray->Show();
    DrawInitialButtons(app);
    RefreshSetButtons(app);
    SizeTabs(app);
    ResetColumnTitles(app);
}

}  // namespace tessaro
