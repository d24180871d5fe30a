#pragma once

#include <functional>
#include <thread>

namespace tessaro {

// Starts a thread that serves the X server beside the GUI thread. It starts with the process's
// signals blocked, so they reach the GUI thread as before; faults of its own stay with it. Named
// `name` (at most 15 characters) for whoever looks at the process's threads. Not joinable when
// no thread could be made.
std::thread StartServiceThread(const char* name, std::function<void()> body);

}  // namespace tessaro
