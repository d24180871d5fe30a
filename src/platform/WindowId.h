#pragma once

#include <cstdint>

namespace tessaro {

// A window of the desktop, as the window system names it (an X11 window id); 0 is "none".
using WindowId = std::uint64_t;

}  // namespace tessaro
