#pragma once

#include "platform/mime/MimeSource.h"

namespace tessaro {

class DataControlSession;
class WaylandClipboardOwner;

// The Wayland selection as a MimeSource, on the thread of `session`: each read asks the program
// that offers the selection for one type through a pipe of its own, with the deadline rules of
// ReadPipe. A selection of ours is read in-process. `owner` is a number for the selection in
// hand (0: the clipboard is empty), unique while the program runs; a new one with each copy.
class WaylandOfferSource : public MimeSource {
  public:
    WaylandOfferSource(DataControlSession& session, const WaylandClipboardOwner& ownContent)
        : session_(session), ownContent_(ownContent) {}

    ClipboardReadStatus Targets(ReadDeadline deadline, std::vector<std::string>& targets) override;
    ClipboardReadStatus Data(const std::string& target, ReadDeadline deadline, std::size_t limit,
                             TargetData& data) override;
    WindowId Owner() override { return selectionNumber_; }
    bool OwnedByThisProgram() override;

    void SetSelectionNumber(WindowId number) { selectionNumber_ = number; }

  private:
    DataControlSession& session_;
    const WaylandClipboardOwner& ownContent_;
    WindowId selectionNumber_ = 0;
};

// What our own content hands over of `target`, read in-process (shared with the GUI thread's
// view of the clipboard).
ClipboardReadStatus OwnContentData(const WaylandClipboardOwner& ownContent,
                                   const std::string& target, std::size_t limit, TargetData& data);

}  // namespace tessaro
