#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct wl_proxy;
struct wl_registry;

namespace tessaro {

// The desktop's windows as the compositor lists them to task bars (wlr foreign toplevel
// management): their titles, application ids and which one is active. Followed on the thread
// of the connection it is bound on; asked from any thread.
class ForeignToplevels {
  public:
    static constexpr const char* kGlobal = "zwlr_foreign_toplevel_manager_v1";

    struct Window {
        std::uint64_t serial = 0;  // ours, unique while the program runs
        std::string title;
        std::string appId;
        bool active = false;
    };

    ForeignToplevels() = default;
    ~ForeignToplevels();
    ForeignToplevels(const ForeignToplevels&) = delete;
    ForeignToplevels& operator=(const ForeignToplevels&) = delete;

    // True once the compositor offered the list.
    bool Available() const;
    // The active window; none when no window of the list is active (or no list is offered).
    std::optional<Window> Active() const;
    std::optional<Window> Find(std::uint64_t serial) const;
    std::vector<Window> Windows() const;

    // On the connection's thread.
    void Bind(wl_registry* registry, std::uint32_t name, std::uint32_t version);
    // The connection is closing: every handle goes with it.
    void Release();
    void OnToplevel(wl_proxy* handle);
    void OnTitle(wl_proxy* handle, const char* title);
    void OnAppId(wl_proxy* handle, const char* appId);
    void OnState(wl_proxy* handle, bool active);
    void OnDone(wl_proxy* handle);
    void OnClosed(wl_proxy* handle);

  private:
    struct Handle {
        wl_proxy* proxy;
        Window pending;  // what the events since the last done told
    };
    Handle* HandleOf(wl_proxy* proxy);

    wl_proxy* manager_ = nullptr;
    std::vector<std::unique_ptr<Handle>> handles_;
    std::uint64_t nextSerial_ = 1;

    mutable std::mutex mutex_;
    bool available_ = false;
    std::vector<Window> windows_;  // as of each window's last done
};

}  // namespace tessaro
