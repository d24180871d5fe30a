#pragma once

#include <array>
#include <string>

namespace tessaro {

// One registered global hotkey: its code (HotkeyCode.h layout), its description and the id it is
// registered under (0 while it is not).
struct HotkeyEntry {
    long long code = 0;
    std::string description;
    int id = 0;
};

// Three entries; entry 1 is the show-window hotkey, registered under id 1.
using HotkeyTable = std::array<HotkeyEntry, 3>;
inline constexpr int kShowWindowHotkey = 1;

}  // namespace tessaro
