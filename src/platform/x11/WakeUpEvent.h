#pragma once

namespace tessaro {

// Wakes a service thread that waits in poll(): another thread calls Wake(), the waiting one
// polls Fd() for reading and calls Drain() once woken. Any number of wakes before the drain is
// one wake-up.
class WakeUpEvent {
  public:
    WakeUpEvent();
    ~WakeUpEvent();
    WakeUpEvent(const WakeUpEvent&) = delete;
    WakeUpEvent& operator=(const WakeUpEvent&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    void Wake() const;
    void Drain() const;

  private:
    int fd_ = -1;
};

}  // namespace tessaro
