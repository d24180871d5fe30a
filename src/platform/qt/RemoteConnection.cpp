#include "platform/qt/RemoteConnection.h"

#include <QLocalSocket>

namespace tessaro {

RemoteConnection::RemoteConnection(QLocalSocket* socket, Answer answer, QObject* parent)
    : QObject(parent),
      socket_(socket),
      answer_(std::move(answer)),
      reader_(kRequestKind, kLargestRemotePayload, true) {
    socket_->setParent(this);
    silence_.setSingleShot(true);
    connect(&silence_, &QTimer::timeout, this, &RemoteConnection::Drop);
    connect(socket_, &QLocalSocket::readyRead, this, &RemoteConnection::ReadArrived);
    connect(socket_, &QLocalSocket::disconnected, this, &RemoteConnection::GoWhenIdle);
    // A reply the peer takes slowly is still on its way; only a stalled one is given up.
    connect(socket_, &QLocalSocket::bytesWritten, this, [this] { silence_.start(kSilenceMs); });
    silence_.start(kSilenceMs);
    // Bytes may have arrived before this connection watched the socket.
    if (socket_->bytesAvailable() > 0) ReadArrived();
}

void RemoteConnection::ReadArrived() {
    if (reader_.state() != FrameReader::State::NeedMore) {
        // One request per connection: more bytes after it are garbage.
        if (reader_.state() == FrameReader::State::Complete && socket_->bytesAvailable() > 0)
            Drop();
        return;
    }
    const QByteArray bytes = socket_->readAll();
    switch (reader_.Feed(bytes.constData(), static_cast<std::size_t>(bytes.size()))) {
        case FrameReader::State::NeedMore:
            silence_.start(kSilenceMs);
            return;
        case FrameReader::State::Invalid:
            Drop();
            return;
        case FrameReader::State::Complete:
            break;
    }
    silence_.stop();
    answering_ = true;
    const std::optional<RemoteFrame> reply = answer_(reader_.frame());
    answering_ = false;
    if (socket_->state() == QLocalSocket::UnconnectedState) {
        GoWhenIdle();
        return;
    }
    silence_.start(kSilenceMs);
    if (!reply) {
        socket_->disconnectFromServer();
        return;
    }
    const std::string message = EncodeFrame(kReplyKind, *reply);
    socket_->write(message.data(), static_cast<qint64>(message.size()));
    // Closes once the reply is written; the peer's end of the connection then ends this one.
    socket_->disconnectFromServer();
}

void RemoteConnection::Drop() {
    silence_.stop();
    socket_->abort();
    GoWhenIdle();
}

void RemoteConnection::GoWhenIdle() {
    if (!answering_) deleteLater();
}

}  // namespace tessaro
