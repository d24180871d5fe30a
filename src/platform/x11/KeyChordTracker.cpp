/*
 * Turns keycodes into roles through a lookup table and keeps the Ctrl and Alt keys held down, so
 * that pressing T, R or V yields a chord with the modifiers of that moment.
 * ModifierRolesFromMapping finds just the Ctrl and Alt entries; T, R and V must be added to the
 * table before it goes to SetRoles.
 */
#include "platform/x11/KeyChordTracker.h"

#include <X11/keysym.h>

namespace tessaro {
namespace {

KeyRole ModifierRole(unsigned long keysym) {
    switch (keysym) {
        case XK_Control_L:
        case XK_Control_R:
            return KeyRole::Ctrl;
        case XK_Alt_L:
        case XK_Alt_R:
        case XK_Meta_L:
        case XK_Meta_R:
        case XK_ISO_Level3_Shift:
            return KeyRole::Alt;
        default:
            return KeyRole::Other;
    }
}

bool IsKeycode(int keycode) {
    return keycode >= 0 && keycode < static_cast<int>(KeyRoles().size());
}

}  // namespace

KeyRoles ModifierRolesFromMapping(int firstKeycode, int perKeycode,
                                  const std::vector<unsigned long>& keysyms) {
    KeyRoles roles{};
    if (perKeycode <= 0) return roles;
    const std::size_t columns = static_cast<std::size_t>(perKeycode);
    for (std::size_t index = 0; index < keysyms.size(); ++index) {
        // With firstKeycode 8 and 7 columns, index 15 belongs to keycode 8 + 15 / 7 = 10.
        const int keycode = firstKeycode + static_cast<int>(index / columns);
        const KeyRole role = ModifierRole(keysyms[index]);
        // Skipping Other keeps a role found in an earlier column from being wiped by a later one.
        if (IsKeycode(keycode) && role != KeyRole::Other) roles[keycode] = role;
    }
    return roles;
}

std::optional<KeyChord> KeyChordTracker::Press(int keycode) {
    std::optional<MonitoredKey> key;
    switch (RoleOf(keycode)) {
        case KeyRole::Ctrl:
            ctrlHeld_.insert(keycode);
            break;
        case KeyRole::Alt:
            altHeld_.insert(keycode);
            break;
        case KeyRole::T:
            key = MonitoredKey::T;
            break;
        case KeyRole::R:
            key = MonitoredKey::R;
            break;
        case KeyRole::V:
            key = MonitoredKey::V;
            break;
        case KeyRole::Other:
            break;
    }
    if (!key) return std::nullopt;
    return KeyChord{*key, !ctrlHeld_.empty(), !altHeld_.empty()};
}

void KeyChordTracker::AssumeHeld(int keycode) {
    const KeyRole role = RoleOf(keycode);
    if (role == KeyRole::Ctrl || role == KeyRole::Alt) Press(keycode);
}

void KeyChordTracker::Release(int keycode) {
    // Erased from both sets without asking for the role, which may have changed since the press;
    // an absent keycode is no error.
    ctrlHeld_.erase(keycode);
    altHeld_.erase(keycode);
}

KeyRole KeyChordTracker::RoleOf(int keycode) const {
    return IsKeycode(keycode) ? roles_[keycode] : KeyRole::Other;
}

}  // namespace tessaro
