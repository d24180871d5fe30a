#include "ui/menus/TrayIcon.h"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include "ui/controls/MainControls.h"

namespace tessaro {
namespace {

QIcon IconOf(TrayPicture picture) {
    switch (picture) {
        case TrayPicture::Normal:
            return QIcon(QStringLiteral(":/tessaro/tray-normal.png"));
        case TrayPicture::NewClip:
            return QIcon(QStringLiteral(":/tessaro/tray-newclip.png"));
        case TrayPicture::Combining:
            return QIcon(QStringLiteral(":/tessaro/tray-combining.png"));
        case TrayPicture::Off:
            return QIcon(QStringLiteral(":/tessaro/tray-off.png"));
    }
    // Reached only by a value outside the enumeration, which gives an empty icon.
    return {};
}

}  // namespace

QString WaitingTooltip() {
    return QStringLiteral("Tessaro\u2122 Waiting");
}

TrayIcon::TrayIcon(QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(this)), menu_(new QMenu()) {
    icon_->setObjectName(QStringLiteral("trayIcon"));
    menu_->setObjectName(QStringLiteral("trayMenu"));
    // The tray icon does not take ownership of its context menu, so menu_ keeps it alive and
    // deletes it.
    icon_->setContextMenu(menu_.get());
    SetPicture(TrayPicture::Normal);
    SetTooltip(WaitingTooltip());
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Other reasons, such as the right click that opens the menu or a double click,
                // are not reported.
                if (reason == QSystemTrayIcon::Trigger) emit LeftClicked();
            });
}

// Defaulted here because deleting menu_ needs the complete QMenu, which the header only declares.
TrayIcon::~TrayIcon() = default;

void TrayIcon::SetPicture(TrayPicture picture) {
    picture_ = picture;
    icon_->setIcon(IconOf(picture));
}

void TrayIcon::SetTooltip(const QString& text) {
    icon_->setToolTip(text);
}

QString TrayIcon::Tooltip() const {
    return icon_->toolTip();
}

void TrayIcon::Show() {
    icon_->show();
}

void TrayIcon::Hide() {
    icon_->hide();
}

bool TrayIcon::HostAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void ShowCollectingSign(App& app, CollectingSign sign) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    TrayIcon& tray = *controls->tray;
    switch (sign) {
        case CollectingSign::Waiting:
            tray.SetPicture(TrayPicture::Normal);
            tray.SetTooltip(WaitingTooltip());
            break;
        case CollectingSign::NewClip:
            tray.SetPicture(TrayPicture::NewClip);
            tray.SetTooltip(QStringLiteral("Tessaro\u2122 Active"));
            break;
        case CollectingSign::Combining:
            tray.SetPicture(TrayPicture::Combining);
            break;
        case CollectingSign::Off:
            tray.SetPicture(TrayPicture::Off);
            tray.SetTooltip(QStringLiteral("Tessaro Not Active"));
            break;
    }
}

void ShowTrayIcon(App& app) {
    if (MainControls* controls = ControlsOf(app)) controls->tray->Show();
}

void HideTrayIcon(App& app) {
    if (MainControls* controls = ControlsOf(app)) controls->tray->Hide();
}

void ShowTrayPicture(App& app, TrayPicture picture) {
    if (MainControls* controls = ControlsOf(app)) controls->tray->SetPicture(picture);
}

}  // namespace tessaro
