#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

namespace tessaro {

class App;
class MainWindow;

// What a double-click on the current line does: the clip is shown, put on the clipboard and
// moved to the top.
void CopyCurrentLineToTop(App& app);

// Clicks in the clip list. A left click waits `doubleClickWindow` milliseconds for a second
// click: alone it shows the clicked clip; with a double-click the clip is shown, put on the
// clipboard and moved to the top. A right click shows the clip popup for the clicked line.
class ClipListClicks : public QObject {
    Q_OBJECT
  public:
    ClipListClicks(App& app, MainWindow& window);

  private:
    void Clicked();
    void DoubleClicked();
    void ShowSingleClick();
    void RightClicked(const QPoint& globalPosition);

    App& app_;
    QTimer pendingClick_;
};

}  // namespace tessaro
