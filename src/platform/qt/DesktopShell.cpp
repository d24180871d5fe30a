#include "platform/qt/DesktopShell.h"

#include <QDesktopServices>
#include <QUrl>

namespace tessaro {

bool DesktopShell::OpenUrl(const std::string& address) {
    // Checked here as well: whatever a caller passes, nothing but a web address leaves.
    if (!IsOpenableAddress(address)) return false;
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace tessaro
