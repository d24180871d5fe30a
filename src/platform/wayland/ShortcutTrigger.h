#pragma once

#include <string>

namespace tessaro {

// The trigger a desktop portal is offered for a hotkey code of HotkeyCode.h, written as the XDG
// shortcuts format has it: the modifiers CTRL, ALT and SHIFT, then the key's keysym name, joined
// by '+' ("CTRL+ALT+c"). Empty for no hotkey (0) or a key outside the table.
std::string ShortcutTrigger(long long code);

}  // namespace tessaro
