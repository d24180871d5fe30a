#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "capture/CaptureEvents.h"

class QMenu;
class QSystemTrayIcon;

namespace tessaro {

class App;

// The pictures the tray icon shows for the collecting states.
enum class TrayPicture { Normal, NewClip, Combining, Off };

// The notification-area icon of the main window.
class TrayIcon : public QObject {
    Q_OBJECT
  public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    void SetPicture(TrayPicture picture);
    void SetTooltip(const QString& text);
    TrayPicture Picture() const { return picture_; }
    QString Tooltip() const;
    // The popup menu of a right click; rebuilt by RebuildTrayMenu.
    QMenu* Menu() const { return menu_.get(); }
    void Show();
    void Hide();

    // Whether a tray host runs; without one the window must never be hidden.
    static bool HostAvailable();

  signals:
    void LeftClicked();

  private:
    QSystemTrayIcon* icon_;
    std::unique_ptr<QMenu> menu_;  // a menu has no parent window to own it
    TrayPicture picture_ = TrayPicture::Normal;
};

// The waiting tooltip "Tessaro™ Waiting".
QString WaitingTooltip();

// The tray's picture for the collecting state, with its tooltip ("Combining" keeps the tooltip).
void ShowCollectingSign(App& app, CollectingSign sign);

// The main window's tray icon: shown once the window is made, hidden at exit with the window,
// and its picture alone set (the combining sign's end keeps the tooltip). Nothing without a
// main window.
void ShowTrayIcon(App& app);
void HideTrayIcon(App& app);
void ShowTrayPicture(App& app, TrayPicture picture);

}  // namespace tessaro
