#pragma once

#include <QFileIconProvider>

class QFileDialog;

namespace tessaro {

// Icons and type names for a file requester that never open a file. Qt's own provider reads
// each listed file's first bytes to find its type; opening and closing the clip database that
// way drops every lock this process holds on it (POSIX locks belong to the process, not to a
// descriptor), after which another program may fold away the write-ahead log the open
// connection still writes to, and clips stored later are lost.
class QuietFileIcons : public QFileIconProvider {
  public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

// Gives the requester icons that never open a file; `icons` must outlive it.
void UseQuietFileIcons(QFileDialog& dialog, QuietFileIcons& icons);

}  // namespace tessaro
