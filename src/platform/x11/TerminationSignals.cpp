/*
 * Carries termination signals into the Qt event loop: OnSignal writes a byte to a pipe, the
 * notifier sees the read end become readable, and Drain empties it and calls the callback.
 */
#include "platform/x11/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace tessaro {
namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe, the only thing the signal handler can reach.
std::atomic<int> signalPipeWriteEnd{-1};

void OnSignal(int) {
    // write() may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const int fd = signalPipeWriteEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onTermination)
    : onTermination_(std::move(onTermination)) {
    // Non-blocking at both ends: a full pipe cannot hang the handler, and Drain's loop ends once
    // the pipe is empty.
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    signalPipeWriteEnd.store(pipe_[1]);
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::Drain);
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kTerminationSignals) sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    for (int signalNumber : kTerminationSignals) signal(signalNumber, SIG_DFL);
    signalPipeWriteEnd.store(-1);
    notifier_.reset();
    for (int fd : pipe_)
        if (fd >= 0) close(fd);
}

void TerminationSignals::Drain() {
    char buffer[16];
    // Emptied completely, so several signals waiting together lead to one callback.
    while (read(pipe_[0], buffer, sizeof buffer) > 0) {
    }
    if (onTermination_) onTermination_();
}

}  // namespace tessaro
