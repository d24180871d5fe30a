#pragma once

#include <QMainWindow>

namespace tessaro {

class App;

// The main window: "Tessaro™ Clipboard Assistant", a 700 x 525 client area at the saved
// position on the chosen background colour. Its controls arrive with the main-window work;
// for now it offers the one command every resident program needs, a normal exit.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(App& app);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    App& app_;
};

}  // namespace tessaro
