#include "platform/x11/X11ErrorTrap.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace tessaro {
namespace {

// Xlib's error handlers are plain C callbacks without a context pointer and are the same for
// every display of the process, so the displays they must know about live here; this is the
// only place that touches them.
struct Ignored {
    Display* display;
    unsigned long lastFailedRequest;
};

struct Registry {
    std::mutex mutex;
    std::vector<Ignored> displays;
    std::vector<Display*> lost;
    std::function<void()> lossHandler;
    XErrorHandler previous = nullptr;
    bool installed = false;
    bool ioInstalled = false;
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

// Called by Xlib for any display whose connection broke, before the display's exit handler.
int OnConnectionBroken(Display* display) {
    Registry& registry = TheRegistry();
    std::function<void()> lossHandler;
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        if (std::find(registry.lost.begin(), registry.lost.end(), display) == registry.lost.end())
            registry.lost.push_back(display);
        lossHandler = registry.lossHandler;
    }
    if (lossHandler) lossHandler();
    return 0;
}

// In place of Xlib's exit: the call that found the connection broken returns, and fails.
void ContinueWithoutConnection(Display*, void*) {}

// Under the registry's lock: a broken connection of `display` is reported, and survived.
void SurviveLossLocked(Registry& registry, Display* display) {
    if (!registry.ioInstalled) {
        XSetIOErrorHandler(&OnConnectionBroken);
        registry.ioInstalled = true;
    }
    XSetIOErrorExitHandler(display, &ContinueWithoutConnection, nullptr);
}

}  // namespace

void IgnoreErrorsOf(Display* display) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.displays.push_back({display, 0});
    if (!registry.installed) {
        registry.previous = XSetErrorHandler(&OnXError);
        registry.installed = true;
    }
    SurviveLossLocked(registry, display);
}

void StopIgnoringErrorsOf(Display* display) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto& displays = registry.displays;
    displays.erase(
        std::remove_if(displays.begin(), displays.end(),
                       [display](const Ignored& ignored) { return ignored.display == display; }),
        displays.end());
    registry.lost.erase(std::remove(registry.lost.begin(), registry.lost.end(), display),
                        registry.lost.end());
}

// If NextRequest() gave 120, a result of 122 means a later request failed; 87 is an older failure.
unsigned long LastFailedRequestOf(Display* display) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (const Ignored& ignored : registry.displays)
        if (ignored.display == display) return ignored.lastFailedRequest;
    return 0;
}

void SurviveConnectionLossOf(Display* display) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    SurviveLossLocked(registry, display);
}

bool ConnectionLostOf(Display* display) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return std::find(registry.lost.begin(), registry.lost.end(), display) != registry.lost.end();
}

void SetConnectionLossHandler(std::function<void()> lost) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.lossHandler = std::move(lost);
}

}  // namespace tessaro
