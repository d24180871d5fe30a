#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

// The X types, without Xlib.h: its macros (Bool, Status) must not reach Qt headers included
// after this one.
struct _XDisplay;

namespace tessaro::bench {

// Starts a private Xvfb that picks a free display itself; `display` receives its name (":N").
// Returns the server's process id, or -1.
pid_t StartXvfb(std::string& display);

// The window's title; empty when it has none.
std::string WindowTitle(_XDisplay* display, unsigned long window);
// The window's role (WM_WINDOW_ROLE: "progress" for the progress window of long work); empty
// when it has none.
std::string WindowRole(_XDisplay* display, unsigned long window);
// Whether the window is Tessaro's main window (its title names the clipboard assistant).
bool IsMainWindow(_XDisplay* display, unsigned long window);

// Makes `home` a private home for one run of the program: its XDG folders and data folder.
// Returns the data folder (`home` + "/share/Orvanta/Tessaro").
std::string PrepareHome(const std::string& home);

// The file every box the program shows is written to (see LaunchTessaro).
std::string DialogLog(const std::string& home);

// Starts the program with every XDG folder inside `home`, its boxes logged to DialogLog(home);
// returns its process id.
pid_t LaunchTessaro(const std::string& tessaro, const std::string& home);

// Whether a window just mapped is the one waited for; `overrideRedirect` marks the toolkit's
// popups (menus, tooltips), which no window manager would frame.
using MappedWindowTest =
    std::function<bool(_XDisplay* display, unsigned long window, bool overrideRedirect)>;

// Waits (the root window's substructure events selected) until a window that `wanted` accepts is
// mapped, taking the events already queued first; returns it, or 0 after `timeoutSeconds`.
unsigned long WaitForMappedWindow(_XDisplay* display, const MappedWindowTest& wanted,
                                  int timeoutSeconds);

// Waits until the main window is mapped; returns the seconds since `start`, or -1 after
// `timeoutSeconds`.
double WaitForMainWindow(_XDisplay* display, std::chrono::steady_clock::time_point start,
                         int timeoutSeconds);

// Drops the events queued so far, so a wait that follows sees only what comes after.
void ForgetEvents(_XDisplay* display);

}  // namespace tessaro::bench

namespace tessaro::bench {

// Starts a private Xvfb (see StartXvfb), points DISPLAY at it and opens a connection that
// watches the root window's substructure. Returns the connection and sets `server`; null (with
// the reason printed and the server ended) when either fails.
_XDisplay* OpenPrivateDisplay(std::string& name, pid_t& server);
// Closes the connection and ends the server.
void ClosePrivateDisplay(_XDisplay* display, pid_t server);

}  // namespace tessaro::bench
