/*
 * Keeps one Wayland connection that follows and sets the clipboard through a data-control device.
 * The constructor collects the globals, chooses a protocol, binds seat and manager and creates the
 * device; if a step before that fails, device_ stays null and IsOpen is false. Events reach the
 * On... methods through static listener tables while Wait or a roundtrip dispatches. An offer is
 * announced first, then gathers its types, and becomes selection_ when the selection event names
 * it. Requests are only queued until Flush, Wait or Roundtrip sends them.
 */
#include "platform/wayland/DataControlSession.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/wayland/ForeignToplevels.h"

namespace tessaro {
namespace {

// The events of both data-control protocols, laid out as the generated listeners are: the same
// arguments in the same order, with the objects left untyped.
struct DeviceListener {
    // libwayland finds the handler by the event's number, so the order of the fields decides which
    // event each one gets.
    void (*dataOffer)(void* data, wl_proxy* device, wl_proxy* offer);
    void (*selection)(void* data, wl_proxy* device, wl_proxy* offer);
    void (*finished)(void* data, wl_proxy* device);
    void (*primarySelection)(void* data, wl_proxy* device, wl_proxy* offer);
};
struct OfferListener {
    void (*offer)(void* data, wl_proxy* offer, const char* mimeType);
};
struct SourceListener {
    void (*send)(void* data, wl_proxy* source, const char* mimeType, int32_t fd);
    void (*cancelled)(void* data, wl_proxy* source);
};

DataControlSession* SessionOf(void* data) {
    return static_cast<DataControlSession*>(data);
}

const DeviceListener kDeviceListener{
    [](void* data, wl_proxy*, wl_proxy* offer) { SessionOf(data)->OnDataOffer(offer); },
    [](void* data, wl_proxy*, wl_proxy* offer) { SessionOf(data)->OnSelection(offer); },
    [](void* data, wl_proxy*) { SessionOf(data)->OnFinished(); },
    // Version 1 is bound, which sends none; an offer for it would only be let go.
    [](void*, wl_proxy*, wl_proxy*) {},
};

const OfferListener kOfferListener{
    [](void* data, wl_proxy* offer, const char* mimeType) {
        SessionOf(data)->OnOfferType(offer, mimeType);
    },
};

const SourceListener kSourceListener{
    [](void* data, wl_proxy* source, const char* mimeType, int32_t fd) {
        // The cast names the type CreateSource passed as data: a source reports to its handler,
        // not to the session. A null type becomes empty text, since std::string cannot be built
        // from null.
        static_cast<DataSourceHandler*>(data)->Send(source, mimeType ? mimeType : "", fd);
    },
    [](void* data, wl_proxy* source) { static_cast<DataSourceHandler*>(data)->Cancelled(source); },
};

// The empty handler for removed globals is needed, because libwayland aborts on an event whose
// handler is null.
const wl_registry_listener kRegistryListener{
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
       std::uint32_t version) { SessionOf(data)->OnGlobal(registry, name, interface, version); },
    [](void*, wl_registry*, std::uint32_t) {},
};

// libwayland keeps both pointers and copies nothing: the listener must be static, and `data` must
// outlive the proxy's events.
void AddListener(wl_proxy* proxy, const void* listener, void* data) {
    // The listener structs are arrays of function pointers, as libwayland takes them.
    wl_proxy_add_listener(proxy, reinterpret_cast<void (**)(void)>(const_cast<void*>(listener)),
                          data);
}

}  // namespace

// Compares the whole text: "text/plain" does not match an offered "text/plain;charset=utf-8".
bool DataOffer::Offers(const std::string& type) const {
    return std::find(types.begin(), types.end(), type) != types.end();
}

DataControlSession::DataControlSession(ForeignToplevels* toplevels) : toplevels_(toplevels) {
    display_ = wl_display_connect(nullptr);
    if (!display_) return;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // OnGlobal fills globals_ during this roundtrip; the choice below depends on it being
    // complete.
    if (wl_display_roundtrip(display_) < 0) return;
    std::vector<std::string> names;
    for (const Global& global : globals_) names.push_back(global.interface);
    protocol_ = ChooseDataControl(names);
    const auto seat = std::find_if(globals_.begin(), globals_.end(),
                                   [](const Global& g) { return g.interface == "wl_seat"; });
    if (!protocol_ || seat == globals_.end()) return;
    // Always found, since protocol_ was chosen from the names in this same list.
    const auto manager = std::find_if(globals_.begin(), globals_.end(), [this](const Global& g) {
        return g.interface == protocol_->managerName;
    });
    seat_ = static_cast<wl_proxy*>(wl_registry_bind(registry_, seat->name, &wl_seat_interface, 1));
    manager_ = static_cast<wl_proxy*>(wl_registry_bind(
        registry_, manager->name, protocol_->managerInterface, protocol_->version));
    device_ = protocol_->getDevice(manager_, reinterpret_cast<wl_seat*>(seat_));
    AddListener(device_, &kDeviceListener, this);
    // The device announces the current selection at once: it is known before anyone asks.
    wl_display_roundtrip(display_);
}

