#include "platform/x11/X11ClipboardServer.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/x11/X11ErrorTrap.h"

namespace tessaro {
namespace {

// How long the server may take to tell us the time; it answers at once unless it hangs.
constexpr auto kServerTimeDeadline = std::chrono::milliseconds(250);
// Pieces of a large transfer; readers that do not ask for more than this at once are common.
constexpr std::size_t kPieceBytes = 256 * 1024;
// Room for the request's own fields beside the data.
constexpr std::size_t kRequestMargin = 1024;
// A requestor that takes no piece for this long has given up.
constexpr auto kStalledAfter = std::chrono::seconds(5);

// Server times are 32-bit milliseconds that wrap around after 49 days.
bool Earlier(unsigned long time, unsigned long than) {
    const auto difference = static_cast<std::uint32_t>(time) - static_cast<std::uint32_t>(than);
    return static_cast<std::int32_t>(difference) < 0;
}

const unsigned char* AsBytes(const void* data) {
    return static_cast<const unsigned char*>(data);
}

// For poll(): -1 waits without end.
int MillisecondsUntil(std::optional<OwnerClock::time_point> deadline) {
    if (!deadline) return -1;
    const auto left = *deadline - OwnerClock::now();
    if (left <= OwnerClock::duration::zero()) return 0;
    // Rounded up, so the wait does not end just before the deadline and spin.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

// The notice of the zero-length append that asks the server for its time.
struct TimeNotice {
    Window window;
    Atom property;
};

Bool IsTimeNotice(Display*, XEvent* event, XPointer wanted) {
    const auto* notice = reinterpret_cast<const TimeNotice*>(wanted);
    return event->type == PropertyNotify && event->xproperty.window == notice->window &&
                   event->xproperty.atom == notice->property
               ? True
               : False;
}

}  // namespace

X11ClipboardOwner::Server::Server(Shared& shared, std::chrono::milliseconds pasteQuietTime)
    : shared_(shared), pastes_(pasteQuietTime) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    IgnoreErrorsOf(display_);
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), -10, -10, 1, 1, 0, 0, 0);
    // Our own property changes bring us the server's time.
    XSelectInput(display_, window_, PropertyChangeMask);
    long units = XExtendedMaxRequestSize(display_);
    if (units == 0) units = XMaxRequestSize(display_);
    maxPiece_ = std::min(kPieceBytes, static_cast<std::size_t>(units) * 4 - kRequestMargin);
    // The atoms every claim and answer needs, in one round trip.
    const char* known[] = {"CLIPBOARD", "TARGETS", "TIMESTAMP",
                           "INCR",      "STRING",  "TESSARO_TIMESTAMP"};
    constexpr int kKnown = sizeof known / sizeof known[0];
    Atom atoms[kKnown] = {};
    if (XInternAtoms(display_, const_cast<char**>(known), kKnown, False, atoms))
        for (int i = 0; i < kKnown; ++i) atoms_[known[i]] = atoms[i];
    clipboard_ = AtomNamed("CLIPBOARD");
    XFlush(display_);
}

// Runs on the GUI thread once the owner thread has ended.
X11ClipboardOwner::Server::~Server() {
    if (!display_) return;
    while (!transfers_.empty()) EndTransfer(transfers_.begin());
    XDestroyWindow(display_, window_);
    // Failures of the last requests are still ours to ignore.
    XSync(display_, False);
    StopIgnoringErrorsOf(display_);
    XCloseDisplay(display_);
}

Atom X11ClipboardOwner::Server::AtomNamed(const std::string& name) {
    const auto known = atoms_.find(name);
    if (known != atoms_.end()) return known->second;
    const Atom atom = XInternAtom(display_, name.c_str(), False);
    atoms_[name] = atom;
    return atom;
}

