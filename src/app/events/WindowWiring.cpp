#include "app/events/WindowWiring.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>

#include "app/AppSettings.h"
#include "app/events/ClipListClicks.h"
#include "app/events/ControlEvents.h"
#include "app/events/Dispatch.h"
#include "app/events/SetsListEvents.h"
#include "app/events/TrayEvents.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/indicators/Indicators.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/ClipListing.h"
#include "ui/lists/SetListing.h"
#include "ui/lists/SetsDropTarget.h"
#include "ui/lists/SetsList.h"
#include "ui/menus/Popups.h"
#include "ui/menus/TrayIcon.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WindowRefresh.h"

namespace tessaro {
namespace {

void WireKeysAndLists(App& app, MainWindow& window) {
    MainControls& controls = window.Controls();
    const std::pair<Qt::Key, Command> shortcuts[] = {
        {Qt::Key_Up, Command::LineUp},
        {Qt::Key_Down, Command::LineDown},
        {Qt::Key_Delete, Command::DeleteKey},
    };
    for (const auto& [key, command] : shortcuts) {
        auto* shortcut = new QShortcut(QKeySequence(key), &window);
        shortcut->setObjectName(QStringLiteral("shortcut%1").arg(static_cast<int>(command)));
        QObject::connect(shortcut, &QShortcut::activated, &window,
                         [&app, command = command] { Dispatch(app, command); });
    }

    QObject::connect(controls.clipList->horizontalHeader(), &QHeaderView::sectionClicked, &window,
                     [&app](int column) {
                         SortByColumn(app, SortedList::Clips, column);
                         ResetStatusValues(app);
                     });
    QObject::connect(controls.setsList->horizontalHeader(), &QHeaderView::sectionClicked, &window,
                     [&app](int column) {
                         SortByColumn(app, SortedList::Sets, column);
                         ResetStatusValues(app);
                     });
    QObject::connect(&window, &MainWindow::ViewerTabChosen, &window, [&app] {
        ViewerTabChanged(app);
        ResetStatusValues(app);
    });
    // Captures and transfers change the sets' clip counts; the list is counted afresh whenever
    // it comes into view, so it never shows old numbers.
    QObject::connect(controls.viewerPanel, &QTabWidget::currentChanged, &window, [&app](int tab) {
        if (tab == kSetsTab) ListSets(app);
    });
    // The position is part of what a crash still saves.
    QObject::connect(&window, &MainWindow::Moved, &window, [&app] { RefreshCrashSnapshot(app); });

    ClipListView* list = controls.clipList;
    QObject::connect(list, &ClipListView::DragStarting, &window, [&app, list](int) {
        AppState& state = app.state;
        state.combineMode = 0;
        state.dragActive = 1;
        state.dragSourceList = list;
    });
    QObject::connect(list, &ClipListView::DragMoving, &window, [&app] { DragAutoScroll(app); });
    QObject::connect(list, &ClipListView::LineDropped, &window, [&app](int source, int target) {
        DropClipLine(app, source, target);
        ResetStatusValues(app);
    });
    QObject::connect(list, &ClipListView::LineChosenByKey, &window, [&app] {
        ShowClickedClip(app);
        ResetStatusValues(app);
    });
    new ClipListClicks(app, *list);

    SetsList* sets = controls.setsList;
    QObject::connect(sets, &SetsList::clicked, &window, [&app] { SetsListClicked(app); });
    QObject::connect(sets, &SetsList::doubleClicked, &window,
                     [&app] { SetsListDoubleClicked(app); });
    QObject::connect(&window.SetsDrops(), &SetsDropTarget::ClipsDropped, &window,
                     [&app](int line, bool ctrlHeld) { ClipsDroppedOnSet(app, line, ctrlHeld); });

    QObject::connect(controls.tray, &TrayIcon::LeftClicked, &window,
                     [&app] { TrayLeftClicked(app); });
    // The tray host shows the menu on a right click; the window comes back when it closes.
    QObject::connect(controls.tray->Menu(), &QMenu::aboutToHide, &window,
                     [&app] { TrayMenuClosed(app); });
}

void WireButtons(App& app, MainWindow& window) {
    MainControls& controls = window.Controls();
    for (int index = 0; index < kButtonCount; ++index) {
        const auto id = static_cast<ButtonId>(index);
        QObject::connect(controls.Button(id), &PictureButton::clicked, &window,
                         [&app, id] { ButtonClicked(app, id); });
    }
    QObject::connect(controls.helpButton, &PictureButton::clicked, &window,
                     [&app] { HelpButtonClicked(app); });
    QObject::connect(controls.collectingButton, &PictureButton::clicked, &window,
                     [&app] { CollectingButtonClicked(app); });
}

void WireRightClicks(App& app, MainWindow& window) {
    MainControls& controls = window.Controls();
    // The editor's own popup would copy and paste through the toolkit's clipboard; ours goes
    // through the program's commands.
    QTextEdit* editor = controls.textEditor;
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(editor, &QTextEdit::customContextMenuRequested, &window,
                     [&app, editor](QPoint at) {
                         TextEditorRightClicked(app, editor->viewport()->mapToGlobal(at));
                     });
    QLabel* picture = controls.pictureBox;
    picture->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        picture, &QLabel::customContextMenuRequested, &window,
        [&app, picture](QPoint at) { PictureBoxRightClicked(app, picture->mapToGlobal(at)); });
    SetsList* sets = controls.setsList;
    sets->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(sets, &SetsList::customContextMenuRequested, &window, [&app, sets](QPoint at) {
        SetsListRightClicked(app, sets->viewport()->mapToGlobal(at));
    });
}

// The capture asks nothing of the window: its id on the desktop and whether it is the active
// window are kept in the capture's state as the window reports them.
void PublishWindowFacts(App& app, MainWindow& window) {
    CaptureState& capture = app.capture;
    capture.mainWindowId = static_cast<WindowId>(window.internalWinId());
    capture.mainWindowActive = window.isActiveWindow();
    QObject::connect(
        &window, &MainWindow::ActivationChanged, &window,
        [&capture](bool active) { capture.mainWindowActive = active; }, Qt::DirectConnection);
    QObject::connect(
        &window, &MainWindow::NativeWindowChanged, &window,
        [&capture](WindowId id) { capture.mainWindowId = id; }, Qt::DirectConnection);
    QObject::connect(
        &window, &QObject::destroyed, &window,
        [&capture] {
            capture.mainWindowId = 0;
            capture.mainWindowActive = false;
        },
        Qt::DirectConnection);
}

}  // namespace

void CreateMainWindow(App& app) {
    auto window = std::make_unique<MainWindow>(app);
    WireKeysAndLists(app, *window);
    WireButtons(app, *window);
    WireRightClicks(app, *window);
    PublishWindowFacts(app, *window);
    app.mainWindow = std::move(window);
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
