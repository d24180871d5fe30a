#pragma once

#include <functional>

namespace tessaro {

enum class MonitoredKey { T, R, V };

// A press of T, R or V with the state of Ctrl and Alt at that moment of the key stream.
struct KeyChord {
    MonitoredKey key;
    bool ctrl;
    bool alt;
};

// Key presses in every window of the desktop, whichever program has the focus, without taking
// any key away from it. Only the few keys of the global shortcuts are reported.
class KeyMonitor {
  public:
    virtual ~KeyMonitor() = default;
    // Starts watching; false when the desktop cannot report keys (no XInput 2).
    virtual bool Start() = 0;
    // Called on the GUI thread for every press of T, R or V, in the order they happened.
    virtual void SetChordHandler(std::function<void(const KeyChord&)> handler) = 0;
    // Stops reporting for good (the program is ending): no chord reaches the handler after this
    // returns, also none already read, and a later Start() fails. Safe inside the handler.
    virtual void Stop() = 0;
    // Reports at once the presses that have reached the program but not yet the handler: what
    // a press makes another program do may come to us another way and overtake it. Nothing
    // where every press is reported as it comes.
    virtual void ReportPending() {}
};

}  // namespace tessaro