void X11ClipboardOwner::Server::Run() {
    pollfd watched[] = {{ConnectionNumber(display_), POLLIN, 0}, {shared_.wakeUp, POLLIN, 0}};
    for (;;) {
        std::optional<ClaimRequest> request;
        {
            std::lock_guard<std::mutex> lock(shared_.mutex);
            if (shared_.stopping) return;
            request.swap(shared_.request);
        }
        if (request) HandleWrite(*request);
        EndStalledTransfers();
        // Ends with XPending() finding nothing: every request is sent and every event read from
        // the connection is handled, so the socket tells of whatever comes next.
        DispatchQueued();
        // The server has gone: its socket would stay readable for ever.
        if (ConnectionLostOf(display_)) return;
        TellEndedPastes();
        std::optional<OwnerClock::time_point> wake = NextStall();
        const std::optional<OwnerClock::time_point> pasteEnd = pastes_.NextEnd();
        if (pasteEnd && (!wake || *pasteEnd < *wake)) wake = pasteEnd;
        if (poll(watched, 2, MillisecondsUntil(wake)) < 0 && errno != EINTR) return;
        if (watched[1].revents & POLLIN) {
            std::uint64_t wakeUps = 0;
            [[maybe_unused]] const ssize_t taken = read(shared_.wakeUp, &wakeUps, sizeof wakeUps);
        }
    }
}

void X11ClipboardOwner::Server::HandleWrite(ClaimRequest& request) {
    // A take-over's content is converted here: a large one takes a while, which the window
    // must not wait for.
    if (request.content && !request.offered)
        request.offered = std::make_shared<const OfferedTargets>(*request.content);
    const bool owned = !Superseded(request.number) &&
                       (request.unclaimedSince ? ClaimIfUnclaimed(request, *request.unclaimedSince)
                                               : Claim(request));
    {
        std::lock_guard<std::mutex> lock(shared_.mutex);
        shared_.lastHandled = request.number;
        shared_.lastSucceeded = owned;
    }
    shared_.handled.notify_all();
}

bool X11ClipboardOwner::Server::Claim(const ClaimRequest& request) {
    unsigned long time = 0;
    if (!FreshServerTime(time)) return false;
    const Window newOwner = request.offered ? window_ : None;
    XSetSelectionOwner(display_, clipboard_, newOwner, time);
    const Window owner = XGetSelectionOwner(display_, clipboard_);
    if (owner == newOwner && newOwner != None) {
        BeginServing(request, time);
    } else if (owner != window_) {
        Forget();
    }
    return owner == newOwner;
}

bool X11ClipboardOwner::Server::ClaimIfUnclaimed(const ClaimRequest& request,
                                                 unsigned long since) {
    // Without the time the owner went, the claim is dated now.
    unsigned long time = since;
    if (time == 0 && !FreshServerTime(time)) return false;
    // Another program may copy at any moment. With the server grabbed, the look at the owner and
    // the claim are one step; and a claim dated when the owner went is refused by the server
    // itself should anyone have claimed the clipboard after that, even if they are gone again.
    XGrabServer(display_);
    const bool unowned = XGetSelectionOwner(display_, clipboard_) == None;
    if (unowned) XSetSelectionOwner(display_, clipboard_, window_, time);
    const Window owner = XGetSelectionOwner(display_, clipboard_);
    XUngrabServer(display_);
    XFlush(display_);
    if (!unowned || owner != window_) return false;
    BeginServing(request, time);
    return true;
}

void X11ClipboardOwner::Server::BeginServing(const ClaimRequest& request,
                                             unsigned long claimTime) {
    served_ = request.offered;
    claimTime_ = claimTime;
    Publish(request.content, request.offered);
}

bool X11ClipboardOwner::Server::Superseded(std::uint64_t number) {
    std::lock_guard<std::mutex> lock(shared_.mutex);
    return shared_.request && shared_.request->number > number;
}

// A zero-length append changes nothing, but the server reports it with its current time.
bool X11ClipboardOwner::Server::FreshServerTime(unsigned long& time) {
    TimeNotice wanted{window_, AtomNamed("TESSARO_TIMESTAMP")};
    const unsigned char nothing = 0;
    XChangeProperty(display_, window_, wanted.property, XA_INTEGER, 8, PropModeAppend, &nothing, 0);
    XFlush(display_);
    const auto deadline = OwnerClock::now() + kServerTimeDeadline;
    XEvent event;
    // Other events stay queued for the loop; requests wait the few milliseconds this takes.
    while (!XCheckIfEvent(display_, &event, &IsTimeNotice, reinterpret_cast<XPointer>(&wanted))) {
        const int wait = MillisecondsUntil(deadline);
        if (wait == 0) return false;
        pollfd socket{ConnectionNumber(display_), POLLIN, 0};
        if (poll(&socket, 1, wait) < 0 && errno != EINTR) return false;
    }
    time = event.xproperty.time;
    return true;
}

