#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "platform/SingleInstance.h"

namespace tessaro {

// One copy per user: a lock file in the user's runtime folder decides who is first; the first copy
// listens on a local socket beside it, and a later copy connects there to ask for the window.
class LocalSingleInstance : public QObject, public SingleInstance {
    Q_OBJECT
  public:
    // `runtimeFolder` empty: $XDG_RUNTIME_DIR, or the user's own folder in the temp folder when
    // the desktop has none (XdgPaths::TempFolder). Either must be the user's alone.
    explicit LocalSingleInstance(const QString& runtimeFolder = {});
    ~LocalSingleInstance() override;

    bool TryBecomeFirst() override;
    std::string Problem() const override;
    void AskFirstToActivate() override;
    void SetActivationHandler(std::function<void()> handler) override;
    void Release() override;

  private:
    void AcceptConnection();

    QString folder_;
    std::string problem_;
    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> handler_;
};

}  // namespace tessaro
