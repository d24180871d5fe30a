/*
 * Finds how the Syncthing folder around a given path stands, with up to two GET requests, the
 * second sent from the callback of the first. The config is read again for each question, so a
 * changed port or key is picked up. What a question needs travels in its callbacks, so overlapping
 * questions share only the network manager. Failures on the way are reported as Unknown rather
 * than as errors.
 */
#include "platform/qt/SyncthingRestStatus.h"

#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

#include "platform/qt/SyncthingAnswers.h"

namespace tessaro {
namespace {

// Each request has its own limit, counted while no bytes move; one that runs out finishes with an
// error and so ends as Unknown.
constexpr int kRequestTimeoutMs = 5000;
// A config file is a few kilobytes; anything much larger is not Syncthing's.
constexpr qint64 kLargestConfig = 4 * 1024 * 1024;

// A variable that is set but empty counts as unset.
QString EnvironmentFolder(const char* variable, const char* fallbackUnderHome) {
    const QString set = qEnvironmentVariable(variable);
    return set.isEmpty() ? QDir::homePath() + QLatin1Char('/') + QLatin1String(fallbackUnderHome)
                         : set;
}

// The standard places: Syncthing up to 1.x keeps its config under the XDG config folder,
// later versions under the XDG state folder.
QStringList ConfigCandidates(const std::string& engineConfig) {
    // A config named by the caller stands alone: if it is of no use, the standard places are not
    // tried.
    if (!engineConfig.empty()) return {QString::fromStdString(engineConfig)};
    return {EnvironmentFolder("XDG_CONFIG_HOME", ".config") + QStringLiteral("/syncthing/config.xml"),
            EnvironmentFolder("XDG_STATE_HOME", ".local/state") +
                QStringLiteral("/syncthing/config.xml")};
}

SyncthingAccess FindAccess(const std::string& engineConfig) {
    for (const QString& path : ConfigCandidates(engineConfig)) {
        QFile file(path);
        // The size is checked before the content is read, so an oversized file never gets into
        // memory.
        if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestConfig) continue;
        SyncthingAccess access = ReadSyncthingAccess(file.readAll());
        // A config that offers no usable address does not end the search, so an old one with its
        // GUI switched off cannot hide a working one in the next place.
        if (!access.baseUrl.isEmpty()) return access;
    }
    return {};
}

}  // namespace

SyncthingRestStatus::SyncthingRestStatus() {
    network_.setTransferTimeout(kRequestTimeoutMs);
    // The API listens on this machine: no proxy is asked, and none sees the key.
    network_.setProxy(QNetworkProxy::NoProxy);
}

void SyncthingRestStatus::Ask(const std::string& engineConfig, const std::string& folder,
                              Answer answer) {
    // The callbacks outlive this call and are copied, so they share one answer, which lives as
    // long as the last of them.
    auto reply = std::make_shared<Answer>(std::move(answer));
    const SyncthingAccess access = FindAccess(engineConfig);
    if (access.baseUrl.isEmpty()) {
        // Even this early result comes from the event loop, so the caller is not called back while
        // still inside Ask(). With the manager as context, the call is dropped if this object goes
        // first.
        QTimer::singleShot(0, &network_, [reply] { (*reply)(FolderReplication::Unknown); });
        return;
    }
    // The access is captured by value because the second request is made long after Ask() has
    // returned.
    const auto get = [this, access](const QString& path, const QUrlQuery& query) {
        QUrl url(access.baseUrl + path);
        url.setQuery(query);
        QNetworkRequest request(url);
        request.setRawHeader("X-API-Key", access.apiKey);
        // The key goes to the address the config names and nowhere a redirect points.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        return network_.get(request);
    };
    QNetworkReply* folders = get(QStringLiteral("/rest/config/folders"), {});
    const QString wanted = QString::fromStdString(folder);
    QObject::connect(folders, &QNetworkReply::finished, &network_, [=] {
        // The reply is still emitting its signal here, so it may only be deleted later; its data
        // stays readable until then.
        folders->deleteLater();
        if (folders->error() != QNetworkReply::NoError) {
            (*reply)(FolderReplication::Unknown);
            return;
        }
        const SyncthingFolder holder = FolderHolding(folders->readAll(), wanted, QDir::homePath());
        // Both cases are settled by the folder list alone, without a second request.
        if (holder.id.isEmpty() || holder.paused) {
            (*reply)(holder.paused ? FolderReplication::Paused : FolderReplication::OutsideEngine);
            return;
        }
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("folder"), holder.id);
        QNetworkReply* status = get(QStringLiteral("/rest/db/status"), query);
        // This copies the shared answer again, which keeps it alive once the first callback is
        // gone.
        QObject::connect(status, &QNetworkReply::finished, &network_, [=] {
            status->deleteLater();
            (*reply)(status->error() == QNetworkReply::NoError
                         ? ReplicationOfStatus(status->readAll())
                         : FolderReplication::Unknown);
        });
    });
}

}  // namespace tessaro
