#include "platform/x11/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/x11/X11ErrorTrap.h"

namespace tessaro {
namespace {

using EventTest = std::function<bool(const XEvent&)>;

Bool MatchEvent(Display*, XEvent* event, XPointer test) {
    return (*reinterpret_cast<const EventTest*>(test))(*event) ? True : False;
}

XPointer AsPointer(const EventTest& test) {
    return reinterpret_cast<XPointer>(const_cast<EventTest*>(&test));
}

int MillisecondsUntil(ReadDeadline deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    // Rounded up, so the last wait does not end just before the deadline and spin.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

}  // namespace

X11Connection::X11Connection(Delivery delivery) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    IgnoreErrorsOf(display_);
    root_ = DefaultRootWindow(display_);
    int eventBase = 0;
    int errorBase = 0;
    if (XFixesQueryExtension(display_, &eventBase, &errorBase)) {
        int major = 5;
        int minor = 0;
        // The client must announce its version before its first XFixes request.
        if (XFixesQueryVersion(display_, &major, &minor)) xfixesEventBase_ = eventBase;
    }
    int major = 0;
    int minor = 0;
    if (XResQueryExtension(display_, &eventBase, &errorBase) &&
        XResQueryVersion(display_, &major, &minor))
        hasClientIds_ = major > 1 || (major == 1 && minor >= 2);
    // The mask is the same for every client of a server; the default above is the usual one.
    int clientCount = 0;
    XResClient* clients = nullptr;
    if (major > 0 || minor > 0) {
        // Judged by what came back: the X-Resource calls differ in what their status means.
        XResQueryClients(display_, &clientCount, &clients);
        if (clients && clientCount > 0) resourceMask_ = clients[0].resource_mask;
        if (clients) XFree(clients);
    }
    if (delivery == Delivery::Owner) return;
    notifier_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &X11Connection::DispatchQueued);
}

X11Connection::~X11Connection() {
    if (!display_) return;
    notifier_.reset();
    XCloseDisplay(display_);
    StopIgnoringErrorsOf(display_);
}

unsigned long X11Connection::Atom(const std::string& name) {
    if (!display_) return None;
    const auto known = atoms_.find(name);
    if (known != atoms_.end()) return known->second;
    const ::Atom atom = XInternAtom(display_, name.c_str(), False);
    atoms_[name] = atom;
    atomNames_[atom] = name;
    return atom;
}

std::vector<std::string> X11Connection::AtomNames(const std::vector<unsigned long>& atoms) {
    std::vector<::Atom> unknown;
    for (const unsigned long atom : atoms)
        if (atom != None && !atomNames_.count(atom)) unknown.push_back(atom);
    if (display_ && !unknown.empty()) {
        std::vector<char*> names(unknown.size(), nullptr);
        // One round trip for all; on failure (an atom the server does not know) one by one.
        if (XGetAtomNames(display_, unknown.data(), static_cast<int>(unknown.size()),
                          names.data())) {
            for (std::size_t i = 0; i < unknown.size(); ++i) {
                atomNames_[unknown[i]] = names[i] ? names[i] : "";
                if (names[i]) XFree(names[i]);
            }
        } else {
            for (const ::Atom atom : unknown) {
                char* name = XGetAtomName(display_, atom);
                atomNames_[atom] = name ? name : "";
                if (name) XFree(name);
            }
        }
    }
    std::vector<std::string> result;
    for (const unsigned long atom : atoms) result.push_back(atom == None ? "" : atomNames_[atom]);
    return result;
}

