/*
 * Translates between the key numbers kept in settings, the keys Qt reports and the names shown to
 * people, all from one constant table. The lookups scan it from the start and hand out pointers
 * into it, which stay valid for the whole run and are not the caller's to free. The text form
 * splits a stored code into modifier bits and a key code, then finds the key's name through the
 * same lookup. Nothing here changes state, so the functions can be called in any order.
 */
#include "platform/HotkeyCode.h"

#include <QtCore/qnamespace.h>
#include <X11/keysym.h>

#include <array>

namespace tessaro {
namespace {

// Builds one row at compile time. `keypad` comes last here, though the struct has it before
// `name`, so that rows for ordinary keys can leave it out. Only the pointer to `name` is stored,
// so it has to be a string literal or live as long.
constexpr VirtualKey Key(int code, unsigned long keysym, int qtKey, const char* name,
                         bool keypad = false) {
    return VirtualKey{code, keysym, qtKey, keypad, name};
}

// The one table of the keys a hotkey may use: the virtual-key code kept in the settings, the
// keysym grabbed on X, the key Qt reports in the hotkey field, and the name shown. Letters and
// digits keep their Windows codes, which are their upper-case ASCII codes.
constexpr std::array kKeys = {
    Key(0x41, XK_a, Qt::Key_A, "A"),
    Key(0x42, XK_b, Qt::Key_B, "B"),
    Key(0x43, XK_c, Qt::Key_C, "C"),
    Key(0x44, XK_d, Qt::Key_D, "D"),
    Key(0x45, XK_e, Qt::Key_E, "E"),
    Key(0x46, XK_f, Qt::Key_F, "F"),
    Key(0x47, XK_g, Qt::Key_G, "G"),
    Key(0x48, XK_h, Qt::Key_H, "H"),
    Key(0x49, XK_i, Qt::Key_I, "I"),
    Key(0x4A, XK_j, Qt::Key_J, "J"),
    Key(0x4B, XK_k, Qt::Key_K, "K"),
    Key(0x4C, XK_l, Qt::Key_L, "L"),
    Key(0x4D, XK_m, Qt::Key_M, "M"),
    Key(0x4E, XK_n, Qt::Key_N, "N"),
    Key(0x4F, XK_o, Qt::Key_O, "O"),
    Key(0x50, XK_p, Qt::Key_P, "P"),
    Key(0x51, XK_q, Qt::Key_Q, "Q"),
    Key(0x52, XK_r, Qt::Key_R, "R"),
    Key(0x53, XK_s, Qt::Key_S, "S"),
    Key(0x54, XK_t, Qt::Key_T, "T"),
    Key(0x55, XK_u, Qt::Key_U, "U"),
    Key(0x56, XK_v, Qt::Key_V, "V"),
    Key(0x57, XK_w, Qt::Key_W, "W"),
    Key(0x58, XK_x, Qt::Key_X, "X"),
    Key(0x59, XK_y, Qt::Key_Y, "Y"),
    Key(0x5A, XK_z, Qt::Key_Z, "Z"),
    Key(0x30, XK_0, Qt::Key_0, "0"),
    Key(0x31, XK_1, Qt::Key_1, "1"),
    Key(0x32, XK_2, Qt::Key_2, "2"),
    Key(0x33, XK_3, Qt::Key_3, "3"),
    Key(0x34, XK_4, Qt::Key_4, "4"),
    Key(0x35, XK_5, Qt::Key_5, "5"),
    Key(0x36, XK_6, Qt::Key_6, "6"),
    Key(0x37, XK_7, Qt::Key_7, "7"),
    Key(0x38, XK_8, Qt::Key_8, "8"),
    Key(0x39, XK_9, Qt::Key_9, "9"),
    Key(0x70, XK_F1, Qt::Key_F1, "F1"),
    Key(0x71, XK_F2, Qt::Key_F2, "F2"),
    Key(0x72, XK_F3, Qt::Key_F3, "F3"),
    Key(0x73, XK_F4, Qt::Key_F4, "F4"),
    Key(0x74, XK_F5, Qt::Key_F5, "F5"),
    Key(0x75, XK_F6, Qt::Key_F6, "F6"),
    Key(0x76, XK_F7, Qt::Key_F7, "F7"),
    Key(0x77, XK_F8, Qt::Key_F8, "F8"),
    Key(0x78, XK_F9, Qt::Key_F9, "F9"),
    Key(0x79, XK_F10, Qt::Key_F10, "F10"),
    Key(0x7A, XK_F11, Qt::Key_F11, "F11"),
    Key(0x7B, XK_F12, Qt::Key_F12, "F12"),
    Key(0x7C, XK_F13, Qt::Key_F13, "F13"),
    Key(0x7D, XK_F14, Qt::Key_F14, "F14"),
    Key(0x7E, XK_F15, Qt::Key_F15, "F15"),
    Key(0x7F, XK_F16, Qt::Key_F16, "F16"),
    Key(0x80, XK_F17, Qt::Key_F17, "F17"),
    Key(0x81, XK_F18, Qt::Key_F18, "F18"),
    Key(0x82, XK_F19, Qt::Key_F19, "F19"),
    Key(0x83, XK_F20, Qt::Key_F20, "F20"),
    Key(0x84, XK_F21, Qt::Key_F21, "F21"),
    Key(0x85, XK_F22, Qt::Key_F22, "F22"),
    Key(0x86, XK_F23, Qt::Key_F23, "F23"),
    Key(0x87, XK_F24, Qt::Key_F24, "F24"),
    Key(0x09, XK_Tab, Qt::Key_Tab, "Tab"),
    Key(0x0D, XK_Return, Qt::Key_Return, "Enter"),
    Key(0x1B, XK_Escape, Qt::Key_Escape, "Esc"),
    Key(0x20, XK_space, Qt::Key_Space, "Space"),
    Key(0x2E, XK_Delete, Qt::Key_Delete, "Delete"),
    Key(0x2D, XK_Insert, Qt::Key_Insert, "Insert"),
    Key(0x24, XK_Home, Qt::Key_Home, "Home"),
    Key(0x23, XK_End, Qt::Key_End, "End"),
    Key(0x21, XK_Prior, Qt::Key_PageUp, "Page Up"),
    Key(0x22, XK_Next, Qt::Key_PageDown, "Page Down"),
    Key(0x25, XK_Left, Qt::Key_Left, "Left"),
    Key(0x26, XK_Up, Qt::Key_Up, "Up"),
    Key(0x27, XK_Right, Qt::Key_Right, "Right"),
    Key(0x28, XK_Down, Qt::Key_Down, "Down"),
    // The numeric keypad, as it reads with NumLock on.
    Key(0x60, XK_KP_0, Qt::Key_0, "Num 0", true),
    Key(0x61, XK_KP_1, Qt::Key_1, "Num 1", true),
    Key(0x62, XK_KP_2, Qt::Key_2, "Num 2", true),
    Key(0x63, XK_KP_3, Qt::Key_3, "Num 3", true),
    Key(0x64, XK_KP_4, Qt::Key_4, "Num 4", true),
    Key(0x65, XK_KP_5, Qt::Key_5, "Num 5", true),
    Key(0x66, XK_KP_6, Qt::Key_6, "Num 6", true),
    Key(0x67, XK_KP_7, Qt::Key_7, "Num 7", true),
    Key(0x68, XK_KP_8, Qt::Key_8, "Num 8", true),
    Key(0x69, XK_KP_9, Qt::Key_9, "Num 9", true),
    Key(0x6A, XK_KP_Multiply, Qt::Key_Asterisk, "Num *", true),
    Key(0x6B, XK_KP_Add, Qt::Key_Plus, "Num +", true),
    Key(0x6D, XK_KP_Subtract, Qt::Key_Minus, "Num -", true),
    Key(0x6E, XK_KP_Decimal, Qt::Key_Period, "Num .", true),
    Key(0x6F, XK_KP_Divide, Qt::Key_Slash, "Num /", true),
};

}  // namespace

// Each code occurs once in the table, so the order of rows does not affect the result. A new row
// must keep its code unique, or the later of the two could never be found here.
const VirtualKey* KeyOfCode(int virtualKey) {
    for (const VirtualKey& key : kKeys)
        if (key.code == virtualKey) return &key;
    return nullptr;
}

// The key number alone is not enough, because Qt uses the same one for both digit rows: Qt::Key_1
// gives code 0x31 ("1") without the keypad flag and 0x61 ("Num 1") with it. Both values must
// match, so Qt::Key_Left reported with the keypad flag finds nothing.
const VirtualKey* KeyOfQtKey(int qtKey, bool keypad) {
    for (const VirtualKey& key : kKeys)
        if (key.qtKey == qtKey && key.keypad == keypad) return &key;
    return nullptr;
}

// The rows lie in one contiguous array, so the caller may index the returned pointer from 0 to
// `count` - 1.
const VirtualKey* AllKeys(int& count) {
    count = static_cast<int>(kKeys.size());
    return kKeys.data();
}

std::string HotkeyText(long long code) {
    // Only a code that is zero as a whole ends here. A modifier without a key, such as 0x20000,
    // goes on and reads "Ctrl + Key 0".
    if (code == 0) return "None";
    std::string text;
    // The order of these tests sets the order of the names, which is not that of the bits (Shift
    // is the lowest). For 0x60043 the Ctrl and Alt bits are set and the low byte is 0x43, which
    // gives "Ctrl + Alt + C".
    if (code & hotkey::kCtrl) text += "Ctrl + ";
    if (code & hotkey::kShift) text += "Shift + ";
    if (code & hotkey::kAlt) text += "Alt + ";
    const VirtualKey* key = KeyOfCode(VirtualKeyOf(code));
    // A key missing from the table is shown by its decimal code, so 0x200FF reads "Ctrl + Key
    // 255". Bits outside the low byte and the three modifiers do not show in the text.
    text += key != nullptr ? key->name : "Key " + std::to_string(VirtualKeyOf(code));
    return text;
}

}  // namespace tessaro
