#include "app/lifecycle/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaro {

void RemoveTemporaryFiles(const std::string& printFolder, const std::string& temporaryPage) {
    if (!temporaryPage.empty()) QFile::remove(QString::fromStdString(temporaryPage));
    if (printFolder.empty()) return;
    // Never empty a folder reached through a link someone else could have planted.
    if (QFileInfo(QString::fromStdString(printFolder).chopped(1)).isSymLink()) return;
    QDir folder(QString::fromStdString(printFolder));
    if (!folder.exists()) return;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
    QDir().rmdir(folder.absolutePath());
}

}  // namespace tessaro
