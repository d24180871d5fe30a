#pragma once

#include <chrono>
#include <thread>

namespace tessaro::bench {

// Looks at `condition` every 20 ms until it holds; false once `bound` has passed. The bound only
// ends a run that went wrong: it is generous, as a loaded machine can be many times slower.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::seconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace tessaro::bench
