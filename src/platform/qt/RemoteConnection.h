#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "platform/RemoteFrames.h"

class QLocalSocket;

namespace tessaro {

// One accepted connection of a later copy or a command-line call, read without ever waiting:
// bytes are taken as they arrive, one request is answered, and the connection goes. A peer that
// sends garbage or too much is dropped at once; one that stays silent (or does not take its
// reply) is dropped after a while, so the window never waits on it.
class RemoteConnection : public QObject {
    Q_OBJECT
  public:
    // The reply to a request; nothing for one that gets no reply ("activate").
    using Answer = std::function<std::optional<RemoteFrame>(const RemoteFrame&)>;
    static constexpr int kSilenceMs = 10000;

    // Takes the socket over (it becomes a child of this connection).
    RemoteConnection(QLocalSocket* socket, Answer answer, QObject* parent);

  private:
    void ReadArrived();
    void Drop();
    // Goes once nothing of it runs: an answer may wait in a box's event loop, where the peer
    // can leave or fall silent meanwhile.
    void GoWhenIdle();

    QLocalSocket* socket_;
    Answer answer_;
    FrameReader reader_;
    QTimer silence_;
    bool answering_ = false;
};

}  // namespace tessaro
