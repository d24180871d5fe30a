/*
 * Drives windows the way a user would, by running one xdotool process per action, and reads focus
 * and pixels back over the caller's own Xlib connection. Pointer actions turn window coordinates
 * into screen coordinates first. xdotool finds its server through DISPLAY, so that has to name the
 * same server as the connection passed in.
 */
#include "UserInput.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

// Xlib last: its macros (Bool, Status) break Qt headers included after it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessaro::bench {
namespace {

// Runs xdotool with the arguments and waits for it; whether it succeeded.
bool RunXdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    std::vector<char*> argv;
    // These pointers lead into the strings' own buffers, so `arguments` must not change from here
    // until the exec.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv.data());
        // Reached only when the exec failed; _exit skips the exit handlers and stdio buffers
        // copied from the parent, and 127 makes the call report false.
        _exit(127);
    }
    int status = 0;
    // A failed fork gives -1, which waitpid would take to mean any child, so the sign is checked
    // first.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace

bool PointAt(Display* display, unsigned long window, Place place) {
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // xdotool moves in screen coordinates: with the window's corner at 200, 100, place 10, 20
    // becomes 210, 120.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), place.x, place.y, &rootX,
                          &rootY, &child);
    return RunXdotool({"mousemove", "--sync", std::to_string(rootX), std::to_string(rootY)});
}

// No delay: xdotool would otherwise wait 100 ms after the click, or between keys, before it ends.
bool Click() {
    return RunXdotool({"click", "--delay", "0", "1"});
}

bool ClickAt(Display* display, unsigned long window, Place place) {
    return PointAt(display, window, place) && Click();
}

bool PressKeys(const std::string& keys) {
    return RunXdotool({"key", "--delay", "0", keys});
}

bool TypeText(const std::string& text) {
    return RunXdotool({"type", text});
}

unsigned long FocusedWindow(Display* display) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

unsigned long PixelAt(Display* display, unsigned long window, Place place) {
    XImage* image = XGetImage(display, window, place.x, place.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

bool ColourNear(unsigned long colour, unsigned long wanted, int tolerance) {
    // Compares blue, green and red in turn: with tolerance 8, 0x30 against 0x38 still passes, 0x39
    // does not.
    for (int shift : {0, 8, 16}) {
        const int got = static_cast<int>((colour >> shift) & 0xFF);
        const int expected = static_cast<int>((wanted >> shift) & 0xFF);
        if (std::abs(got - expected) > tolerance) return false;
    }
    return true;
}

}  // namespace tessaro::bench
