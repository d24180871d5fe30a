#pragma once

#include <QObject>
#include <QSize>

namespace tessaro {

struct MainControls;

// Keeps the main window's contents fitted to its size. The first layout is the fixed one of the
// control table; from the first real change of the window's size (or of the separator bar's
// place) on, the list and the viewer panel follow: the splitter keeps 130 x 55 pixels free of
// the client area, and the panel's contents keep 16 pixels free of the page.
class MainLayout : public QObject {
    Q_OBJECT
  public:
    MainLayout(MainControls& controls, QObject* parent);

    static constexpr QSize kInitialClientSize{700, 525};

    // The rules for the page area; the window's size rule runs from the client's resize.
    void FitPageContents(const QSize& page);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FitSplitter(const QSize& client);

    MainControls& controls_;
    QWidget* pageArea_ = nullptr;
    bool following_ = false;
};

}  // namespace tessaro
