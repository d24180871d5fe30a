/*
 * Records each autostart entry it is asked to create, even when `succeed` makes the call report
 * failure.
 */
#pragma once

#include <vector>

#include "platform/Autostart.h"

namespace tessaro {

class FakeAutostart : public Autostart {
  public:
    bool CreateEntry(const AutostartEntry& entry) override {
        created.push_back(entry);
        return succeed;
    }
    std::vector<AutostartEntry> created;
    bool succeed = true;
};

}  // namespace tessaro
