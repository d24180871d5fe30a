// Another program that holds a global hotkey: it grabs a key combination on the root window (with
// every CapsLock/NumLock variant) before Tessaro can, and passes each press on to the focused
// window, as a desktop's shortcut daemon that only watches would. Prints "ready" once the grab is
// in place and "pressed" at each press.
// Usage: hotkey_holder <keysym name> ctrl|alt|shift...
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstring>

namespace {

bool failed = false;

int RecordError(Display*, XErrorEvent*) {
    failed = true;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hotkey_holder <keysym> [ctrl] [alt] [shift]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    XSetErrorHandler(RecordError);
    const KeyCode keycode = XKeysymToKeycode(display, XStringToKeysym(argv[1]));
    unsigned int modifiers = 0;
    for (int index = 2; index < argc; ++index) {
        if (std::strcmp(argv[index], "ctrl") == 0) modifiers |= ControlMask;
        if (std::strcmp(argv[index], "alt") == 0) modifiers |= Mod1Mask;
        if (std::strcmp(argv[index], "shift") == 0) modifiers |= ShiftMask;
    }
    const Window root = DefaultRootWindow(display);
    // Synchronous: the keyboard waits after each press until it is replayed below.
    const unsigned int locks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
    for (unsigned int lock : locks)
        XGrabKey(display, keycode, modifiers | lock, root, True, GrabModeAsync, GrabModeSync);
    XSync(display, False);
    if (failed || keycode == 0) {
        std::fprintf(stderr, "hotkey_holder: the key could not be grabbed\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != KeyPress) continue;
        std::printf("pressed\n");
        std::fflush(stdout);
        // The press goes on to the focused window as though no grab had taken it.
        XAllowEvents(display, ReplayKeyboard, event.xkey.time);
        XFlush(display);
    }
}
