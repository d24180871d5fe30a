#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "platform/SingleInstance.h"

namespace tessaro {

// One copy per user: a lock file in the user's runtime folder decides who is first; the first copy
// listens on a local socket beside it, and a later copy connects there to ask for the window, a
// command-line call to run its request (see RemoteFrames.h). A connection whose process runs
// under another user than `allowedPeer` (the kernel's word, SO_PEERCRED) is dropped unread.
class LocalSingleInstance : public QObject, public SingleInstance {
    Q_OBJECT
  public:
    // `runtimeFolder` empty: $XDG_RUNTIME_DIR, or the user's own folder in the temp folder when
    // the desktop has none (XdgPaths::TempFolder). Either must be the user's alone.
    explicit LocalSingleInstance(const QString& runtimeFolder = {},
                                 uid_t allowedPeer = ::geteuid());
    ~LocalSingleInstance() override;

    bool TryBecomeFirst() override;
    std::string Problem() const override;
    void AskFirstToActivate() override;
    void SetActivationHandler(std::function<void()> handler) override;
    void SetRequestHandler(RequestHandler handler) override;
    void Release() override;

    // The socket the first copy listens on in `folder` (ending with or without "/").
    static QString SocketPathIn(const QString& folder);
    // At most this many connections are served at once; more are dropped at once.
    static constexpr int kMostConnections = 8;

  private:
    void AcceptConnection();
    std::optional<RemoteFrame> Answer(const RemoteFrame& request);

    QString folder_;
    std::string problem_;
    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> handler_;
    RequestHandler requestHandler_;
    uid_t allowedPeer_;
};

}  // namespace tessaro
