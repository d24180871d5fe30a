#include "platform/x11/X11Hotkeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <array>
#include <cstdlib>

// Xlib's macros (None, Status, ...) clash with Qt's names: it comes after Qt.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include "platform/HotkeyCode.h"

namespace tessaro {
namespace {

// The lock modifiers a grab must also cover: none, CapsLock, NumLock and both.
std::array<unsigned short, 4> LockVariants(unsigned short numLock) {
    return {0, XCB_MOD_MASK_LOCK, numLock,
            static_cast<unsigned short>(numLock | XCB_MOD_MASK_LOCK)};
}

unsigned short XModifiersOf(long long code) {
    unsigned short modifiers = 0;
    if (code & hotkey::kShift) modifiers |= XCB_MOD_MASK_SHIFT;
    if (code & hotkey::kCtrl) modifiers |= XCB_MOD_MASK_CONTROL;
    if (code & hotkey::kAlt) modifiers |= XCB_MOD_MASK_1;
    return modifiers;
}

constexpr unsigned short kHotkeyModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

}  // namespace

X11Hotkeys::X11Hotkeys() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return;
    display_ = x11->display();
    connection_ = x11->connection();
    if (display_ == nullptr || connection_ == nullptr) return;
    root_ = static_cast<unsigned int>(DefaultRootWindow(display_));
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Hotkeys::~X11Hotkeys() {
    if (connection_ == nullptr) return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    while (!grabs_.empty()) Unregister(grabs_.begin()->first);
}

unsigned short X11Hotkeys::NumLockMask() const {
    // NumLock sits on whichever of Mod1..Mod5 the keyboard map gives it; asked at each
    // registration, since the map can change while we run.
    unsigned short mask = 0;
    XModifierKeymap* map = XGetModifierMapping(display_);
    if (map == nullptr) return 0;
    const KeyCode numLock = XKeysymToKeycode(display_, XK_Num_Lock);
    for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier)
        for (int slot = 0; slot < map->max_keypermod; ++slot)
            if (map->modifiermap[modifier * map->max_keypermod + slot] == numLock)
                mask = static_cast<unsigned short>(1 << modifier);
    XFreeModifiermap(map);
    return mask;
}

bool X11Hotkeys::Register(int id, long long code) {
    if (connection_ == nullptr || grabs_.count(id)) return false;
    const VirtualKey* key = KeyOfCode(VirtualKeyOf(code));
    if (key == nullptr) return false;
    const KeyCode keycode = XKeysymToKeycode(display_, key->keysym);
    if (keycode == 0) return false;  // no key of this keyboard makes it
    const Grab grab{keycode, XModifiersOf(code), LockVariants(NumLockMask())};
    int done = 0;
    for (unsigned short lock : grab.locks) {
        const xcb_void_cookie_t cookie =
            // Not owner_events: the presses and releases of the key always come for the root
            // window, also while one of our own windows has the focus.
            xcb_grab_key_checked(connection_, 0, root_, grab.modifiers | lock, grab.keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            // BadAccess: another client holds this combination. Whatever the error, the key is
            // not ours: the variants taken so far go back.
            std::free(error);
            Ungrab(grab, done);
            return false;
        }
        ++done;
    }
    grabs_[id] = grab;
    return true;
}

void X11Hotkeys::Ungrab(const Grab& grab, int variants) {
    for (int index = 0; index < variants; ++index)
        xcb_ungrab_key(connection_, grab.keycode, root_,
                       grab.modifiers | grab.locks[static_cast<std::size_t>(index)]);
    xcb_flush(connection_);
}

bool X11Hotkeys::Unregister(int id) {
    const auto found = grabs_.find(id);
    if (found == grabs_.end()) return false;
    Ungrab(found->second, 4);
    grabs_.erase(found);
    return true;
}

void X11Hotkeys::SetPressHandler(std::function<void(int id)> handler) {
    handler_ = std::move(handler);
}

bool X11Hotkeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int type = event->response_type & 0x7F;
    if (type == XCB_KEY_RELEASE) {
        const auto* release = static_cast<const xcb_key_release_event_t*>(message);
        if (release->detail == held_.keycode) {
            held_.released = true;
            held_.releasedAt = release->time;
        }
        return false;
    }
    if (type != XCB_KEY_PRESS) return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    for (const auto& [id, grab] : grabs_) {
        if (grab.keycode != press->detail || (press->state & kHotkeyModifiers) != grab.modifiers)
            continue;
        // A key held down repeats its press: one hold is one press, or the window would flip
        // between minimised and shown for as long as the key is held. The server repeats
        // either presses alone or a release and a press of the same time.
        const bool repeat =
            held_.keycode == grab.keycode && (!held_.released || held_.releasedAt == press->time);
        held_ = Held{grab.keycode, false, 0};
        if (repeat) return true;
        QTimer::singleShot(0, &context_, [this, id = id] {
            if (handler_ && grabs_.count(id)) handler_(id);
        });
        return true;
    }
    return false;
}

}  // namespace tessaro
