#pragma once

#include <QMainWindow>

#include "platform/WindowId.h"
#include "ui/controls/MainControls.h"
#include "ui/window/HeldDialogs.h"

namespace tessaro {

class App;
class MainLayout;
class SetsDropTarget;

// The main window, "Tessaro™ Clipboard Assistant": a 700 x 525 client area at the saved position
// on the chosen background colour, holding the controls of MainControls, kept laid out. What its
// controls do is wired from outside (CreateMainWindow) to the window's own signals, which pass on
// those of its controls: the window only reports, and nothing outside needs a control of it.
class MainWindow : public QMainWindow, public ControlsHolder {
    Q_OBJECT
  public:
    explicit MainWindow(App& app);
    ~MainWindow() override;

    MainControls& Controls() override { return controls_; }
    // The options window and the find or replace dialog while they are open.
    HeldDialogs& Held() { return held_; }

  signals:
    // The user clicked a tab of the viewer panel and the panel now shows it. The program's own
    // choices of tab, while it shows a clip, are not reported.
    void ViewerTabChosen();
    // The viewer panel shows `tab` now, whoever chose it.
    void ViewerTabShown(int tab);
    void Moved();
    // The window became the active window or stopped being it.
    void ActivationChanged(bool active);
    // The window has a new native window on the desktop.
    void NativeWindowChanged(WindowId id);

    // A click on a column title of the clip list or of the sets list.
    void ClipColumnClicked(int column);
    void SetColumnClicked(int column);
    // The clip list: a drag of its lines starts, goes on, ends in a drop on the list; a key
    // chose a line; a left click, a double-click and a right click (where, on the screen).
    void ClipDragStarting();
    void ClipDragMoving();
    void ClipLineDropped(int sourceLine, int targetLine);
    void ClipLineChosenByKey();
    void ClipListClicked();
    void ClipListDoubleClicked();
    void ClipListRightClicked(const QPoint& globalPosition);
    // The sets list: a click, a double-click, a right click, and clips dropped on line `line`.
    void SetsListClicked();
    void SetsListDoubleClicked();
    void SetsListRightClicked(const QPoint& globalPosition);
    void ClipsDroppedOnSet(int line, bool ctrlHeld);
    // The buttons of the window.
    void ButtonClicked(ButtonId id);
    void HelpButtonClicked();
    void CollectingButtonClicked();
    // Right clicks on the text panel and on the picture box.
    void TextPanelRightClicked(const QPoint& globalPosition);
    void PictureBoxRightClicked(const QPoint& globalPosition);
    // A left click on the tray icon, and its menu closing.
    void TrayLeftClicked();
    void TrayMenuClosed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // Where a window of `wanted`'s size goes: `wanted`'s place when it touches a screen, else the
    // nearest place on the nearest screen.
    static QPoint OnSomeScreen(const QRect& wanted);
    void CreatePopups();
    void WatchTabChoices();
    // Passes on the signals of the controls as the window's own (ControlReports.cpp).
    void ReportControls();
    void ReportLists();
    void ReportButtonsAndRightClicks();

    MainControls controls_;
    MainLayout* layout_ = nullptr;
    SetsDropTarget* setsDrops_ = nullptr;
    int userTabChoice_ = -1;  // the tab the user clicked, until the panel shows it
    HeldDialogs held_;
};

}  // namespace tessaro
