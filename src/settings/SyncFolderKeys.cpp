/*
 * Percent-encodes a set name's bytes into a settings key and decodes them back; both directions
 * must stay exact inverses.
 */
#include "settings/SyncFolderKeys.h"

#include <QByteArray>

namespace tessaro {

std::string SyncFolderKeyPrefix() {
    return "SyncFolder.";
}

std::string SyncFolderKeyOf(const std::string& setName) {
    const QByteArray name = QByteArray::fromStdString(setName);
    // The second argument forces capitals to be encoded: "Work" gives "SyncFolder.%57ork", which
    // IniFile's case-blind matching cannot confuse with "SyncFolder.work".
    return SyncFolderKeyPrefix() +
           name.toPercentEncoding(QByteArray(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ").toStdString();
}

std::string SetNameOfSyncFolderKey(const std::string& keyWithoutPrefix) {
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(keyWithoutPrefix))
        .toStdString();
}

}  // namespace tessaro
