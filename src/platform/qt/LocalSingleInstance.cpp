#include "platform/qt/LocalSingleInstance.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include "platform/PrivateFolder.h"
#include "platform/qt/PeerUser.h"
#include "platform/qt/RemoteConnection.h"
#include "platform/qt/XdgPaths.h"

namespace tessaro {

namespace {

// "Tessaro2-<uid>" and the ending: the user id keeps two users apart should the folder ever be
// shared.
QString InstanceFile(const QString& folder, const char* ending) {
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    return base + QStringLiteral("Tessaro2-") + QString::number(getuid()) + QLatin1String(ending);
}

}  // namespace

QString LocalSingleInstance::SocketPathIn(const QString& folder) {
    return InstanceFile(folder, ".socket");
}

LocalSingleInstance::LocalSingleInstance(const QString& runtimeFolder, uid_t allowedPeer)
    : allowedPeer_(allowedPeer) {
    // The runtime folder, or without one the user's own folder in the shared temp folder: a lock
    // another user could make would stop every start, and a socket of theirs would hear ours.
    folder_ =
        runtimeFolder.isEmpty() ? QString::fromStdString(XdgPaths().TempFolder()) : runtimeFolder;
    socketPath_ = SocketPathIn(folder_);
    lockPath_ = InstanceFile(folder_, ".lock");
}

LocalSingleInstance::~LocalSingleInstance() {
    Release();
}

bool LocalSingleInstance::TryBecomeFirst() {
    problem_ = MakePrivateFolder(folder_.toStdString());
    if (!problem_.empty()) return false;
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // A lock left by a copy that died is stale (its process is gone) and is taken over.
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    QLocalServer::removeServer(socketPath_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this,
            &LocalSingleInstance::AcceptConnection);
    server_->listen(socketPath_);
    return true;
}

std::string LocalSingleInstance::Problem() const {
    return problem_;
}

void LocalSingleInstance::AcceptConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // The folder is the user's alone, but a process of another user that got hold of the
        // socket some other way is still refused: nothing it sends is read, nothing answered.
        const std::optional<uid_t> peer = PeerUserOf(socket->socketDescriptor());
        const qsizetype open = findChildren<RemoteConnection*>(Qt::FindDirectChildrenOnly).size();
        if (!peer || *peer != allowedPeer_ || open >= kMostConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new RemoteConnection(
            socket, [this](const RemoteFrame& request) { return Answer(request); }, this);
    }
}

std::optional<RemoteFrame> LocalSingleInstance::Answer(const RemoteFrame& request) {
    if (request.word == "activate") {
        if (handler_) handler_();
        return std::nullopt;
    }
    if (!requestHandler_) return RemoteFrame{kReplyRefused, "Tessaro is still starting"};
    return requestHandler_(request);
}

void LocalSingleInstance::AskFirstToActivate() {
    // The first copy may still be starting up and not listening yet: keep trying for a second.
    const QDeadlineTimer deadline(1000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(200)) {
            socket.write(kActivateLine);
            socket.waitForBytesWritten(500);
            socket.disconnectFromServer();
            return;
        }
        QThread::msleep(50);
    }
}

void LocalSingleInstance::SetActivationHandler(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void LocalSingleInstance::SetRequestHandler(RequestHandler handler) {
    requestHandler_ = std::move(handler);
}

void LocalSingleInstance::Release() {
    if (server_) {
        server_->close();
        server_.reset();
    }
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
}

}  // namespace tessaro
