#pragma once

namespace tessaro {

// How the global keys (the show-window hotkey and the Ctrl+Alt shortcuts) reach Tessaro on the
// desktop it runs on, chosen once at start with the platform services.
enum class KeyRoute {
    // An X11 session: key grabs and the key stream of every window.
    X11Grabs,
    // A Wayland desktop whose portal lends global shortcuts: the desktop binds the keys.
    Portal,
    // A Wayland desktop without them: no program sees keys pressed in another one, so keys are
    // bound in the desktop's settings to command-line calls (tessaro --show, ...).
    CommandLine,
};

}  // namespace tessaro
