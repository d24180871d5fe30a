#pragma once

#include <QMainWindow>

#include "core/MainControls.h"

namespace tessaro {

class App;
class MainLayout;

// The main window, "Tessaro™ Clipboard Assistant": a 700 x 525 client area at the saved position
// on the chosen background colour, holding the controls of MainControls. It lays them out and
// wires their signals to the operations; the operations live in their own files.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(App& app);
    ~MainWindow() override;

    MainControls& Controls() { return controls_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    void CreatePopups();
    void WireControls();
    void WireButtons();
    void WireRightClicks();

    App& app_;
    MainControls controls_;
    MainLayout* layout_ = nullptr;
    int userTabChoice_ = -1;  // the tab the user clicked, until the panel shows it
};

// Opens the main window with its tray icon and draws its buttons; the app keeps the window.
void CreateMainWindow(App& app);

}  // namespace tessaro
