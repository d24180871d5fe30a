/*
 * Mirrors the compositor's window list into a copy that other threads can read. Bind attaches the
 * manager's listener, and each window it announces gets a handle with its own listener; both
 * tables forward into the On... methods. Title, application id and state collect in the handle's
 * pending window, and OnDone publishes that into windows_ under mutex_. The queries lock the same
 * mutex and return copies. manager_, handles_ and nextSerial_ are used without the lock, so Bind,
 * Release and the events must stay on one thread.
 */
#include "platform/wayland/ForeignToplevels.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace tessaro {
namespace {

ForeignToplevels* Of(void* data) {
    return static_cast<ForeignToplevels*>(data);
}
wl_proxy* P(void* object) {
    return static_cast<wl_proxy*>(object);
}

// Entries go by position, in the protocol's event order. The second, finished, is ignored but
// still needs a function: libwayland aborts when an event meets a null entry.
const zwlr_foreign_toplevel_manager_v1_listener kManagerListener{
    [](void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
        Of(data)->OnToplevel(P(handle));
    },
    [](void*, zwlr_foreign_toplevel_manager_v1*) {},
};

// Also in protocol order: title, app_id, output_enter, output_leave, state, done, closed, parent.
// Swapping two entries of the same signature would compile and mix up the events.
const zwlr_foreign_toplevel_handle_v1_listener kHandleListener{
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* title) {
        Of(data)->OnTitle(P(handle), title);
    },
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* appId) {
        Of(data)->OnAppId(P(handle), appId);
    },
    [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
    [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
        // The array is the window's whole set of states, so one without the activated value, or an
        // empty one, means inactive. Its size is in bytes: 8 holds two states.
        bool active = false;
        const auto* state = static_cast<const std::uint32_t*>(states->data);
        for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i)
            active = active || state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
        Of(data)->OnState(P(handle), active);
    },
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle) { Of(data)->OnDone(P(handle)); },
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle) { Of(data)->OnClosed(P(handle)); },
    [](void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {},
};

}  // namespace

ForeignToplevels::~ForeignToplevels() = default;

bool ForeignToplevels::Available() const {
    std::lock_guard lock(mutex_);
    return available_;
}

std::optional<ForeignToplevels::Window> ForeignToplevels::Active() const {
    std::lock_guard lock(mutex_);
    for (const Window& window : windows_)
        if (window.active) return window;
    return std::nullopt;
}

std::optional<ForeignToplevels::Window> ForeignToplevels::Find(std::uint64_t serial) const {
    std::lock_guard lock(mutex_);
    for (const Window& window : windows_)
        if (window.serial == serial) return window;
    return std::nullopt;
}

std::vector<ForeignToplevels::Window> ForeignToplevels::Windows() const {
    std::lock_guard lock(mutex_);
    return windows_;
}

void ForeignToplevels::Bind(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
    // A second announcement of the global is ignored until Release has cleared manager_.
    if (manager_) return;
    // Version 1 tells everything asked of it: title, application id and the active state.
    (void)version;
    auto* manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_foreign_toplevel_manager_v1_interface, 1));
    zwlr_foreign_toplevel_manager_v1_add_listener(manager, &kManagerListener, this);
    manager_ = P(manager);
    std::lock_guard lock(mutex_);
    available_ = true;
}

void ForeignToplevels::Release() {
    // Destroying a handle tells the compositor and frees the proxy, so handles_ is cleared right
    // after to leave no dangling pointers. nextSerial_ keeps counting, so windows listed after a
    // new Bind do not reuse old serials.
    for (auto& handle : handles_)
        zwlr_foreign_toplevel_handle_v1_destroy(
            reinterpret_cast<zwlr_foreign_toplevel_handle_v1*>(handle->proxy));
    handles_.clear();
    if (manager_) wl_proxy_destroy(manager_);
    manager_ = nullptr;
    std::lock_guard lock(mutex_);
    available_ = false;
    windows_.clear();
}

ForeignToplevels::Handle* ForeignToplevels::HandleOf(wl_proxy* proxy) {
    for (auto& handle : handles_)
        if (handle->proxy == proxy) return handle.get();
    return nullptr;
}

void ForeignToplevels::OnToplevel(wl_proxy* proxy) {
    auto handle = std::make_unique<Handle>(Handle{proxy, {}});
    handle->pending.serial = nextSerial_++;
    // Attached while the announcing event is still being handled: libwayland drops events for a
    // proxy that has no listener, and the title and state follow next.
    zwlr_foreign_toplevel_handle_v1_add_listener(
        reinterpret_cast<zwlr_foreign_toplevel_handle_v1*>(proxy), &kHandleListener, this);
    handles_.push_back(std::move(handle));
}

void ForeignToplevels::OnTitle(wl_proxy* proxy, const char* title) {
    // A proxy without a handle is ignored. Null becomes empty text because a std::string cannot be
    // assigned from a null pointer.
    if (Handle* handle = HandleOf(proxy)) handle->pending.title = title ? title : "";
}

void ForeignToplevels::OnAppId(wl_proxy* proxy, const char* appId) {
    if (Handle* handle = HandleOf(proxy)) handle->pending.appId = appId ? appId : "";
}

void ForeignToplevels::OnState(wl_proxy* proxy, bool active) {
    if (Handle* handle = HandleOf(proxy)) handle->pending.active = active;
}

void ForeignToplevels::OnDone(wl_proxy* proxy) {
    Handle* handle = HandleOf(proxy);
    if (!handle) return;
    // pending is copied, not reset: if only the title changes before the next done, the
    // application id and active state carry over. The first done adds the window, later ones
    // replace it in place, so the order of windows_ holds.
    std::lock_guard lock(mutex_);
    const auto known = std::find_if(windows_.begin(), windows_.end(), [&](const Window& w) {
        return w.serial == handle->pending.serial;
    });
    if (known == windows_.end())
        windows_.push_back(handle->pending);
    else
        *known = handle->pending;
}

void ForeignToplevels::OnClosed(wl_proxy* proxy) {
    const auto closed = std::find_if(handles_.begin(), handles_.end(), [proxy](const auto& handle) {
        return handle->proxy == proxy;
    });
    if (closed == handles_.end()) return;
    // Taken before the erase, which frees the Handle. A window closed before its first done is not
    // in windows_, and the removal below then finds nothing.
    const std::uint64_t serial = (*closed)->pending.serial;
    zwlr_foreign_toplevel_handle_v1_destroy(
        reinterpret_cast<zwlr_foreign_toplevel_handle_v1*>(proxy));
    handles_.erase(closed);
    std::lock_guard lock(mutex_);
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [serial](const Window& w) { return w.serial == serial; }),
                   windows_.end());
}

}  // namespace tessaro
