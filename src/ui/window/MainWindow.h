#pragma once

#include <QMainWindow>

#include "platform/WindowId.h"
#include "ui/controls/MainControls.h"

namespace tessaro {

class App;
class MainLayout;
class SetsDropTarget;

// The main window, "Tessaro™ Clipboard Assistant": a 700 x 525 client area at the saved position
// on the chosen background colour, holding the controls of MainControls, kept laid out. What its
// controls do is wired from outside (CreateMainWindow); the window only reports.
class MainWindow : public QMainWindow, public ControlsHolder {
    Q_OBJECT
  public:
    explicit MainWindow(App& app);
    ~MainWindow() override;

    MainControls& Controls() override { return controls_; }
    SetsDropTarget& SetsDrops() { return *setsDrops_; }

  signals:
    // The user clicked a tab of the viewer panel and the panel now shows it. The program's own
    // choices of tab, while it shows a clip, are not reported.
    void ViewerTabChosen();
    void Moved();
    // The window became the active window or stopped being it.
    void ActivationChanged(bool active);
    // The window has a new native window on the desktop.
    void NativeWindowChanged(WindowId id);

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

    MainControls controls_;
    MainLayout* layout_ = nullptr;
    SetsDropTarget* setsDrops_ = nullptr;
    int userTabChoice_ = -1;  // the tab the user clicked, until the panel shows it
};

}  // namespace tessaro
