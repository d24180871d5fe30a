#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace tessaro {

// Turns SIGTERM, SIGINT and SIGHUP (how a desktop session or a terminal ends a program) into a
// call on the main thread, through a self-pipe: the handler itself only writes one byte.
class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    explicit TerminationSignals(std::function<void()> onTermination);
    ~TerminationSignals() override;

  private:
    void Drain();

    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onTermination_;
};

}  // namespace tessaro
