#pragma once

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "platform/KeyMonitor.h"

namespace tessaro {

// What a keycode means to the shortcuts.
enum class KeyRole : unsigned char { Other, Ctrl, Alt, T, R, V };

// X keycodes are 8 to 255.
using KeyRoles = std::array<KeyRole, 256>;

// The Ctrl and Alt keys of a keyboard mapping as the X server sends it: `keysyms` holds
// `perKeycode` keysyms for each keycode from `firstKeycode` on. Any column naming Control_L/R
// makes a Ctrl key; Alt_L/R, Meta_L/R or ISO_Level3_Shift an Alt key. Every other key is Other.
KeyRoles ModifierRolesFromMapping(int firstKeycode, int perKeycode,
                                  const std::vector<unsigned long>& keysyms);

// Turns a stream of raw key presses and releases, which carry no modifier state, into chords.
// Ctrl and Alt are tracked per keycode, so releasing one Ctrl while the other is still held
// keeps Ctrl down. A key counts as the modifier it was when pressed, so a mapping change while
// it is held does not leave it stuck.
class KeyChordTracker {
  public:
    void SetRoles(const KeyRoles& roles) { roles_ = roles; }
    // The chord a press makes when the key is T, R or V.
    std::optional<KeyChord> Press(int keycode);
    void Release(int keycode);
    // A key found down when watching starts: a modifier counts as held, other keys are ignored.
    void AssumeHeld(int keycode);

  private:
    KeyRole RoleOf(int keycode) const;

    KeyRoles roles_{};
    std::set<int> ctrlHeld_;
    std::set<int> altHeld_;
};

}  // namespace tessaro
