#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct wl_interface;
struct wl_proxy;
struct wl_seat;

namespace tessaro {

// The requests of a data-control protocol, the one thing in which ext-data-control-v1 and the
// older zwlr_data_control_unstable_v1 differ: they have the same objects, requests and events
// under other names. Everything else of the Wayland clipboard is shared and goes through this.
// The events have the same arguments in the same order in both, so one set of listeners serves.
struct DataControlProtocol {
    const char* managerName;  // the global the compositor announces
    const wl_interface* managerInterface;
    std::uint32_t version;  // the version bound: 1, which has no primary selection events
    wl_proxy* (*createSource)(wl_proxy* manager);
    wl_proxy* (*getDevice)(wl_proxy* manager, wl_seat* seat);
    void (*destroyManager)(wl_proxy* manager);
    void (*setSelection)(wl_proxy* device, wl_proxy* source);  // null: empties the clipboard
    void (*destroyDevice)(wl_proxy* device);
    void (*offerType)(wl_proxy* source, const char* mimeType);
    void (*destroySource)(wl_proxy* source);
    void (*receive)(wl_proxy* offer, const char* mimeType, int fd);
    void (*destroyOffer)(wl_proxy* offer);
};

const DataControlProtocol& ExtDataControl();
const DataControlProtocol& WlrDataControl();

// The protocol to speak among the globals a compositor announced: the standard one first, the
// wlroots one where only that is offered; null when neither is (GNOME).
const DataControlProtocol* ChooseDataControl(const std::vector<std::string>& globals);

}  // namespace tessaro
