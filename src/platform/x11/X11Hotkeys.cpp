#include "platform/x11/X11Hotkeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <array>
#include <cstdlib>

// X's macros (None, Status, ...) clash with Qt's names: they come after Qt.
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <memory>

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

// The XKB event that announces a new keyboard or a new mapping: its type byte follows the
// extension's first event number.
constexpr unsigned char kXkbNewKeyboardNotify = 0;
constexpr unsigned char kXkbMapNotify = 1;

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

}  // namespace

X11Hotkeys::X11Hotkeys() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    connection_ = x11->connection();
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    constexpr char kXkb[] = "XKEYBOARD";
    const ReplyPointer<xcb_query_extension_reply_t> xkb(
        xcb_query_extension_reply(connection_,
                                  xcb_query_extension(connection_, sizeof kXkb - 1, kXkb), nullptr),
        &std::free);
    if (xkb && xkb->present) xkbFirstEvent_ = xkb->first_event;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Hotkeys::~X11Hotkeys() {
    if (connection_ == nullptr) return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    while (!grabs_.empty()) Unregister(grabs_.begin()->first);
}

// Asked of the server each time: Qt keeps no keyboard map we could ask, and a copy of our own
// would go stale with the next layout.
X11Hotkeys::KeyboardMap X11Hotkeys::CurrentKeyboardMap() const {
    KeyboardMap map;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const ReplyPointer<xcb_get_keyboard_mapping_reply_t> keys(
        xcb_get_keyboard_mapping_reply(
            connection_,
            xcb_get_keyboard_mapping(connection_, setup->min_keycode,
                                     setup->max_keycode - setup->min_keycode + 1),
            nullptr),
        &std::free);
    if (keys) {
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(keys.get());
        map.firstKeycode = setup->min_keycode;
        map.perKeycode = keys->keysyms_per_keycode;
        map.keysyms.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(keys.get()));
    }
    const ReplyPointer<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr),
        &std::free);
    const unsigned char numLock = map.KeycodeOf(XK_Num_Lock);
    if (modifiers && numLock != 0) {
        const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(modifiers.get());
        const int perModifier = modifiers->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier)
            for (int slot = 0; slot < perModifier; ++slot)
                if (keycodes[modifier * perModifier + slot] == numLock)
                    map.numLockMask = static_cast<unsigned short>(1 << modifier);
    }
    return map;
}

unsigned char X11Hotkeys::KeyboardMap::KeycodeOf(unsigned long keysym) const {
    if (perKeycode <= 0) return 0;
    const std::size_t keycodes = keysyms.size() / static_cast<std::size_t>(perKeycode);
    // The key that gives the keysym plainly or with Shift first, as a person would look for it;
    // then any other level or group.
    for (const bool firstLevels : {true, false})
        for (std::size_t key = 0; key < keycodes; ++key)
            for (int column = 0; column < (firstLevels ? std::min(perKeycode, 2) : perKeycode);
                 ++column)
                if (keysyms[key * static_cast<std::size_t>(perKeycode) +
                            static_cast<std::size_t>(column)] == keysym)
                    return static_cast<unsigned char>(firstKeycode + static_cast<int>(key));
    return 0;
}

bool X11Hotkeys::Grab(Registration& registration, const KeyboardMap& map) {
    const VirtualKey* key = KeyOfCode(VirtualKeyOf(registration.code));
    if (key == nullptr) return false;
    registration.keycode = map.KeycodeOf(key->keysym);
    if (registration.keycode == 0) return false;  // no key of this keyboard makes it
    registration.modifiers = XModifiersOf(registration.code);
    registration.locks = LockVariants(map.numLockMask);
    int done = 0;
    for (unsigned short lock : registration.locks) {
        const xcb_void_cookie_t cookie =
            // Not owner_events: the presses and releases of the key always come for the root
            // window, also while one of our own windows has the focus.
            xcb_grab_key_checked(connection_, 0, root_, registration.modifiers | lock,
                                 registration.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            // BadAccess: another client holds this combination. Whatever the error, the key is
            // not ours: the variants taken so far go back.
            std::free(error);
            Ungrab(registration, done);
            return false;
        }
        ++done;
    }
    return true;
}