void X11ClipboardOwner::Server::Publish(std::shared_ptr<const ClipboardContent> content,
                                        std::shared_ptr<const OfferedTargets> offered) {
    std::lock_guard<std::mutex> lock(shared_.mutex);
    // The old snapshot goes when the swapped values leave this function.
    shared_.content.swap(content);
    shared_.offered.swap(offered);
}

void X11ClipboardOwner::Server::Forget() {
    served_.reset();
    Publish(nullptr, nullptr);
}

void X11ClipboardOwner::Server::DispatchQueued() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        OnEvent(event);
    }
}

void X11ClipboardOwner::Server::OnEvent(const XEvent& event) {
    switch (event.type) {
        case SelectionRequest:
            if (event.xselectionrequest.owner != window_) break;
            pastes_.Requested(event.xselectionrequest.requestor, OwnerClock::now());
            Answer(event);
            break;
        case SelectionClear:
            // Asked again: a notice that waited in the queue may be older than our last claim.
            if (event.xselectionclear.window == window_ &&
                event.xselectionclear.selection == clipboard_ &&
                XGetSelectionOwner(display_, clipboard_) != window_)
                Forget();
            break;
        case PropertyNotify:
            if (event.xproperty.state == PropertyDelete)
                SendNextPiece({event.xproperty.window, event.xproperty.atom});
            break;
        case DestroyNotify:
            EndTransfersTo(event.xdestroywindow.window);
            break;
        default:
            break;
    }
}

void X11ClipboardOwner::Server::Answer(const XEvent& event) {
    const XSelectionRequestEvent& request = event.xselectionrequest;
    // Requestors from before the conventions name no property: the target stands for it.
    const Atom property = request.property == None ? request.target : request.property;
    const unsigned long firstRequest = NextRequest(display_);
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display_;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    const std::optional<FetchedTarget> served = Serve(event, property);
    reply.xselection.property = served ? property : None;
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    const auto transfer = transfers_.find({request.requestor, property});
    if (!Succeeded(firstRequest)) {
        if (transfer != transfers_.end()) EndTransfer(transfer);
        return;
    }
    // A transfer in pieces is told of when its last piece is taken.
    if (served && transfer == transfers_.end())
        TellFetched({*served, request.requestor, request.time});
}

std::optional<FetchedTarget> X11ClipboardOwner::Server::Serve(const XEvent& event, Atom property) {
    const XSelectionRequestEvent& request = event.xselectionrequest;
    // A request from before our claim was meant for the content that was there then.
    if (!served_ || request.selection != clipboard_ ||
        (request.time != CurrentTime && Earlier(request.time, claimTime_)))
        return std::nullopt;
    if (request.target == AtomNamed("TARGETS")) {
        std::vector<long> atoms = {static_cast<long>(AtomNamed("TARGETS")),
                                   static_cast<long>(AtomNamed("TIMESTAMP"))};
        for (const std::string& name : served_->Names())
            atoms.push_back(static_cast<long>(AtomNamed(name)));
        XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        AsBytes(atoms.data()), static_cast<int>(atoms.size()));
        return FetchedTarget::List;
    }
    if (request.target == AtomNamed("TIMESTAMP")) {
        const long time = static_cast<long>(claimTime_);
        XChangeProperty(display_, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        AsBytes(&time), 1);
        return FetchedTarget::List;
    }
    for (const std::string& name : served_->Names()) {
        if (AtomNamed(name) != request.target) continue;
        // TEXT lets the owner choose the encoding; it is handed over as STRING.
        const Atom type = AtomNamed(name == "TEXT" ? "STRING" : name);
        const std::string* bytes = served_->Bytes(name);
        const FetchedTarget kind = OfferedTargets::KindOf(name);
        if (bytes->size() > maxPiece_) {
            StartTransfer(property, type, bytes, {kind, request.requestor, request.time});
        } else {
            XChangeProperty(display_, request.requestor, property, type, 8, PropModeReplace,
                            AsBytes(bytes->data()), static_cast<int>(bytes->size()));
        }
        return kind;
    }
    return std::nullopt;
}

