#include "platform/qt/QuietFileIcons.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tessaro {

QIcon QuietFileIcons::icon(const QFileInfo& info) const {
    return QFileIconProvider::icon(info.isDir() ? QFileIconProvider::Folder
                                                : QFileIconProvider::File);
}

QString QuietFileIcons::type(const QFileInfo& info) const {
    if (info.isDir()) return QStringLiteral("Folder");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
}

void UseQuietFileIcons(QFileDialog& dialog, QuietFileIcons& icons) {
    // Qt's own requester: a desktop's requester runs in another process and sniffs files there.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
}

}  // namespace tessaro
