#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTextEdit>

#include "ui/indicators/PictureButton.h"
#include "ui/lists/ClipListView.h"
#include "ui/lists/SetsDropTarget.h"
#include "ui/lists/SetsList.h"
#include "ui/menus/TrayIcon.h"
#include "ui/window/MainWindow.h"

namespace tessaro {

void MainWindow::ReportControls() {
    // Connected after the window's own watch of the tabs, so a tab the user chose is reported as
    // chosen before it is reported as shown.
    connect(controls_.viewerPanel, &QTabWidget::currentChanged, this, &MainWindow::ViewerTabShown);
    ReportLists();
    ReportButtonsAndRightClicks();
    connect(controls_.tray, &TrayIcon::LeftClicked, this, &MainWindow::TrayLeftClicked);
    // The tray host shows the menu on a right click; its closing is reported.
    connect(controls_.tray->Menu(), &QMenu::aboutToHide, this, &MainWindow::TrayMenuClosed);
}

void MainWindow::ReportLists() {
    connect(controls_.clipList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MainWindow::ClipColumnClicked);
    connect(controls_.setsList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MainWindow::SetColumnClicked);

    ClipListView* clips = controls_.clipList;
    connect(clips, &ClipListView::DragStarting, this, [this] { emit ClipDragStarting(); });
    connect(clips, &ClipListView::DragMoving, this, &MainWindow::ClipDragMoving);
    connect(clips, &ClipListView::LineDropped, this, &MainWindow::ClipLineDropped);
    connect(clips, &ClipListView::LineChosenByKey, this, [this] { emit ClipLineChosenByKey(); });
    connect(clips, &ClipListView::clicked, this, [this] { emit ClipListClicked(); });
    connect(clips, &ClipListView::doubleClicked, this, [this] { emit ClipListDoubleClicked(); });
    clips->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(clips, &ClipListView::customContextMenuRequested, this, [this, clips](QPoint at) {
        emit ClipListRightClicked(clips->viewport()->mapToGlobal(at));
    });

    SetsList* sets = controls_.setsList;
    connect(sets, &SetsList::clicked, this, [this] { emit SetsListClicked(); });
    connect(sets, &SetsList::doubleClicked, this, [this] { emit SetsListDoubleClicked(); });
    sets->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sets, &SetsList::customContextMenuRequested, this, [this, sets](QPoint at) {
        emit SetsListRightClicked(sets->viewport()->mapToGlobal(at));
    });
    connect(setsDrops_, &SetsDropTarget::ClipsDropped, this, &MainWindow::ClipsDroppedOnSet);
}

void MainWindow::ReportButtonsAndRightClicks() {
    for (int index = 0; index < kButtonCount; ++index) {
        const auto id = static_cast<ButtonId>(index);
        connect(controls_.Button(id), &PictureButton::clicked, this,
                [this, id] { emit ButtonClicked(id); });
    }
    connect(controls_.helpButton, &PictureButton::clicked, this,
            [this] { emit HelpButtonClicked(); });
    connect(controls_.collectingButton, &PictureButton::clicked, this,
            [this] { emit CollectingButtonClicked(); });

    // The editor's own popup would copy and paste through the toolkit's clipboard; ours goes
    // through the program's commands.
    QTextEdit* editor = controls_.textEditor;
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QTextEdit::customContextMenuRequested, this, [this, editor](QPoint at) {
        emit TextPanelRightClicked(editor->viewport()->mapToGlobal(at));
    });
    QLabel* picture = controls_.pictureBox;
    picture->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picture, &QLabel::customContextMenuRequested, this,
            [this, picture](QPoint at) { emit PictureBoxRightClicked(picture->mapToGlobal(at)); });
}

}  // namespace tessaro