// The requestor learns the size first; each time it deletes the property, the next piece
// follows, and an empty piece ends the transfer.
void X11ClipboardOwner::Server::StartTransfer(Atom property, Atom type, const std::string* bytes,
                                              const ClipboardFetch& fetch) {
    const Window requestor = fetch.requestor;
    // Watched before the requestor hears of the transfer, so no deletion slips by; the
    // structure events tell us when the window goes.
    XSelectInput(display_, requestor, PropertyChangeMask | StructureNotifyMask);
    const long size = static_cast<long>(bytes->size());
    XChangeProperty(display_, requestor, property, AtomNamed("INCR"), 32, PropModeReplace,
                    AsBytes(&size), 1);
    transfers_[{requestor, property}] = Transfer{type, served_, bytes, 0, OwnerClock::now(), fetch};
    // Counted before the requestor hears of it.
    shared_.transfers = transfers_.size();
}

void X11ClipboardOwner::Server::SendNextPiece(const TransferKey& key) {
    const auto found = transfers_.find(key);
    if (found == transfers_.end()) return;
    Transfer& transfer = found->second;
    const std::size_t piece = std::min(maxPiece_, transfer.bytes->size() - transfer.sent);
    const unsigned long firstRequest = NextRequest(display_);
    XChangeProperty(display_, key.first, key.second, transfer.type, 8, PropModeReplace,
                    AsBytes(transfer.bytes->data() + transfer.sent), static_cast<int>(piece));
    transfer.sent += piece;
    transfer.lastProgress = OwnerClock::now();
    pastes_.Requested(key.first, transfer.lastProgress);
    // The empty piece: the transfer counts as ended before the requestor can hear of its end.
    const bool succeeded = Succeeded(firstRequest);
    if (piece == 0 && succeeded) TellFetched(transfer.fetch);
    if (piece == 0 || !succeeded) EndTransfer(found);
}

void X11ClipboardOwner::Server::EndTransfer(Transfers::iterator transfer) {
    const Window requestor = transfer->first.first;
    transfers_.erase(transfer);
    shared_.transfers = transfers_.size();
    // The window is the requestor's: our interest in it ends with our last transfer to it.
    if (!ServingTo(requestor)) XSelectInput(display_, requestor, NoEventMask);
    XFlush(display_);
}

void X11ClipboardOwner::Server::EndTransfersTo(Window requestor) {
    for (auto transfer = transfers_.begin(); transfer != transfers_.end();) {
        const auto next = std::next(transfer);
        if (transfer->first.first == requestor) EndTransfer(transfer);
        transfer = next;
    }
}

void X11ClipboardOwner::Server::EndStalledTransfers() {
    const auto now = OwnerClock::now();
    for (auto transfer = transfers_.begin(); transfer != transfers_.end();) {
        const auto next = std::next(transfer);
        if (now - transfer->second.lastProgress >= kStalledAfter) EndTransfer(transfer);
        transfer = next;
    }
}

// When the quietest transfer counts as given up; nothing while no transfer is under way.
std::optional<OwnerClock::time_point> X11ClipboardOwner::Server::NextStall() const {
    std::optional<OwnerClock::time_point> next;
    for (const auto& [key, transfer] : transfers_) {
        const auto stall = transfer.lastProgress + kStalledAfter;
        if (!next || stall < *next) next = stall;
    }
    return next;
}

void X11ClipboardOwner::Server::TellFetched(const ClipboardFetch& fetch) {
    shared_.fetched(fetch);
    if (fetch.target == FetchedTarget::Text || fetch.target == FetchedTarget::RichText)
        pastes_.TextTaken(fetch, OwnerClock::now());
}

void X11ClipboardOwner::Server::TellEndedPastes() {
    const std::optional<OwnerClock::time_point> next = pastes_.NextEnd();
    if (!next || *next > OwnerClock::now()) return;
    // A request the server has had from the requestor by now is heard before its paste is
    // called over.
    XSync(display_, False);
    DispatchQueued();
    const auto serving = [this](WindowId requestor) {
        return ServingTo(static_cast<Window>(requestor));
    };
    for (ClipboardFetch ended : pastes_.TakeEnded(OwnerClock::now(), serving)) {
        ended.pasteEnded = true;
        shared_.fetched(ended);
    }
}

bool X11ClipboardOwner::Server::ServingTo(Window requestor) const {
    return std::any_of(transfers_.begin(), transfers_.end(), [requestor](const auto& transfer) {
        return transfer.first.first == requestor;
    });
}

bool X11ClipboardOwner::Server::Succeeded(unsigned long firstRequest) {
    XSync(display_, False);
    return LastFailedRequestOf(display_) < firstRequest;
}

}  // namespace tessaro
