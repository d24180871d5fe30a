/*
 * Starts a thread with most signals blocked by changing the caller's own mask around the creation,
 * because a new thread inherits its creator's mask.
 */
#include "platform/x11/ServiceThread.h"

#include <pthread.h>
#include <signal.h>

#include <system_error>

namespace tessaro {

std::thread StartServiceThread(const char* name, std::function<void()> body) {
    sigset_t blocked;
    sigset_t previous;
    sigfillset(&blocked);
    // Left open because a processor fault raised while blocked ends the process without running
    // its handler.
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
        sigdelset(&blocked, fault);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    std::thread thread;
    try {
        thread = std::thread(std::move(body));
    } catch (const std::system_error&) {
        // No thread: the caller goes on without the service.
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (thread.joinable()) pthread_setname_np(thread.native_handle(), name);
    return thread;
}

}  // namespace tessaro
