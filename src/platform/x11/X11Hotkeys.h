#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "platform/Hotkeys.h"

struct xcb_connection_t;

namespace tessaro {

// Hotkeys as passive key grabs on the root window, made on Qt's own connection so the presses
// arrive with Qt's events (a native event filter picks them out). X compares the whole modifier
// state, so each key is grabbed also with CapsLock and NumLock on; another client holding any of
// these combinations makes the server refuse the grab (BadAccess), and the key counts as in use.
// Off X11 (no xcb platform) nothing can be registered. Suspended, the keys are given back to the
// server and only tried (grabbed and let go at once) when registered. GUI thread only.
class X11Hotkeys : public Hotkeys, private QAbstractNativeEventFilter {
  public:
    X11Hotkeys();
    ~X11Hotkeys() override;
    X11Hotkeys(const X11Hotkeys&) = delete;
    X11Hotkeys& operator=(const X11Hotkeys&) = delete;

    bool Register(int id, long long code) override;
    bool Unregister(int id) override;
    void SetPressHandler(std::function<void(int id)> handler) override;
    void SetSuspended(bool suspended) override;

  private:
    // One registered key: its code, and the key grabbed for it with the modifiers and lock
    // variants the grab was made with.
    struct Registration {
        long long code = 0;
        unsigned char keycode = 0;
        unsigned short modifiers = 0;  // Shift, Control and Mod1 as X names them
        std::array<unsigned short, 4> locks{};
    };
    // The keyboard as the server maps it now.
    struct KeyboardMap {
        int firstKeycode = 0;
        int perKeycode = 0;
        std::vector<unsigned int> keysyms;  // perKeycode keysyms for each keycode from the first
        unsigned short numLockMask = 0;
        // The key that gives `keysym`; 0 when none does.
        unsigned char KeycodeOf(unsigned long keysym) const;
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    KeyboardMap CurrentKeyboardMap() const;
    // Grabs the key of `registration.code` with every lock variant; all or nothing.
    bool Grab(Registration& registration, const KeyboardMap& map);
    void Ungrab(const Registration& grab, int variants);
    // Every registered key grabbed where the keyboard map puts it; one that cannot be had is
    // dropped.
    void GrabAll();
    // The keyboard changed (another layout): the keys are grabbed where they are now.
    void GrabAgain();
    // `event`: an xcb event.
    bool IsNewKeyboardMap(const void* event) const;

    xcb_connection_t* connection_ = nullptr;
    unsigned int root_ = 0;
    int xkbFirstEvent_ = 0;  // 0 without the XKB extension
    std::map<int, Registration> grabs_;
    // The keys are registered but not grabbed (SetSuspended).
    bool suspended_ = false;
    bool grabAgainQueued_ = false;
    // The hotkey key pressed last, and when it was let go, to tell a repeat from a new press.
    struct Held {
        unsigned char keycode = 0;
        bool released = true;
        unsigned int releasedAt = 0;
    };
    Held held_;
    std::function<void(int id)> handler_;
    // Presses are handed on from the event loop, not from inside Qt's event processing.
    QObject context_;
};

}  // namespace tessaro
