#include "platform/qt/LocalSingleInstance.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include "platform/PrivateFolder.h"
#include "platform/qt/XdgPaths.h"

namespace tessaro {
namespace {
constexpr char kActivate[] = "activate\n";

}  // namespace

LocalSingleInstance::LocalSingleInstance(const QString& runtimeFolder) {
    // The runtime folder, or without one the user's own folder in the shared temp folder: a lock
    // another user could make would stop every start, and a socket of theirs would hear ours.
    folder_ =
        runtimeFolder.isEmpty() ? QString::fromStdString(XdgPaths().TempFolder()) : runtimeFolder;
    // The user id keeps two users apart should the folder ever be shared.
    const QString base = folder_ + QStringLiteral("/Tessaro2-") + QString::number(getuid());
    lockPath_ = base + QStringLiteral(".lock");
    socketPath_ = base + QStringLiteral(".socket");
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
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().startsWith("activate") && handler_) handler_();
        });
    }
}

void LocalSingleInstance::AskFirstToActivate() {
    // The first copy may still be starting up and not listening yet: keep trying for a second.
    const QDeadlineTimer deadline(1000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(200)) {
            socket.write(kActivate);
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
