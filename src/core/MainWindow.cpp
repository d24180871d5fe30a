#include "core/MainWindow.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include "core/App.h"
#include "core/AppSettings.h"
#include "core/ClipListClicks.h"
#include "core/ClipListModel.h"
#include "core/ClipListView.h"
#include "core/ClipListing.h"
#include "core/ControlEvents.h"
#include "core/Dispatch.h"
#include "core/Indicators.h"
#include "core/MainLayout.h"
#include "core/MenuBar.h"
#include "core/PictureButton.h"
#include "core/Popups.h"
#include "core/Resources.h"
#include "core/SetsDropTarget.h"
#include "core/SetsList.h"
#include "core/SetsListEvents.h"
#include "core/StatusLine.h"
#include "core/Tooltips.h"
#include "core/TrayEvents.h"
#include "core/TrayIcon.h"
#include "state/Palette.h"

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

    BuildMenuBarOf(app, *this);
    controls_ = CreateControls(client, app);
    controls_.tray = new TrayIcon(this);
    controls_.tooltips = new Tooltips(this);
    CreatePopups();
    layout_ = new MainLayout(controls_, this);
    WireControls();

    resize(MainLayout::kInitialClientSize.width(),
           MainLayout::kInitialClientSize.height() + menuBar()->sizeHint().height());
    move(app.settings.winPosX, app.settings.winPosY);
}

MainWindow::~MainWindow() = default;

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
    // Only the user's own tab choice counts as a tab change; the program's choices of tab while
    // it shows a clip must not run it (it would clear the drag and redraw everything).
    connect(controls_.viewerPanel->tabBar(), &QTabBar::tabBarClicked, this,
            [this](int index) { userTabChoice_ = index; });
    connect(controls_.viewerPanel, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != userTabChoice_) return;
        userTabChoice_ = -1;
        ViewerTabChanged(app_);
    });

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
    connect(list, &ClipListView::LineDropped, this, [this](int source, int target) {
        DropClipLine(app_, source, target);
        ResetStatusValues(app_);
    });

    new ClipListClicks(app_, *list);

    WireButtons();
    WireRightClicks();
    SetsList* sets = controls_.setsList;
    connect(sets, &SetsList::clicked, this, [this] { SetsListClicked(app_); });
    connect(sets, &SetsList::doubleClicked, this, [this] { SetsListDoubleClicked(app_); });
    new SetsDropTarget(app_, *sets);

    connect(controls_.tray, &TrayIcon::LeftClicked, this, [this] { TrayLeftClicked(app_); });
    // The tray host shows the menu on a right click; the window comes back when it closes.
    connect(controls_.tray->Menu(), &QMenu::aboutToHide, this, [this] { TrayMenuClosed(app_); });
}

void MainWindow::WireButtons() {
    for (int index = 0; index < kButtonCount; ++index) {
        const auto id = static_cast<ButtonId>(index);
        connect(controls_.Button(id), &PictureButton::clicked, this,
                [this, id] { ButtonClicked(app_, id); });
    }
    connect(controls_.helpButton, &PictureButton::clicked, this,
            [this] { HelpButtonClicked(app_); });
    connect(controls_.collectingButton, &PictureButton::clicked, this,
            [this] { CollectingButtonClicked(app_); });
}

void MainWindow::WireRightClicks() {
    // The editor's own popup would copy and paste through the toolkit's clipboard; ours goes
    // through the program's commands.
    QTextEdit* editor = controls_.textEditor;
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QTextEdit::customContextMenuRequested, this, [this, editor](QPoint at) {
        TextEditorRightClicked(app_, editor->viewport()->mapToGlobal(at));
    });
    QLabel* picture = controls_.pictureBox;
    picture->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picture, &QLabel::customContextMenuRequested, this,
            [this, picture](QPoint at) { PictureBoxRightClicked(app_, picture->mapToGlobal(at)); });
    SetsList* sets = controls_.setsList;
    sets->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sets, &SetsList::customContextMenuRequested, this, [this, sets](QPoint at) {
        SetsListRightClicked(app_, sets->viewport()->mapToGlobal(at));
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
    BuildClipPopup(app);
    BuildSetsPopup(app);
    BuildPicturePopup(app);
    BuildTextPopup(app, TextPopupKind::Initial);
    DrawInitialButtons(app);
    RefreshSetButtons(app);
    SizeTabs(app);
    ResetColumnTitles(app);
}

}  // namespace tessaro
