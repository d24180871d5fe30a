#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

namespace tessaro::bench {

// Starts a private Xvfb that picks a free display itself; `display` receives its name (":N").
// Returns the server's process id, or -1.
pid_t StartXvfb(std::string& display);

// Whether the window is Tessaro's main window (its title names the clipboard assistant).
bool IsMainWindow(Display* display, Window window);

}  // namespace tessaro::bench
