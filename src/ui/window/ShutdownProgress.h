#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <atomic>

namespace tessaro {

// The small window in the bottom-right corner that keeps moving while the database is being
// compressed at exit. The bar sweeps 1..100 every 1.5 s until `done` is seen after a full sweep.
class ShutdownProgress : public QWidget {
    Q_OBJECT
  public:
    explicit ShutdownProgress(const std::atomic<int>& done);
    QLabel* Label() const { return label_; }
    QProgressBar* Bar() const { return bar_; }

  private:
    void Advance();

    const std::atomic<int>& done_;
    QLabel* label_;
    QProgressBar* bar_;
    QTimer timer_;
};

}  // namespace tessaro
