/*
 * Turns what Syncthing writes, its XML config and two JSON answers, into the small values the REST
 * client works with. The address and key from the config let the caller fetch the folder list, the
 * id picked from that list names the folder to ask about, and that folder's status becomes one
 * verdict. No state is kept and no file or network is touched, so each result depends on the
 * arguments alone.
 */
#include "platform/qt/SyncthingAnswers.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

namespace tessaro {
namespace {

// A GUI listening on every address is reached on the loopback one.
QString ReachableHost(const QString& address) {
    if (address.startsWith(QStringLiteral("0.0.0.0:")))
        return QStringLiteral("127.0.0.1") + address.mid(7);
    if (address.startsWith(QStringLiteral("[::]:"))) return QStringLiteral("[::1]") + address.mid(4);
    if (address.startsWith(QLatin1Char(':'))) return QStringLiteral("127.0.0.1") + address;
    return address;
}

// Both sides of a comparison go through here, so a trailing slash or a ".." makes no difference.
// Cleaning works on the text alone and resolves no symbolic links; an empty path stays empty.
QString CleanFolder(const QString& path, const QString& home) {
    QString expanded = path;
    if (expanded == QStringLiteral("~") || expanded.startsWith(QStringLiteral("~/")))
        expanded = home + expanded.mid(1);
    return QDir::cleanPath(expanded);
}

// The added slash keeps "/data/sync" from holding "/data/sync2"; the root already ends with one.
bool Holds(const QString& outer, const QString& inner) {
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/'))
                                                  ? outer
                                                  : outer + QLatin1Char('/'));
}

}  // namespace

SyncthingAccess ReadSyncthingAccess(const QByteArray& configXml) {
    QXmlStreamReader xml(configXml);
    SyncthingAccess access;
    bool tls = false;
    bool enabled = true;
    QString address;
    // Continuing at the root steps into its children, while other elements are skipped whole so
    // that nothing nested in them is taken for the GUI's settings.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("configuration")) continue;
        if (xml.name() != QLatin1String("gui")) {
            xml.skipCurrentElement();
            continue;
        }
        // A missing "tls" counts as off, a missing "enabled" as on.
        tls = xml.attributes().value(QLatin1String("tls")) == QLatin1String("true");
        enabled = xml.attributes().value(QLatin1String("enabled")) != QLatin1String("false");
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("address"))
                address = xml.readElementText().trimmed();
            else if (xml.name() == QLatin1String("apikey"))
                access.apiKey = xml.readElementText().trimmed().toUtf8();
            else
                xml.skipCurrentElement();
        }
        break;
    }
    // A socket path ("unix:///...") or a GUI switched off is no address to call.
    if (!enabled || address.isEmpty() || address.contains(QLatin1Char('/')) ||
        access.apiKey.isEmpty())
        return {};
    access.baseUrl =
        (tls ? QStringLiteral("https://") : QStringLiteral("http://")) + ReachableHost(address);
    return access;
}

SyncthingFolder FolderHolding(const QByteArray& foldersJson, const QString& folder,
                              const QString& home) {
    const QString wanted = CleanFolder(folder, home);
    SyncthingFolder best;
    int bestLength = -1;
    for (const QJsonValue& value : QJsonDocument::fromJson(foldersJson).array()) {
        const QJsonObject entry = value.toObject();
        const QString path = CleanFolder(entry.value(QLatin1String("path")).toString(), home);
        // Every path that holds the wanted one is a prefix of it, so the longest is the innermost:
        // for "/home/u/Sync/clips", an entry of that path (18) beats "/home/u/Sync" (12). Of equal
        // paths the first stays.
        if (path.isEmpty() || !Holds(path, wanted) || path.size() <= bestLength) continue;
        bestLength = static_cast<int>(path.size());
        best.id = entry.value(QLatin1String("id")).toString();
        best.paused = entry.value(QLatin1String("paused")).toBool();
    }
    return best;
}

FolderReplication ReplicationOfStatus(const QByteArray& statusJson) {
    const QJsonDocument document = QJsonDocument::fromJson(statusJson);
    if (!document.isObject()) return FolderReplication::Unknown;
    const QJsonObject status = document.object();
    const QString state = status.value(QLatin1String("state")).toString();
    // Errors are looked at before the state, because an idle folder may still have items that
    // failed.
    if (state == QLatin1String("error") || status.value(QLatin1String("errors")).toInt() > 0 ||
        status.value(QLatin1String("pullErrors")).toInt() > 0)
        return FolderReplication::Failing;
    if (state == QLatin1String("idle") && status.value(QLatin1String("needTotalItems")).toInt() == 0)
        return FolderReplication::UpToDate;
    // Whatever is left counts as under way, such as a scan, or an idle folder that still needs
    // items.
    return FolderReplication::Syncing;
}

}  // namespace tessaro
