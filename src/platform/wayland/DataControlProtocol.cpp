/*
 * Wraps the generated request functions of two data-control protocols in two tables of function
 * pointers, so the clipboard code can speak either one through untyped proxies. The entries cast
 * their proxies to the generated types and make the request; those that create an object cast it
 * back to wl_proxy. ChooseDataControl picks a table from the announced globals, and
 * DataControlSession then makes its requests through it. The tables are constant and hold no
 * connection state. A proxy made through one table must go back to that same table.
 */
#include "platform/wayland/DataControlProtocol.h"

#include <algorithm>

#include "ext-data-control-v1-client-protocol.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace tessaro {
namespace {

// Casts between the untyped proxies the shared code holds and the generated request functions.
template <typename T>
T* As(wl_proxy* proxy) {
    // The generated types are opaque names for a wl_proxy, so the pointer stays the same. Nothing
    // checks T: a wrong type here still compiles.
    return reinterpret_cast<T*>(proxy);
}
template <typename T>
wl_proxy* Proxy(T* object) {
    return reinterpret_cast<wl_proxy*>(object);
}

// The entries are matched to the fields by position, so their order must follow the struct. The
// destroy functions share one signature, and swapping two of them would compile.
const DataControlProtocol kExt{
    "ext_data_control_manager_v1",
    &ext_data_control_manager_v1_interface,
    1,
    [](wl_proxy* manager) {
        return Proxy(ext_data_control_manager_v1_create_data_source(
            As<ext_data_control_manager_v1>(manager)));
    },
    [](wl_proxy* manager, wl_seat* seat) {
        return Proxy(ext_data_control_manager_v1_get_data_device(
            As<ext_data_control_manager_v1>(manager), seat));
    },
    [](wl_proxy* manager) {
        ext_data_control_manager_v1_destroy(As<ext_data_control_manager_v1>(manager));
    },
    [](wl_proxy* device, wl_proxy* source) {
        // A null source stays null through the cast, which is how the clipboard is emptied.
        ext_data_control_device_v1_set_selection(As<ext_data_control_device_v1>(device),
                                                 As<ext_data_control_source_v1>(source));
    },
    [](wl_proxy* device) {
        ext_data_control_device_v1_destroy(As<ext_data_control_device_v1>(device));
    },
    [](wl_proxy* source, const char* mimeType) {
        ext_data_control_source_v1_offer(As<ext_data_control_source_v1>(source), mimeType);
    },
    [](wl_proxy* source) {
        ext_data_control_source_v1_destroy(As<ext_data_control_source_v1>(source));
    },
    [](wl_proxy* offer, const char* mimeType, int fd) {
        ext_data_control_offer_v1_receive(As<ext_data_control_offer_v1>(offer), mimeType, fd);
    },
    [](wl_proxy* offer) {
        ext_data_control_offer_v1_destroy(As<ext_data_control_offer_v1>(offer));
    },
};

// Same order as kExt; a field added to the struct needs an entry in both tables.
const DataControlProtocol kWlr{
    "zwlr_data_control_manager_v1",
    &zwlr_data_control_manager_v1_interface,
    1,
    [](wl_proxy* manager) {
        return Proxy(zwlr_data_control_manager_v1_create_data_source(
            As<zwlr_data_control_manager_v1>(manager)));
    },
    [](wl_proxy* manager, wl_seat* seat) {
        return Proxy(zwlr_data_control_manager_v1_get_data_device(
            As<zwlr_data_control_manager_v1>(manager), seat));
    },
    [](wl_proxy* manager) {
        zwlr_data_control_manager_v1_destroy(As<zwlr_data_control_manager_v1>(manager));
    },
    [](wl_proxy* device, wl_proxy* source) {
        zwlr_data_control_device_v1_set_selection(As<zwlr_data_control_device_v1>(device),
                                                  As<zwlr_data_control_source_v1>(source));
    },
    [](wl_proxy* device) {
        zwlr_data_control_device_v1_destroy(As<zwlr_data_control_device_v1>(device));
    },
    [](wl_proxy* source, const char* mimeType) {
        zwlr_data_control_source_v1_offer(As<zwlr_data_control_source_v1>(source), mimeType);
    },
    [](wl_proxy* source) {
        zwlr_data_control_source_v1_destroy(As<zwlr_data_control_source_v1>(source));
    },
    [](wl_proxy* offer, const char* mimeType, int fd) {
        zwlr_data_control_offer_v1_receive(As<zwlr_data_control_offer_v1>(offer), mimeType, fd);
    },
    [](wl_proxy* offer) {
        zwlr_data_control_offer_v1_destroy(As<zwlr_data_control_offer_v1>(offer));
    },
};

}  // namespace

const DataControlProtocol& ExtDataControl() {
    return kExt;
}

const DataControlProtocol& WlrDataControl() {
    return kWlr;
}

// The outer loop runs over the protocols, so the order of the globals does not matter: with
// zwlr_data_control_manager_v1 listed before ext_data_control_manager_v1, kExt is still returned.
// The result points to a static table and is not to be freed.
const DataControlProtocol* ChooseDataControl(const std::vector<std::string>& globals) {
    for (const DataControlProtocol* protocol : {&kExt, &kWlr})
        if (std::find(globals.begin(), globals.end(), protocol->managerName) != globals.end())
            return protocol;
    return nullptr;
}

}  // namespace tessaro
