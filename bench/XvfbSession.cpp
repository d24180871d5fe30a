/*
 * Runs a private X server and the program as child processes, and learns from the root window's
 * events when the program's windows appear. OpenPrivateDisplay comes first: it sets the DISPLAY
 * that LaunchTessaro's child inherits and selects the events the waits read. PrepareHome belongs
 * before LaunchTessaro, whose environment points at the folders it creates. Waits take events off
 * the connection's queue, so a window one wait passed over is not offered to the next.
 * ClosePrivateDisplay ends only the server; the launched program is left to the caller.
 */
#include "XvfbSession.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Xlib last: its macros (Bool, Status) break Qt headers included after it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessaro::bench {
namespace {

std::string TextProperty(Display* display, Window window, Atom name) {
    XTextProperty property;
    // For a window already gone the error handler lets this call return 0, so the text reads as
    // empty.
    if (XGetTextProperty(display, window, &property, name) == 0 || property.value == nullptr)
        return {};
    const std::string text(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
    return text;
}

// A window the program maps may be gone before we look at it (a tooltip, a menu): errors about
// windows that no longer exist are expected; others are reported. Xlib's own handler would end
// the process.
int ToleratingVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    return 0;
}

}  // namespace

pid_t StartXvfb(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Xvfb reports every display number it finds taken; only its number matters here.
        if (freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
        // The pipe's write end stays open across the exec, so the server can write its display
        // number to it.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held a write end, the read below would never see end of file if the server
    // exited without writing.
    close(fds[1]);
    char number[32] = {};
    const ssize_t got = read(fds[0], number, sizeof(number) - 1);
    close(fds[0]);
    if (got <= 0) return -1;
    display = ":" + std::string(number, static_cast<std::size_t>(got));
    // Cuts the newline the server sends after the number: ":99\n" becomes ":99".
    display.erase(display.find_last_not_of("\n") + 1);
    return pid;
}

std::string WindowTitle(_XDisplay* display, unsigned long window) {
    return TextProperty(display, window, XA_WM_NAME);
}

std::string WindowRole(_XDisplay* display, unsigned long window) {
    return TextProperty(display, window, XInternAtom(display, "WM_WINDOW_ROLE", False));
}

bool IsMainWindow(_XDisplay* display, unsigned long window) {
    return WindowTitle(display, window).find("Clipboard Assistant") != std::string::npos;
}

std::string PrepareHome(const std::string& home) {
    const std::string dataFolder = home + "/share/Orvanta/Tessaro";
    for (const std::string& folder :
         {dataFolder, home + "/config", home + "/runtime", home + "/tmp"})
        QDir().mkpath(QString::fromStdString(folder));
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(QString::fromStdString(home + "/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dataFolder;
}

std::string DialogLog(const std::string& home) {
    return home + "/dialogs.log";
}

pid_t LaunchTessaro(const std::string& tessaro, const std::string& home) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Set in the child, after the fork, so the benchmark's own environment stays as it was.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
        setenv("TMPDIR", (home + "/tmp").c_str(), 1);
        setenv("TESSARO_DIALOG_LOG", DialogLog(home).c_str(), 1);
        // An inherited platform choice, such as offscreen, would keep the windows off the X
        // display.
        unsetenv("QT_QPA_PLATFORM");
        execl(tessaro.c_str(), tessaro.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The process id comes back even when the exec fails; that shows only as exit status 127 once
    // the child is waited for.
    return pid;
}

unsigned long WaitForMappedWindow(_XDisplay* display, const MappedWindowTest& wanted,
                                  int timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    pollfd events{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() < deadline) {
        // Empties Xlib's queue before polling: events already read from the socket would not wake
        // the poll.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify &&
                wanted(display, event.xmap.window, event.xmap.override_redirect != 0))
                return event.xmap.window;
        }
        // Sleeps at most 100 ms at a time, so the deadline is checked even when no event arrives.
        poll(&events, 1, 100);
    }
    return 0;
}

double WaitForMainWindow(_XDisplay* display, std::chrono::steady_clock::time_point start,
                         int timeoutSeconds) {
    // The timeout counts from `start`, not from this call, and is cut to whole seconds: 30 s with
    // 2.5 s gone leaves 27. With nothing left, the wait ends at once and the result is -1.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(
        start + std::chrono::seconds(timeoutSeconds) - std::chrono::steady_clock::now());
    const auto isMain = [](_XDisplay* from, unsigned long window, bool) {
        return IsMainWindow(from, window);
    };
    if (WaitForMappedWindow(display, isMain, static_cast<int>(left.count())) == 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ForgetEvents(_XDisplay* display) {
    // The round trip brings in what the server had already sent, and True then discards the whole
    // queue.
    XSync(display, True);
}

}  // namespace tessaro::bench

namespace tessaro::bench {

Display* OpenPrivateDisplay(std::string& name, pid_t& server) {
    server = StartXvfb(name);
    if (server < 0) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return nullptr;
    }
    setenv("DISPLAY", name.c_str(), 1);
    // The server may announce its number a moment before it takes connections.
    Display* display = nullptr;
    // Up to 50 tries 100 ms apart, so about five seconds before giving up.
    for (int attempt = 0; attempt < 50 && display == nullptr; ++attempt) {
        display = XOpenDisplay(name.c_str());
        if (display == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (display == nullptr) {
        std::fprintf(stderr, "could not open display %s\n", name.c_str());
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        return nullptr;
    }
    // The handler holds for the whole process, including connections opened elsewhere.
    XSetErrorHandler(ToleratingVanishedWindows);
    // Without this mask no MapNotify for top-level windows would arrive, and every wait would run
    // to its timeout.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    return display;
}

void ClosePrivateDisplay(Display* display, pid_t server) {
    // The connection goes first: Xlib ends the process when it finds its server gone.
    XCloseDisplay(display);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

}  // namespace tessaro::bench
