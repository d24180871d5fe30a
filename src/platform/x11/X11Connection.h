#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/mime/MimeSource.h"

struct _XDisplay;
union _XEvent;

namespace tessaro {

// Our own connection to the X server, beside Qt's: a reader can wait on it with a deadline
// without blocking Qt. Events nobody waits for go to every handler: from the GUI thread's event
// loop (woken by the connection's socket, so nothing runs while the desktop is quiet), or, for a
// connection that belongs to a thread of its own, when that thread calls DispatchPending().
// One thread only: the one that made it, or the one it was made for.
class X11Connection : public QObject {
    Q_OBJECT
  public:
    using EventHandler = std::function<void(const _XEvent&)>;

    // Who hands queued events to the handlers.
    enum class Delivery {
        EventLoop,  // the event loop of the thread that made the connection
        Owner,      // the owning thread, through DispatchPending()
    };

    // A window property as read.
    struct Property {
        bool exists = false;
        unsigned long type = 0;
        int format = 0;
        std::string bytes;                 // format 8 and 16: the raw data
        std::vector<unsigned long> items;  // format 32: the values (atoms, windows, numbers)
        // The property held more than was asked for: its size in bytes as the server keeps
        // it. Nothing of it is read then.
        std::uint64_t largerThanAsked = 0;
    };

    // Opens the display $DISPLAY names. Without one, IsOpen() is false and nothing else works.
    explicit X11Connection(Delivery delivery = Delivery::EventLoop);
    ~X11Connection() override;
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    bool IsOpen() const { return display_ != nullptr; }
    _XDisplay* Handle() const { return display_; }
    unsigned long Root() const { return root_; }
    // The first event number of the XFixes extension; -1 when the server lacks it.
    int XFixesEventBase() const { return xfixesEventBase_; }
    // True when the server can name the process of a client (X-Resource 1.2).
    bool HasClientIds() const { return hasClientIds_; }
    // The bits of a resource id that a client chooses; the others name the client.
    unsigned long ResourceMask() const { return resourceMask_; }

    unsigned long Atom(const std::string& name);
    std::vector<std::string> AtomNames(const std::vector<unsigned long>& atoms);

    // Reads a property of up to `maxBytes` bytes in one round trip; a larger one is left where
    // it is, with its size in `largerThanAsked`.
    bool ReadProperty(unsigned long window, unsigned long property, bool deleteAfter, Property& out,
                      std::size_t maxBytes = kWholeProperty);

    // As much as one request can ask for.
    static constexpr std::size_t kWholeProperty = std::size_t{0x1FFFFFFF} * 4;
    // Waits until an event for which `matches` is true is queued and takes it out; events that
    // do not match stay queued for the handler. False when the deadline passes first.
    bool WaitForEvent(_XEvent& event, const std::function<bool(const _XEvent&)>& matches,
                      ReadDeadline deadline);
    // Takes every queued event for which `matches` is true out of the queue, unseen.
    void DiscardEvents(const std::function<bool(const _XEvent&)>& matches);
    // Shows every queued event to `visit`, in order, and leaves them queued.
    void VisitQueued(const std::function<void(const _XEvent&)>& visit);
    // Waits until the server has handled every request sent so far; the events it sent before
    // are queued then.
    void Sync();

    // Each handler sees every event, in the order the handlers were added; each picks its own.
    // The number returned removes the handler again.
    int AddEventHandler(EventHandler handler);
    void RemoveEventHandler(int handlerId);
    // A call that waited for a reply may have queued events on the way; they reach the handlers
    // from the event loop. Every public operation of the X11 services ends with this. Nothing
    // for a connection whose owner dispatches.
    void DispatchSoon();
    // Hands the events queued now to the handlers (a connection whose owner dispatches).
    void DispatchPending() { DispatchQueued(); }
    // The socket to wait on for events (-1 without a display).
    int Socket() const;

  private:
    void DispatchQueued();

    _XDisplay* display_ = nullptr;
    unsigned long root_ = 0;
    int xfixesEventBase_ = -1;
    bool hasClientIds_ = false;
    unsigned long resourceMask_ = 0x1FFFFF;
    bool dispatchPosted_ = false;
    std::map<std::string, unsigned long> atoms_;
    std::map<unsigned long, std::string> atomNames_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::map<int, EventHandler> handlers_;
    int lastHandlerId_ = 0;
};

// Ends a public operation of an X11 service: queued events go on to the handlers.
class DispatchAfterCall {
  public:
    explicit DispatchAfterCall(X11Connection& connection) : connection_(connection) {}
    ~DispatchAfterCall() { connection_.DispatchSoon(); }
    DispatchAfterCall(const DispatchAfterCall&) = delete;
    DispatchAfterCall& operator=(const DispatchAfterCall&) = delete;

  private:
    X11Connection& connection_;
};

}  // namespace tessaro
