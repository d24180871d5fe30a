#include "platform/x11/X11Selection.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>

#include "platform/qt/MimeDataSource.h"

// Xlib after Qt: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xlib.h>

namespace tessaro {
namespace {

using ReadStatus = ClipboardReadStatus;

// An owner that hands over a large text piece by piece is given this long for each piece: the
// read's deadline is for an owner that does not answer, not for one that is still sending.
constexpr auto kPieceWait = std::chrono::seconds(1);

}  // namespace

X11Selection::X11Selection(X11Connection& connection, const X11ClipboardOwner& ownContent,
                           Thread thread)
    : connection_(connection),
      ownContent_(ownContent),
      thread_(thread),
      clipboard_(connection.Atom("CLIPBOARD")) {
    // Qt's windows are told by their id, which carries their connection's resource base:
    // QClipboard::ownsClipboard() stays true when Qt's claim failed or another program has taken
    // the clipboard since. Taken once here, so any thread can tell.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->connection()) {
            const xcb_setup_t* setup = xcb_get_setup(x11->connection());
            qtResourceBase_ = setup->resource_id_base;
            qtResourceMask_ = setup->resource_id_mask;
        }
    }
    if (!connection_.IsOpen()) return;
    // The requestor windows are children of this unmapped window, so the window manager,
    // which watches the root window, does not hear of every read.
    Display* display = connection_.Handle();
    parent_ = XCreateSimpleWindow(display, connection_.Root(), -10, -10, 1, 1, 0, 0, 0);
    XFlush(display);
}

X11Selection::~X11Selection() {
    if (!connection_.IsOpen() || parent_ == None) return;
    XDestroyWindow(connection_.Handle(), parent_);
    XFlush(connection_.Handle());
}

ClipboardReadStatus X11Selection::Targets(ReadDeadline deadline,
                                          std::vector<std::string>& targets) {
    DispatchAfterCall dispatch(connection_);
    targets.clear();
    const WindowId owner = Owner();
    if (const auto offered = OwnOffer(owner)) {
        targets = offered->Names();
        return ReadStatus::Got;
    }
    if (IsQtWindow(owner)) {
        QClipboard* own = ReadableQtClipboard(owner);
        if (!own) return ReadStatus::Refused;
        return MimeDataSource(own->mimeData(), owner).Targets(deadline, targets);
    }
    if (!connection_.IsOpen() || owner == 0) return ReadStatus::Got;
    X11Connection::Property listed;
    std::uint64_t unused = 0;
    const ReadStatus status =
        Convert(connection_.Atom("TARGETS"), deadline, kLargestClipboardData, listed, unused);
    if (status != ReadStatus::Got) return status;
    for (const std::string& name : connection_.AtomNames(listed.items))
        if (!name.empty()) targets.push_back(name);
    return ReadStatus::Got;
}

ClipboardReadStatus X11Selection::Data(const std::string& target, ReadDeadline deadline,
                                       std::size_t limit, TargetData& data) {
    DispatchAfterCall dispatch(connection_);
    data = TargetData{};
    const WindowId owner = Owner();
    if (const auto offered = OwnOffer(owner)) return offered->Read(target, limit, data);
    if (IsQtWindow(owner)) {
        QClipboard* own = ReadableQtClipboard(owner);
        if (!own) return ReadStatus::Refused;
        return MimeDataSource(own->mimeData(), owner).Data(target, deadline, limit, data);
    }
    if (!connection_.IsOpen()) return ReadStatus::NotOffered;
    X11Connection::Property property;
    const ReadStatus status =
        Convert(connection_.Atom(target), deadline, limit, property, data.offeredBytes);
    if (status == ReadStatus::Got) data.bytes = std::move(property.bytes);
    return status;
}

WindowId X11Selection::Owner() {
    if (!connection_.IsOpen()) return 0;
    DispatchAfterCall dispatch(connection_);
    return XGetSelectionOwner(connection_.Handle(), clipboard_);
}

bool X11Selection::OwnedByThisProgram() {
    const WindowId owner = Owner();
    return ownContent_.Owns(owner) || IsQtWindow(owner);
}

bool X11Selection::IsQtWindow(WindowId owner) const {
    return owner != 0 && qtResourceBase_ != 0 &&
           (owner & ~static_cast<WindowId>(qtResourceMask_)) == qtResourceBase_;
}

