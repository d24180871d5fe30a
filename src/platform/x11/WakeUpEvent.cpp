#include "platform/x11/WakeUpEvent.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace tessaro {

WakeUpEvent::WakeUpEvent() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeUpEvent::~WakeUpEvent() {
    if (fd_ >= 0) close(fd_);
}

void WakeUpEvent::Wake() const {
    const std::uint64_t one = 1;
    // A failure means the counter is full: the thread is woken already.
    [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

void WakeUpEvent::Drain() const {
    std::uint64_t count = 0;
    // Nothing to take means nothing woke it: fine either way.
    [[maybe_unused]] const ssize_t taken = read(fd_, &count, sizeof count);
}

}  // namespace tessaro