bool X11Hotkeys::Register(int id, long long code) {
    if (connection_ == nullptr || grabs_.count(id)) return false;
    Registration registration;
    registration.code = code;
    if (!Grab(registration, CurrentKeyboardMap())) return false;
    // Suspended, the grab only showed that the key is free; it is taken when the suspension ends.
    if (suspended_) Ungrab(registration, 4);
    grabs_[id] = registration;
    return true;
}

void X11Hotkeys::GrabAll() {
    const KeyboardMap map = CurrentKeyboardMap();
    for (auto it = grabs_.begin(); it != grabs_.end();)
        it = Grab(it->second, map) ? std::next(it) : grabs_.erase(it);
}

void X11Hotkeys::GrabAgain() {
    // A new layout may put the keysyms on other keys: every key is let go and taken anew. One
    // that another program holds now is lost, as though it had been unregistered by it.
    // Suspended, nothing is held; the end of the suspension takes the keys where they are then.
    if (suspended_) return;
    for (const auto& [id, grab] : grabs_) Ungrab(grab, 4);
    GrabAll();
}

void X11Hotkeys::SetSuspended(bool suspended) {
    if (connection_ == nullptr || suspended == suspended_) return;
    suspended_ = suspended;
    if (suspended) {
        for (const auto& [id, grab] : grabs_) Ungrab(grab, 4);
    } else {
        GrabAll();
    }
}

void X11Hotkeys::Ungrab(const Registration& grab, int variants) {
    for (int index = 0; index < variants; ++index)
        xcb_ungrab_key(connection_, grab.keycode, root_,
                       grab.modifiers | grab.locks[static_cast<std::size_t>(index)]);
    xcb_flush(connection_);
}

bool X11Hotkeys::Unregister(int id) {
    const auto found = grabs_.find(id);
    if (found == grabs_.end()) return false;
    if (!suspended_) Ungrab(found->second, 4);
    grabs_.erase(found);
    return true;
}

void X11Hotkeys::SetPressHandler(std::function<void(int id)> handler) {
    handler_ = std::move(handler);
}

bool X11Hotkeys::IsNewKeyboardMap(const void* event) const {
    const int type = static_cast<const xcb_generic_event_t*>(event)->response_type & 0x7F;
    if (type == XCB_MAPPING_NOTIFY)
        return static_cast<const xcb_mapping_notify_event_t*>(event)->request !=
               XCB_MAPPING_POINTER;
    // The XKB event's own type is the byte after the response type.
    const auto xkbType = static_cast<const unsigned char*>(event)[1];
    return xkbFirstEvent_ != 0 && type == xkbFirstEvent_ &&
           (xkbType == kXkbNewKeyboardNotify || xkbType == kXkbMapNotify);
}

bool X11Hotkeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int type = event->response_type & 0x7F;
    if (IsNewKeyboardMap(message)) {
        if (!grabAgainQueued_ && !grabs_.empty()) {
            grabAgainQueued_ = true;
            QTimer::singleShot(0, &context_, [this] {
                grabAgainQueued_ = false;
                GrabAgain();
            });
        }
        return false;  // Qt follows the new layout too
    }
    if (type == XCB_KEY_RELEASE) {
        const auto* release = static_cast<const xcb_key_release_event_t*>(message);
        if (release->detail == held_.keycode) {
            held_.released = true;
            held_.releasedAt = release->time;
        }
        return false;
    }
    if (type != XCB_KEY_PRESS || suspended_) return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // A grabbed key is reported for the root window; the same key typed into one of our own
    // windows (while suspended, or before the grab) is that window's.
    if (press->event != root_) return false;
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
