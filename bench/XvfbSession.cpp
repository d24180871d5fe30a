#include "XvfbSession.h"

#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>

namespace tessaro::bench {

pid_t StartXvfb(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Xvfb reports every display number it finds taken; only its number matters here.
        if (freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char number[32] = {};
    const ssize_t got = read(fds[0], number, sizeof(number) - 1);
    close(fds[0]);
    if (got <= 0) return -1;
    display = ":" + std::string(number, static_cast<std::size_t>(got));
    display.erase(display.find_last_not_of("\n") + 1);
    return pid;
}

bool IsMainWindow(Display* display, Window window) {
    XTextProperty name;
    if (XGetWMName(display, window, &name) == 0 || name.value == nullptr) return false;
    const std::string text(reinterpret_cast<const char*>(name.value), name.nitems);
    XFree(name.value);
    return text.find("Clipboard Assistant") != std::string::npos;
}

}  // namespace tessaro::bench
