#include "platform/x11/X11WindowSystem.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/mime/TextDecoding.h"

// Xlib last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

namespace tessaro {
namespace {

// Deep enough for every toolkit and window manager; guards against loops in broken trees.
constexpr std::size_t kMaxTreeDepth = 64;
constexpr int kMaxOwnerSteps = 32;

std::string ProgramFileOfProcess(int pid) {
    if (pid <= 0) return {};
    char path[PATH_MAX];
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    if (length <= 0) return {};
    return FirstLine(std::string(path, static_cast<std::size_t>(length)));
}

}  // namespace

X11WindowSystem::X11WindowSystem(X11Connection& connection) : connection_(connection) {}

WindowId X11WindowSystem::ForegroundWindow() {
    if (!connection_.IsOpen()) return 0;
    DispatchAfterCall dispatch(connection_);
    X11Connection::Property active;
    if (connection_.ReadProperty(connection_.Root(), connection_.Atom("_NET_ACTIVE_WINDOW"), false,
                                 active) &&
        !active.items.empty() && active.items.front() != None)
        return active.items.front();
    // No window manager that keeps EWMH: the window with the keyboard focus.
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(connection_.Handle(), &focus, &revertTo);
    if (focus == None || focus == PointerRoot || focus == connection_.Root()) return 0;
    return ClientWindow(focus);
}

std::string X11WindowSystem::WindowTitle(WindowId window) {
    if (!connection_.IsOpen() || window == 0) return {};
    DispatchAfterCall dispatch(connection_);
    X11Connection::Property name;
    if (connection_.ReadProperty(window, connection_.Atom("_NET_WM_NAME"), false, name) &&
        name.type == connection_.Atom("UTF8_STRING") && name.format == 8)
        return UpToFirstZero(name.bytes);
    if (!connection_.ReadProperty(window, XA_WM_NAME, false, name) || name.format != 8) return {};
    if (name.type == connection_.Atom("UTF8_STRING")) return UpToFirstZero(name.bytes);
    if (name.type == connection_.Atom("COMPOUND_TEXT")) {
        XTextProperty text{reinterpret_cast<unsigned char*>(name.bytes.data()),
                           static_cast<::Atom>(name.type), 8, name.bytes.size()};
        char** list = nullptr;
        int count = 0;
        std::string title;
        if (Xutf8TextPropertyToTextList(connection_.Handle(), &text, &list, &count) >= Success &&
            count > 0 && list)
            title = list[0];
        if (list) XFreeStringList(list);
        if (!title.empty()) return title;
    }
    return LooseTextToUtf8(UpToFirstZero(name.bytes));
}

std::vector<WindowId> X11WindowSystem::TopLevelWindows() {
    if (!connection_.IsOpen()) return {};
    DispatchAfterCall dispatch(connection_);
    std::vector<WindowId> windows = ManagedWindows();
    if (!windows.empty()) return windows;
    // Without a window manager: every child of the root window.
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(connection_.Handle(), connection_.Root(), &root, &parent, &children, &count)) {
        windows.assign(children, children + count);
        if (children) XFree(children);
    }
    return windows;
}

WindowId X11WindowSystem::RootOwner(WindowId window) {
    if (!connection_.IsOpen() || window == 0) return 0;
    DispatchAfterCall dispatch(connection_);
    WindowId client = ClientWindow(window);
    for (int step = 0; client != 0 && step < kMaxOwnerSteps; ++step) {
        const WindowId owner = TransientFor(client);
        // A dialog "transient for the root window" belongs to its whole program: no owner.
        if (owner == 0 || owner == client || owner == connection_.Root()) break;
        const WindowId ownerClient = ClientWindow(owner);
        if (ownerClient == 0 || ownerClient == client) break;
        client = ownerClient;
    }
    return client;
}

