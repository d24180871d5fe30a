/*
 * Swallows protocol errors on listed displays and keeps the serial of the latest one for each. The
 * first registration installs OnXError for the whole process; it looks the display up and forwards
 * errors of unlisted ones to the handler it replaced. One mutex guards this shared state.
 */
#include "platform/x11/X11ErrorTrap.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace tessaro {
namespace {

// Xlib's error handler is a plain C callback without a context pointer, so the displays it
// must know about live here; this is the only place that touches them.
struct Ignored {
    Display* display;
    unsigned long lastFailedRequest;
};

struct Registry {
    std::mutex mutex;
    std::vector<Ignored> displays;
    XErrorHandler previous = nullptr;
    bool installed = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

int OnXError(Display* display, XErrorEvent* error) {
    Registry& registry = TheRegistry();
    XErrorHandler previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        for (Ignored& ignored : registry.displays) {
            if (ignored.display != display) continue;
            ignored.lastFailedRequest = error->serial;
            return 0;
        }
        previous = registry.previous;
    }
    // Called after the lock is released, since a previous handler that came back into these
    // functions would lock the same mutex twice.
    return previous ? previous(display, error) : 0;
}

}  // namespace

void IgnoreErrorsOf(Display* display) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.displays.push_back({display, 0});
    // Installing twice would make OnXError its own predecessor, and forwarding would never end.
    if (!registry.installed) {
        registry.previous = XSetErrorHandler(&OnXError);
        registry.installed = true;
    }
}

void StopIgnoringErrorsOf(Display* display) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto& displays = registry.displays;
    // Pointers are only compared, so X11KeyMonitor can close its display first and still have
    // errors from closing ignored.
    displays.erase(
        std::remove_if(displays.begin(), displays.end(),
                       [display](const Ignored& ignored) { return ignored.display == display; }),
        displays.end());
}

// If NextRequest() gave 120, a result of 122 means a later request failed; 87 is an older failure.
unsigned long LastFailedRequestOf(Display* display) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (const Ignored& ignored : registry.displays)
        if (ignored.display == display) return ignored.lastFailedRequest;
    return 0;
}

}  // namespace tessaro
