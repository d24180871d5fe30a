#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <array>
#include <functional>
#include <map>

#include "platform/Hotkeys.h"

struct _XDisplay;
struct xcb_connection_t;

namespace tessaro {

// Hotkeys as passive key grabs on the root window, made on Qt's own connection so the presses
// arrive with Qt's events (a native event filter picks them out). X compares the whole modifier
// state, so each key is grabbed also with CapsLock and NumLock on; another client holding any of
// these combinations makes the server refuse the grab (BadAccess), and the key counts as in use.
// Off X11 (no xcb platform) nothing can be registered. GUI thread only.
class X11Hotkeys : public Hotkeys, private QAbstractNativeEventFilter {
  public:
    X11Hotkeys();
    ~X11Hotkeys() override;
    X11Hotkeys(const X11Hotkeys&) = delete;
    X11Hotkeys& operator=(const X11Hotkeys&) = delete;

    bool Register(int id, long long code) override;
    bool Unregister(int id) override;
    void SetPressHandler(std::function<void(int id)> handler) override;

  private:
    struct Grab {
        unsigned char keycode;
        unsigned short modifiers;             // Shift, Control and Mod1 as X names them
        std::array<unsigned short, 4> locks;  // the lock variants grabbed with them
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    unsigned short NumLockMask() const;
    void Ungrab(const Grab& grab, int variants);

    _XDisplay* display_ = nullptr;
    xcb_connection_t* connection_ = nullptr;
    unsigned int root_ = 0;
    std::map<int, Grab> grabs_;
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