DataControlSession::~DataControlSession() {
    if (!display_) return;
    announced_.clear();
    if (selection_) DestroyOffer(selection_);
    if (device_) protocol_->destroyDevice(device_);
    if (manager_) protocol_->destroyManager(manager_);
    if (seat_) wl_proxy_destroy(seat_);
    // `toplevels` was bound on this connection, so it lets go before the registry and the display
    // do. It must therefore outlive the session.
    if (toplevels_) toplevels_->Release();
    if (registry_) wl_registry_destroy(registry_);
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

void DataControlSession::OnGlobal(wl_registry* registry, std::uint32_t name, const char* interface,
                                  std::uint32_t version) {
    globals_.push_back({name, interface, version});
    if (toplevels_ && std::strcmp(interface, ForeignToplevels::kGlobal) == 0)
        toplevels_->Bind(registry, name, version);
}

void DataControlSession::OnDataOffer(wl_proxy* offer) {
    auto announced = std::make_unique<DataOffer>();
    announced->proxy = offer;
    // The offer's types follow as events of its own right after this one, so the listener has to
    // be set here, before they are dispatched.
    AddListener(offer, &kOfferListener, this);
    announced_.push_back(std::move(announced));
}

void DataControlSession::OnOfferType(wl_proxy* offer, const char* type) {
    for (auto& announced : announced_)
        if (announced->proxy == offer && type) announced->types.emplace_back(type);
}

// Frees the old selection, so a pointer from Selection() must not be kept across events. A null
// `offer` matches nothing announced and leaves selection_ null, meaning an empty clipboard.
void DataControlSession::OnSelection(wl_proxy* offer) {
    if (selection_) DestroyOffer(selection_);
    const auto chosen =
        std::find_if(announced_.begin(), announced_.end(),
                     [offer](const std::unique_ptr<DataOffer>& o) { return o->proxy == offer; });
    if (chosen != announced_.end()) {
        selection_ = std::move(*chosen);
        // The moved-from slot is removed, so the loop below sees just the offers that were not
        // chosen.
        announced_.erase(chosen);
    }
    // Offers announced for anything else (none on version 1) are let go with this one.
    for (auto& stale : announced_) DestroyOffer(stale);
    announced_.clear();
    if (onSelection_) onSelection_();
}

void DataControlSession::OnFinished() {
    // The seat is gone: the device says no more; the clipboard is as good as empty.
    if (selection_) DestroyOffer(selection_);
}

// Also resets the caller's pointer, which is what leaves selection_ null afterwards.
void DataControlSession::DestroyOffer(std::unique_ptr<DataOffer>& offer) {
    if (offer && offer->proxy) protocol_->destroyOffer(offer->proxy);
    offer.reset();
}

// `handler` is kept as a bare pointer and must live as long as the source. The types are offered
// here because the protocol forbids adding them once the source has been set as the selection.
wl_proxy* DataControlSession::CreateSource(const std::vector<std::string>& types,
                                           DataSourceHandler& handler) {
    wl_proxy* source = protocol_->createSource(manager_);
    AddListener(source, &kSourceListener, &handler);
    for (const std::string& type : types) protocol_->offerType(source, type.c_str());
    return source;
}

void DataControlSession::DestroySource(wl_proxy* source) {
    if (source) protocol_->destroySource(source);
}

void DataControlSession::SetSelection(wl_proxy* source) {
    protocol_->setSelection(device_, source);
}

// libwayland duplicates `fd` when it queues the request. The caller has to close its own write
// end, or reading will never come to an end, and flush before waiting for data.
void DataControlSession::Receive(const DataOffer& offer, const std::string& type, int fd) {
    protocol_->receive(offer.proxy, type.c_str(), fd);
}

bool DataControlSession::Flush() {
    // EAGAIN means the socket is full: poll until it can be written, then send the rest. A signal
    // (EINTR) just leads to another try.
    while (wl_display_flush(display_) < 0) {
        if (errno != EAGAIN) return false;
        pollfd writable{wl_display_get_fd(display_), POLLOUT, 0};
        if (poll(&writable, 1, -1) < 0 && errno != EINTR) return false;
    }
    return true;
}

bool DataControlSession::Roundtrip() {
    return display_ && wl_display_roundtrip(display_) >= 0;
}

bool DataControlSession::Wait(std::vector<pollfd>& others, int timeoutMs) {
    // Preparing to read fails while events are still queued, so those are handled first. Once it
    // succeeds, every way out must either read or cancel.
    while (wl_display_prepare_read(display_) != 0)
        if (wl_display_dispatch_pending(display_) < 0) return false;
    if (!Flush()) {
        wl_display_cancel_read(display_);
        return false;
    }
    // The display takes slot 0 and the caller's entries follow: two in `others` make three here,
    // and slots 1 and 2 are copied back with their results.
    std::vector<pollfd> waits{{wl_display_get_fd(display_), POLLIN, 0}};
    waits.insert(waits.end(), others.begin(), others.end());
    const int ready = poll(waits.data(), waits.size(), timeoutMs);
    if (ready < 0 && errno != EINTR) {
        wl_display_cancel_read(display_);
        return false;
    }
    std::copy(waits.begin() + 1, waits.end(), others.begin());
    // An error or hang-up is read as well, so that a broken connection shows up as a failed read.
    // A timeout cancels the read and still returns true.
    if (ready > 0 && (waits[0].revents & (POLLIN | POLLERR | POLLHUP))) {
        if (wl_display_read_events(display_) < 0) return false;
    } else {
        wl_display_cancel_read(display_);
    }
    return wl_display_dispatch_pending(display_) >= 0;
}

bool DataControlOffered() {
    // Checked first because wl_display_connect(nullptr) falls back to "wayland-0" when the
    // variable is unset.
    const char* named = std::getenv("WAYLAND_DISPLAY");
    if (!named || !*named) return false;
    // The session is a temporary: its connection is closed again before this returns.
    return DataControlSession().IsOpen();
}

}  // namespace tessaro
