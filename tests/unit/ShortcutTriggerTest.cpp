// The keys a desktop portal is offered for a stored hotkey code, in the XDG shortcuts format.
#include <gtest/gtest.h>

#include <string>

#include "platform/HotkeyCode.h"
#include "platform/wayland/ShortcutTrigger.h"

namespace tessaro {
namespace {

TEST(ShortcutTrigger, ModifiersThenTheKeysymName) {
    using namespace hotkey;
    struct Case {
        long long code;
        std::string trigger;
    };
    const Case cases[] = {
        {kCtrl | kAlt | 0x43, "CTRL+ALT+c"},
        {kShift | 0x74, "SHIFT+F5"},
        {kCtrl | kShift | kAlt | 0x39, "CTRL+ALT+SHIFT+9"},
        {kAlt | 0x21, "ALT+Prior"},
        {kCtrl | 0x60, "CTRL+KP_0"},
        {kCtrl | 0x20, "CTRL+space"},
        {0x7B, "F12"},
        // No hotkey, and a key outside the table, offer nothing.
        {0, ""},
        {kCtrl | kAlt | 0xFF, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortcutTrigger(c.code), c.trigger) << HotkeyText(c.code);
}

}  // namespace
}  // namespace tessaro
