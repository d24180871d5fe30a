#pragma once

#include <vector>

#include "platform/ClipboardSnapshot.h"
#include "platform/ReadPermissions.h"
#include "platform/WindowSystem.h"

namespace tessaro {

// Decides, on a reader's thread, how much of a new content to read under the permissions in
// force: nothing while collecting is off or when the copy comes from the excluded program, the
// rich text only when it is kept. The copy's source is looked up through `windows`, which must be
// usable from the reader's thread (a connection of its own). The capture decides again when the
// content arrives; this only spares reading what it would drop, and never reads what the
// excluded program copied.
class ReadPlanner {
  public:
    explicit ReadPlanner(WindowSystem& windows) : windows_(windows) {}

    // `owner` holds the new content; the copy is credited to the active window, else to it.
    ClipboardReadScope ScopeFor(const ClipboardReadPermissions& permissions, WindowId owner);

  private:
    WindowSystem& windows_;
    std::vector<WindowId> seenWindows_;
};

}  // namespace tessaro
