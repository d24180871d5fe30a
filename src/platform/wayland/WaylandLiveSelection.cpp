/*
 * Splits each clipboard read in two: content of ours is answered from memory at once, and
 * everything else goes to the X11 side under the caller's deadline.
 */
#include "platform/wayland/WaylandLiveSelection.h"

#include "platform/wayland/WaylandClipboardOwner.h"
#include "platform/wayland/WaylandClipboardReader.h"
#include "platform/wayland/WaylandOfferSource.h"

namespace tessaro {

ClipboardReadStatus WaylandLiveSelection::Targets(ReadDeadline deadline,
                                                  std::vector<std::string>& targets) {
    if (const auto offered = ownContent_.Offered()) {
        targets = offered->Names();
        return ClipboardReadStatus::Got;
    }
    return xwayland_.Targets(deadline, targets);
}

ClipboardReadStatus WaylandLiveSelection::Data(const std::string& target, ReadDeadline deadline,
                                               std::size_t limit, TargetData& data) {
    // The content may be let go between this check and the read; OwnContentData() then answers
    // Refused, and Xwayland is not asked.
    if (ownContent_.Owns()) return OwnContentData(ownContent_, target, limit, data);
    return xwayland_.Data(target, deadline, limit, data);
}

WindowId WaylandLiveSelection::Owner() {
    return reader_.CurrentSelection();
}

bool WaylandLiveSelection::OwnedByThisProgram() {
    return ownContent_.Owns();
}

}  // namespace tessaro
