#pragma once

#include "platform/mime/MimeSource.h"

namespace tessaro {

class WaylandClipboardOwner;
class WaylandClipboardReader;

// The clipboard as the GUI thread reads it on a Wayland desktop, outside the reader's changes:
// our own content in-process; anything else through `xwayland` (our windows live there, and
// the compositor hands the clipboard to Xwayland while one of them has the focus, which it has
// when a person works in them). Who owns it is what the reader heard last.
class WaylandLiveSelection : public MimeSource {
  public:
    WaylandLiveSelection(MimeSource& xwayland, const WaylandClipboardOwner& ownContent,
                         const WaylandClipboardReader& reader)
        : xwayland_(xwayland), ownContent_(ownContent), reader_(reader) {}

    ClipboardReadStatus Targets(ReadDeadline deadline, std::vector<std::string>& targets) override;
    ClipboardReadStatus Data(const std::string& target, ReadDeadline deadline, std::size_t limit,
                             TargetData& data) override;
    WindowId Owner() override;
    bool OwnedByThisProgram() override;

  private:
    MimeSource& xwayland_;
    const WaylandClipboardOwner& ownContent_;
    const WaylandClipboardReader& reader_;
};

}  // namespace tessaro
