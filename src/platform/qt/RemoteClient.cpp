/*
 * Sends one request over a local socket to a copy that is already running and blocks until the
 * reply, a failure or the deadline. The steps run in a fixed order: folder, socket file,
 * connection, user of the peer, and only then the request, so nothing is sent before the
 * listener's user is known. The first step that fails decides the outcome. Connecting has its own
 * time limit; sending and reading share a second one.
 */
#include "platform/qt/RemoteClient.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <cerrno>

#include "platform/PrivateFolder.h"
#include "platform/qt/LocalSingleInstance.h"
#include "platform/qt/PeerUser.h"
#include "platform/qt/XdgPaths.h"

namespace tessaro {
namespace {

using Outcome = RemoteCall::Outcome;

RemoteCall Failed(Outcome outcome, std::string why = {}) {
    RemoteCall call;
    call.outcome = outcome;
    call.why = std::move(why);
    return call;
}

// lstat() doesn't follow links, so a dangling link counts as existing. So does a path that can't
// be examined, for example for lack of permission: only ENOENT means absent, and the later checks
// report the rest.
bool Exists(const QString& path) {
    struct stat info {};
    return ::lstat(path.toLocal8Bit().constData(), &info) == 0 || errno != ENOENT;
}

int RemainingMs(const QDeadlineTimer& deadline) {
    return static_cast<int>(deadline.remainingTime());
}

// Writes the whole request; false when the deadline passed or the connection went first.
bool SendAll(QLocalSocket& socket, const std::string& message, const QDeadlineTimer& deadline) {
    // write() only fills the buffer; the loop pushes it out, with each wait limited to what is
    // left of the shared deadline.
    socket.write(message.data(), static_cast<qint64>(message.size()));
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(RemainingMs(deadline)))
            return false;
    }
    return true;
}

RemoteCall ReadReply(QLocalSocket& socket, const QDeadlineTimer& deadline) {
    FrameReader reader(kReplyKind, kLargestRemotePayload);
    for (;;) {
        // Reads before waiting, as part of the reply may have arrived during sending.
        const QByteArray bytes = socket.readAll();
        reader.Feed(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (reader.state() == FrameReader::State::Complete) {
            RemoteCall call;
            call.outcome = Outcome::Answered;
            call.reply = reader.frame();
            return call;
        }
        if (reader.state() == FrameReader::State::Invalid)
            return Failed(Outcome::NoAnswer, "its answer could not be read");
        // Tested only after the reader has had the bytes, so a peer that answers and hangs up at
        // once still counts as having answered.
        if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0)
            return Failed(Outcome::NoAnswer, "it closed the connection without an answer");
        if (deadline.hasExpired() || !socket.waitForReadyRead(RemainingMs(deadline))) {
            // Bytes can arrive even though the wait failed; they get one more round before the
            // call is given up.
            if (socket.bytesAvailable() > 0) continue;
            if (socket.state() != QLocalSocket::ConnectedState)
                return Failed(Outcome::NoAnswer, "it closed the connection without an answer");
            return Failed(Outcome::NoAnswer, "no answer in time");
        }
    }
}

}  // namespace

RemoteCall CallRunningCopy(const RemoteFrame& request, const QString& folder,
                           const RemoteDeadlines& deadlines) {
    const QString place =
        folder.isEmpty() ? QString::fromStdString(XdgPaths::ExistingTempFolder()) : folder;
    // A copy that never ran made no folder; one that runs made its folder the user's alone.
    if (!Exists(place)) return Failed(Outcome::NotRunning);
    const std::string problem = CheckPrivateFolder(place.toStdString());
    if (!problem.empty()) return Failed(Outcome::Unsafe, problem);
    const QString socketPath = LocalSingleInstance::SocketPathIn(place);
    if (!Exists(socketPath)) return Failed(Outcome::NotRunning);

    QLocalSocket socket;
    socket.connectToServer(socketPath);
    // A socket file left by a copy that ended refuses the connection: nobody runs.
    if (!socket.waitForConnected(deadlines.connectMs)) return Failed(Outcome::NotRunning);
    const std::optional<uid_t> peer = PeerUserOf(socket.socketDescriptor());
    // A peer whose user can't be determined is treated like another user.
    if (!peer || *peer != ::geteuid()) {
        socket.abort();
        return Failed(Outcome::Unsafe, "the program listening on " + socketPath.toStdString() +
                                           " runs as another user");
    }
    // The shift counts whole megabytes, rounded down: with the default deadlines a payload of 3.5
    // MB gets 5000 + 3 * 500 = 6500 ms, and one below 1 MB gets 5000 ms.
    const QDeadlineTimer deadline(deadlines.answerMs +
                                  static_cast<qint64>(request.payload.size() >> 20) *
                                      deadlines.answerMsPerMegabyte);
    if (!SendAll(socket, EncodeFrame(kRequestKind, request), deadline))
        return Failed(Outcome::NoAnswer, "the request could not be sent in time");
    return ReadReply(socket, deadline);
}

}  // namespace tessaro