QClipboard* X11Selection::ReadableQtClipboard(WindowId owner) const {
    if (thread_ != Thread::Gui || !IsQtWindow(owner)) return nullptr;
    return QGuiApplication::clipboard();
}

std::shared_ptr<const OfferedTargets> X11Selection::OwnOffer(WindowId owner) const {
    // Taken first: the owner thread may let go of the content at any moment, and this copy
    // stays whole while we read it.
    std::shared_ptr<const OfferedTargets> offered = ownContent_.Offered();
    return offered && ownContent_.Owns(owner) ? offered : nullptr;
}

ClipboardReadStatus X11Selection::Convert(unsigned long target, ReadDeadline deadline,
                                          std::size_t limit, X11Connection::Property& result,
                                          std::uint64_t& offeredBytes) {
    Display* display = connection_.Handle();
    const Window requestor = XCreateSimpleWindow(display, parent_, 0, 0, 1, 1, 0, 0, 0);
    // Watched from the start, so no increment of a large transfer can slip by.
    XSelectInput(display, requestor, PropertyChangeMask);
    const ::Atom property = connection_.Atom("TESSARO_SELECTION");
    XConvertSelection(display, clipboard_, target, property, requestor, CurrentTime);
    XFlush(display);

    XEvent answer;
    ReadStatus status = ReadStatus::Got;
    const bool answered = connection_.WaitForEvent(
        answer,
        [requestor](const XEvent& event) {
            return event.type == SelectionNotify && event.xselection.requestor == requestor;
        },
        deadline);
    if (!answered) {
        status = ReadStatus::NoAnswer;
    } else if (answer.xselection.property == None ||
               !connection_.ReadProperty(requestor, answer.xselection.property, true, result,
                                         limit) ||
               !result.exists) {
        status = ReadStatus::Refused;
    } else if (result.largerThanAsked > 0) {
        // Left where it is: the window goes, and the property with it.
        offeredBytes = result.largerThanAsked;
        status = ReadStatus::TooLarge;
    } else if (result.type == connection_.Atom("INCR")) {
        status = ReadIncrements(requestor, answer.xselection.property, deadline, limit, result,
                                offeredBytes);
    }
    if (status != ReadStatus::TooLarge) offeredBytes = 0;

    XDestroyWindow(display, requestor);
    XFlush(display);
    // Whatever is still queued for the window is moot now.
    connection_.DiscardEvents(
        [requestor](const XEvent& event) { return event.xany.window == requestor; });
    return status;
}

// The owner writes the data in pieces: each time we delete the property, it writes the next
// piece; an empty piece ends the transfer.
ClipboardReadStatus X11Selection::ReadIncrements(unsigned long window, unsigned long property,
                                                 ReadDeadline deadline, std::size_t limit,
                                                 X11Connection::Property& result,
                                                 std::uint64_t& offeredBytes) {
    // The announcement carries the owner's idea of the size (at least this many bytes).
    offeredBytes = result.items.empty() ? 0 : static_cast<std::uint64_t>(result.items.front());
    if (offeredBytes > limit) return ReadStatus::TooLarge;
    X11Connection::Property whole;
    // Grown once, not piece by piece: a large text costs its size and no more while it comes.
    whole.bytes.reserve(static_cast<std::size_t>(offeredBytes));
    for (;;) {
        XEvent event;
        const bool written = connection_.WaitForEvent(
            event,
            [window, property](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == window &&
                       e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
            },
            deadline);
        if (!written) return ReadStatus::NoAnswer;
        deadline = std::max(deadline, std::chrono::steady_clock::now() + kPieceWait);
        X11Connection::Property piece;
        if (!connection_.ReadProperty(window, property, true, piece)) return ReadStatus::Refused;
        // Gone already: this notice was for a piece (or the announcement) taken earlier.
        if (!piece.exists) continue;
        if (piece.bytes.empty() && piece.items.empty()) break;
        if (whole.bytes.size() + piece.bytes.size() > limit) {
            // The owner did not tell the size (or told too little): it is unknown, not this.
            offeredBytes = 0;
            return ReadStatus::TooLarge;
        }
        whole.exists = true;
        whole.type = piece.type;
        whole.format = piece.format;
        whole.bytes += piece.bytes;
        whole.items.insert(whole.items.end(), piece.items.begin(), piece.items.end());
    }
    result = std::move(whole);
    return ReadStatus::Got;
}

}  // namespace tessaro
