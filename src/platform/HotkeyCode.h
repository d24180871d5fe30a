#pragma once

#include <string>

namespace tessaro {

// A hotkey is stored as one number, the layout of the "showWin" setting: the Windows virtual-key
// code in bits 0 to 7 and the modifiers as Shift 0x10000, Ctrl 0x20000 and Alt 0x40000
// (Ctrl+Alt+C = 0x60043 = 393283). 0 means no hotkey. Stored settings rely on this layout, so the
// desktop's own key names never reach the file.
namespace hotkey {
inline constexpr long long kShift = 0x10000;
inline constexpr long long kCtrl = 0x20000;
inline constexpr long long kAlt = 0x40000;
inline constexpr long long kModifierBits = kShift | kCtrl | kAlt;
}  // namespace hotkey

// One key a hotkey can be made of.
struct VirtualKey {
    int code;              // Windows virtual-key code
    unsigned long keysym;  // the X keysym that key produces
    int qtKey;             // Qt::Key of the key as Qt reports it
    bool keypad;           // Qt reports it with Qt::KeypadModifier
    const char* name;      // the name people know it by
};

// The key of a virtual-key code; null for a code no hotkey can use.
const VirtualKey* KeyOfCode(int virtualKey);
// The key Qt reported; null for a key no hotkey can use (a lone modifier, a media key).
const VirtualKey* KeyOfQtKey(int qtKey, bool keypad);
// Every key of the table, for those who check it whole.
const VirtualKey* AllKeys(int& count);

// The virtual-key code of a hotkey code (bits 0 to 7).
inline int VirtualKeyOf(long long code) {
    return static_cast<int>(code & 0xFF);
}

// "Ctrl + Shift + Alt + C" (modifiers in that order); "None" for 0 or a key outside the table.
std::string HotkeyText(long long code);

}  // namespace tessaro
