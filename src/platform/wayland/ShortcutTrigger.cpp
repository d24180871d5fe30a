#include "platform/wayland/ShortcutTrigger.h"

#include <X11/Xlib.h>

#include "platform/HotkeyCode.h"

namespace tessaro {

std::string ShortcutTrigger(long long code) {
    const VirtualKey* key = code == 0 ? nullptr : KeyOfCode(VirtualKeyOf(code));
    if (key == nullptr) return {};
    // The names of xkbcommon, which the format takes, are the X keysym names; looking one up
    // needs no display.
    const char* name = XKeysymToString(key->keysym);
    if (name == nullptr) return {};
    std::string trigger;
    if (code & hotkey::kCtrl) trigger += "CTRL+";
    if (code & hotkey::kAlt) trigger += "ALT+";
    if (code & hotkey::kShift) trigger += "SHIFT+";
    return trigger + name;
}

}  // namespace tessaro
