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
};

}  // namespace tessaro
