#include "platform/x11/X11KeyMonitor.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/x11/X11ErrorTrap.h"

namespace tessaro {

X11KeyMonitor::~X11KeyMonitor() {
    Close();
}

bool X11KeyMonitor::Start() {
    // Keys pressed since the stop wait unread on the connection: they are not reported late.
    if (stopped_) return false;
    if (display_) return true;
    display_ = XOpenDisplay(nullptr);
    if (!display_) return false;
    IgnoreErrorsOf(display_);
    if (!SelectRawKeys()) {
        Close();
        return false;
    }
    LoadKeyboardMapping();
    AssumeKeysHeldNow();
    // Some of the requests above expect no reply and may still wait in Xlib's buffer. Once the
    // server has handled them all, every key pressed and every layout change is seen.
    XSync(display_, False);
    notifier_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { DispatchQueued(); });
    // The round trips above may have read events already; the socket would not announce them.
    if (XEventsQueued(display_, QueuedAlready) > 0)
        QMetaObject::invokeMethod(
            notifier_.get(), [this] { DispatchQueued(); }, Qt::QueuedConnection);
    return true;
}

void X11KeyMonitor::SetChordHandler(std::function<void(const KeyChord&)> handler) {
    handler_ = std::move(handler);
}

void X11KeyMonitor::Stop() {
    stopped_ = true;
    if (notifier_) notifier_->setEnabled(false);
}

// The server sends a key's raw event before the program with the focus even sees the key: it
// is in our socket by the time that program's request reaches anyone.
void X11KeyMonitor::ReportPending() {
    DispatchQueued();
}

bool X11KeyMonitor::SelectRawKeys() {
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display_, "XInputExtension", &inputOpcode_, &event, &error)) return false;
    // Announcing 2.2 rather than 2.0: from 2.1 on, raw events arrive even while another program
    // grabs the keyboard (a menu that is open, a key the window manager holds).
    int major = 2;
    int minor = 2;
    if (XIQueryVersion(display_, &major, &minor) != Success || major < 2) return false;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
    return true;
}

void X11KeyMonitor::LoadKeyboardMapping() {
    mappingChanged_ = false;
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display_, &first, &last);
    int perKeycode = 0;
    KeySym* keysyms =
        XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &perKeycode);
    KeyRoles roles{};
    if (keysyms) {
        const std::vector<unsigned long> table(
            keysyms, keysyms + static_cast<std::size_t>((last - first + 1) * perKeycode));
        XFree(keysyms);
        roles = ModifierRolesFromMapping(first, perKeycode, table);
    }
    // Xlib's own keyboard description, which this loads, is also what turns the server's notice
    // of a new layout into the MappingNotify that brings us back here.
    const std::pair<KeySym, KeyRole> letters[] = {
        {XK_t, KeyRole::T}, {XK_r, KeyRole::R}, {XK_v, KeyRole::V}};
    for (const auto& [keysym, role] : letters) {
        const KeyCode keycode = XKeysymToKeycode(display_, keysym);
        if (keycode != 0 && roles[keycode] == KeyRole::Other) roles[keycode] = role;
    }
    tracker_.SetRoles(roles);
}

// Once, at the start: a Ctrl already held then is still held for the next key.
void X11KeyMonitor::AssumeKeysHeldNow() {
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    for (int keycode = 0; keycode < 256; ++keycode)
        if (keys[keycode / 8] & (1 << (keycode % 8))) tracker_.AssumeHeld(keycode);
}

void X11KeyMonitor::DispatchQueued() {
    if (!display_ || stopped_) return;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        Handle(event);
    }
    // A broken connection's socket stays readable: nothing more will come from it.
    if (notifier_ && ConnectionLostOf(display_)) notifier_->setEnabled(false);
}

void X11KeyMonitor::Handle(XEvent& event) {
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        // One change of layout comes as several notices: the new mapping is read once, before
        // the next key.
        if (event.xmapping.request != MappingPointer) mappingChanged_ = true;
        return;
    }
    if (event.type != GenericEvent || event.xcookie.extension != inputOpcode_) return;
    if (mappingChanged_) LoadKeyboardMapping();
    if (!XGetEventData(display_, &event.xcookie)) return;
    const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
    std::optional<KeyChord> chord;
    if (event.xcookie.evtype == XI_RawKeyPress) chord = tracker_.Press(raw->detail);
    if (event.xcookie.evtype == XI_RawKeyRelease) tracker_.Release(raw->detail);
    XFreeEventData(display_, &event.xcookie);
    if (chord && handler_ && !stopped_) handler_(*chord);
}

void X11KeyMonitor::Close() {
    if (!display_) return;
    notifier_.reset();
    XCloseDisplay(display_);
    StopIgnoringErrorsOf(display_);
    display_ = nullptr;
}

}  // namespace tessaro
