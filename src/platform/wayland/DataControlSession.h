#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/DataControlProtocol.h"

struct pollfd;
struct wl_display;
struct wl_registry;

namespace tessaro {

class ForeignToplevels;

// Another program's clipboard content as the compositor announced it: its types, readable
// until the next selection replaces it.
struct DataOffer {
    wl_proxy* proxy = nullptr;
    std::vector<std::string> types;
    bool Offers(const std::string& type) const;
};

// What a source of ours hears: a program reads `mimeType` through `fd` (ours to write and
// close), or the source is replaced by another selection and done with.
class DataSourceHandler {
  public:
    virtual ~DataSourceHandler() = default;
    virtual void Send(wl_proxy* source, const std::string& mimeType, int fd) = 0;
    virtual void Cancelled(wl_proxy* source) = 0;
};

// One Wayland connection acting as a clipboard manager on the first seat: it follows the seat's
// selection through a data-control device and sets it from sources of its own. Used by one
// thread only; each service that waits on other programs has a connection of its own.
class DataControlSession {
  public:
    // Connects to $WAYLAND_DISPLAY; `toplevels`, when given, follows the desktop's windows on
    // the same connection where the compositor offers that. Not open without a data-control
    // manager and a seat.
    explicit DataControlSession(ForeignToplevels* toplevels = nullptr);
    ~DataControlSession();
    DataControlSession(const DataControlSession&) = delete;
    DataControlSession& operator=(const DataControlSession&) = delete;

    bool IsOpen() const { return device_ != nullptr; }
    const DataControlProtocol* Protocol() const { return protocol_; }

    // The current selection; null when the clipboard is empty.
    const DataOffer* Selection() const { return selection_.get(); }
    // Called after each selection event (also one that empties the clipboard).
    void SetSelectionHandler(std::function<void()> handler) { onSelection_ = std::move(handler); }

    // A source offering `types`, its events going to `handler`.
    wl_proxy* CreateSource(const std::vector<std::string>& types, DataSourceHandler& handler);
    void DestroySource(wl_proxy* source);
    // Makes `source` the selection (null: empties it); the compositor decides later.
    void SetSelection(wl_proxy* source);
    // Asks the current selection for `type` through the write end `fd` (kept open here).
    void Receive(const DataOffer& offer, const std::string& type, int fd);

    // Waits until the connection or one of `others` has something, at most `timeoutMs` (-1:
    // no limit), then handles every event that arrived. False when the connection broke.
    bool Wait(std::vector<pollfd>& others, int timeoutMs);
    // Sends what is queued and handles events until the compositor has answered everything
    // sent before. False when the connection broke.
    bool Roundtrip();
    bool Flush();

    // Listener entry points (the protocol's events).
    void OnDataOffer(wl_proxy* offer);
    void OnOfferType(wl_proxy* offer, const char* type);
    void OnSelection(wl_proxy* offer);
    void OnFinished();
    void OnGlobal(wl_registry* registry, std::uint32_t name, const char* interface,
                  std::uint32_t version);

  private:
    struct Global {
        std::uint32_t name;
        std::string interface;
        std::uint32_t version;
    };

    void DestroyOffer(std::unique_ptr<DataOffer>& offer);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    std::vector<Global> globals_;
    const DataControlProtocol* protocol_ = nullptr;
    wl_proxy* seat_ = nullptr;
    wl_proxy* manager_ = nullptr;
    wl_proxy* device_ = nullptr;
    ForeignToplevels* toplevels_ = nullptr;
    // Announced by data_offer, not yet made the selection.
    std::vector<std::unique_ptr<DataOffer>> announced_;
    std::unique_ptr<DataOffer> selection_;
    std::function<void()> onSelection_;
};

// True when $WAYLAND_DISPLAY names a compositor that offers a data-control protocol.
bool DataControlOffered();

}  // namespace tessaro