std::string X11WindowSystem::ProgramFileOfWindow(WindowId window) {
    if (!connection_.IsOpen() || window == 0) return {};
    DispatchAfterCall dispatch(connection_);
    // The server hands a closed window's id, and its client's slot, to newcomers: only a
    // window that still exists names its process.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection_.Handle(), window, &attributes)) return {};
    return ProgramFileOfProcess(ProcessOf(window));
}

WindowId X11WindowSystem::ClientWindow(WindowId window) {
    Display* display = connection_.Handle();
    const std::vector<WindowId> managed = ManagedWindows();
    std::vector<WindowId> ancestry;  // the window, its parent, ... up to a child of the root
    for (WindowId current = window; ancestry.size() < kMaxTreeDepth;) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        // Asked first: the window manager's list still names a window that has just closed.
        if (!XQueryTree(display, current, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (IsClient(current, managed)) return current;
        ancestry.push_back(current);
        if (parent == None || parent == root) break;
        current = parent;
    }
    const WindowId inside = ClientInside(ancestry.back(), 2, managed);
    if (inside != 0) return inside;
    // Nothing is marked: no window manager, or one that has not finished taking the window on
    // (it may have framed it already). The highest ancestor made by the same program is it.
    const unsigned long program = window & ~connection_.ResourceMask();
    WindowId highest = window;
    for (const WindowId ancestor : ancestry)
        if ((ancestor & ~connection_.ResourceMask()) == program) highest = ancestor;
    return highest;
}

WindowId X11WindowSystem::ClientInside(WindowId frame, int depth,
                                       const std::vector<WindowId>& managed) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (depth <= 0 || !XQueryTree(connection_.Handle(), frame, &root, &parent, &children, &count))
        return 0;
    WindowId found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        if (IsClient(children[i], managed)) found = children[i];
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = ClientInside(children[i], depth - 1, managed);
    if (children) XFree(children);
    return found;
}

std::vector<WindowId> X11WindowSystem::ManagedWindows() {
    X11Connection::Property clients;
    connection_.ReadProperty(connection_.Root(), connection_.Atom("_NET_CLIENT_LIST"), false,
                             clients);
    return {clients.items.begin(), clients.items.end()};
}

// The window manager lists a window it manages before it marks it with WM_STATE, and a window
// manager without EWMH only marks it: either counts.
bool X11WindowSystem::IsClient(WindowId window, const std::vector<WindowId>& managed) {
    if (std::find(managed.begin(), managed.end(), window) != managed.end()) return true;
    X11Connection::Property state;
    return connection_.ReadProperty(window, connection_.Atom("WM_STATE"), false, state) &&
           state.exists;
}

WindowId X11WindowSystem::TransientFor(WindowId window) {
    Window owner = None;
    if (!XGetTransientForHint(connection_.Handle(), window, &owner)) return 0;
    return owner;
}

int X11WindowSystem::ProcessOf(WindowId window) {
    if (connection_.HasClientIds()) {
        XResClientIdSpec query{static_cast<XID>(window), XRES_CLIENT_ID_PID_MASK};
        long count = 0;
        XResClientIdValue* values = nullptr;
        int pid = -1;
        if (XResQueryClientIds(connection_.Handle(), 1, &query, &count, &values) == Success) {
            for (long i = 0; i < count && pid <= 0; ++i) pid = XResGetClientPid(&values[i]);
            XResClientIdsDestroy(count, values);
        }
        if (pid > 0) return pid;
    }
    // A server without the extension, or a client it cannot place: what the window says.
    const int pid = ProcessFromWmPid(window);
    if (pid > 0) return pid;
    const WindowId client = ClientWindow(window);
    return client != 0 && client != window ? ProcessFromWmPid(client) : 0;
}

int X11WindowSystem::ProcessFromWmPid(WindowId window) {
    X11Connection::Property pid;
    if (!connection_.ReadProperty(window, connection_.Atom("_NET_WM_PID"), false, pid) ||
        pid.items.empty())
        return 0;
    return static_cast<int>(pid.items.front());
}

}  // namespace tessaro
