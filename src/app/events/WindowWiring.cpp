#include "app/events/WindowWiring.h"

#include <QShortcut>

#include "actions/sets/ArrivedClips.h"
#include "actions/sets/SyncStatusPolling.h"
#include "app/AppSettings.h"
#include "app/events/ClipListClicks.h"
#include "app/events/ControlEvents.h"
#include "app/events/Dispatch.h"
#include "app/events/SetsListEvents.h"
#include "app/events/TrayEvents.h"
#include "context/App.h"
#include "ui/controls/StatusLine.h"
#include "ui/controls/ViewerTabs.h"
#include "ui/indicators/Indicators.h"
#include "ui/lists/ClipListing.h"
#include "ui/lists/SetListing.h"
#include "ui/menus/Popups.h"
#include "ui/menus/TrayIcon.h"
#include "ui/viewer/ListFollowsRows.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WindowRefresh.h"

namespace tessaro {
namespace {

void WireKeysAndLists(App& app, MainWindow& window) {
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

    QObject::connect(&window, &MainWindow::ClipColumnClicked, &window, [&app](int column) {
        SortByColumn(app, SortedList::Clips, column);
        ResetStatusValues(app);
    });
    QObject::connect(&window, &MainWindow::SetColumnClicked, &window, [&app](int column) {
        SortByColumn(app, SortedList::Sets, column);
        ResetStatusValues(app);
    });
    QObject::connect(&window, &MainWindow::ViewerTabChosen, &window, [&app] {
        ViewerTabChanged(app);
        ResetStatusValues(app);
    });
    // Captures and transfers change the sets' clip counts; the list is counted afresh whenever
    // it comes into view, so it never shows old numbers.
    QObject::connect(&window, &MainWindow::ViewerTabShown, &window, [&app](int tab) {
        if (tab == kSetsTab) ListSets(app);
    });
    // A set created or deleted shows in the sets list once the library has committed it.
    QObject::connect(&app.library, &ClipLibrary::SetsChanged, &window, [&app] { ListSets(app); });
    // The clip list follows every committed change of its rows, whichever command made it.
    QObject::connect(&app.library, &ClipLibrary::ClipReplaced, &window,
                     [&app](const std::string& oldKey, const std::string& newKey) {
                         FollowReplacedRow(app, oldKey, newKey);
                     });
    QObject::connect(&app.library, &ClipLibrary::ClipsChanged, &window,
                     [&app](const std::vector<RowEntry>& rows) { FollowChangedRows(app, rows); });
    QObject::connect(&app.library, &ClipLibrary::ClipsRemoved, &window,
                     [&app](const std::vector<std::string>& keys) { FollowRemovedRows(app, keys); });
    // The position is part of what a crash still saves.
    QObject::connect(&window, &MainWindow::Moved, &window, [&app] { RefreshCrashSnapshot(app); });

    QObject::connect(&window, &MainWindow::ClipDragStarting, &window, [&app] {
        app.state.combineMode = 0;
        app.state.dragActive = 1;
    });
    QObject::connect(&window, &MainWindow::ClipDragMoving, &window,
                     [&app] { DragAutoScroll(app); });
    QObject::connect(&window, &MainWindow::ClipLineDropped, &window,
                     [&app](int source, int target) {
                         DropClipLine(app, source, target);
                         ResetStatusValues(app);
                     });
    QObject::connect(&window, &MainWindow::ClipLineChosenByKey, &window, [&app] {
        ShowClickedClip(app);
        ResetStatusValues(app);
    });
    new ClipListClicks(app, window);

    QObject::connect(&window, &MainWindow::SetsListClicked, &window,
                     [&app] { SetsListClicked(app); });
    QObject::connect(&window, &MainWindow::SetsListDoubleClicked, &window,
                     [&app] { SetsListDoubleClicked(app); });
    QObject::connect(&window, &MainWindow::ClipsDroppedOnSet, &window,
                     [&app](int line, bool ctrlHeld) { ClipsDroppedOnSet(app, line, ctrlHeld); });

    QObject::connect(&window, &MainWindow::TrayLeftClicked, &window,
                     [&app] { TrayLeftClicked(app); });
    QObject::connect(&window, &MainWindow::TrayMenuClosed, &window,
                     [&app] { TrayMenuClosed(app); });
}

void WireButtons(App& app, MainWindow& window) {
    QObject::connect(&window, &MainWindow::ButtonClicked, &window,
                     [&app](ButtonId id) { ButtonClicked(app, id); });
    QObject::connect(&window, &MainWindow::HelpButtonClicked, &window,
                     [&app] { HelpButtonClicked(app); });
    QObject::connect(&window, &MainWindow::CollectingButtonClicked, &window,
                     [&app] { CollectingButtonClicked(app); });
}

void WireRightClicks(App& app, MainWindow& window) {
    QObject::connect(&window, &MainWindow::TextPanelRightClicked, &window,
                     [&app](const QPoint& at) { TextEditorRightClicked(app, at); });
    QObject::connect(&window, &MainWindow::PictureBoxRightClicked, &window,
                     [&app](const QPoint& at) { PictureBoxRightClicked(app, at); });
    QObject::connect(&window, &MainWindow::SetsListRightClicked, &window,
                     [&app](const QPoint& at) { SetsListRightClicked(app, at); });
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

// What other devices' files do to the window: their clips shown, a skipped file noted.
void WireSetSync(App& app, MainWindow& window) {
    auto* arrivals = new ArrivedClips(app, &window);
    QObject::connect(&app.sync, &SetSync::ClipsArrived, arrivals,
                     [&app, arrivals](const std::string& setName) {
                         arrivals->Arrived(setName);
                         ResetStatusValues(app);
                     });
    QObject::connect(&app.sync, &SetSync::FileSkipped, &window,
                     [&app](const QString& fileName, const QString& reason) {
                         NoteSkippedFile(app, fileName, reason);
                         ResetStatusValues(app);
                     });
}

}  // namespace

void CreateMainWindow(App& app) {
    auto window = std::make_unique<MainWindow>(app);
    WireKeysAndLists(app, *window);
    WireButtons(app, *window);
    WireRightClicks(app, *window);
    PublishWindowFacts(app, *window);
    // Lives as long as the window whose sets list it marks.
    new SyncStatusPolling(app, window.get());
    WireSetSync(app, *window);
    app.mainWindow = std::move(window);
    ShowTrayIcon(app);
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