bool X11Connection::ReadProperty(unsigned long window, unsigned long property, bool deleteAfter,
                                 Property& out, std::size_t maxBytes) {
    out = Property{};
    if (!display_) return false;
    ::Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, rounded up; one unit more tells whether there is
    // more than `maxBytes`. A property with more left is not deleted by the server.
    const long units = static_cast<long>(std::min<std::size_t>(maxBytes / 4 + 1, 0x1FFFFFFF));
    if (XGetWindowProperty(display_, window, property, 0, units, deleteAfter ? True : False,
                           AnyPropertyType, &type, &format, &count, &after, &data) != Success)
        return false;
    out.exists = type != None;
    out.type = type;
    out.format = format;
    const std::uint64_t size = count * static_cast<std::uint64_t>(format / 8) + after;
    if (out.exists && (after > 0 || size > maxBytes)) {
        if (data) XFree(data);
        out.largerThanAsked = size;
        return true;
    }
    if (data) {
        if (format == 32) {
            const long* values = reinterpret_cast<const long*>(data);
            out.items.assign(values, values + count);
        } else if (format == 16) {
            out.bytes.assign(reinterpret_cast<const char*>(data), count * sizeof(short));
        } else {
            out.bytes.assign(reinterpret_cast<const char*>(data), count);
        }
        XFree(data);
    }
    return true;
}

bool X11Connection::WaitForEvent(XEvent& event, const EventTest& matches, ReadDeadline deadline) {
    if (!display_) return false;
    for (;;) {
        // Looks through the queue, then reads whatever the socket holds, without blocking.
        if (XCheckIfEvent(display_, &event, &MatchEvent, AsPointer(matches))) return true;
        const int wait = MillisecondsUntil(deadline);
        if (wait == 0) return false;
        pollfd socket{ConnectionNumber(display_), POLLIN, 0};
        if (poll(&socket, 1, wait) < 0 && errno != EINTR) return false;
    }
}

void X11Connection::DiscardEvents(const EventTest& matches) {
    if (!display_) return;
    XEvent event;
    while (XCheckIfEvent(display_, &event, &MatchEvent, AsPointer(matches))) {
    }
}

void X11Connection::VisitQueued(const std::function<void(const XEvent&)>& visit) {
    if (!display_) return;
    const EventTest seeOnly = [&visit](const XEvent& event) {
        visit(event);
        return false;
    };
    XEvent unused;
    XCheckIfEvent(display_, &unused, &MatchEvent, AsPointer(seeOnly));
}

void X11Connection::Sync() {
    if (display_) XSync(display_, False);
}

int X11Connection::AddEventHandler(EventHandler handler) {
    handlers_[++lastHandlerId_] = std::move(handler);
    return lastHandlerId_;
}

void X11Connection::RemoveEventHandler(int handlerId) {
    handlers_.erase(handlerId);
}

void X11Connection::DispatchSoon() {
    // QueuedAfterReading also collects events that arrived while Xlib waited for a reply: the
    // socket is empty then, so the notifier would not wake us for them.
    if (!display_ || !notifier_ || dispatchPosted_ ||
        XEventsQueued(display_, QueuedAfterReading) == 0)
        return;
    dispatchPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            dispatchPosted_ = false;
            DispatchQueued();
        },
        Qt::QueuedConnection);
}

int X11Connection::Socket() const {
    return display_ ? ConnectionNumber(display_) : -1;
}

void X11Connection::DispatchQueued() {
    if (!display_) return;
    // Only the events there are now: under a stream of events (a flood of copies) the loop would
    // never end, and the window could not paint or answer. Later ones wait for the next turn of
    // the event loop; a handler may take queued events itself, so the queue is asked each time.
    const int pending = XPending(display_);
    // A broken connection's socket stays readable: nothing more will come from it.
    if (notifier_ && ConnectionLostOf(display_)) notifier_->setEnabled(false);
    for (int left = pending; left > 0 && XEventsQueued(display_, QueuedAlready) > 0; --left) {
        XEvent event;
        XNextEvent(display_, &event);
        // A handler may add or remove handlers (its own too) while it runs: each one is called
        // from a copy, and only while it is still registered.
        std::vector<int> ids;
        for (const auto& entry : handlers_) ids.push_back(entry.first);
        for (const int id : ids) {
            const auto found = handlers_.find(id);
            if (found == handlers_.end()) continue;
            const EventHandler handler = found->second;
            if (handler) handler(event);
        }
    }
    DispatchSoon();
}

}  // namespace tessaro
