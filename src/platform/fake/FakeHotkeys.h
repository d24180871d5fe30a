#pragma once

#include <deque>
#include <map>
#include <set>
#include <utility>

#include "platform/Hotkeys.h"

namespace tessaro {

// Registrations kept in a table; codes in `heldElsewhere` belong to another program. Press()
// plays the user pressing a key; while suspended no registration takes it.
class FakeHotkeys : public Hotkeys {
  public:
    bool Register(int id, long long code) override {
        ++registerCalls;
        if (!refuseNext.empty()) {
            const bool refused = refuseNext.front();
            refuseNext.pop_front();
            if (refused) return false;
        }
        if (registered.count(id) || heldElsewhere.count(code)) return false;
        registered[id] = code;
        return true;
    }
    bool Unregister(int id) override { return registered.erase(id) == 1; }
    void SetPressHandler(std::function<void(int id)> handler) override {
        handler_ = std::move(handler);
    }
    void SetSuspended(bool on) override { suspended = on; }

    // The key of `code` is pressed: its registration, if any, is reported; while suspended the
    // key goes to the focused window instead. True when a registration took the press.
    bool Press(long long code) {
        if (suspended) return false;
        bool taken = false;
        for (const auto& [id, registeredCode] : registered) {
            if (registeredCode != code) continue;
            taken = true;
            if (handler_) handler_(id);
        }
        return taken;
    }

    std::map<int, long long> registered;
    std::set<long long> heldElsewhere;
    bool suspended = false;
    // Taken one per Register call: true makes that call fail (another program took the key just
    // then), false lets it go on as usual.
    std::deque<bool> refuseNext;
    int registerCalls = 0;

  private:
    std::function<void(int id)> handler_;
};

}  // namespace tessaro
