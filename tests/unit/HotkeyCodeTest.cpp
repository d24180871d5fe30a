// The one table behind the show-window hotkey: the virtual-key codes kept in "showWin", the X
// keysyms grabbed for them, the keys Qt reports in the hotkey field and the names shown.
#include <QtCore/qnamespace.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/HotkeyCode.h"

// Xlib's macros (None, ...) clash with GoogleTest's names: it comes last.
#include <X11/Xlib.h>

namespace tessaro {
namespace {

struct KeyCase {
    int code;
    const char* keysym;  // the X name of the keysym
    int qtKey;
    bool keypad;
    const char* name;
};

// Every kind of key the table promises, with the values people and programs know them by.
const KeyCase kKeyCases[] = {
    {0x41, "a", Qt::Key_A, false, "A"},
    {0x43, "c", Qt::Key_C, false, "C"},
    {0x5A, "z", Qt::Key_Z, false, "Z"},
    {0x30, "0", Qt::Key_0, false, "0"},
    {0x39, "9", Qt::Key_9, false, "9"},
    {0x70, "F1", Qt::Key_F1, false, "F1"},
    {0x7B, "F12", Qt::Key_F12, false, "F12"},
    {0x87, "F24", Qt::Key_F24, false, "F24"},
    {0x09, "Tab", Qt::Key_Tab, false, "Tab"},
    {0x0D, "Return", Qt::Key_Return, false, "Enter"},
    {0x1B, "Escape", Qt::Key_Escape, false, "Esc"},
    {0x20, "space", Qt::Key_Space, false, "Space"},
    {0x2E, "Delete", Qt::Key_Delete, false, "Delete"},
    {0x2D, "Insert", Qt::Key_Insert, false, "Insert"},
    {0x24, "Home", Qt::Key_Home, false, "Home"},
    {0x23, "End", Qt::Key_End, false, "End"},
    {0x21, "Prior", Qt::Key_PageUp, false, "Page Up"},
    {0x22, "Next", Qt::Key_PageDown, false, "Page Down"},
    {0x25, "Left", Qt::Key_Left, false, "Left"},
    {0x26, "Up", Qt::Key_Up, false, "Up"},
    {0x27, "Right", Qt::Key_Right, false, "Right"},
    {0x28, "Down", Qt::Key_Down, false, "Down"},
    {0x60, "KP_0", Qt::Key_0, true, "Num 0"},
    {0x69, "KP_9", Qt::Key_9, true, "Num 9"},
    {0x6A, "KP_Multiply", Qt::Key_Asterisk, true, "Num *"},
    {0x6B, "KP_Add", Qt::Key_Plus, true, "Num +"},
    {0x6D, "KP_Subtract", Qt::Key_Minus, true, "Num -"},
    {0x6E, "KP_Decimal", Qt::Key_Period, true, "Num ."},
    {0x6F, "KP_Divide", Qt::Key_Slash, true, "Num /"},
};

TEST(HotkeyCodeTest, KeysMapToTheirKeysymQtKeyAndName) {
    for (const KeyCase& expected : kKeyCases) {
        SCOPED_TRACE(expected.name);
        const VirtualKey* key = KeyOfCode(expected.code);
        ASSERT_NE(key, nullptr);
        ASSERT_NE(XKeysymToString(key->keysym), nullptr);
        EXPECT_STREQ(XKeysymToString(key->keysym), expected.keysym);
        EXPECT_EQ(key->qtKey, expected.qtKey);
        EXPECT_EQ(key->keypad, expected.keypad);
        EXPECT_STREQ(key->name, expected.name);
        // The hotkey field finds the same key from what Qt reports.
        EXPECT_EQ(KeyOfQtKey(expected.qtKey, expected.keypad), key);
    }
}

TEST(HotkeyCodeTest, TheTableCoversWholeRangesWithoutRepeats) {
    int count = 0;
    const VirtualKey* keys = AllKeys(count);
    std::set<int> codes;
    std::set<unsigned long> keysyms;
    std::set<std::pair<int, bool>> qtKeys;
    for (int index = 0; index < count; ++index) {
        const VirtualKey& key = keys[index];
        SCOPED_TRACE(key.name);
        EXPECT_TRUE(codes.insert(key.code).second) << "code repeated";
        EXPECT_TRUE(keysyms.insert(key.keysym).second) << "keysym repeated";
        EXPECT_TRUE(qtKeys.insert({key.qtKey, key.keypad}).second) << "Qt key repeated";
        EXPECT_NE(XKeysymToString(key.keysym), nullptr) << "no such keysym";
        EXPECT_LE(key.code, 0xFF) << "a code must fit bits 0 to 7";
    }
    // Every letter, digit, function key and keypad digit is there, not just the ones named above.
    for (int code = 0x41; code <= 0x5A; ++code) EXPECT_NE(KeyOfCode(code), nullptr) << code;
    for (int code = 0x30; code <= 0x39; ++code) EXPECT_NE(KeyOfCode(code), nullptr) << code;
    for (int code = 0x70; code <= 0x87; ++code) EXPECT_NE(KeyOfCode(code), nullptr) << code;
    for (int code = 0x60; code <= 0x69; ++code) EXPECT_NE(KeyOfCode(code), nullptr) << code;
}

TEST(HotkeyCodeTest, KeysNoHotkeyCanUseAreNotFound) {
    EXPECT_EQ(KeyOfQtKey(Qt::Key_Control, false), nullptr);
    EXPECT_EQ(KeyOfQtKey(Qt::Key_Shift, false), nullptr);
    EXPECT_EQ(KeyOfQtKey(Qt::Key_VolumeUp, false), nullptr);
    // A keypad digit read with NumLock off is no digit.
    EXPECT_EQ(KeyOfQtKey(Qt::Key_Insert, true), nullptr);
    EXPECT_EQ(KeyOfCode(0x10), nullptr);  // Shift itself
    EXPECT_EQ(KeyOfCode(0xBA), nullptr);  // a punctuation key of one layout
}

TEST(HotkeyCodeTest, DescriptionsNameModifiersInTheirOrder) {
    const std::pair<long long, const char*> cases[] = {
        {393283, "Ctrl + Alt + C"},
        {0, "None"},
        {hotkey::kCtrl | hotkey::kShift | hotkey::kAlt | 0x74, "Ctrl + Shift + Alt + F5"},
        {hotkey::kShift | 0x2E, "Shift + Delete"},
        {hotkey::kCtrl | 0x60, "Ctrl + Num 0"},
        {0x1B, "Esc"},
        {hotkey::kCtrl | 0xBA, "Ctrl + Key 186"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(HotkeyText(code), text) << code;
}

}  // namespace
}  // namespace tessaro
