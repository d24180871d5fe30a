#pragma once

#include <functional>

namespace tessaro {

// Keys that reach this program whichever window has the focus, taken away from every other
// program while registered (RegisterHotKey on Windows, a key grab on X). Codes have the layout
// of HotkeyCode.h. GUI thread only.
class Hotkeys {
  public:
    virtual ~Hotkeys() = default;
    // Takes the key of `code` under `id`. False when another program holds that key, when the
    // key cannot be pressed on this keyboard, or when `id` is registered already.
    virtual bool Register(int id, long long code) = 0;
    // Gives the key of `id` back; false when `id` is not registered.
    virtual bool Unregister(int id) = 0;
    // Called with the id of a registered key each time it is pressed.
    virtual void SetPressHandler(std::function<void(int id)> handler) = 0;
    // While suspended the registered keys are not taken: pressed, they reach the window that has
    // the focus like any other key, and no press is reported (a field recording a combination
    // must see the current hotkey too). Registering and giving back go on as usual, a key held
    // elsewhere is still refused, and when the suspension ends the keys registered then are
    // taken again; one another program has taken meanwhile is lost.
    virtual void SetSuspended(bool suspended) = 0;
};

}  // namespace tessaro
