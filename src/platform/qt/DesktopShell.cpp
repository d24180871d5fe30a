#include "platform/qt/DesktopShell.h"

#include <QDesktopServices>
#include <QUrl>

namespace tessaro {

bool DesktopShell::OpenUrl(const std::string& address) {
    // Checked here as well: whatever a caller passes, nothing but a web address leaves.
    if (!IsOpenableAddress(address)) return false;
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

}  // namespace tessaro
